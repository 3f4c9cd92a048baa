// A scene that shows what the renderer draws: terrain, a track with a train, trees, the
// monster, chimney smoke, a trail and the sky. Tests, the benchmark and the screenshots use it;
// the scenario command `render.demo` builds it in the client.
#pragma once

#include "engine/core/Result.h"

namespace engine {
class World;
}

namespace client {

engine::Result<void> BuildClientDemoScene(engine::World& world, bool night = false);

}  // namespace client
