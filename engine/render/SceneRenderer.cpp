// Draws the world through its main camera.
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <glm/gtc/matrix_inverse.hpp>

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
#include "engine/graphics/TrailRenderer.h"

namespace engine {

namespace {

const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

const char* kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform vec4 uPatternColor;
uniform vec4 uEmission;
uniform vec2 uTiling;
uniform int uHasPattern;
uniform sampler2D uPattern;
uniform int uUnlit;
uniform vec3 uSunDirection;  // the way the light travels
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 oColor;
void main() {
    vec4 base = uColor;
    if (uHasPattern != 0) {
        float mask = texture(uPattern, vUv * uTiling).r;
        base.rgb = mix(uColor.rgb, uPatternColor.rgb, mask);
    }
    vec3 colour = base.rgb;
    if (uUnlit == 0) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        float diffuse = max(dot(n, -uSunDirection), 0.0);
        float sky = 0.8 + 0.2 * n.y;  // a little more light from above than below
        colour = base.rgb * (uAmbient * sky + uSunColor * diffuse);
    }
    colour += uEmission.rgb;
    if (uFog != 0) {
        float d = length(vWorld - uCameraPosition);
        float f = clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
        colour = mix(colour, uFogColor, f);
    }
    oColor = vec4(colour, base.a);
}
)";

const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    // One triangle that covers the screen.
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform samplerCube uSky;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform float uSunCos;
out vec4 oColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPosition);
    vec3 colour = texture(uSky, dir).rgb;
    float toSun = dot(dir, -uSunDirection);
    if (uSunCos < 1.0 && toSun > uSunCos) {
        float edge = smoothstep(uSunCos, mix(uSunCos, 1.0, 0.3), toSun);
        colour = mix(colour, uSunColor * 1.2 + vec3(0.2), edge);
    }
    oColor = vec4(colour, 1.0);
}
)";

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

struct EffectVertex {
    Vector3 position;
    Vector2 uv;
    Color color;
};

struct SunState {
    Vector3 direction{0.0f, -1.0f, 0.0f};
    Vector3 color{0.0f};
};

SunState Sun() {
    SunState sun;
    if (Light* light = Light::sun()) {
        sun.direction = math::Normalized(light->direction());
        if (sun.direction == Vector3(0.0f)) sun.direction = {0.0f, -1.0f, 0.0f};
        sun.color = Vector3(light->color) * std::max(light->intensity, 0.0f);
    }
    return sun;
}

}  // namespace

SceneRenderer::SceneRenderer() = default;

SceneRenderer::~SceneRenderer() {
    if (mEmptyVao) glDeleteVertexArrays(1, &mEmptyVao);
    if (mEffectVao) glDeleteVertexArrays(1, &mEffectVao);
    if (mEffectVbo) glDeleteBuffers(1, &mEffectVbo);
}

