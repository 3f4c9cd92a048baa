// The GLSL shared by the scene's shaders.
#include "engine/render/SceneShaderBlocks.h"

namespace engine::scene_shader_blocks {

// Holds GLSL as text blocks and joins them into shader sources. A block carries its functions
// together with the uniforms they read, so a shader that uses it need not declare those again.
// Order matters: `kVersion` has to lead, as GLSL allows only white space and comments ahead of
// `#version`. Blocks that declare the same uniform, as `kSceneLight` and `kSunDisc` do with
// `uSunDirection`, can't go into one shader, nor can `kFogFactor` and `kSkyRay`.
const char* const kVersion = "#version 330 core\n";

// `aInstance` fills locations 4 to 7, one per column, so no other input may use these.
const char* const kMeshVertexInputs = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aInstance;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform int uInstanced;
uniform mat4 uViewProjection;
mat4 ModelMatrix() { return uInstanced != 0 ? aInstance : uModel; }
// Scenery copies are scaled evenly, so their own matrix turns normals right.
mat3 NormalMatrix() { return uInstanced != 0 ? mat3(aInstance) : uNormalMatrix; }
)";

// `uLampCount` must not exceed 16, the size of the arrays. A lamp fades to exactly 0 at its range:
// at half of it, `reach` is 1 - 0.25 = 0.75, squared 0.5625.
const char* const kSceneLight = R"(uniform vec3 uSunDirection;  // the way the light travels
uniform vec3 uSunColor;      // linear, as are the ambient light and the lamps
uniform vec3 uAmbient;
uniform int uLampCount;
uniform vec4 uLampPosition[16];   // xyz, range
uniform vec4 uLampColor[16];      // rgb (linear, times intensity)
uniform vec4 uLampDirection[16];  // xyz, cosine of the cone's outer edge (-2: all round)
uniform float uLampInner[16];     // cosine where the cone reaches full strength
float SunFacing(vec3 n) { return max(dot(n, -uSunDirection), 0.0); }
// `n` of unit length; `sunShadow` 0 where the sun is hidden, 1 in full sun.
vec3 SceneLight(vec3 n, vec3 world, float sunShadow) {
    float sky = 0.75 + 0.25 * n.y;  // a little more light from above than below
    vec3 light = uAmbient * sky + uSunColor * SunFacing(n) * sunShadow;
    for (int i = 0; i < uLampCount; ++i) {
        vec3 toLamp = uLampPosition[i].xyz - world;
        float d = length(toLamp);
        vec3 l = toLamp / max(d, 0.001);
        float reach = clamp(1.0 - pow(d / uLampPosition[i].w, 2.0), 0.0, 1.0);
        float cone = 1.0;
        if (uLampDirection[i].w > -1.5) {
            cone = smoothstep(uLampDirection[i].w, uLampInner[i], dot(-l, uLampDirection[i].xyz));
        }
        light += uLampColor[i].rgb * max(dot(n, l), 0.0) * reach * reach * cone;
    }
    return light;
}
)";

// With a range of 50 to 150, a point 75 away gets 0.25. The 0.001 keeps the division defined when
// both ends are equal.
const char* const kFogFactor = R"(uniform vec3 uCameraPosition;
uniform int uFog;
uniform vec2 uFogRange;
float FogFactor(vec3 world) {
    if (uFog == 0) return 0.0;
    float d = length(world - uCameraPosition);
    return clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
}
)";

// An input of 1 gives about 0.75; very bright input nears 2.51 / 2.43, just above 1, hence the
// clamp left to the caller.
const char* const kFilmicCurve = R"(vec3 FilmicCurve(vec3 x) {
    x *= 0.8;
    return (x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14);
}
)";

const char* const kSkyRay = R"(uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
vec3 SkyRay(vec2 ndc) {
    vec4 far = uInverseViewProjection * vec4(ndc, 1.0, 1.0);
    return far.xyz / far.w - uCameraPosition;
}
)";

// Only the texel's alpha is used here; its linear rgb can't be multiplied into a colour in display
// gamma. `uTiling` repeats the pattern, not the picture.
const char* const kMaterial = R"(uniform vec4 uColor;
uniform vec4 uPatternColor;
uniform vec4 uEmission;
uniform vec2 uTiling;
uniform int uHasPattern;
uniform sampler2D uPattern;
uniform int uHasTexture;
uniform sampler2D uTexture;  // sRGB, so it reads as linear colour
vec4 MaterialTexel(vec2 uv) { return uHasTexture != 0 ? texture(uTexture, uv) : vec4(1.0); }
vec4 MaterialColour(vec2 uv, vec4 vertexColour, vec4 texel) {
    vec4 base = uColor;
    if (uHasPattern != 0) base.rgb = mix(uColor.rgb, uPatternColor.rgb, texture(uPattern, uv * uTiling).r);
    base *= vertexColour;
    base.a *= texel.a;
    return base;
}
)";

// With `uSunCos` 0.99 the rim blends from 0.99 to 0.993. Leaving early at 1 also avoids a
// `smoothstep` with equal edges, which GLSL leaves undefined.
const char* const kSunDisc = R"(uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform float uSunCos;  // 1: no sun drawn
vec3 WithSunDisc(vec3 colour, vec3 direction) {
    if (uSunCos >= 1.0) return colour;
    float toSun = dot(normalize(direction), -uSunDirection);
    if (toSun <= uSunCos) return colour;
    float edge = smoothstep(uSunCos, mix(uSunCos, 1.0, 0.3), toSun);
    return mix(colour, uSunColor * 1.2 + vec3(0.2), edge);
}
)";

std::string JoinGlsl(std::initializer_list<std::string_view> blocks) {
    std::string source;
    for (std::string_view block : blocks) source += block;
    return source;
}

}  // namespace engine::scene_shader_blocks
