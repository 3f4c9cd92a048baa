// A picture laid over part of a mesh by its texture coordinates: the base colour of a model
// file's material, or an image a model built in code paints for itself (a poster, a sign).
// Several surfaces, and several meshes, may hold one image; the renderer uploads it once.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// Colours as they look on screen (sRGB), four bytes a pixel, the bottom row first as the
// game's texture coordinates count them.
struct TextureImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// How the image is read between and beyond its pixels, in glTF's (and OpenGL's) numbers.
struct TextureSampler {
    static constexpr int kNearest = 9728;
    static constexpr int kLinear = 9729;
    static constexpr int kNearestMipmapNearest = 9984;
    static constexpr int kLinearMipmapNearest = 9985;
    static constexpr int kNearestMipmapLinear = 9986;
    static constexpr int kLinearMipmapLinear = 9987;
    static constexpr int kClampToEdge = 33071;
    static constexpr int kMirroredRepeat = 33648;
    static constexpr int kRepeat = 10497;

    int magnify = kLinear;
    int minify = kLinearMipmapLinear;
    int wrapS = kRepeat;
    int wrapT = kRepeat;

    // Whether minifying reads the image's smaller copies.
    bool mipmapped() const { return minify != kNearest && minify != kLinear; }
    bool operator==(const TextureSampler&) const = default;
};

struct MeshTexture {
    std::shared_ptr<const TextureImage> image;
    TextureSampler sampler;
};

}  // namespace engine
