// Draws the world through its main camera.
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleBurst.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/SceneGraphics.h"
#include "engine/graphics/SceneryScatter.h"
#include "engine/graphics/SmokePlume.h"
#include "engine/graphics/TrailRenderer.h"
#include "engine/render/SceneShaderBlocks.h"
#include "engine/render/VertexLayout.h"
#include "engine/render/VertexLitShaders.h"

namespace engine {

namespace {

// Draws one frame of the world in a fixed order. Render has Collect turn active renderers,
// scatters and lamps into sorted lists and one instance buffer, DrawShadows fill the cascades, and
// SetFrameUniforms hand lamps and cascades to the chosen shading program; then opaque meshes, sky,
// transparent meshes and effects follow. The later steps read members that the earlier ones
// filled, so the order matters. The lists are rebuilt each frame and point at materials owned by
// the scene. GL state is shared too: passes that switch off depth writes switch them on again.
constexpr int kMaxCascades = 4;
// Collect cuts the lamp list to this count, nearest first, before SetFrameUniforms writes one
// array element per lamp. The cascade limit above likewise matches the [4] arrays in the mesh
// shader.
constexpr int kMaxLamps = 16;
// Patterns sit on unit 0 and the shadow maps on 1; a model's own pictures take 2.
constexpr int kMeshTextureUnit = 2;

using scene_shader_blocks::JoinGlsl;
using scene_shader_blocks::kFilmicCurve;
using scene_shader_blocks::kFogFactor;
using scene_shader_blocks::kMaterial;
using scene_shader_blocks::kMeshVertexInputs;
using scene_shader_blocks::kSceneLight;
using scene_shader_blocks::kSkyRay;
using scene_shader_blocks::kSunDisc;
using scene_shader_blocks::kVersion;

// World position and normal are passed on, as the fragment shader lights, fogs and looks up
// shadows in world space.
const std::string kMeshVertex = JoinGlsl({kVersion, kMeshVertexInputs, R"(out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = ModelMatrix() * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = NormalMatrix() * aNormal;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)"});

// SunShadow takes the first cascade whose far distance covers the pixel. The cascades lie side by
// side in one map, so x 0.5 in cascade 2 of 4 becomes (2 + 0.5) / 4 = 0.625, and the clamp keeps
// the soft taps out of the neighbour. With the last cascade ending at 200, the fade begins at 170.
// Colours are lit in linear light; the picture's texel is linear already, so only the base colour
// is converted, and fog comes after the return to screen colours.
const std::string kMeshFragment =
    JoinGlsl({kVersion, kSceneLight, kFogFactor, kFilmicCurve, kMaterial, R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform int uUnlit;
uniform vec3 uCameraForward;
uniform vec3 uFogColor;
uniform sampler2DShadow uShadowMap;
uniform int uCascadeCount;
uniform mat4 uShadowMatrix[4];
uniform float uCascadeFar[4];
uniform float uShadowTexel[4];
uniform vec2 uAtlasTexel;
uniform int uSoftness;
out vec4 oColor;

vec3 ToLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }

float SunShadow(vec3 n, float lightFacing) {
    if (uCascadeCount == 0) return 1.0;
    float depth = dot(vWorld - uCameraPosition, uCameraForward);
    float last = uCascadeFar[uCascadeCount - 1];
    if (depth > last) return 1.0;
    int i = 0;
    while (i < uCascadeCount - 1 && depth > uCascadeFar[i]) ++i;
    // Pushed off the surface by a texel or two, more where the sun grazes it.
    float push = uShadowTexel[i] * (1.0 + 2.0 * (1.0 - lightFacing));
    vec4 s = uShadowMatrix[i] * vec4(vWorld + n * push, 1.0);
    vec3 c = s.xyz / s.w * 0.5 + 0.5;
    if (c.z >= 1.0) return 1.0;
    float cells = float(uCascadeCount);
    float margin = float(uSoftness + 1) * uAtlasTexel.y;
    vec2 uv = vec2((float(i) + clamp(c.x, margin, 1.0 - margin)) / cells, clamp(c.y, margin, 1.0 - margin));
    float lit = 0.0;
    float taps = 0.0;
    for (int x = -uSoftness; x <= uSoftness; ++x) {
        for (int y = -uSoftness; y <= uSoftness; ++y) {
            lit += texture(uShadowMap, vec3(uv + vec2(x, y) * uAtlasTexel, c.z - 0.0004));
            taps += 1.0;
        }
    }
    lit /= taps;
    // Shadows fade out towards the end of the last cascade instead of stopping at a line.
    float fade = clamp((last - depth) / (last * 0.15), 0.0, 1.0);
    return mix(1.0, lit, fade);
}

void main() {
    vec4 texel = MaterialTexel(vUv);
    vec4 base = MaterialColour(vUv, vColor, texel);
    vec3 albedo = ToLinear(base.rgb) * texel.rgb;
    vec3 colour = albedo;
    if (uUnlit == 0) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        colour = albedo * SceneLight(n, vWorld, SunShadow(n, SunFacing(n)));
    }
    colour += uEmission.rgb;
    colour = pow(clamp(FilmicCurve(colour), 0.0, 1.0), vec3(1.0 / 2.2));
    // Fog blends towards the sky's own colour, after the tone curve, so far hills meet it.
    colour = mix(colour, uFogColor, FogFactor(vWorld));
    oColor = vec4(colour, base.a);
}
)"});

// Built on the same vertex inputs as the mesh shader, so one program serves single and instanced
// casters alike.
const std::string kDepthVertex = JoinGlsl({kVersion, kMeshVertexInputs, R"(void main() {
    gl_Position = uViewProjection * ModelMatrix() * vec4(aPosition, 1.0);
}
)"});

// Depth is written without any help from the fragment shader, so it has nothing to do.
const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// Needs no vertex data: the three vertex numbers give (-1, -1), (3, -1) and (-1, 3), which enclose
// the whole -1 to 1 square.
const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    // One triangle that covers the screen.
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: hidden wherever the scene was drawn
}
)";

