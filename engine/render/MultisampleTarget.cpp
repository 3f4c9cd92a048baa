// An off-screen multisampled target.
#include "engine/render/MultisampleTarget.h"

#include <algorithm>

namespace engine {

// Keeps one framebuffer with multisampled colour and depth renderbuffers, made when Bind first
// needs it and reused while size and sample count hold. A frame calls Bind, draws, then calls
// Resolve, which reads the size Bind stored. Free drops the GL names, so the context must still be
// current when the target is destroyed.
MultisampleTarget::~MultisampleTarget() {
    Free();
}

void MultisampleTarget::Free() {
    if (mFramebuffer) glDeleteFramebuffers(1, &mFramebuffer);
    if (mColor) glDeleteRenderbuffers(1, &mColor);
    if (mDepth) glDeleteRenderbuffers(1, &mDepth);
    mFramebuffer = mColor = mDepth = 0;
    mSamples = 0;
}

int MultisampleTarget::Bind(int width, int height, int samples) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    samples = std::min(samples, static_cast<int>(most));
    // One sample gains nothing, so the caller gets 0 and the framebuffer binding is left as it
    // was.
    if (samples < 2) return 0;
    // mSamples holds the clamped count, so asking for 16 where the driver offers 8 does not remake
    // the target each frame.
    if (!mFramebuffer || width != mWidth || height != mHeight || samples != mSamples) {
        Free();
        glGenFramebuffers(1, &mFramebuffer);
        glGenRenderbuffers(1, &mColor);
        glGenRenderbuffers(1, &mDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, mColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, mDepth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width,
                                         height);
        glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, mDepth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Free();
            return 0;
        }
        mWidth = width, mHeight = height, mSamples = samples;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    return mSamples;
}

void MultisampleTarget::Resolve(GLuint destination) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, mFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination);
    glBlitFramebuffer(0, 0, mWidth, mHeight, 0, 0, mWidth, mHeight, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, destination);
}

}  // namespace engine
