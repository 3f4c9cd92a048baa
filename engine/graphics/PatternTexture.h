// Generated grey-scale patterns that materials tile over their surface; no image files.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

struct PatternTexture {
    int size = 0;                 // square, a power of two
    std::vector<uint8_t> values;  // size * size, 0 = the material colour, 255 = pattern colour
};

// The pattern of that name, or nothing for an unknown name.
std::optional<PatternTexture> GeneratePattern(std::string_view name, int size = 128);
bool IsPatternName(std::string_view name);
const std::vector<std::string_view>& PatternNames();

}  // namespace engine