// The sun's disc is laid over the cube map's colour here, pixel by pixel, from the uniforms
// DrawSky sets.
const std::string kSkyFragment = JoinGlsl({kVersion, kSkyRay, kSunDisc, R"(in vec2 vNdc;
uniform samplerCube uSky;
out vec4 oColor;
void main() {
    vec3 dir = SkyRay(vNdc);
    oColor = vec4(WithSunDisc(texture(uSky, normalize(dir)).rgb, dir), 1.0);
}
)"});

const char* kEffectVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// A sprite is full up to an r of 0.4, half gone at 0.7 and clear from 1.0 on, so the quad's
// corners at about 1.41 do not show.
const char* kEffectFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 oColor;
void main() {
    // Sprites are soft discs; trails pass the centre uv and stay solid.
    float r = length(vUv - vec2(0.5)) * 2.0;
    float alpha = 1.0 - smoothstep(0.4, 1.0, r);
    oColor = vec4(vColor.rgb, vColor.a * alpha);
}
)";

// Init describes these fields to GL by offset, as attributes 0, 1 and 2 of the effect shader; a
// changed field needs a change there too.
struct EffectVertex {
    Vector3 position;
    Vector2 uv;
    Color color;
};

// The defaults stand for no sun: black light shining straight down, which is still a usable unit
// direction.
struct SunState {
    Vector3 direction{0.0f, -1.0f, 0.0f};
    // The light's colour times its intensity, not yet linear. SetFrameUniforms converts it for
    // meshes, while DrawSky and DrawEffects take it as it is.
    Vector3 color{0.0f};
};

SunState Sun() {
    SunState sun;
    if (Light* light = Light::sun()) {
        sun.direction = math::Normalized(light->direction());
        // A zero direction has no unit vector, so such a light shines straight down.
        if (sun.direction == Vector3(0.0f)) sun.direction = {0.0f, -1.0f, 0.0f};
        sun.color = Vector3(light->color) * std::max(light->intensity, 0.0f);
    }
    return sun;
}

// Colours are written as they look on screen; lighting adds them up in linear light.
Vector3 ToLinear(const Vector3& c) {
    // Negative parts are raised to zero first, since a negative base has no real result here. 0.5
    // becomes about 0.22.
    return glm::pow(glm::max(c, Vector3(0.0f)), Vector3(2.2f));
}

// Opaque meshes are drawn near to far in bands this deep, and by material within a band.
constexpr float kBandDepth = 20.0f;

int Band(float distance) {
    // Distances from 0 to just under 20 give band 0, and 45 gives band 2.
    return static_cast<int>(std::max(distance, 0.0f) / kBandDepth);
}

// The nearest distance of the band that holds `distance`.
float BandStart(float distance) {
    // 150 lies in band 7, which starts at 140; Render splits the opaque list at such an edge.
    return static_cast<float>(Band(distance)) * kBandDepth;
}

// Builds the name of one array element, such as uShadowMatrix[2].
std::string Indexed(const char* name, int i) {
    return std::string(name) + "[" + std::to_string(i) + "]";
}

}  // namespace

SceneRenderer::SceneRenderer() = default;

// GL deletes act on the current context, so the renderer must go before the context does.
SceneRenderer::~SceneRenderer() {
    if (mEmptyVao) glDeleteVertexArrays(1, &mEmptyVao);
    if (mEffectVao) glDeleteVertexArrays(1, &mEffectVao);
    if (mEffectVbo) glDeleteBuffers(1, &mEffectVbo);
    if (mInstanceVbo) glDeleteBuffers(1, &mInstanceVbo);
}

// Builds the six programs one after another and returns the first failure, so the buffers and
// vertex arrays are made only once all programs work. It needs a current context and must succeed
// before Render is called.
Result<void> SceneRenderer::Init() {
    if (auto r = mMeshProgram.Build("mesh", kMeshVertex.c_str(), kMeshFragment.c_str()); !r)
        return r;
    if (auto r = mDepthProgram.Build("shadow depth", kDepthVertex.c_str(), kDepthFragment); !r)
        return r;
    if (auto r = mSkyProgram.Build("sky", kSkyVertex, kSkyFragment.c_str()); !r) return r;
    if (auto r = mEffectProgram.Build("effect", kEffectVertex, kEffectFragment); !r) return r;
    if (auto r = mVertexLitProgram.Build("vertex-lit mesh", VertexLitMeshVertexShader(),
                                         VertexLitMeshFragmentShader());
        !r)
        return r;
    if (auto r = mVertexLitSkyProgram.Build("vertex-lit sky", VertexLitSkyVertexShader(),
                                            VertexLitSkyFragmentShader());
        !r)
        return r;
    // A core context refuses to draw without a vertex array, even for the sky, which has no
    // attributes.
    glGenVertexArrays(1, &mEmptyVao);
    glGenVertexArrays(1, &mEffectVao);
    glGenBuffers(1, &mEffectVbo);
    glGenBuffers(1, &mInstanceVbo);
    glBindVertexArray(mEffectVao);
    // Each attribute remembers the buffer bound when it is described, so the buffer is bound
    // before the layout. DrawEffects later refills the same buffer name and the layout stays
    // valid.
    glBindBuffer(GL_ARRAY_BUFFER, mEffectVbo);
    SetVertexLayout(sizeof(EffectVertex), {{0, 3, GL_FLOAT, offsetof(EffectVertex, position)},
                                           {1, 2, GL_FLOAT, offsetof(EffectVertex, uv)},
                                           {2, 4, GL_FLOAT, offsetof(EffectVertex, color)}});
    glBindVertexArray(0);
    return {};
}

