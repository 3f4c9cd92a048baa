// Draws the screen widgets of the world's canvases.
#include "app/ironway/ClientWidgets.h"

#include "engine/render/UiRenderer.h"

namespace client {

int DrawWidgets(engine::World& world, engine::UiRenderer& ui) { return 0; }

}  // namespace client
