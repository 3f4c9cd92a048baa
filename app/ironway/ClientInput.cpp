// Passes the window's input events on to the game's input.
#include "app/ironway/ClientInput.h"

namespace client {

void ClientInput::Handle(const SDL_Event& event, int width, int height) {}

void ClientInput::ReleaseAll() {}

}  // namespace client
