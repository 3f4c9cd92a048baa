// Passes the window's keyboard, mouse, gamepad and touch events on to the game's input.
#pragma once

#include <SDL.h>

namespace engine {
class World;
}

namespace client {

class ClientInput {
public:
    void Attach(engine::World& world) { mWorld = &world; }
    // One SDL event, with the drawing area's size for pointer positions.
    void Handle(const SDL_Event& event, int width, int height);
    // Lets go of every held key and button (the window lost focus).
    void ReleaseAll();
    // The game asked to quit.
    bool quitRequested() const { return mQuit; }

private:
    engine::World* mWorld = nullptr;
    bool mQuit = false;
};

}  // namespace client
