// Moves every playing source along once a frame, in real time (sounds do not slow with the
// game's time scale): ends finished clips and sends each voice's volume, pitch and place.
#pragma once

#include <vector>

#include "engine/core/WorldSystem.h"

namespace engine {

class World;
class AudioSource;
class AudioListener;

class AudioSystem final : public WorldSystem {
public:
    explicit AudioSystem(World& world) : mWorld(world) {}
    void AfterUpdate() override;

    void AddSource(AudioSource* source);
    void RemoveSource(AudioSource* source);
    void AddListener(AudioListener* listener);
    void RemoveListener(AudioListener* listener);
    // The first enabled listener, null without one.
    AudioListener* listener() const { return mListeners.empty() ? nullptr : mListeners.front(); }

private:
    World& mWorld;
    std::vector<AudioSource*> mSources;
    std::vector<AudioListener*> mListeners;
};

}  // namespace engine
