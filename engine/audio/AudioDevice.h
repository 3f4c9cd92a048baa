// Where the sources' voices go: the sound card in the client, a silent recorder headless.
#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

// How loud, how fast and where a voice plays; the source recomputes it every frame.
struct VoiceMix {
    float gain = 1.0f;  // volume after mute, distance and the listener
    float pitch = 1.0f;
    float pan = 0.0f;  // -1 left .. 1 right
    bool loop = false;
    bool paused = false;
};

struct VoiceStart {
    uint32_t id = 0;
    AudioClipPtr clip;
    float startTime = 0.0f;  // seconds into the clip
    float volume = 1.0f;     // the source's volume (times the one-shot's scale)
    bool oneShot = false;
    std::string source;  // path of the source's object, for the record
    VoiceMix mix;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void Start(const VoiceStart& voice) = 0;
    virtual void SetMix(uint32_t voice, const VoiceMix& mix) = 0;
    virtual void Stop(uint32_t voice) = 0;
    virtual void SetMasterVolume(float volume) = 0;
};

}  // namespace engine
