// Draws the world through its main camera: the sky, every active mesh renderer under the sun
// and ambient light, then trails and particle bursts. No shadows.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Result.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GpuMeshCache.h"
#include "engine/render/GpuTextures.h"
#include "engine/render/RenderStats.h"

namespace engine {

class World;
class Camera;
class MeshRenderer;

class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Needs a current OpenGL 3.3 context.
    Result<void> Init();
    // Draws into the bound framebuffer of `width` x `height` pixels.
    void Render(World& world, int width, int height, RenderStats& stats);

private:
    struct DrawItem {
        MeshRenderer* renderer;
        MeshPtr mesh;
        float distance;
    };
    void DrawSky(const Camera& camera, RenderStats& stats);
    void DrawMeshes(const Camera& camera, std::vector<DrawItem>& items, bool transparent,
                    RenderStats& stats);
    void DrawEffects(const Camera& camera, RenderStats& stats);

    GlProgram mMeshProgram, mSkyProgram, mEffectProgram;
    GpuMeshCache mMeshes;
    GpuTextures mTextures;
    GLuint mEmptyVao = 0;
    GLuint mEffectVao = 0, mEffectVbo = 0;
    std::vector<DrawItem> mOpaque, mTransparent;
    long mFrames = 0;
};

}  // namespace engine
