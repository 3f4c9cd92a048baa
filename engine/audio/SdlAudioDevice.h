// The sound card through SDL: the mixer runs in SDL's audio callback; the game's commands
// reach it under SDL's device lock. Client only.
#pragma once

#include <cstdint>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

class SdlAudioDevice final : public AudioDevice {
public:
    ~SdlAudioDevice() override;
    // False (with a log line) when no device opens.
    bool Open(int sampleRate, int bufferFrames);

    void Start(const VoiceStart& voice) override;
    void SetMix(uint32_t voice, const VoiceMix& mix) override;
    void Stop(uint32_t voice) override;
    void SetMasterVolume(float volume) override;

private:
    static void Callback(void* self, uint8_t* stream, int bytes);

    AudioMixer mMixer;
    uint32_t mDevice = 0;
    int mSampleRate = 48000;
    int mChannels = 2;
    bool mOwnsSubsystem = false;
};

}  // namespace engine
