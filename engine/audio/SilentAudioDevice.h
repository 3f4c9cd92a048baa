// The headless audio device: plays nothing, but keeps a record of every voice started, at
// which volume and pitch, and of the voices still playing, so tests can read what was heard.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

struct PlayRecord {
    std::string clip;
    std::string source;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool oneShot = false;
    bool loop = false;
    long frame = 0;
};

class SilentAudioDevice final : public AudioDevice {
public:
    void Start(const VoiceStart& voice) override;
    void SetMix(uint32_t voice, const VoiceMix& mix) override;
    void Stop(uint32_t voice) override;
    void SetMasterVolume(float volume) override { mMasterVolume = volume; }

    const std::vector<PlayRecord>& plays() const { return mPlays; }
    int CountPlays(const std::string& clip) const;
    // Voices started and not yet stopped, with their latest mix.
    const std::unordered_map<uint32_t, VoiceMix>& liveVoices() const { return mLive; }
    float masterVolume() const { return mMasterVolume; }
    void Clear();

private:
    std::vector<PlayRecord> mPlays;
    std::unordered_map<uint32_t, VoiceMix> mLive;
    float mMasterVolume = 1.0f;
};

}  // namespace engine
