// What one frame drew.
#pragma once

namespace engine {

struct RenderStats {
    int drawCalls = 0;
    int meshes = 0;  // mesh renderers drawn
    int triangles = 0;
    int sprites = 0;  // particle sprites and trail segments
    int widgets = 0;  // screen widget items
    // The renderer's own work on the CPU: culling, picking far twins, sorting, batching.
    double prepareMs = 0.0;
};

}  // namespace engine
