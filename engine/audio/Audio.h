// The process's audio device: silent (and recording) unless the client opens the sound card.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioDevice.h"

namespace engine {

class SilentAudioDevice;

// The sound card's stream, from the declared settings "audio.*".
struct AudioSettings {
    int sampleRate = 48000;
    int bufferFrames = 1024;  // per callback: lower is quicker to react, higher is safer
    static AudioSettings Declared();
};

class Audio {
public:
    static AudioDevice& device();
    static void UseDevice(std::unique_ptr<AudioDevice> device);
    // Back to the headless device, with an empty record.
    static SilentAudioDevice& UseSilentDevice();
    // The silent device when it is the one in use, else null.
    static SilentAudioDevice* silent();
    // Opens the sound card through SDL. Only the desktop client links it (its audio library);
    // false, with a log line, when no card opens: the silent device stays.
    static bool UseSdlDevice();
    static uint32_t NextVoiceId();
};

}  // namespace engine
