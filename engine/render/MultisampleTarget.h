// An off-screen multisampled colour and depth target that the scene is drawn into and then
// resolved onto the window's framebuffer: smooth edges at the cost of the samples.
#pragma once

#include <epoxy/gl.h>

namespace engine {

class MultisampleTarget {
public:
    MultisampleTarget() = default;
    MultisampleTarget(const MultisampleTarget&) = delete;
    MultisampleTarget& operator=(const MultisampleTarget&) = delete;
    ~MultisampleTarget();

    // Binds a target of this size and sample count (clamped to what the driver offers),
    // remaking it when either changed; the samples actually used, 0 when it could not.
    int Bind(int width, int height, int samples);
    // Resolves the samples into `destination` (a framebuffer name) and binds it.
    void Resolve(GLuint destination);

private:
    void Free();

    GLuint mFramebuffer = 0, mColor = 0, mDepth = 0;
    int mWidth = 0, mHeight = 0, mSamples = 0;
};

}  // namespace engine
