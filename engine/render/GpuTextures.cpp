// Generated textures on the GPU.
#include "engine/render/GpuTextures.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/graphics/PatternTexture.h"

namespace engine {

namespace {

// Builds a text key from the sky's settings, so that SkyCubeMap can tell by one string comparison
// whether the baked faces still fit. A setting missing from the key would not trigger a new bake
// when it changes.
std::string SkyKey(const Skybox& s) {
    auto c = [](const Color& v) { return fmt::format("{},{},{}", v.x, v.y, v.z); };
    return fmt::format("{}|{}|{}|{}|{}", c(s.topColor), c(s.horizonColor), c(s.groundColor),
                       s.clouds, s.stars);
}

// Six faces of 256 x 256 texels at 4 bytes come to 1.5 MiB, baked and uploaded again on every
// change of the key.
constexpr int kSkyFaceSize = 256;

}  // namespace

GpuTextures::~GpuTextures() {
    for (auto& [name, texture] : mPatterns) {
        // Unknown pattern names are cached with texture 0, which has nothing to delete.
        if (texture) glDeleteTextures(1, &texture);
    }
    for (auto& [image, picture] : mPictures) {
        if (picture.texture) glDeleteTextures(1, &picture.texture);
    }
    for (auto& [key, sampler] : mSamplers) glDeleteSamplers(1, &sampler);
    if (mSky) glDeleteTextures(1, &mSky);
}

// Makes each pattern on first use and then answers from the map. Creating one leaves it bound to
// the active texture unit, while a cached answer binds nothing, so callers cannot count on the
// binding.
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
        // Rows are packed one byte per texel; GL's default alignment of 4 would expect padding
        // after rows whose length is not a multiple of 4.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, pattern->size, pattern->size, 0, GL_RED,
                     GL_UNSIGNED_BYTE, pattern->values.data());
        // Builds the smaller levels from the base image, so it has to follow the upload; the
        // trilinear minifying filter below needs them.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }
    // A failed name is stored as 0 too, so it is not generated again on the next call.
    mPatterns.emplace(name, texture);
    return texture;
}

// Keeps one cube map for the current sky. A changed key bakes all six faces into the same texture
// name, so a name handed out earlier stays valid but shows the new sky.
GLuint GpuTextures::SkyCubeMap(const Skybox& sky) {
    std::string key = SkyKey(sky);
    if (mSky && key == mSkyKey) return mSky;
    if (!mSky) glGenTextures(1, &mSky);
    mSkyKey = key;
    glBindTexture(GL_TEXTURE_CUBE_MAP, mSky);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int face = 0; face < 6; ++face) {
        std::vector<uint8_t> pixels = sky.BakeFace(face, kSkyFaceSize);
        // The six face targets are consecutive enum values, so adding the face index picks the
        // target.
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_RGBA8, kSkyFaceSize, kSkyFaceSize,
                     0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    // No mipmaps are made here, and GL's default minifying filter would need them: without this
    // line the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    // Lets filtering blend across face borders, which would otherwise show as seams. This is
    // context-wide state, not a property of this texture.
    glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
    return mSky;
}

// Binds the image and its sampler to `unit`, uploading on first use. False means nothing usable
// was bound and the caller has to draw without the texture.
bool GpuTextures::BindMeshTexture(const MeshTexture& texture, int unit) {
    const std::shared_ptr<const TextureImage>& image = texture.image;
    if (!image) return false;
    // A new entry starts with an empty `source`, which locks to null and so differs from `image`,
    // sending first use down the upload path.
    Picture& picture = mPictures[image.get()];
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    // A freed picture's address can come back for a new one: compare the owner too.
    if (picture.source.lock() != image) {
        // Negative sizes become 0 before the cast, which would otherwise turn them into huge
        // counts. A 2 x 2 image must hold exactly 16 bytes, or GL would read past its data.
        size_t pixels = static_cast<size_t>(std::max(image->width, 0)) *
                        static_cast<size_t>(std::max(image->height, 0));
        if (pixels == 0 || image->rgba.size() != pixels * 4) {
            if (picture.texture) glDeleteTextures(1, &picture.texture);
            // Clearing the entry leaves `source` empty, so the image is checked again at the next
            // bind and ReleaseUnused can drop the entry.
            picture = {};
            if (mBrokenReported.insert(image.get()).second) {
                LogError(
                    fmt::format("renderer: a {} x {} texture holds {} bytes, not its pixels; "
                                "drawing plain colour",
                                image->width, image->height, image->rgba.size()));
            }
            glActiveTexture(GL_TEXTURE0);
            return false;
        }
        if (!picture.texture) glGenTextures(1, &picture.texture);
        picture.source = image;
        // The upload below replaces only the base level, so smaller levels made for an earlier
        // image at this address no longer match.
        picture.mipmapped = false;
        glBindTexture(GL_TEXTURE_2D, picture.texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // The sRGB format makes the GPU convert colours to linear when sampling; alpha is stored
        // linear already.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, image->width, image->height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, image->rgba.data());
    } else {
        glBindTexture(GL_TEXTURE_2D, picture.texture);
    }
    // Smaller copies only once a sampler asks for them.
    if (texture.sampler.mipmapped() && !picture.mipmapped) {
        glGenerateMipmap(GL_TEXTURE_2D);
        picture.mipmapped = true;
    }
    // A bound sampler object overrides the texture's own filter and wrap settings, so one uploaded
    // image can serve materials that sample it differently. It stays on the unit until another
    // replaces it.
    glBindSampler(static_cast<GLuint>(unit), Sampler(texture.sampler));
    glActiveTexture(GL_TEXTURE0);
    return true;
}

// Frees pictures whose image nobody holds any more; the weak `source` does not keep an image
// alive. Patterns, samplers and the sky stay until the destructor.
void GpuTextures::ReleaseUnused() {
    for (auto it = mPictures.begin(); it != mPictures.end();) {
        if (it->second.source.expired()) {
            if (it->second.texture) glDeleteTextures(1, &it->second.texture);
            it = mPictures.erase(it);
        } else {
            ++it;
        }
    }
}

// Shares one sampler object among all uses with the same four settings. A new map entry starts at
// 0, which GL never hands out as a name, so 0 means not created yet.
GLuint GpuTextures::Sampler(const TextureSampler& s) {
    std::array<int, 4> key{s.magnify, s.minify, s.wrapS, s.wrapT};
    GLuint& sampler = mSamplers[key];
    if (sampler) return sampler;
    glGenSamplers(1, &sampler);
    // glTF writes OpenGL's own numbers for filters and wrapping.
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, s.magnify);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, s.minify);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, s.wrapS);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, s.wrapT);
    return sampler;
}

}  // namespace engine
