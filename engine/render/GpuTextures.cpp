// Generated textures on the GPU.
#include "engine/render/GpuTextures.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/graphics/PatternTexture.h"

namespace engine {

namespace {

std::string SkyKey(const Skybox& s) {
    auto c = [](const Color& v) { return fmt::format("{},{},{}", v.x, v.y, v.z); };
    return fmt::format("{}|{}|{}|{}|{}", c(s.topColor), c(s.horizonColor), c(s.groundColor),
                       s.clouds, s.stars);
}

constexpr int kSkyFaceSize = 256;

}  // namespace

GpuTextures::~GpuTextures() {
    for (auto& [name, texture] : mPatterns) {
        if (texture) glDeleteTextures(1, &texture);
    }
    if (mSky) glDeleteTextures(1, &mSky);
}

GLuint GpuTextures::Pattern(const std::string& name) {
    auto it = mPatterns.find(name);
    if (it != mPatterns.end()) return it->second;
    auto pattern = GeneratePattern(name, 256);
    GLuint texture = 0;
    if (!pattern) {
        if (mUnknownReported.insert(name).second) {
            LogError("renderer: no texture pattern named \"" + name + "\"; drawing plain colour");
        }
    } else {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, pattern->size, pattern->size, 0, GL_RED,
                     GL_UNSIGNED_BYTE, pattern->values.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }
    mPatterns.emplace(name, texture);
    return texture;
}

GLuint GpuTextures::SkyCubeMap(const Skybox& sky) {
    std::string key = SkyKey(sky);
    if (mSky && key == mSkyKey) return mSky;
    if (!mSky) glGenTextures(1, &mSky);
    mSkyKey = key;
    glBindTexture(GL_TEXTURE_CUBE_MAP, mSky);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int face = 0; face < 6; ++face) {
        std::vector<uint8_t> pixels = sky.BakeFace(face, kSkyFaceSize);
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_RGBA8, kSkyFaceSize, kSkyFaceSize,
                     0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
    return mSky;
}

}  // namespace engine
