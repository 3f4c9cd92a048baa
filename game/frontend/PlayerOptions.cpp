/*
 * Reads the player's options from the preference store, checks them and puts them onto what is
 * running. Each setter writes to the store first and then applies by reading back, so the store is
 * the one source of the values in force. Volume, invert look and field of view go out through
 * ApplyToWorld, which applies its whole set each time; display changes go through the registered
 * handler instead. Static locals hold that handler and the bad values already logged.
 */
#include "game/frontend/PlayerOptions.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/frontend/ControlBindings.h"
#include "game/frontend/RenderOptions.h"
#include "game/player/RigidbodyPlayerController.h"
#include "kits/fpskit/MouseLook.h"

namespace game {

using engine::PlayerPrefs;

namespace {

// Being a static local, the handler is built on first use, whatever the order of static
// initialisation. It is empty until one is set, so callers test it before calling.
PlayerOptions::DisplayHandler& displayHandler() {
    static PlayerOptions::DisplayHandler handler;
    return handler;
}

// A stored float outside its range (an edited store) counts as absent, with one line.
float StoredFloat(const char* key, float fallback, float min, float max) {
    if (!PlayerPrefs::HasKey(key)) return fallback;
    const float value = PlayerPrefs::GetFloat(key, fallback);
    // Both bounds are valid values. Anything beyond them is replaced, not clamped: a stored field
    // of view of 120 gives the default 75, not the maximum 110.
    if (std::isfinite(value) && value >= min && value <= max) return value;
    // Once per key and value: the options are read on every scene load.
    static std::set<std::string> reported;
    // insert reports true only for a new entry, so the same bad value is logged once, while a
    // different bad value under the same key is logged again.
    if (reported.insert(key + std::to_string(value)).second) {
        engine::LogError(fmt::format("option \"{}\" holds {:g}, outside {:g}..{:g}; using {:g}",
                                     key, value, min, max, fallback));
    }
    return fallback;
}

}  // namespace

float PlayerOptions::masterVolume() {
    return StoredFloat(kMasterVolumeKey, 1.0f, 0.0f, 1.0f);
}

// Only a stored 1 inverts; any other number reads as not inverted.
bool PlayerOptions::invertLook() {
    return PlayerPrefs::GetInt(kInvertLookKey) == 1;
}

float PlayerOptions::fieldOfView() {
    return StoredFloat(kFieldOfViewKey, kDefaultFieldOfView, kMinFieldOfView, kMaxFieldOfView);
}

// A stored 0 is below the lower bound and gives 1, so the look cannot be frozen by it.
float PlayerOptions::lookSensitivity() {
    return StoredFloat("Sensitivity", 1.0f, 0.05f, 10.0f);
}

int PlayerOptions::resolutionIndex() {
    // displayMode indexes kResolutions with this result unchecked, so it must stay within 0 to 5;
    // a stored 6 gives the default 1.
    const int index = PlayerPrefs::GetInt(kResolutionKey, kDefaultResolution);
    if (index >= 0 && index < static_cast<int>(kResolutions.size())) return index;
    static std::set<int> reported;
    if (reported.insert(index).second) {
        engine::LogError("option \"" + std::string(kResolutionKey) + "\" holds " +
                         std::to_string(index) + ", not one of the " +
                         std::to_string(kResolutions.size()) + " resolutions; using 1280 x 720");
    }
    return kDefaultResolution;
}

DisplayMode PlayerOptions::displayMode() {
    DisplayMode mode;
    mode.fullscreen = PlayerPrefs::GetInt(kFullscreenKey) == 1;
    mode.resolution = kResolutions[resolutionIndex()];
    mode.vsync = PlayerPrefs::GetInt(kVsyncKey, 1) == 1;
    return mode;
}

// One key is enough to count as a choice, although SetDisplayMode writes all three.
bool PlayerOptions::displayModeStored() {
    return PlayerPrefs::HasKey(kFullscreenKey) || PlayerPrefs::HasKey(kResolutionKey) ||
           PlayerPrefs::HasKey(kVsyncKey);
}

// Clamping on the way in keeps the value within what masterVolume accepts: 1.4 is stored as 1, not
// rejected later.
void PlayerOptions::SetMasterVolume(float volume) {
    PlayerPrefs::SetFloat(kMasterVolumeKey, std::clamp(volume, 0.0f, 1.0f));
    ApplyToWorld();
}

void PlayerOptions::SetInvertLook(bool invert) {
    PlayerPrefs::SetInt(kInvertLookKey, invert ? 1 : 0);
    ApplyToWorld();
}

void PlayerOptions::SetFieldOfView(float degrees) {
    PlayerPrefs::SetFloat(kFieldOfViewKey, std::clamp(degrees, kMinFieldOfView, kMaxFieldOfView));
    ApplyToWorld();
}

// The size comes from the index, and mode.resolution is ignored. An index of 9 is stored as 5, and
// the handler then receives 3840 x 2160, because displayMode reads everything back from the store.
void PlayerOptions::SetDisplayMode(const DisplayMode& mode, int index) {
    PlayerPrefs::SetInt(kFullscreenKey, mode.fullscreen ? 1 : 0);
    PlayerPrefs::SetInt(kResolutionKey,
                        std::clamp(index, 0, static_cast<int>(kResolutions.size()) - 1));
    PlayerPrefs::SetInt(kVsyncKey, mode.vsync ? 1 : 0);
    if (displayHandler()) displayHandler()(displayMode());
}

// An empty handler may be passed to remove the current one; the test then skips the call.
void PlayerOptions::SetDisplayHandler(DisplayHandler handler) {
    displayHandler() = std::move(handler);
    if (displayHandler()) displayHandler()(displayMode());
}

void PlayerOptions::ApplyToWorld() {
    engine::AudioListener::SetVolume(masterVolume());
    ControlBindings::Load();
    RenderOptions::Apply();
    // Volume, keys and render options are applied even without a world; the object lookups below
    // are not tried.
    if (!engine::World::currentOrNull()) return;
    if (engine::GameObject* eye = engine::GameObject::Find(kFirstPersonCamera)) {
        if (auto* camera = eye->GetComponent<engine::Camera>()) camera->fieldOfView = fieldOfView();
    }
    if (engine::GameObject* player = engine::GameObject::Find(kPlayer)) {
        if (auto* look = player->GetComponent<RigidbodyPlayerController>()) {
            // The multiplier is assigned, not multiplied in, so applying the options repeatedly
            // does not add up. The player may carry either look component or both: invert look
            // reaches both, the sensitivity only this one.
            look->sensMultiplier = lookSensitivity();
            look->invertLook = invertLook();
        }
        if (auto* kitLook = player->GetComponent<fpskit::MouseLook>()) {
            kitLook->invertPitch = invertLook();
        }
    }
}

}  // namespace game
