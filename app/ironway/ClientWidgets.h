// Draws the screen widgets of the world's canvases with the UI renderer.
#pragma once

namespace engine {
class World;
class UiRenderer;
}  // namespace engine

namespace client {

// Returns the number of widget items drawn.
int DrawWidgets(engine::World& world, engine::UiRenderer& ui);

}  // namespace client
