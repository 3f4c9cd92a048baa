// The sun's shadow maps side by side in one depth texture, one square per cascade, read
// with hardware depth comparison so each lookup is already a filtered test.
#pragma once

#include <epoxy/gl.h>

namespace engine {

class ShadowAtlas {
public:
    ShadowAtlas() = default;
    ShadowAtlas(const ShadowAtlas&) = delete;
    ShadowAtlas& operator=(const ShadowAtlas&) = delete;
    ~ShadowAtlas();

    // Binds the atlas for drawing (remade when the size changed) and clears its depth.
    bool Begin(int resolution, int cascades);
    // Aims drawing at one cascade's square.
    void Viewport(int cascade) const;
    GLuint texture() const { return mTexture; }
    int width() const { return mResolution * mCascades; }
    int height() const { return mResolution; }

private:
    void Free();

    GLuint mFramebuffer = 0, mTexture = 0;
    int mResolution = 0, mCascades = 0;
};

}  // namespace engine
