// Passes the window's input events to the touch-control input layer.
#include "app/ironway/ClientInput.h"

#include <algorithm>

#include "engine/ui/Screen.h"
#include "kits/touch/Cursor.h"
#include "kits/touch/DesktopFeed.h"
#include "kits/touch/PlayContext.h"

namespace client {

namespace {

using touch::DesktopFeed;
using touch::GamepadAxis;

// SDL numbers the buttons left 1, middle 2, right 3, while the feed takes left 0, right 1, middle
// 2. Subtracting one throughout would swap middle and right, so those three are mapped by hand.
int MouseButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return sdlButton - 1;  // X1 -> 3, X2 -> 4
    }
}

// Returns false and leaves `out` unset for an axis the feed has no name for, so the caller must
// test the result before it reads the axis.
bool ToGamepadAxis(Uint8 axis, GamepadAxis& out) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: out = GamepadAxis::LeftX; return true;
        case SDL_CONTROLLER_AXIS_LEFTY: out = GamepadAxis::LeftY; return true;
        case SDL_CONTROLLER_AXIS_RIGHTX: out = GamepadAxis::RightX; return true;
        case SDL_CONTROLLER_AXIS_RIGHTY: out = GamepadAxis::RightY; return true;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: out = GamepadAxis::LeftTrigger; return true;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: out = GamepadAxis::RightTrigger; return true;
        default: return false;
    }
}

}  // namespace

// The map owns the controllers that Handle opened. They must be closed while SDL is still running,
// so this object has to go before SDL shuts down.
ClientInput::~ClientInput() {
    for (auto& [id, controller] : mControllers) SDL_GameControllerClose(controller);
}

// Gives drawing pixels per window unit for each direction: a window 800 units wide with a 1600
// pixel drawing area gives sx = 2. Without a window, or with a size of zero, the factor stays 1,
// which also avoids a division by zero.
void ClientInput::Scale(SDL_Window* window, float& sx, float& sy) const {
    sx = sy = 1.0f;
    if (!window) return;
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    sx = ww > 0 ? static_cast<float>(dw) / ww : 1.0f;
    sy = wh > 0 ? static_cast<float>(dh) / wh : 1.0f;
}

void ClientInput::Handle(const SDL_Event& event, SDL_Window* window) {
    float sx = 1.0f, sy = 1.0f;
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (event.key.repeat) return;  // a held key is held, not pressed again
            auto key = DesktopFeed::KeyFromScancode(event.key.keysym.scancode);
            // Keys the feed has no code for are dropped here, before the optional is read.
            if (!key) return;
            if (event.type == SDL_KEYDOWN) DesktopFeed::KeyDown(*key);
            else DesktopFeed::KeyUp(*key);
            return;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;  // the finger events carry it
            Scale(window, sx, sy);
            // The relative motion is scaled like the position, so a drag covers the same distance
            // in both.
            DesktopFeed::MouseMotion(event.motion.x * sx, event.motion.y * sy, event.motion.xrel * sx,
                                     event.motion.yrel * sy);
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID) return;
            Scale(window, sx, sy);
            // The press happens where the button went down, even without a motion before it.
            DesktopFeed::MouseMotion(event.button.x * sx, event.button.y * sy, 0.0f, 0.0f);
            DesktopFeed::MouseButton(MouseButtonIndex(event.button.button),
                                     event.type == SDL_MOUSEBUTTONDOWN);
            return;
        case SDL_MOUSEWHEEL: {
            float notches = static_cast<float>(event.wheel.y);
            // With flipped scrolling SDL reports the opposite sign, so it is turned back: a
            // reported -1 reaches the feed as +1.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            DesktopFeed::MouseWheel(notches);
            return;
        }
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
                // When a device is added, `which` is a device index that can change as pads come
                // and go. The map is keyed by the joystick instance ID instead, because that is
                // what `which` holds in the removal event.
                mControllers[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller))] = controller;
            }
            return;
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = mControllers.find(event.cdevice.which);
            // Removal is also reported for devices that were never opened as controllers; those
            // are not in the map and change nothing.
            if (it != mControllers.end()) {
                SDL_GameControllerClose(it->second);
                mControllers.erase(it);
                // A stick held when the pad went away must not stay held.
                for (GamepadAxis axis : {GamepadAxis::LeftX, GamepadAxis::LeftY, GamepadAxis::RightX,
                                         GamepadAxis::RightY, GamepadAxis::LeftTrigger,
                                         GamepadAxis::RightTrigger}) {
                    DesktopFeed::Gamepad(axis, 0.0f);
                }
            }
            return;
        }
        case SDL_CONTROLLERAXISMOTION: {
            GamepadAxis axis;
            if (!ToGamepadAxis(event.caxis.axis, axis)) return;
            // SDL axes run from -32768 to 32767, so a stick pushed fully to the negative side
            // gives about -1.00003, which the clamp brings back to -1.
            DesktopFeed::Gamepad(axis, std::clamp(event.caxis.value / 32767.0f, -1.0f, 1.0f));
            return;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            DesktopFeed::GamepadButton(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Fingers come in 0..1 of the window; the feed wants the drawing area's pixels.
            int dw = engine::Screen::width(), dh = engine::Screen::height();
            // The Screen size serves only when there is no window. With a drawing area 1920 pixels
            // wide, a finger at 0.25 lands at x = 480.
            if (window) SDL_GL_GetDrawableSize(window, &dw, &dh);
            float x = event.tfinger.x * dw, y = event.tfinger.y * dh;
            long long id = static_cast<long long>(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN) DesktopFeed::TouchDown(id, x, y);
            else if (event.type == SDL_FINGERMOTION) DesktopFeed::TouchMove(id, x, y);
            else DesktopFeed::TouchUp(id, x, y);
            return;
        }
        default: return;
    }
}

bool ClientInput::Rumble() {
    bool shook = false;
    for (auto& [id, controller] : mControllers) {
        // The call stands to the left of the `||` so that it runs for each controller; the other
        // way round, the first success would skip the rest. SDL returns 0 on success, the strength
        // is 40960 of 65535 for both motors, and the time is 250 ms.
        shook = SDL_GameControllerRumble(controller, 0xA000, 0xA000, 250) == 0 || shook;
    }
    return shook;
}

void ClientInput::ReleaseAll() {
    DesktopFeed::FocusLost();
    // The window gives the pointer back meanwhile; lock it again on the way back in.
    mAppliedLock = -1;
    // Visibility is applied as 0 or 1, so -1 matches neither and the next ApplyCursor calls SDL
    // again.
    mAppliedVisible = -1;
}

// Compares the wanted state with the last one applied and calls SDL only on a difference, so it is
// cheap to call often.
void ClientInput::ApplyCursor(SDL_Window* window) {
    // The game asks; what the player is doing decides (free while driving and in dialogs).
    touch::CursorLockMode mode = touch::PlayContext::EffectiveLock();
    int lock = static_cast<int>(mode);
    if (lock != mAppliedLock) {
        mAppliedLock = lock;
        // Both window modes are set on each change, so going from Locked to Confined also ends
        // relative mouse mode. Other modes switch both off.
        SDL_SetRelativeMouseMode(mode == touch::CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE);
        SDL_SetWindowGrab(window, mode == touch::CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
    }
    int visible = touch::PlayContext::EffectiveVisible() ? 1 : 0;
    if (visible != mAppliedVisible) {
        mAppliedVisible = visible;
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    }
}

}  // namespace client
