// The options of the settings panel beyond music and effects, each under a key of its own:
// master volume, invert look, field of view, window mode, resolution and vsync. The look
// sensitivity is the panel's own "Sensitivity". Read with their defaults when absent or out
// of range, so an older or edited store still plays.
#pragma once

#include <array>
#include <functional>

namespace game {

struct Resolution {
    int width;
    int height;
    bool operator==(const Resolution&) const = default;
};

struct DisplayMode {
    bool fullscreen = false;
    Resolution resolution{1280, 720};
    bool vsync = true;
    bool operator==(const DisplayMode&) const = default;
};

struct PlayerOptions {
    static constexpr const char* kMasterVolumeKey = "Options.MasterVolume";
    static constexpr const char* kInvertLookKey = "Options.InvertLook";
    static constexpr const char* kFieldOfViewKey = "Options.FieldOfView";
    static constexpr const char* kFullscreenKey = "Options.Fullscreen";
    static constexpr const char* kResolutionKey = "Options.Resolution";  // index in kResolutions
    static constexpr const char* kVsyncKey = "Options.Vsync";

    static constexpr float kMinFieldOfView = 60.0f;
    static constexpr float kMaxFieldOfView = 110.0f;
    static constexpr float kDefaultFieldOfView = 75.0f;
    static constexpr int kDefaultResolution = 1;
    static constexpr std::array<Resolution, 6> kResolutions{
        {{1024, 576}, {1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}, {3840, 2160}}};
    // The first-person camera the field of view is for.
    static constexpr const char* kFirstPersonCamera = "fps cam";
    // The on-foot player whose look the sensitivity scales.
    static constexpr const char* kPlayer = "PlayerObj";

    static float masterVolume();
    static bool invertLook();
    static float fieldOfView();
    // The stored look sensitivity as a multiplier of the controller's own (1 when unset).
    static float lookSensitivity();
    static int resolutionIndex();
    static DisplayMode displayMode();
    // Whether the player ever chose a display option (before that, the settings file's
    // window stands).
    static bool displayModeStored();

    // Each stores its value and applies it at once.
    static void SetMasterVolume(float volume);
    static void SetInvertLook(bool invert);
    static void SetFieldOfView(float degrees);
    static void SetDisplayMode(const DisplayMode& mode, int resolutionIndex);

    // The desktop client applies display modes through this (windowed or fullscreen, size,
    // vsync); it is called at once with the stored mode and again on every change.
    using DisplayHandler = std::function<void(const DisplayMode&)>;
    static void SetDisplayHandler(DisplayHandler handler);

    // The player's keys, master volume, render quality, field of view, sensitivity and invert
    // look onto what is running now (the options system also does so after every scene load).
    static void ApplyToWorld();
};

}  // namespace game
