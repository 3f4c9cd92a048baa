// Skies: gradient, clouds and stars, sampled by direction.
#include "engine/graphics/Skybox.h"

#include <cmath>

#include "engine/core/Registry.h"
#include "engine/graphics/ValueNoise.h"

namespace engine {

// Computes a sky's colour for a direction and bakes it into cube-map faces. BakeFace turns a texel
// into a direction with FaceDirection and asks Sample for its colour. Sample lays a vertical
// gradient first, then clouds, then stars, and each layer blends over the result of the one
// before. The colours come from the fields and fixed noise seeds alone, so the same sky bakes the
// same pixels again.
IRONWAY_STRUCT(Skybox) {
    r.field("name", &Skybox::name);
    r.field("topColor", &Skybox::topColor);
    r.field("horizonColor", &Skybox::horizonColor);
    r.field("groundColor", &Skybox::groundColor);
    r.field("clouds", &Skybox::clouds);
    r.field("stars", &Skybox::stars);
    r.field("sunSize", &Skybox::sunSize);
}

Skybox Skybox::Day() {
    Skybox sky;
    sky.name = "Day";
    sky.clouds = 0.35f;
    sky.sunSize = 2.0f;
    return sky;
}

Skybox Skybox::Night() {
    Skybox sky;
    sky.name = "Night";
    sky.topColor = {0.01f, 0.015f, 0.05f, 1.0f};
    sky.horizonColor = {0.06f, 0.08f, 0.16f, 1.0f};
    sky.groundColor = {0.02f, 0.02f, 0.03f, 1.0f};
    sky.stars = 0.6f;
    sky.sunSize = 1.5f;  // the moon, when the scene's light is set to it
    return sky;
}

Color Skybox::Sample(const Vector3& direction) const {
    Vector3 d = math::Normalized(direction);
    if (d == Vector3(0.0f)) return horizonColor;
    float y = d.y;
    Color colour;
    if (y >= 0.0f) {
        // An exponent below 1 makes the colour leave the horizon quickly: at y = 0.1 the blend is
        // already about 0.25 of the way to topColor.
        float t = std::pow(y, 0.6f);
        colour = horizonColor + (topColor - horizonColor) * t;
    } else {
        float t = std::pow(-y, 0.4f);
        // The factor 1.5 reaches the full ground colour early, once t is 2/3, which is at y of
        // about -0.36; fmin holds it there further down.
        colour = horizonColor + (groundColor - horizonColor) * std::fmin(t * 1.5f, 1.0f);
    }
    // Dividing by y would blow up at the horizon. This limit keeps u and v within 50 either way,
    // so the noise coordinates below stay between 20 and 80.
    if (y > 0.02f) {
        // Project onto a flat cloud layer so clouds shrink towards the horizon.
        float u = d.x / y, v = d.z / y;
        if (clouds > 0.0f) {
            float n = ValueNoise::Fractal(u * 0.6f + 50.0f, v * 0.6f + 50.0f, 4, 11u);
            // With clouds = 0.35, noise below 0.65 leaves the sky bare and cover grows threefold
            // above that. The second factor thins clouds near the horizon and reaches full
            // strength at y = 0.25.
            float cover = math::Clamp01((n - (1.0f - clouds)) * 3.0f) * math::Clamp01(y * 4.0f);
            colour = colour + (Color(0.95f, 0.95f, 0.97f, 1.0f) - colour) * cover;
        }
        if (stars > 0.0f) {
            // Stars on a lattice of the unit sphere's direction, not the projected plane.
            float sx = d.x * 200.0f, sy = d.y * 200.0f + d.z * 137.0f;
            float n = ValueNoise::Sample(sx, sy, 23u);
            // With stars = 0.6 the threshold is 0.988, so just the noise peaks shine; more stars
            // lower it. The check for stars above 0 also keeps the division below from having a
            // zero divisor.
            float threshold = 1.0f - 0.02f * stars;
            if (n > threshold) {
                float b = (n - threshold) / (1.0f - threshold);
                colour = colour + (Color(1.0f) - colour) * math::Clamp01(b * 1.5f);
            }
        }
    }
    colour.w = 1.0f;
    return colour;
}

Vector3 Skybox::FaceDirection(int face, float s, float t) {
    // s, t in 0..1 across the face, t down the rows; the cube-map convention's axes.
    float sc = 2.0f * s - 1.0f, tc = 2.0f * t - 1.0f;
    switch (face) {
        case 0:
            return math::Normalized({1.0f, -tc, -sc});
        case 1:
            return math::Normalized({-1.0f, -tc, sc});
        case 2:
            return math::Normalized({sc, 1.0f, tc});
        case 3:
            return math::Normalized({sc, -1.0f, -tc});
        case 4:
            return math::Normalized({sc, -tc, 1.0f});
        // Face 5, and any number outside 0 to 4, gives -Z.
        default:
            return math::Normalized({-sc, -tc, -1.0f});
    }
}

std::vector<uint8_t> Skybox::BakeFace(int face, int size) const {
    std::vector<uint8_t> pixels(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The half-texel shift samples texel centres: at size 4 the first column is s = 0.125,
            // not the face's edge.
            Color c = Sample(FaceDirection(face, (x + 0.5f) / size, (y + 0.5f) / size));
            uint8_t* p = &pixels[(static_cast<size_t>(y) * size + x) * 4];
            for (int i = 0; i < 3; ++i)
                p[i] = static_cast<uint8_t>(math::Clamp01(c[i]) * 255.0f + 0.5f);
            p[3] = 255;
        }
    }
    return pixels;
}

}  // namespace engine
