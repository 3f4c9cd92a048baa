// Mixes the playing voices into an interleaved float buffer: pitch by resampling, gain,
// pan, loops. The sound card's callback runs it; tests run it on a plain buffer.
#pragma once

#include <unordered_map>

#include "engine/audio/AudioDevice.h"

namespace engine {

class AudioMixer {
public:
    void Start(const VoiceStart& voice);
    void SetMix(uint32_t voice, const VoiceMix& mix);
    void Stop(uint32_t voice);
    void SetMasterVolume(float volume) { mMasterVolume = volume; }
    // Adds every voice into `out` (cleared first); voices that reach their end are dropped.
    void Mix(float* out, int frames, int channels, int sampleRate);
    size_t voiceCount() const { return mVoices.size(); }

private:
    struct Voice {
        AudioClipPtr clip;
        double position = 0.0;  // in the clip's frames
        VoiceMix mix;
    };
    std::unordered_map<uint32_t, Voice> mVoices;
    float mMasterVolume = 1.0f;
};

}  // namespace engine
