/*
 * Keeps one volume and one pause flag for the whole process, shared by all listeners, and adds or
 * removes each listener in its world's audio system as it is enabled or disabled. A new volume
 * goes straight to the device, but pause is just stored: sources read it when they next build a
 * mix or advance.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace engine {
namespace {
float gVolume = 1.0f;
bool gPaused = false;
}  // namespace

IRONWAY_COMPONENT(AudioListener) {}

float AudioListener::volume() {
    return gVolume;
}
void AudioListener::SetVolume(float volume) {
    gVolume = math::Clamp01(volume);
    Audio::device().SetMasterVolume(gVolume);
}
bool AudioListener::pause() {
    return gPaused;
}
void AudioListener::SetPause(bool paused) {
    gPaused = paused;
}

void AudioListener::OnEnable() {
    if (auto* audio = world().system<AudioSystem>()) audio->AddListener(this);
}
void AudioListener::OnDisable() {
    if (auto* audio = world().system<AudioSystem>()) audio->RemoveListener(this);
}

}  // namespace engine
