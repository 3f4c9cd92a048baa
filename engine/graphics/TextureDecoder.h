// Pictures inside model files (PNG or JPEG) decoded into the game's texture images, with
// their size checked before any pixel is unpacked: the file is untrusted and a few bytes of
// header can ask for gigabytes.
#pragma once

#include <cstddef>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/graphics/MeshTexture.h"

namespace engine {

// A side longer than this is not a prop's texture; all of a model's images together have at
// most `kModelMaxTexturePixels`.
constexpr int kModelMaxTextureSide = 4096;
constexpr size_t kModelMaxTexturePixels = size_t{1} << 24;

// Decodes a PNG or JPEG of at most `pixelBudget` pixels into RGBA, bottom row first. The
// error says what is wrong with it ("neither a PNG nor a JPEG image").
Result<TextureImage> DecodeTextureImage(std::string_view bytes, size_t pixelBudget);

}  // namespace engine
