/*
 * Registers a world system that holds plain pointers to sources and listeners, which add
 * themselves when enabled and must remove themselves before they go away. Each frame AfterUpdate
 * hands every source the unscaled time step and the current listener.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {
const bool kRegistered = RegisterSystem(
    300, [](World& world) { return std::unique_ptr<WorldSystem>(new AudioSystem(world)); });
}  // namespace

void AudioSystem::AfterUpdate() {
    float dt = Time::unscaledDeltaTime();
    for (size_t i = 0; i < mSources.size(); ++i) mSources[i]->Advance(dt, listener());
}

void AudioSystem::AddSource(AudioSource* source) {
    // A second add is ignored; a source listed twice would advance at double speed.
    if (std::find(mSources.begin(), mSources.end(), source) == mSources.end())
        mSources.push_back(source);
}
void AudioSystem::RemoveSource(AudioSource* source) {
    std::erase(mSources, source);
}
void AudioSystem::AddListener(AudioListener* listener) {
    if (std::find(mListeners.begin(), mListeners.end(), listener) == mListeners.end()) {
        mListeners.push_back(listener);
    }
}
void AudioSystem::RemoveListener(AudioListener* listener) {
    // Erasing keeps the order, so when the front listener leaves, the next one added takes over.
    std::erase(mListeners, listener);
}

}  // namespace engine
