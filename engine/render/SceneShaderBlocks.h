// The GLSL the scene's shaders have in common, each block written once: the full shading and
// the low level's vertex-lit shading put the same light, tone curve and fog together in
// different places (a pixel or a vertex), and the two skies cast the same rays and draw the
// same sun. A program's source is its blocks joined in order (see `JoinGlsl`).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine::scene_shader_blocks {

// The GLSL version line every scene shader starts with.
extern const char* const kVersion;
// A mesh vertex's inputs (position, normal, uv, colour, a scenery copy's matrix) and the
// matrices that place it: `ModelMatrix()` and `NormalMatrix()` pick the copy's own or the
// object's.
extern const char* const kMeshVertexInputs;
// The sun, the sky's ambient light and the lamps (point and spot lights), in linear light:
// `SunFacing(n)` and `SceneLight(n, world, sunShadow)`.
extern const char* const kSceneLight;
// `FogFactor(world)`: 0 near, 1 at the fog's end, 0 everywhere with the fog off.
extern const char* const kFogFactor;
// `FilmicCurve(x)`: the tone curve (after the ACES fit), soft toe and highlights that roll off;
// not yet clamped or put into the display's gamma.
extern const char* const kFilmicCurve;
// A mesh's material: `MaterialTexel(uv)` its own picture's texel (linear: the picture is
// sRGB), `MaterialColour(uv, vertexColour, texel)` its colour and pattern times the vertex's
// colour, in the display's gamma, with the picture's alpha multiplied in; and `uEmission`.
extern const char* const kMaterial;
// `SkyRay(ndc)`: the unnormalised view direction through a point of the far plane.
extern const char* const kSkyRay;
// `WithSunDisc(colour, direction)`: the sun's disc, soft at its rim, over the sky's colour.
extern const char* const kSunDisc;

// The blocks joined into one source.
std::string JoinGlsl(std::initializer_list<std::string_view> blocks);

}  // namespace engine::scene_shader_blocks
