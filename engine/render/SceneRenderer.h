// Draws the world through its main camera: every mesh renderer and every scenery batch in
// view, near to far so that the depth test spares the rasteriser hidden pixels, then the sky
// where nothing was drawn; all lit by the sun (with cascaded shadow maps), the ambient light and
// the nearest lamps (point and spot lights), in linear light with a filmic tone curve; then
// trails, particle bursts and smoke. The render quality picks the shadow maps, multisampling
// and how far detail reaches. Objects out of view are skipped, distant models draw their far
// twins, and scenery copies draw instanced, one call per model.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Result.h"
#include "engine/graphics/Frustum.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/RenderQuality.h"
#include "engine/graphics/ShadowCascades.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GpuMeshCache.h"
#include "engine/render/GpuTextures.h"
#include "engine/render/MultisampleTarget.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ShadowAtlas.h"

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
        const Material* material;
        MeshPtr mesh;
        Matrix4 model;
        BoundingSphere bounds;
        float distance;
        bool shadowCaster;
        bool fineDetail;
    };
    struct InstanceRun {
        const Material* material;
        MeshPtr mesh;
        std::vector<Matrix4> transforms;
        // Where its copies start in the frame's one upload of every run.
        size_t first = 0;
    };
    struct Lamp {
        Vector3 position, direction, color;
        float range, cosOuter, cosInner, distance;
    };

    void Collect(World& world, const Camera& camera, const RenderQuality& quality);
    void DrawShadows(const Camera& camera, const RenderQuality& quality, RenderStats& stats);
    void DrawSky(const Camera& camera, const RenderQuality& quality, RenderStats& stats);
    void SetFrameUniforms(const Camera& camera);
    void DrawMeshes(const DrawItem* begin, const DrawItem* end, bool transparent,
                    RenderStats& stats);
    // A long mesh's runs that are in view (and near enough, for fine detail), in as few calls
    // as the gaps between them allow.
    void DrawClusters(const GpuMeshCache::GpuMesh& gpu, const DrawItem& item, const Frustum& view,
                      RenderStats& stats);
    // A mesh with textured runs: each run with its picture, the triangles between without;
    // `copies` instanced, or one drawn by uModel when 0.
    void DrawSurfaces(GlProgram& program, const GpuMeshCache::GpuMesh& gpu, GLsizei copies,
                      RenderStats& stats);
    void UploadInstances();
    void DrawInstances(GlProgram& program, const InstanceRun& run, RenderStats& stats);
    void DrawEffects(const Camera& camera, RenderStats& stats);
    const BoundingSphere& Bounds(const MeshPtr& mesh);

    GlProgram mMeshProgram, mDepthProgram, mSkyProgram, mEffectProgram;
    // The low level's cheaper mesh and sky shading.
    GlProgram mVertexLitProgram, mVertexLitSkyProgram;
    // The mesh program of this frame: the full one or the vertex-lit one.
    GlProgram* mShading = &mMeshProgram;
    GpuMeshCache mMeshes;
    GpuTextures mTextures;
    MultisampleTarget mMultisample;
    ShadowAtlas mShadows;
    GLuint mEmptyVao = 0;
    GLuint mEffectVao = 0, mEffectVbo = 0;
    GLuint mInstanceVbo = 0;
    std::vector<DrawItem> mCasters, mOpaque, mTransparent;
    // Scenery copies within the detail distance, and the far twins beyond it.
    std::vector<InstanceRun> mInstancedNear, mInstancedFar, mInstancedCasters;
    std::vector<Matrix4> mInstanceData;
    size_t mInstanceCapacity = 0;
    std::vector<Lamp> mLamps;
    std::vector<ShadowCascade> mCascades;
    struct CachedBounds {
        std::weak_ptr<Mesh> source;
        uint32_t version;
        BoundingSphere sphere;
    };
    std::unordered_map<const Mesh*, CachedBounds> mBounds;
    long mFrames = 0;
    // This frame's view, for the long meshes' runs.
    Matrix4 mViewProjection{1.0f};
    Vector3 mEye{0.0f};
    float mFineDetailDistance = 0.0f;
};

}  // namespace engine
