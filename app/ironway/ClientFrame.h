// Draws one frame of the world: the scene through its main camera, then the screen widgets
// and, when given, the statistics overlay. The client loop and the render benchmark share it.
#pragma once

#include <string>
#include <vector>

#include "engine/render/RenderStats.h"

namespace engine {
class World;
class SceneRenderer;
class UiRenderer;
}  // namespace engine

namespace client {

engine::RenderStats DrawClientFrame(engine::World& world, engine::SceneRenderer& scene,
                                    engine::UiRenderer& ui, int width, int height,
                                    float deltaSeconds,
                                    const std::vector<std::string>* overlay = nullptr);

}  // namespace client
