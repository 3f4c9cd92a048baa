// The cheap shading of the low quality level, for machines that rasterise in software: the
// light (sun, ambient, lamps) and the fog are worked out once a vertex, so a pixel costs a
// pattern lookup, the tone curve in a few multiplies and one mix; the sky is shaded at the
// corners of a coarse grid, with the sun disc the only thing a pixel decides (and the stars,
// on a starry sky).
#pragma once

namespace engine {

// The mesh program: the same inputs and uniforms as the full one, so one set of calls drives
// either.
const char* VertexLitMeshVertexShader();
const char* VertexLitMeshFragmentShader();

// The sky: `kVertexLitSkyVertices` vertices without buffers cover the screen.
const char* VertexLitSkyVertexShader();
const char* VertexLitSkyFragmentShader();
constexpr int kVertexLitSkyColumns = 24;
constexpr int kVertexLitSkyRows = 14;
constexpr int kVertexLitSkyVertices = kVertexLitSkyColumns * kVertexLitSkyRows * 6;

}  // namespace engine
