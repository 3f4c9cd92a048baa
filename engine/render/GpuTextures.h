// Generated textures on the GPU: material patterns by name, and the sky's cube map, baked
// again only when the sky's description changes.
#pragma once

#include <epoxy/gl.h>

#include <map>
#include <set>
#include <string>

#include "engine/graphics/Skybox.h"

namespace engine {

class GpuTextures {
public:
    GpuTextures() = default;
    GpuTextures(const GpuTextures&) = delete;
    GpuTextures& operator=(const GpuTextures&) = delete;
    ~GpuTextures();

    // The pattern's texture; 0 (and one error line per name) for an unknown pattern.
    GLuint Pattern(const std::string& name);
    GLuint SkyCubeMap(const Skybox& sky);

private:
    std::map<std::string, GLuint> mPatterns;
    std::set<std::string> mUnknownReported;
    GLuint mSky = 0;
    std::string mSkyKey;
};

}  // namespace engine
