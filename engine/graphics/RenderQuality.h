// How much the renderer spends on a frame: shadow maps (resolution, cascades, reach),
// multisampling, and how far detailed models and small scenery are drawn. Named levels
// "low", "medium", "high" come from the setting display.quality; display.msaa overrides the
// level's multisampling. The scenario command `render.quality` picks a level for a run.
#pragma once

#include <string>
#include <string_view>

namespace engine {

struct RenderQuality {
    std::string name = "medium";
    int shadowCascades = 2;             // 0: no shadows
    int shadowResolution = 1024;        // texels a side, per cascade
    float shadowDistance = 120.0f;      // metres of the view that get shadows
    int shadowSoftness = 1;             // the PCF kernel's half width in taps (0: hard edges)
    int msaaSamples = 2;                // 0 (off), 2, 4 or 8
    float detailDistance = 150.0f;      // beyond it models draw their far twins
    float scatterDistance = 900.0f;     // scatter copies beyond it are not drawn
    float fineDetailDistance = 0.0f;    // fine-detail meshes end there (0: no end)
    float groundDetailDistance = 0.0f;  // beyond it the ground draws its coarse twin (0: never)
    float trackGroundDetailDistance = 0.0f;  // beyond it the ground the track runs through
                                             // draws its coarse twin (0: never)
    float farTwinRatio = 0.0f;  // models smaller than this share of their distance draw their
                                // far twin within the detail distance too (0: never)
    float smallObjectRatio =
        0.004f;        // objects smaller than this share of their distance are skipped
    int maxLamps = 8;  // point and spot lights per frame, the nearest first
    // Light, tone curve and fog worked out once a vertex, and a sky shaded on a coarse grid:
    // what keeps a software rasteriser at frame rate.
    bool vertexLighting = false;

    // One of the named levels; false (and `out` untouched) for another name.
    static bool Named(std::string_view name, RenderQuality& out);
    // The level the settings and the scenario ask for now.
    static RenderQuality Current();
    // A run's own choice, over the settings; an empty name returns to the settings.
    static bool Override(std::string_view name);
    // A level of one's own (benchmarks comparing single costs), until the next override.
    static void Override(const RenderQuality& quality);
};

}  // namespace engine