const BoundingSphere& SceneRenderer::Bounds(const MeshPtr& mesh) {
    CachedBounds& cached = mBounds[mesh.get()];
    // Entries are keyed by address, which a new mesh may reuse after an old one is freed; the weak
    // pointer tells the two apart, and the version catches a mesh edited in place.
    if (cached.source.lock() != mesh || cached.version != mesh->version) {
        cached = {mesh, mesh->version, MeshBoundingSphere(*mesh)};
    }
    return cached.sphere;
}

// Runs the whole frame and leaves its picture in the framebuffer that was bound on entry. Counts
// are added to stats and not reset, so several calls add up.
void SceneRenderer::Render(World& world, int width, int height, RenderStats& stats) {
    GLint target = 0;
    // Remembered first, since the passes below draw into other targets before the picture comes
    // back here.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    Camera* camera = Camera::main();
    if (!camera) {
        // Menus without a camera still show their widgets over a dark screen.
        glClearColor(0.05f, 0.05f, 0.06f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    RenderQuality quality = RenderQuality::Current();
    // Held for the frame: SetFrameUniforms, DrawMeshes and the instanced runs must all use the
    // same program.
    mShading = quality.vertexLighting ? &mVertexLitProgram : &mMeshProgram;
    auto started = std::chrono::steady_clock::now();
    Collect(world, *camera, quality);
    // The time covers Collect alone, its instance upload included, and none of the drawing.
    stats.prepareMs +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    // Comes before the main target is bound, as it draws into the shadow map, and before
    // SetFrameUniforms, which sends the cascades found here.
    DrawShadows(*camera, quality, stats);

    bool multisampled =
        quality.msaaSamples > 1 && mMultisample.Bind(width, height, quality.msaaSamples) > 0;
    // Reached also when Bind gave 0, so a driver that cannot supply the samples still gets a plain
    // picture.
    if (!multisampled) glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    // The shadow pass set its own viewports.
    glViewport(0, 0, width, height);
    Color clear = camera->clearColor;
    glClearColor(clear.x, clear.y, clear.z, 1.0f);
    // glClear leaves depth alone while depth writes are off.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    SetFrameUniforms(*camera);
    // Near things first, so the depth test turns away what they hide before it is shaded:
    // the near meshes, the near scenery, then everything beyond the detail distance.
    const DrawItem* opaque = mOpaque.data();
    // partition_point needs all matching items in front. Inside a band the order is by texture,
    // not distance, so the detail distance itself would not split cleanly; a band's start does.
    // With a detail distance of 150 the split falls at 140.
    const DrawItem* split = std::partition_point(
        opaque, opaque + mOpaque.size(),
        [&](const DrawItem& item) { return item.distance < BandStart(quality.detailDistance); });
    DrawMeshes(opaque, split, false, stats);
    for (const InstanceRun& run : mInstancedNear) DrawInstances(*mShading, run, stats);
    DrawMeshes(split, opaque + mOpaque.size(), false, stats);
    for (const InstanceRun& run : mInstancedFar) DrawInstances(*mShading, run, stats);
    // The sky after the solid things, so it shades only the pixels they left.
    if (camera->clearFlags == "Skybox") DrawSky(*camera, quality, stats);
    // Drawn after the sky, so that glass blends with what shows behind it.
    DrawMeshes(mTransparent.data(), mTransparent.data() + mTransparent.size(), true, stats);
    DrawEffects(*camera, stats);

    // Resolve also binds the entry target again, so what is drawn next lands on top of the
    // picture.
    if (multisampled) mMultisample.Resolve(static_cast<GLuint>(target));
    // Every 120th frame, about two seconds at 60 a second, lets go of what the scene dropped.
    if (++mFrames % 120 == 0) {
        mMeshes.ReleaseUnused();
        mTextures.ReleaseUnused();
        for (auto it = mBounds.begin(); it != mBounds.end();) {
            it = it->second.source.expired() ? mBounds.erase(it) : std::next(it);
        }
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

// Fills the frame's lists from the scene: each mesh is tested for size, swapped for a simpler one
// by distance, noted as a shadow caster and then tested against the view. The lists are emptied
// first, so a world without SceneGraphics draws none of the last frame's meshes.
void SceneRenderer::Collect(World& world, const Camera& camera, const RenderQuality& quality) {
    mCasters.clear();
    mOpaque.clear();
    mTransparent.clear();
    mInstancedNear.clear();
    mInstancedFar.clear();
    mInstancedCasters.clear();
    mLamps.clear();
    Vector3 eye = camera.transform().position();
    // Kept as members because DrawMeshes and DrawClusters cull again later and get no camera.
    mViewProjection = camera.viewProjectionMatrix();
    mEye = eye;
    mFineDetailDistance = quality.fineDetailDistance;
    Frustum view(mViewProjection);
    SceneGraphics* graphics = world.system<SceneGraphics>();
    if (!graphics) return;
    graphics->renderers.ForEach([&](MeshRenderer& renderer) {
        if (!renderer.isActiveAndEnabled()) return;
        MeshFilter* filter = renderer.GetComponent<MeshFilter>();
        if (!filter) return;
        MeshPtr mesh = filter->sharedMesh();
        if (!mesh || mesh->indices.empty()) return;
        Matrix4 model = renderer.transform().localToWorldMatrix();
        BoundingSphere bounds = TransformSphere(Bounds(mesh), model);
        // Measured to the sphere's surface: a centre 50 off with radius 8 gives 42. A mesh around
        // the camera counts as 0 and so passes the size tests below.
        float distance = std::max(math::Distance(bounds.centre, eye) - bounds.radius, 0.0f);
        const Material& m = renderer.material;
        // Needs both the flag and an alpha below 1; a fully solid colour goes with the opaque
        // meshes and may cast a shadow.
        bool transparent = m.transparent && m.color.w < 1.0f;
        // Too small to see from here: skipped, as are its far twin and its shadow. Glowing
        // things stay: a monster's eyes or a lamp show as points of light from afar.
        bool glows = m.emission.x + m.emission.y + m.emission.z > 0.0f;
        // With a ratio of 0.01, a radius of 0.5 is dropped beyond 50 units; a ratio of 0 drops
        // nothing.
        if (!glows && bounds.radius < distance * quality.smallObjectRatio) return;
        // Far twins by distance, and on a level that asks for it also by size in view: a
        // bogie fifty metres off is a few dozen pixels whatever the detail distance.
        bool small = bounds.radius < distance * quality.farTwinRatio;
        if (distance > quality.detailDistance || small) {
            // Without a far twin the full mesh stays. The bounds remain those of the full mesh in
            // either case.
            if (MeshPtr far = filter->farMesh()) mesh = std::move(far);
        }
        // Later choices win: coarse ground replaces the far twin, and the track-side mesh below
        // replaces both. A distance of 0 turns a choice off.
        if (quality.groundDetailDistance > 0.0f && distance > quality.groundDetailDistance &&
            filter->coarseMesh())
            mesh = filter->coarseMesh();
        if (quality.trackGroundDetailDistance > 0.0f &&
            distance > quality.trackGroundDetailDistance && filter->trackSideCoarseMesh())
            mesh = filter->trackSideCoarseMesh();
        bool fine = renderer.fineDetail && quality.fineDetailDistance > 0.0f;
        // Drops the mesh when even its nearest point is too far; DrawClusters applies the same
        // limit cluster by cluster to those that remain.
        if (fine && distance > quality.fineDetailDistance) return;
        // Holds only a pointer to the renderer's material, valid while the renderer lives.
        // Transparent and unlit meshes cast no shadow.
        DrawItem item{&m, mesh, model, bounds, distance, !transparent && !m.unlit, fine};
        // Stored before the view test, since a mesh out of sight can still throw its shadow into
        // view.
        if (item.shadowCaster) mCasters.push_back(item);
        if (!view.Intersects(bounds)) return;
        (transparent ? mTransparent : mOpaque).push_back(std::move(item));
    });
    graphics->scatters.ForEach([&](SceneryScatter& scatter) {
        if (!scatter.isActiveAndEnabled()) return;
        for (const SceneryScatter::Batch& batch : scatter.batches()) {
            InstanceRun near{&scatter.material, batch.mesh, {}},
                far{&scatter.material, batch.farMesh ? batch.farMesh : batch.mesh, {}};
            // The shadow run uses the far mesh, when there is one, for all its copies, near ones
            // included.
            InstanceRun casters{&scatter.material, batch.farMesh ? batch.farMesh : batch.mesh, {}};
            for (size_t i = 0; i < batch.transforms.size(); ++i) {
                // Each copy has its sphere at the same index, already in world space: centre in x,
                // y, z and radius in w.
                const Vector4& b = batch.bounds[i];
                BoundingSphere sphere{Vector3(b), b.w};
                float distance = std::max(math::Distance(sphere.centre, eye) - sphere.radius, 0.0f);
                if (distance > quality.scatterDistance) continue;
                // The extra 50 takes in copies just past the shadow range, whose shadows can still
                // fall inside it. As with meshes, this comes before the view test.
                if (distance < quality.shadowDistance + 50.0f)
                    casters.transforms.push_back(batch.transforms[i]);
                if (!view.Intersects(sphere)) continue;
                (distance > quality.detailDistance ? far : near)
                    .transforms.push_back(batch.transforms[i]);
            }
            if (!near.transforms.empty()) mInstancedNear.push_back(std::move(near));
            if (!far.transforms.empty()) mInstancedFar.push_back(std::move(far));
            if (!casters.transforms.empty()) mInstancedCasters.push_back(std::move(casters));
        }
    });
    // Near to far by bands, and within a band by material and mesh, so neighbours share
    // their state.
    std::sort(mOpaque.begin(), mOpaque.end(), [](const DrawItem& a, const DrawItem& b) {
        // Distances 5 and 18 share band 0 and sort by texture; 21 falls in band 1 and comes after
        // both.
        int bandA = Band(a.distance), bandB = Band(b.distance);
        if (bandA != bandB) return bandA < bandB;
        if (a.material->texture != b.material->texture)
            return a.material->texture < b.material->texture;
        // Addresses have no meaningful order, but comparing them puts items with the same mesh
        // side by side.
        return a.mesh.get() < b.mesh.get();
    });
    // Far to near, so nearer glass covers farther glass.
    std::sort(mTransparent.begin(), mTransparent.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
    graphics->lights.ForEach([&](Light& light) {
        // Directional lights are left to Sun, which reads the one Light::sun gives.
        if (!light.isActiveAndEnabled() || light.directional() || light.intensity <= 0.0f) return;
        Vector3 at = light.transform().position();
        float range = std::max(light.range, 0.1f);
        // A lamp out of view still counts when its range reaches into it.
        if (!view.Intersects({at, range})) return;
        bool spot = light.type == "Spot";
        // Half the cone's full angle, kept within 1 to 89 degrees so that its cosine stays above
        // 0. A spotAngle of 60 gives 30 and a cosine of about 0.866.
        float half = math::Clamp(light.spotAngle * 0.5f, 1.0f, 89.0f) * math::kDeg2Rad;
        // Intensity is multiplied in before ToLinear, so doubling it makes the linear light about
        // 4.6 times as strong.
        Vector3 colour = Vector3(light.color) * light.intensity;
        // A lamp that is no spot gets an outer cosine of -2, which lies below any real cosine, so
        // no direction falls outside its cone. For a spot the inner edge is at 0.7 of the half
        // angle: 21 degrees for 30. The distance is to the range's edge and goes negative with the
        // camera inside, which sorts such lamps first.
        mLamps.push_back({at, math::Normalized(light.direction()), ToLinear(colour), range,
                          spot ? std::cos(half) : -2.0f, spot ? std::cos(half * 0.7f) : 1.0f,
                          math::Distance(at, eye) - range});
    });
    // Has to follow the scatters, as it gives each finished run its place in the shared buffer.
    UploadInstances();
    std::sort(mLamps.begin(), mLamps.end(),
              [](const Lamp& a, const Lamp& b) { return a.distance < b.distance; });
    // The list is sorted by now, so the cut keeps the nearest lamps.
    if (static_cast<int>(mLamps.size()) > std::min(quality.maxLamps, kMaxLamps)) {
        mLamps.resize(std::min(quality.maxLamps, kMaxLamps));
    }
}

void SceneRenderer::UploadInstances() {
    // Every run's copies in one buffer, sent once a frame: the shadow cascades and the main
    // pass draw from it without sending the same matrices again.
    mInstanceData.clear();
    for (auto* runs : {&mInstancedNear, &mInstancedFar, &mInstancedCasters}) {
        for (InstanceRun& run : *runs) {
            // Counted in matrices: runs of 100 and 40 copies start at 0 and 100. DrawInstances
            // turns this into bytes.
            run.first = mInstanceData.size();
            mInstanceData.insert(mInstanceData.end(), run.transforms.begin(), run.transforms.end());
        }
    }
    if (mInstanceData.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, mInstanceVbo);
    // Only the bytes in use are sent, while the buffer is sized by capacity: outgrowing it with
    // 1000 matrices reserves room for 1500.
    GLsizeiptr bytes = static_cast<GLsizeiptr>(mInstanceData.size() * sizeof(Matrix4));
    // Room to grow, so the buffer keeps one size while woods come and go from view.
    if (mInstanceData.size() > mInstanceCapacity)
        mInstanceCapacity = mInstanceData.size() + mInstanceData.size() / 2;
    // Orphaned each frame, so the driver need not wait for last frame's draws to finish.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mInstanceCapacity * sizeof(Matrix4)),
                 nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, mInstanceData.data());
}

// Picks the cascades, then draws the casters into each cascade they touch. Every early return
// leaves mCascades empty, which SetFrameUniforms sends as a count of 0 and the mesh shader takes
// as fully lit.
void SceneRenderer::DrawShadows(const Camera& camera, const RenderQuality& quality,
                                RenderStats& stats) {
    mCascades.clear();
    Light* sun = Light::sun();
    int count = std::min(quality.shadowCascades, kMaxCascades);
    if (!sun || sun->intensity <= 0.0f || count <= 0) return;
    ShadowView view{camera.transform().position(), camera.transform().rotation(),
                    camera.fieldOfView, camera.aspect(), camera.nearClipPlane};
    // The direction comes from Sun() because that one is normalised and has a fallback for zero.
    mCascades = ComputeShadowCascades(view, Sun().direction, count, quality.shadowDistance,
                                      quality.shadowResolution);
    if (mCascades.empty() ||
        !mShadows.Begin(quality.shadowResolution, static_cast<int>(mCascades.size()))) {
        // The cascades are already computed; without a map to draw them in, they must not reach
        // the shader.
        mCascades.clear();
        return;
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // Both sides cast: thin parts (roofs, leaves) would let light through otherwise.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth back, more on slopes, so that lit surfaces do not shadow themselves.
    glPolygonOffset(1.5f, 2.0f);
    mDepthProgram.Use();
    for (size_t i = 0; i < mCascades.size(); ++i) {
        mShadows.Viewport(static_cast<int>(i));
        // Culls with the cascade's own volume, so a mesh across a border is drawn into both
        // neighbours.
        Frustum slice(mCascades[i].clipFromWorld);
        mDepthProgram.Set("uViewProjection", mCascades[i].clipFromWorld);
        mDepthProgram.Set("uInstanced", 0);
        for (const DrawItem& item : mCasters) {
            if (!slice.Intersects(item.bounds)) continue;
            const GpuMeshCache::GpuMesh& gpu = mMeshes.Get(item.mesh);
            if (gpu.indexCount == 0) continue;
            mDepthProgram.Set("uModel", item.model);
            glBindVertexArray(gpu.vao);
            glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
            ++stats.drawCalls;
        }
        // Collect chose these copies by distance, not per cascade, so each cascade draws the runs
        // whole.
        for (const InstanceRun& run : mInstancedCasters) DrawInstances(mDepthProgram, run, stats);
    }
    // Left on, the offset would shift the depth of the scene's own meshes. Face culling stays off
    // here, as MeshState turns it back on.
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void SceneRenderer::DrawSky(const Camera& camera, const RenderQuality& quality,
                            RenderStats& stats) {
    Skybox sky = RenderSettings::activeSkybox();
    GLuint cube = mTextures.SkyCubeMap(sky);
    SunState sun = Sun();
    glEnable(GL_DEPTH_TEST);
    // kSkyVertex puts the sky at the cleared depth of 1, so GL_LESS would reject all of it.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    GlProgram& program = quality.vertexLighting ? mVertexLitSkyProgram : mSkyProgram;
    program.Use();
    // Takes screen points back into the world, which gives each pixel its view ray.
    program.Set("uInverseViewProjection", glm::inverse(camera.viewProjectionMatrix()));
    program.Set("uCameraPosition", camera.transform().position());
    program.Set("uSunDirection", sun.direction);
    program.Set("uSunColor", sun.color);
    bool sunVisible = sky.sunSize > 0.0f && Light::sun() != nullptr;
    // A hidden sun gets the cosine of a zero angle, so its disc has no width; a sunSize of 2 gives
    // about 0.9994.
    program.Set("uSunCos", sunVisible ? std::cos(sky.sunSize * math::kDeg2Rad) : 1.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_CUBE_MAP, cube);
    program.Set("uSky", 0);
    program.Set("uStarry", sky.stars > 0.0f ? 1 : 0);
    glBindVertexArray(mEmptyVao);
    glDrawArrays(GL_TRIANGLES, 0, quality.vertexLighting ? kVertexLitSkyVertices : 3);
    ++stats.drawCalls;
    glDepthMask(GL_TRUE);
}

// Sends what stays the same for all meshes of the frame. Uniforms stay with their program, so
// DrawMeshes and DrawInstances only add each mesh's own. It must run after Collect and
// DrawShadows, whose lamps and cascades it reads.
void SceneRenderer::SetFrameUniforms(const Camera& camera) {
    SunState sun = Sun();
    RenderSettings* settings = RenderSettings::current();
    GlProgram& program = *mShading;
    program.Use();
    program.Set("uViewProjection", camera.viewProjectionMatrix());
    program.Set("uSunDirection", sun.direction);
    program.Set("uSunColor", ToLinear(sun.color));
    program.Set("uAmbient", ToLinear(Vector3(RenderSettings::ambient())));
    program.Set("uCameraPosition", camera.transform().position());
    program.Set("uCameraForward", camera.transform().forward());
    program.Set("uFog", settings && settings->fog ? 1 : 0);
    // uFog is 0 without settings, so the colour and range need no value then.
    if (settings) {
        program.Set("uFogColor", Vector3(settings->fogColor));
        program.Set("uFogRange", Vector2(settings->fogStartDistance, settings->fogEndDistance));
    }
    program.Set("uPattern", 0);
    program.Set("uTexture", kMeshTextureUnit);
    // DrawSurfaces raises this for a run with a picture and puts it back to 0.
    program.Set("uHasTexture", 0);
    program.Set("uShadowMap", 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, mCascades.empty() ? 0 : mShadows.texture());
    // Unit 0 must be the active one from here on, because SetMaterial binds the pattern without
    // choosing a unit.
    glActiveTexture(GL_TEXTURE0);
    program.Set("uCascadeCount", static_cast<int>(mCascades.size()));
    for (size_t i = 0; i < mCascades.size(); ++i) {
        int k = static_cast<int>(i);
        // The same matrix the casters were drawn with, so a point is looked up where its depth was
        // stored.
        program.Set(Indexed("uShadowMatrix", k).c_str(), mCascades[i].clipFromWorld);
        program.Set(Indexed("uCascadeFar", k).c_str(), mCascades[i].farDistance);
        program.Set(Indexed("uShadowTexel", k).c_str(), mCascades[i].texelSize);
    }
    if (!mCascades.empty()) {
        program.Set("uAtlasTexel", Vector2(1.0f / mShadows.width(), 1.0f / mShadows.height()));
        // The mesh shader takes (2s + 1) squared taps: 1, 9 or 25 for a softness of 0, 1 or 2.
        program.Set("uSoftness", std::clamp(RenderQuality::Current().shadowSoftness, 0, 2));
    }
    program.Set("uLampCount", static_cast<int>(mLamps.size()));
    for (size_t i = 0; i < mLamps.size(); ++i) {
        int k = static_cast<int>(i);
        const Lamp& l = mLamps[i];
        // The fourth component carries the range here, and the outer cosine in uLampDirection.
        program.Set(Indexed("uLampPosition", k).c_str(), Vector4(l.position, l.range));
        program.Set(Indexed("uLampColor", k).c_str(), Vector4(l.color, 1.0f));
        program.Set(Indexed("uLampDirection", k).c_str(), Vector4(l.direction, l.cosOuter));
        program.Set(Indexed("uLampInner", k).c_str(), l.cosInner);
    }
}

namespace {

// Sends one material to the program, which must be in use with texture unit 0 active. Pattern
// gives 0 for an unknown name, so such a material is drawn without a pattern.
void SetMaterial(GlProgram& program, GpuTextures& textures, const Material& m) {
    program.Set("uColor", m.color);
    program.Set("uPatternColor", m.patternColor);
    // Converted here because the mesh shader adds emission to linear light as it comes; uColor
    // stays as written and is converted in the shader.
    program.Set("uEmission", Vector4(ToLinear(Vector3(m.emission)), 1.0f));
    program.Set("uTiling", m.tiling);
    program.Set("uUnlit", m.unlit ? 1 : 0);
    GLuint pattern = m.texture.empty() ? 0 : textures.Pattern(m.texture);
    program.Set("uHasPattern", pattern ? 1 : 0);
    if (pattern) glBindTexture(GL_TEXTURE_2D, pattern);
}

// Sets the depth, culling and blend state a mesh pass relies on, since the shadow, sky and effect
// passes leave their own behind.
void MeshState(bool transparent) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our frame is mirrored into the GPU's (Z flips), so outward faces wind clockwise there.
    glFrontFace(GL_CW);
    if (transparent) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Glass is tested against the solid scene but writes no depth, so it cannot hide other
        // glass.
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

}  // namespace

// Draws a stretch of a sorted list with the frame's program. Each mesh takes one of three ways: by
// surfaces when it has them, by clusters when it can be culled in parts, or else whole in one
// call.
void SceneRenderer::DrawMeshes(const DrawItem* begin, const DrawItem* end, bool transparent,
                               RenderStats& stats) {
    if (begin == end) return;
    MeshState(transparent);
    GlProgram& program = *mShading;
    program.Use();
    program.Set("uInstanced", 0);
    // Starts empty on each call, as instanced runs drawn in between may have set another material.
    const Material* last = nullptr;
    Frustum view(mViewProjection);
    for (const DrawItem* it = begin; it != end; ++it) {
        const DrawItem& item = *it;
        const GpuMeshCache::GpuMesh& gpu = mMeshes.Get(item.mesh);
        if (gpu.indexCount == 0) continue;
        program.Set("uModel", item.model);
        // Keeps normals square to their surfaces under uneven scale, where the model matrix itself
        // would tilt them.
        program.Set("uNormalMatrix", glm::inverseTranspose(glm::mat3(item.model)));
        // Compared by value, so renderers with separate but equal materials share one setup.
        if (!last || !(*last == *item.material)) SetMaterial(program, mTextures, *item.material);
        last = item.material;
        glBindVertexArray(gpu.vao);
        ++stats.meshes;
        if (!gpu.surfaces.empty()) {
            DrawSurfaces(program, gpu, 0, stats);
            // DrawSurfaces counts draw calls but no triangles; DrawClusters below counts both.
            stats.triangles += gpu.indexCount / 3;
            continue;
        }
        if (!gpu.clusters.empty()) {
            DrawClusters(gpu, item, view, stats);
            continue;
        }
        glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        stats.triangles += gpu.indexCount / 3;
    }
    glDepthMask(GL_TRUE);
}

// Draws the visible clusters, joining neighbours into one call. With four clusters of 300 indices
// and only the third hidden, it draws indices 0 to 599 and 900 to 1199 in two calls. Joining
// relies on clusters lying one after another in the index buffer, in list order.
void SceneRenderer::DrawClusters(const GpuMeshCache::GpuMesh& gpu, const DrawItem& item,
                                 const Frustum& view, RenderStats& stats) {
    uint32_t first = 0, count = 0;
    auto flush = [&] {
        if (count == 0) return;
        // first counts indices, while GL wants a byte offset into the index buffer, hence the
        // multiplication.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(first) * sizeof(uint32_t)));
        ++stats.drawCalls;
        stats.triangles += static_cast<int>(count / 3);
        count = 0;
    };
    for (const MeshCluster& cluster : gpu.clusters) {
        BoundingSphere bounds = TransformSphere(cluster.bounds, item.model);
        bool shown = view.Intersects(bounds);
        if (shown && item.fineDetail) {
            // Collect kept the mesh for its nearest point, so the far parts of a long mesh are
            // dropped here one by one.
            shown = math::Distance(bounds.centre, mEye) - bounds.radius <= mFineDetailDistance;
        }
        if (!shown) {
            flush();
            continue;
        }
        if (count == 0) first = cluster.firstIndex;
        count += cluster.indexCount;
    }
    // The last run may have no hidden cluster after it to trigger its draw.
    flush();
}

// Draws one run's copies from the shared instance buffer, for shading or for shadow depth. The
// program must already be in use, and UploadInstances must have set run.first.
void SceneRenderer::DrawInstances(GlProgram& program, const InstanceRun& run, RenderStats& stats) {
    const GpuMeshCache::GpuMesh& gpu = mMeshes.Get(run.mesh);
    if (gpu.indexCount == 0 || run.transforms.empty()) return;
    // The depth pass needs no material and must keep its own culling state, so MeshState is for
    // shading alone.
    bool shading = &program != &mDepthProgram;
    if (shading) {
        MeshState(false);
        SetMaterial(program, mTextures, *run.material);
    }
    program.Set("uInstanced", 1);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mInstanceVbo);
    size_t offset = run.first * sizeof(Matrix4);
    for (int column = 0; column < 4; ++column) {
        // A mat4 attribute takes four locations in a row, one for each column: 4 to 7.
        GLuint location = 4 + column;
        glEnableVertexAttribArray(location);
        // Column 2 of a run that starts at matrix 100 lies at 100 * 64 + 32 = 6432 bytes.
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4),
                              reinterpret_cast<void*>(offset + sizeof(Vector4) * column));
        glVertexAttribDivisor(location, 1);
    }
    GLsizei copies = static_cast<GLsizei>(run.transforms.size());
    // Depth needs no pictures, so shadows draw the whole mesh in one call.
    if (shading && !gpu.surfaces.empty()) {
        DrawSurfaces(program, gpu, copies, stats);
    } else {
        glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, copies);
        ++stats.drawCalls;
    }
    // The vertex array is shared with plain draws of the same mesh, so the instance columns are
    // switched off again.
    for (int column = 0; column < 4; ++column) glDisableVertexAttribArray(4 + column);
    program.Set("uInstanced", 0);
    // Shadow draws raise only drawCalls, so meshes and triangles tell what the main pass drew.
    if (shading) {
        stats.meshes += copies;
        stats.triangles += gpu.indexCount / 3 * copies;
    }
}

// Draws the whole index range in order, switching uHasTexture for runs with a picture. With 900
// indices and one surface of 300 at 300, it draws 0 to 300 plain, 300 to 600 with the picture and
// 600 to 900 plain. copies is 0 for a single mesh and a count for instances.
void SceneRenderer::DrawSurfaces(GlProgram& program, const GpuMeshCache::GpuMesh& gpu,
                                 GLsizei copies, RenderStats& stats) {
    const auto total = static_cast<uint32_t>(gpu.indexCount);
    auto draw = [&](uint32_t first, uint32_t end) {
        if (end <= first) return;
        auto count = static_cast<GLsizei>(end - first);
        const void* at = reinterpret_cast<void*>(static_cast<uintptr_t>(first) * sizeof(uint32_t));
        if (copies > 0) {
            glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, at, copies);
        } else {
            glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, at);
        }
        ++stats.drawCalls;
    };
    uint32_t done = 0;
    for (const MeshSurface& surface : gpu.surfaces) {
        // The clamps keep runs inside the buffer and past what is drawn: a surface at 500 after
        // one ending at 600 starts at 600, so no triangle is drawn twice. Surfaces are therefore
        // expected in rising order.
        uint32_t first = std::clamp(surface.firstIndex, done, total);
        uint32_t end = std::clamp(surface.firstIndex + surface.indexCount, first, total);
        draw(done, first);  // the untextured triangles before the run
        // A missing or unusable picture leaves the run in its material's colours and does not drop
        // it.
        bool bound =
            surface.texture && mTextures.BindMeshTexture(*surface.texture, kMeshTextureUnit);
        program.Set("uHasTexture", bound ? 1 : 0);
        draw(first, end);
        program.Set("uHasTexture", 0);
        done = end;
    }
    draw(done, total);
}

