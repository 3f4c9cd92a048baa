/*
 * Notes each started voice in a list that only grows until Clear, and keeps the latest mix of live
 * voices in a map. No time passes here: a voice stays live until Stop is called for it, even after
 * its clip would have ended.
 */
#include "engine/audio/SilentAudioDevice.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

void SilentAudioDevice::Start(const VoiceStart& voice) {
    PlayRecord record;
    record.clip = voice.clip ? voice.clip->name() : std::string();
    record.source = voice.source;
    record.volume = voice.volume;
    record.pitch = voice.mix.pitch;
    record.oneShot = voice.oneShot;
    record.loop = voice.mix.loop;
    // Without a current world there is no frame to count, so the record gets 0.
    record.frame = World::currentOrNull() ? Time::frameCount() : 0;
    mPlays.push_back(std::move(record));
    mLive[voice.id] = voice.mix;
}

void SilentAudioDevice::SetMix(uint32_t voice, const VoiceMix& mix) {
    // A mix for an unknown id is dropped, so it cannot bring a stopped voice back.
    auto it = mLive.find(voice);
    if (it != mLive.end()) it->second = mix;
}

void SilentAudioDevice::Stop(uint32_t voice) {
    mLive.erase(voice);
}

int SilentAudioDevice::CountPlays(const std::string& clip) const {
    return static_cast<int>(std::count_if(mPlays.begin(), mPlays.end(),
                                          [&clip](const PlayRecord& r) { return r.clip == clip; }));
}

void SilentAudioDevice::Clear() {
    mPlays.clear();
    mLive.clear();
}

}  // namespace engine
