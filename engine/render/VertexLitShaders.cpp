// The low quality level's shaders.
#include "engine/render/VertexLitShaders.h"

#include <string>

namespace engine {

const char* VertexLitMeshVertexShader() {
    return R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aInstance;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform int uInstanced;
uniform mat4 uViewProjection;
uniform int uUnlit;
uniform vec3 uSunDirection;  // the way the light travels
uniform vec3 uSunColor;      // linear, as is the ambient light
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform int uFog;
uniform vec2 uFogRange;
uniform int uLampCount;
uniform vec4 uLampPosition[16];   // xyz, range
uniform vec4 uLampColor[16];      // rgb (linear, times intensity)
uniform vec4 uLampDirection[16];  // xyz, cosine of the cone's outer edge (-2: all round)
uniform float uLampInner[16];     // cosine where the cone reaches full strength
out vec2 vUv;
out vec4 vColor;
out vec3 vLight;  // linear
out float vFog;

void main() {
    mat4 model = uInstanced != 0 ? aInstance : uModel;
    mat3 normalMatrix = uInstanced != 0 ? mat3(aInstance) : uNormalMatrix;
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 light = vec3(1.0);
    if (uUnlit == 0) {
        vec3 n = normalize(normalMatrix * aNormal);
        float facing = max(dot(n, -uSunDirection), 0.0);
        float sky = 0.75 + 0.25 * n.y;
        light = uAmbient * sky + uSunColor * facing;
        for (int i = 0; i < uLampCount; ++i) {
            vec3 toLamp = uLampPosition[i].xyz - world.xyz;
            float d = length(toLamp);
            vec3 l = toLamp / max(d, 0.001);
            float reach = clamp(1.0 - pow(d / uLampPosition[i].w, 2.0), 0.0, 1.0);
            float cone = 1.0;
            if (uLampDirection[i].w > -1.5) {
                cone = smoothstep(uLampDirection[i].w, uLampInner[i], dot(-l, uLampDirection[i].xyz));
            }
            light += uLampColor[i].rgb * max(dot(n, l), 0.0) * reach * reach * cone;
        }
    }
    vLight = light;
    vFog = 0.0;
    if (uFog != 0) {
        float d = length(world.xyz - uCameraPosition);
        vFog = clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    }
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";
}

const char* VertexLitMeshFragmentShader() {
    return R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec3 vLight;
in float vFog;
uniform vec4 uColor;
uniform vec4 uPatternColor;
uniform vec4 uEmission;
uniform vec2 uTiling;
uniform int uHasPattern;
uniform sampler2D uPattern;
uniform int uHasTexture;
uniform sampler2D uTexture;  // sRGB, so it reads as linear colour
uniform vec3 uFogColor;
out vec4 oColor;
void main() {
    vec4 base = uColor;
    if (uHasPattern != 0) base.rgb = mix(uColor.rgb, uPatternColor.rgb, texture(uPattern, vUv * uTiling).r);
    base *= vColor;
    vec4 texel = uHasTexture != 0 ? texture(uTexture, vUv) : vec4(1.0);
    base.a *= texel.a;
    // The full shading's curve, with squares and roots standing in for the display's gamma.
    vec3 x = (base.rgb * base.rgb * texel.rgb * vLight + uEmission.rgb) * 0.8;
    vec3 mapped = (x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14);
    oColor = vec4(mix(sqrt(min(mapped, vec3(1.0))), uFogColor, vFog), base.a);
}
)";
}

const char* VertexLitSkyVertexShader() {
    static const std::string source = std::string(R"(#version 330 core
const int kColumns = )") + std::to_string(kVertexLitSkyColumns) +
                                      ";\nconst int kRows = " + std::to_string(kVertexLitSkyRows) +
                                      R"(;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform samplerCube uSky;
out vec3 vColour;
out vec3 vDirection;
const ivec2 kCorners[6] = ivec2[6](ivec2(0, 0), ivec2(1, 0), ivec2(1, 1),
                                   ivec2(0, 0), ivec2(1, 1), ivec2(0, 1));
void main() {
    int cell = gl_VertexID / 6;
    ivec2 at = ivec2(cell % kColumns, cell / kColumns) + kCorners[gl_VertexID % 6];
    vec2 ndc = vec2(at) / vec2(kColumns, kRows) * 2.0 - 1.0;
    vec4 far = uInverseViewProjection * vec4(ndc, 1.0, 1.0);
    vDirection = far.xyz / far.w - uCameraPosition;
    vColour = textureLod(uSky, normalize(vDirection), 0.0).rgb;
    gl_Position = vec4(ndc, 1.0, 1.0);  // on the far plane: hidden wherever the scene was drawn
}
)";
    return source.c_str();
}

const char* VertexLitSkyFragmentShader() {
    return R"(#version 330 core
in vec3 vColour;
in vec3 vDirection;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform float uSunCos;
uniform samplerCube uSky;
uniform int uStarry;  // stars are points: a coarse grid would lose them, so they are looked up
out vec4 oColor;
void main() {
    vec3 colour = uStarry != 0 ? texture(uSky, vDirection).rgb : vColour;
    if (uSunCos < 1.0) {
        float toSun = dot(normalize(vDirection), -uSunDirection);
        if (toSun > uSunCos) {
            float edge = smoothstep(uSunCos, mix(uSunCos, 1.0, 0.3), toSun);
            colour = mix(colour, uSunColor * 1.2 + vec3(0.2), edge);
        }
    }
    oColor = vec4(colour, 1.0);
}
)";
}

}  // namespace engine
