// Writes RGBA pixels as a PNG file (zlib for the compression), for screenshots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

// `rgba` holds `height` rows of `width` pixels, top row first. The error names the file.
Result<void> WritePng(const std::string& path, int width, int height,
                      const std::vector<uint8_t>& rgba);
// The PNG file's bytes, for tests and tools.
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace engine