Result<void> SceneRenderer::Init() {
    if (auto r = mMeshProgram.Build("mesh", kMeshVertex, kMeshFragment); !r) return r;
    if (auto r = mSkyProgram.Build("sky", kSkyVertex, kSkyFragment); !r) return r;
    if (auto r = mEffectProgram.Build("effect", kEffectVertex, kEffectFragment); !r) return r;
    glGenVertexArrays(1, &mEmptyVao);
    glGenVertexArrays(1, &mEffectVao);
    glGenBuffers(1, &mEffectVbo);
    glBindVertexArray(mEffectVao);
    glBindBuffer(GL_ARRAY_BUFFER, mEffectVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(EffectVertex),
                          reinterpret_cast<void*>(offsetof(EffectVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(EffectVertex),
                          reinterpret_cast<void*>(offsetof(EffectVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(EffectVertex),
                          reinterpret_cast<void*>(offsetof(EffectVertex, color)));
    glBindVertexArray(0);
    return {};
}

void SceneRenderer::Render(World& world, int width, int height, RenderStats& stats) {
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    Camera* camera = Camera::main();
    if (!camera) {
        // Menus without a camera still show their widgets over a dark screen.
        glClearColor(0.05f, 0.05f, 0.06f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    Color clear = camera->clearColor;
    glClearColor(clear.x, clear.y, clear.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (camera->clearFlags == "Skybox") DrawSky(*camera, stats);

    mOpaque.clear();
    mTransparent.clear();
    Vector3 eye = camera->transform().position();
    if (SceneGraphics* graphics = world.system<SceneGraphics>()) {
        graphics->renderers.ForEach([&](MeshRenderer& renderer) {
            if (!renderer.isActiveAndEnabled()) return;
            MeshFilter* filter = renderer.GetComponent<MeshFilter>();
            if (!filter) return;
            MeshPtr mesh = filter->sharedMesh();
            if (!mesh || mesh->indices.empty()) return;
            float distance = math::Distance(renderer.transform().position(), eye);
            bool transparent = renderer.material.transparent && renderer.material.color.w < 1.0f;
            (transparent ? mTransparent : mOpaque).push_back({&renderer, std::move(mesh), distance});
        });
    }
    // Far to near, so nearer glass covers farther glass.
    std::sort(mTransparent.begin(), mTransparent.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
    DrawMeshes(*camera, mOpaque, false, stats);
    DrawMeshes(*camera, mTransparent, true, stats);
    DrawEffects(*camera, stats);

    if (++mFrames % 120 == 0) mMeshes.ReleaseUnused();
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void SceneRenderer::DrawSky(const Camera& camera, RenderStats& stats) {
    Skybox sky = RenderSettings::activeSkybox();
    GLuint cube = mTextures.SkyCubeMap(sky);
    SunState sun = Sun();
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    mSkyProgram.Use();
    mSkyProgram.Set("uInverseViewProjection", glm::inverse(camera.viewProjectionMatrix()));
    mSkyProgram.Set("uCameraPosition", camera.transform().position());
    mSkyProgram.Set("uSunDirection", sun.direction);
    mSkyProgram.Set("uSunColor", sun.color);
    bool sunVisible = sky.sunSize > 0.0f && Light::sun() != nullptr;
    mSkyProgram.Set("uSunCos", sunVisible ? std::cos(sky.sunSize * math::kDeg2Rad) : 1.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_CUBE_MAP, cube);
    mSkyProgram.Set("uSky", 0);
    glBindVertexArray(mEmptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    glDepthMask(GL_TRUE);
}

void SceneRenderer::DrawMeshes(const Camera& camera, std::vector<DrawItem>& items,
                               bool transparent, RenderStats& stats) {
    if (items.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our frame is mirrored into the GPU's (Z flips), so outward faces wind clockwise there.
    glFrontFace(GL_CW);
    if (transparent) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    SunState sun = Sun();
    RenderSettings* settings = RenderSettings::current();
    mMeshProgram.Use();
    mMeshProgram.Set("uViewProjection", camera.viewProjectionMatrix());
    mMeshProgram.Set("uSunDirection", sun.direction);
    mMeshProgram.Set("uSunColor", sun.color);
    mMeshProgram.Set("uAmbient", Vector3(RenderSettings::ambient()));
    mMeshProgram.Set("uCameraPosition", camera.transform().position());
    mMeshProgram.Set("uFog", settings && settings->fog ? 1 : 0);
    if (settings) {
        mMeshProgram.Set("uFogColor", Vector3(settings->fogColor));
        mMeshProgram.Set("uFogRange", Vector2(settings->fogStartDistance, settings->fogEndDistance));
    }
    mMeshProgram.Set("uPattern", 0);
    glActiveTexture(GL_TEXTURE0);
    for (const DrawItem& item : items) {
        const Material& m = item.renderer->material;
        const GpuMeshCache::GpuMesh& gpu = mMeshes.Get(item.mesh);
        if (gpu.indexCount == 0) continue;
        Matrix4 model = item.renderer->transform().localToWorldMatrix();
        mMeshProgram.Set("uModel", model);
        mMeshProgram.Set("uNormalMatrix", glm::inverseTranspose(glm::mat3(model)));
        mMeshProgram.Set("uColor", m.color);
        mMeshProgram.Set("uPatternColor", m.patternColor);
        mMeshProgram.Set("uEmission", m.emission);
        mMeshProgram.Set("uTiling", m.tiling);
        mMeshProgram.Set("uUnlit", m.unlit ? 1 : 0);
        GLuint pattern = m.texture.empty() ? 0 : mTextures.Pattern(m.texture);
        mMeshProgram.Set("uHasPattern", pattern ? 1 : 0);
        if (pattern) glBindTexture(GL_TEXTURE_2D, pattern);
        glBindVertexArray(gpu.vao);
        glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        ++stats.meshes;
        stats.triangles += gpu.indexCount / 3;
    }
    glDepthMask(GL_TRUE);
}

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
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const auto& p0 = points[i];
            const auto& p1 = points[i + 1];
            Vector3 along = p1.position - p0.position;
            Vector3 side = math::Normalized(glm::cross(along, eye - p0.position)) * (trail.width * 0.5f);
            auto colourAt = [&](double t) {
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

    std::vector<ParticleBurst::Sprite> sprites;
    graphics->particles.ForEach([&](ParticleBurst& burst) {
        if (burst.isActiveAndEnabled()) burst.CollectSprites(sprites);
    });
    for (const ParticleBurst::Sprite& s : sprites) {
        Vector3 r = camRight * (s.size * 0.5f), u = camUp * (s.size * 0.5f);
        EffectVertex a{s.position - r - u, {0, 0}, s.color}, b{s.position + r - u, {1, 0}, s.color};
        EffectVertex c{s.position + r + u, {1, 1}, s.color}, d{s.position - r + u, {0, 1}, s.color};
        (s.additive ? additive : blended).insert((s.additive ? additive : blended).end(),
                                                 {a, b, c, a, c, d});
        ++stats.sprites;
    }
    if (blended.empty() && additive.empty()) return;

    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    mEffectProgram.Use();
    mEffectProgram.Set("uViewProjection", camera.viewProjectionMatrix());
    glBindVertexArray(mEffectVao);
    glBindBuffer(GL_ARRAY_BUFFER, mEffectVbo);
    auto draw = [&](const std::vector<EffectVertex>& vertices, GLenum destination) {
        if (vertices.empty()) return;
        glBlendFunc(GL_SRC_ALPHA, destination);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(EffectVertex)),
                     vertices.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
        ++stats.drawCalls;
    };
    draw(blended, GL_ONE_MINUS_SRC_ALPHA);
    draw(additive, GL_ONE);
    glDepthMask(GL_TRUE);
}

}  // namespace engine
