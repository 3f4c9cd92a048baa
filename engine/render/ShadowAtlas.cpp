// The sun's shadow maps in one depth texture.
#include "engine/render/ShadowAtlas.h"

namespace engine {

// Keeps a depth texture and the framebuffer that draws into it. `Begin` builds both on first use
// or a change of size, then binds and clears the whole strip; `Viewport` picks a square of it, so
// it belongs after a successful `Begin`. Destruction deletes GL objects and needs their context
// current.
ShadowAtlas::~ShadowAtlas() {
    Free();
}

void ShadowAtlas::Free() {
    if (mFramebuffer) glDeleteFramebuffers(1, &mFramebuffer);
    if (mTexture) glDeleteTextures(1, &mTexture);
    mFramebuffer = mTexture = 0;
    mResolution = mCascades = 0;
}

bool ShadowAtlas::Begin(int resolution, int cascades) {
    if (resolution <= 0 || cascades <= 0) return false;
    if (!mFramebuffer || resolution != mResolution || cascades != mCascades) {
        Free();
        glGenTextures(1, &mTexture);
        glBindTexture(GL_TEXTURE_2D, mTexture);
        // Three cascades of 2048 make a texture of 6144 x 2048.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, resolution * cascades, resolution, 0,
                     GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &mFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, mTexture, 0);
        // There is no colour attachment, and OpenGL 3.3 counts the framebuffer incomplete if a
        // draw or read buffer still names one.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Free();
            return false;
        }
        // Stored only once the build succeeded; after a failure the zeros from `Free` make the
        // next call try again.
        mResolution = resolution, mCascades = cascades;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    glViewport(0, 0, width(), height());
    // `glClear` obeys the depth mask, so old depths would stay if it were off.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    return true;
}

void ShadowAtlas::Viewport(int cascade) const {
    glViewport(cascade * mResolution, 0, mResolution, mResolution);
}

}  // namespace engine
