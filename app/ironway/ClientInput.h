// Passes the window's keyboard, mouse, gamepad and touch events to the touch-control input
// layer, and applies the game's cursor lock and visibility to the window.
#pragma once

#include <SDL.h>

#include <map>

namespace client {

class ClientInput {
public:
    ClientInput() = default;
    ClientInput(const ClientInput&) = delete;
    ClientInput& operator=(const ClientInput&) = delete;
    ~ClientInput();

    // One SDL event. Pointer positions are scaled from window units to the drawing area's
    // pixels (they differ on high-density screens).
    void Handle(const SDL_Event& event, SDL_Window* window);
    // Lets go of every held key, button and finger (the window lost focus).
    void ReleaseAll();
    // Applies touch::Cursor (lock, visibility) when the game changed it.
    void ApplyCursor(SDL_Window* window);
    // Shakes every open game controller briefly; false when none could.
    bool Rumble();

private:
    void Scale(SDL_Window* window, float& sx, float& sy) const;

    std::map<SDL_JoystickID, SDL_GameController*> mControllers;
    int mAppliedLock = -1;
    int mAppliedVisible = -1;
};

}  // namespace client