// Turns trails and sprites into quads that face the camera, built on the CPU in world space and
// drawn in at most two calls, one for each blend mode. Trails go into the blended list first and
// so lie under its sprites.
void SceneRenderer::DrawEffects(const Camera& camera, RenderStats& stats) {
    SceneGraphics* graphics = SceneGraphics::current();
    if (!graphics) return;
    std::vector<EffectVertex> blended, additive;
    Vector3 eye = camera.transform().position();
    Vector3 camRight = camera.transform().right(), camUp = camera.transform().up();
    double now = Time::timeAsDouble();

    graphics->trails.ForEach([&](TrailRenderer& trail) {
        if (!trail.isActiveAndEnabled()) return;
        const auto& points = trail.points();
        // A trail with fewer than two points has no segment and draws nothing.
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const auto& p0 = points[i];
            const auto& p1 = points[i + 1];
            Vector3 along = p1.position - p0.position;
            // Square to both the segment and the line to the eye, so the flat strip turns its face
            // to the camera.
            Vector3 side =
                math::Normalized(glm::cross(along, eye - p0.position)) * (trail.width * 0.5f);
            auto colourAt = [&](double t) {
                // With a time of 4, a point 1 second old lies a quarter of the way to endColor; a
                // time of 0 gives endColor at once.
                float age = trail.time > 0.0f ? static_cast<float>((now - t) / trail.time) : 1.0f;
                return trail.startColor + (trail.endColor - trail.startColor) * math::Clamp01(age);
            };
            Color c0 = colourAt(p0.time), c1 = colourAt(p1.time);
            Vector2 mid(0.5f);
            EffectVertex a{p0.position - side, mid, c0}, b{p0.position + side, mid, c0};
            EffectVertex c{p1.position + side, mid, c1}, d{p1.position - side, mid, c1};
            blended.insert(blended.end(), {a, b, c, a, c, d});
            ++stats.sprites;
        }
    });

    // Bursts and plumes share one list, so their sprites sort against one another.
    std::vector<ParticleBurst::Sprite> sprites;
    graphics->particles.ForEach([&](ParticleBurst& burst) {
        if (burst.isActiveAndEnabled()) burst.CollectSprites(sprites);
    });
    graphics->plumes.ForEach([&](SmokePlume& plume) {
        if (plume.isActiveAndEnabled()) plume.CollectSprites(sprites);
    });
    // Smoke and dust cover one another: far ones first.
    std::stable_sort(sprites.begin(), sprites.end(),
                     [&](const ParticleBurst::Sprite& a, const ParticleBurst::Sprite& b) {
                         return math::SqrMagnitude(a.position - eye) >
                                math::SqrMagnitude(b.position - eye);
                     });
    // Smoke and dust take the light of the scene: grey by day, dim by night. Glows stay bright.
    SunState sun = Sun();
    Vector3 ambient(RenderSettings::ambient());
    // An ambient of 0.3 and a sun of 0.8 give 0.36 + 0.48 = 0.84; a dark scene still gets 0.2.
    float shade = math::Clamp(std::max({ambient.x, ambient.y, ambient.z}) * 1.2f +
                                  std::max({sun.color.x, sun.color.y, sun.color.z}) * 0.6f,
                              0.2f, 1.0f);
    for (ParticleBurst::Sprite& s : sprites) {
        if (!s.additive) s.color = Color(Vector3(s.color) * shade, s.color.w);
    }
    for (const ParticleBurst::Sprite& s : sprites) {
        // Half the size on either side of the centre, along the camera's own right and up, so the
        // quad lies flat to the screen.
        Vector3 r = camRight * (s.size * 0.5f), u = camUp * (s.size * 0.5f);
        EffectVertex a{s.position - r - u, {0, 0}, s.color}, b{s.position + r - u, {1, 0}, s.color};
        EffectVertex c{s.position + r + u, {1, 1}, s.color}, d{s.position - r + u, {0, 1}, s.color};
        (s.additive ? additive : blended)
            .insert((s.additive ? additive : blended).end(), {a, b, c, a, c, d});
        ++stats.sprites;
    }
    if (blended.empty() && additive.empty()) return;

    glEnable(GL_DEPTH_TEST);
    // Solid things still hide sprites, but sprites leave no depth, so their soft edges do not cut
    // holes in those behind.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    mEffectProgram.Use();
    mEffectProgram.Set("uViewProjection", camera.viewProjectionMatrix());
    glBindVertexArray(mEffectVao);
    glBindBuffer(GL_ARRAY_BUFFER, mEffectVbo);
    auto draw = [&](const std::vector<EffectVertex>& vertices, GLenum destination) {
        if (vertices.empty()) return;
        // The source is weighted by its alpha in both modes; GL_ONE adds it to the picture, so
        // glows brighten it whatever their order.
        glBlendFunc(GL_SRC_ALPHA, destination);
        // Gives the buffer fresh storage, so the second list does not disturb the first while that
        // is still being drawn.
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(vertices.size() * sizeof(EffectVertex)),
                     vertices.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
        ++stats.drawCalls;
    };
    // Glows come second, so smoke does not dim them.
    draw(blended, GL_ONE_MINUS_SRC_ALPHA);
    draw(additive, GL_ONE);
    glDepthMask(GL_TRUE);
}

}  // namespace engine
