// The low quality level's shaders.
#include "engine/render/VertexLitShaders.h"

#include <string>

#include "engine/render/SceneShaderBlocks.h"

namespace engine {

namespace {

using scene_shader_blocks::JoinGlsl;
using scene_shader_blocks::kFilmicCurve;
using scene_shader_blocks::kFogFactor;
using scene_shader_blocks::kMaterial;
using scene_shader_blocks::kMeshVertexInputs;
using scene_shader_blocks::kSceneLight;
using scene_shader_blocks::kSkyRay;
using scene_shader_blocks::kSunDisc;
using scene_shader_blocks::kVersion;

}  // namespace

// The text is joined on the first call and kept in a static, so the returned pointer stays valid;
// the other three functions work the same way. kVersion must come first, since GLSL allows nothing
// but comments and blanks before #version, and the shared blocks precede the body that calls them.
const char* VertexLitMeshVertexShader() {
    static const std::string source =
        JoinGlsl({kVersion, kMeshVertexInputs, kSceneLight, kFogFactor, R"(uniform int uUnlit;
out vec2 vUv;
out vec4 vColor;
out vec3 vLight;  // linear
out float vFog;

void main() {
    vec4 world = ModelMatrix() * vec4(aPosition, 1.0);
    vLight = vec3(1.0);
    if (uUnlit == 0) vLight = SceneLight(normalize(NormalMatrix() * aNormal), world.xyz, 1.0);
    vFog = FogFactor(world.xyz);
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)"});
    return source.c_str();
}

// Squaring stands for decoding and the root for encoding: a base of 0.5 counts as 0.25 in linear
// light. Fog is mixed in after the root, so uFogColor is used as a display value and bypasses the
// tone curve.
const char* VertexLitMeshFragmentShader() {
    static const std::string source = JoinGlsl({kVersion, kFilmicCurve, kMaterial, R"(in vec2 vUv;
in vec4 vColor;
in vec3 vLight;
in float vFog;
uniform vec3 uFogColor;
out vec4 oColor;
void main() {
    vec4 texel = MaterialTexel(vUv);
    vec4 base = MaterialColour(vUv, vColor, texel);
    // The full shading's curve, with squares and roots standing in for the display's gamma.
    vec3 mapped = FilmicCurve(base.rgb * base.rgb * texel.rgb * vLight + uEmission.rgb);
    oColor = vec4(mix(sqrt(min(mapped, vec3(1.0))), uFogColor, vFog), base.a);
}
)"});
    return source.c_str();
}

// Six consecutive vertex ids make the two triangles of one cell. With 24 columns, id 150 is cell
// 25, which is column 1, row 1, corner 0; over 24 by 14 cells that gives ndc of about (-0.92,
// -0.86). Depth is exactly 1, so over a buffer cleared to 1 a strict less-than test would reject
// the sky.
const char* VertexLitSkyVertexShader() {
    static const std::string source =
        JoinGlsl({kVersion, "const int kColumns = ", std::to_string(kVertexLitSkyColumns),
                  ";\nconst int kRows = ", std::to_string(kVertexLitSkyRows), ";\n", kSkyRay,
                  R"(uniform samplerCube uSky;
out vec3 vColour;
out vec3 vDirection;
const ivec2 kCorners[6] = ivec2[6](ivec2(0, 0), ivec2(1, 0), ivec2(1, 1),
                                   ivec2(0, 0), ivec2(1, 1), ivec2(0, 1));
void main() {
    int cell = gl_VertexID / 6;
    ivec2 at = ivec2(cell % kColumns, cell / kColumns) + kCorners[gl_VertexID % 6];
    vec2 ndc = vec2(at) / vec2(kColumns, kRows) * 2.0 - 1.0;
    vDirection = SkyRay(ndc);
    vColour = textureLod(uSky, normalize(vDirection), 0.0).rgb;
    gl_Position = vec4(ndc, 1.0, 1.0);  // on the far plane: hidden wherever the scene was drawn
}
)"});
    return source.c_str();
}

// The interpolated direction needs no normalising for the cube lookup, where length does not
// matter. The sun disc is added on either branch.
const char* VertexLitSkyFragmentShader() {
    static const std::string source = JoinGlsl({kVersion, kSunDisc, R"(in vec3 vColour;
in vec3 vDirection;
uniform samplerCube uSky;
uniform int uStarry;  // stars are points: a coarse grid would lose them, so they are looked up
out vec4 oColor;
void main() {
    vec3 colour = uStarry != 0 ? texture(uSky, vDirection).rgb : vColour;
    oColor = vec4(WithSunDisc(colour, vDirection), 1.0);
}
)"});
    return source.c_str();
}

}  // namespace engine
