// Textures on the GPU: material patterns by name, the sky's cube map (baked again only when
// the sky's description changes), and models' pictures, each uploaded once however many
// meshes show it and released once no mesh holds it.
#pragma once

#include <epoxy/gl.h>

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/graphics/MeshTexture.h"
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
    // Binds the texture's picture (sRGB, so the shaders read linear colours) and its sampler
    // to texture unit `unit`, leaving unit 0 active; false, with one error line per picture,
    // when the picture is not a whole image.
    bool BindMeshTexture(const MeshTexture& texture, int unit);
    // Frees the pictures no mesh holds any more.
    void ReleaseUnused();

private:
    struct Picture {
        std::weak_ptr<const TextureImage> source;
        GLuint texture = 0;
        bool mipmapped = false;
    };
    GLuint Sampler(const TextureSampler& sampler);

    std::unordered_map<const TextureImage*, Picture> mPictures;
    std::map<std::array<int, 4>, GLuint> mSamplers;
    std::set<const TextureImage*> mBrokenReported;
    std::map<std::string, GLuint> mPatterns;
    std::set<std::string> mUnknownReported;
    GLuint mSky = 0;
    std::string mSkyKey;
};

}  // namespace engine
