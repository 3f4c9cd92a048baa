// Generated grey-scale patterns.
#include "engine/graphics/PatternTexture.h"

#include <cmath>

#include "engine/graphics/ValueNoise.h"

namespace engine {

namespace {

// Computes a square texture by asking for one brightness per texel. GeneratePattern checks name
// and size, samples this function at each texel's centre, then clamps and rounds to a byte. Each
// branch scales u and v to its own cells and works with the fraction inside a cell. The names here
// and in PatternNames must match.
float Pattern(std::string_view name, float u, float v, int size) {
    // Lines at least a texel wide, so small textures keep them.
    float texel = 1.0f / static_cast<float>(size);
    if (name == "checker")
        return ((static_cast<int>(u * 8) + static_cast<int>(v * 8)) & 1) ? 1.0f : 0.0f;
    if (name == "stripes") return static_cast<int>(u * 8) & 1 ? 1.0f : 0.0f;
    if (name == "grid") {
        float fu = u * 8 - std::floor(u * 8), fv = v * 8 - std::floor(v * 8);
        // In cell units a texel is 8 / size wide: at size 128 that is 0.0625, so 0.08 wins; at 64
        // it is 0.125, so the line is one texel.
        float line = std::fmax(0.08f, 8.0f * texel);
        return fu < line || fv < line ? 1.0f : 0.0f;
    }
    if (name == "noise") return ValueNoise::Fractal(u * 8, v * 8, 4, 7u, 8);
    if (name == "bricks") {
        float row = v * 8;
        int r = static_cast<int>(row);
        // Odd rows move by half a brick, which staggers the upright joints.
        float col = u * 4 + (r & 1 ? 0.5f : 0.0f);
        float fu = col - std::floor(col), fv = row - r;
        // Bricks are twice as wide as high, so 0.05 of a width and 0.1 of a height are the same
        // 0.0125 of the texture.
        float mortar =
            fu < std::fmax(0.05f, 4.0f * texel) || fv < std::fmax(0.1f, 8.0f * texel) ? 1.0f : 0.0f;
        return std::max(mortar, 0.25f * ValueNoise::Fractal(u * 32, v * 32, 2, 3u, 32));
    }
    if (name == "planks") {
        float col = u * 4;
        float fu = col - std::floor(col);
        float grain =
            0.5f + 0.5f * std::sin((v * 40 + ValueNoise::Fractal(u * 16, v * 4, 3, 5u, 16) * 6));
        return fu < std::fmax(0.04f, 4.0f * texel) ? 1.0f : 0.35f * grain;
    }
    // A name listed in PatternNames but given no branch above ends here and yields an all-zero
    // texture.
    return 0.0f;
}

}  // namespace

const std::vector<std::string_view>& PatternNames() {
    static const std::vector<std::string_view> names = {"checker", "stripes", "grid",
                                                        "noise",   "bricks",  "planks"};
    return names;
}

bool IsPatternName(std::string_view name) {
    for (std::string_view known : PatternNames()) {
        if (known == name) return true;
    }
    return false;
}

std::optional<PatternTexture> GeneratePattern(std::string_view name, int size) {
    if (!IsPatternName(name) || size <= 0) return std::nullopt;
    PatternTexture texture;
    texture.size = size;
    texture.values.resize(static_cast<size_t>(size) * size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float u = (x + 0.5f) / size, v = (y + 0.5f) / size;
            float value = std::fmin(std::fmax(Pattern(name, u, v, size), 0.0f), 1.0f);
            // Adding 0.5 rounds to nearest: 0.35 becomes 89.75 and is stored as 89.
            texture.values[static_cast<size_t>(y) * size + x] =
                static_cast<uint8_t>(value * 255.0f + 0.5f);
        }
    }
    return texture;
}

}  // namespace engine
