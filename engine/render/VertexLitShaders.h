// The cheap shading of the low quality level, for machines that rasterise in software: the
// light (sun, ambient, lamps), its tone curve and the fog are worked out once a vertex, so a
// pixel costs a pattern lookup, a multiply and one mix; the sky is a gradient shaded at the
// corners of a coarse grid, with the sun disc the only thing a pixel decides (and the stars,
// on a starry sky).
#pragma once

#include "engine/core/Math.h"

namespace engine {

// The mesh program: the same inputs and uniforms as the full one, so one set of calls drives
// either; `uEmissionDisplay` is the material's glow already on the display's curve.
const char* VertexLitMeshVertexShader();
const char* VertexLitMeshFragmentShader();

// The sky: `kVertexLitSkyVertices` vertices without buffers cover the screen.
const char* VertexLitSkyVertexShader();
const char* VertexLitSkyFragmentShader();
constexpr int kVertexLitSkyColumns = 24;
constexpr int kVertexLitSkyRows = 14;
constexpr int kVertexLitSkyVertices = kVertexLitSkyColumns * kVertexLitSkyRows * 6;

// A linear colour through the tone curve the shaders use, onto the display's gamma.
Vector3 ToneMappedForDisplay(const Vector3& linear);

}  // namespace engine
