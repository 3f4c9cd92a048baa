// What stands beside the line, built in code: the stations' platforms, canopies, buildings
// and name boards, and the signal posts. Each stands on y = 0 with the line along Z, in
// metres; the track lies towards -X of a platform.
#include <cmath>

#include "engine/graphics/MeshShapes.h"
#include "engine/graphics/ModelBuilder.h"
#include "engine/graphics/ModelLibrary.h"
#include "engine/graphics/models/ModelParts.h"

namespace engine {

namespace {

using M = ModelBuilder;
using model_parts::SideProfile;
using model_parts::Tube;

const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kIron{0.16f, 0.17f, 0.19f, 1.0f};
const Color kStone{0.62f, 0.6f, 0.55f, 1.0f};
const Color kPaving{0.7f, 0.68f, 0.62f, 1.0f};
const Color kBrick{0.56f, 0.3f, 0.22f, 1.0f};
const Color kSlate{0.25f, 0.27f, 0.3f, 1.0f};
const Color kCream{0.9f, 0.86f, 0.74f, 1.0f};
const Color kGreenPaint{0.14f, 0.32f, 0.2f, 1.0f};
const Color kGlass{0.12f, 0.15f, 0.2f, 1.0f};
const Color kYellow{0.95f, 0.75f, 0.1f, 1.0f};

// A platform 40 m long and 4.4 m wide, 1 m high: a brick face under a stone coping on the
// track side, paving slabs and the yellow line along the edge.
MeshPtr StationPlatform() {
    ModelBuilder b("station platform");
    const float length = 40.0f;
    b.Add(BevelledBox({4.2f, 0.9f, length}, 0.02f), M::At({0.1f, 0.45f, 0.0f}), kBrick);
    // Courses of the brick face, as shallow mortar lines.
    for (int i = 1; i < 4; ++i) {
        b.Add(BevelledBox({0.02f, 0.025f, length}, 0.0f), M::At({-2.0f, 0.2f * i, 0.0f}),
              Color{0.4f, 0.22f, 0.17f, 1.0f});
    }
    b.Add(BevelledBox({4.5f, 0.12f, length + 0.1f}, 0.03f), M::At({-0.05f, 0.94f, 0.0f}), kStone);
    MeshPtr slab = BevelledBox({3.9f, 0.02f, 1.96f}, 0.0f);
    for (int i = 0; i < 20; ++i) {
        float z = -length * 0.5f + 1.0f + 2.0f * i;
        b.Add(slab, M::At({0.25f, 1.005f, z}), i % 2 ? kPaving : Color{0.66f, 0.64f, 0.59f, 1.0f});
    }
    b.Add(BevelledBox({0.4f, 0.02f, length}, 0.0f), M::At({-2.0f, 1.012f, 0.0f}), kYellow);
    // Ramps down at both ends.
    const float h = length * 0.5f;
    for (float end : {-1.0f, 1.0f}) {
        b.Add(SideProfile({{end * h, 0.0f}, {end * (h + 1.6f), 0.0f}, {end * h, 1.0f}}, 4.2f),
              M::At({0.1f, 0.0f, 0.0f}), kStone);
    }
    return b.Finish();
}

// A canopy 16 m long over the platform: cast-iron columns with brackets, a roof pitched away
// from the track, and the saw-tooth valance boards along its edge.
MeshPtr StationCanopy() {
    ModelBuilder b("station canopy");
    const float length = 16.0f, top = 4.3f;
    MeshPtr column = Lathe({{0.0f, 0.0f},
                            {0.2f, 0.0f},
                            {0.2f, 0.12f},
                            {0.1f, 0.25f},
                            {0.08f, 2.9f},
                            {0.16f, 3.05f},
                            {0.16f, 3.15f},
                            {0.0f, 3.15f}},
                           10);
    for (float z : {-6.0f, 0.0f, 6.0f}) {
        b.Add(column, M::At({1.2f, 1.0f, z}), kGreenPaint);
        // Brackets out to both eaves.
        b.Add(BevelledBox({3.6f, 0.12f, 0.12f}, 0.02f), M::At({0.0f, top - 0.15f, z}), kGreenPaint);
        b.Add(Extrude({{1.15f, top - 0.95f}, {1.15f, top - 0.2f}, {0.2f, top - 0.2f}},
                      {{0.0f, 0.0f, z - 0.05f}, {0.0f, 0.0f, z + 0.05f}}),
              M::At({0.0f, 0.0f, 0.0f}), kGreenPaint);
    }
    b.Add(BevelledBox({0.14f, 0.2f, length}, 0.02f), M::At({1.2f, top - 0.1f, 0.0f}), kGreenPaint);
    // The roof: one slab falling from the track side to the back, and its ridge cap.
    b.Add(Extrude({{-2.2f, 0.1f}, {2.2f, -0.25f}, {2.2f, -0.1f}, {-2.2f, 0.25f}},
                  {{0.0f, 0.0f, -length * 0.5f}, {0.0f, 0.0f, length * 0.5f}}),
          M::At({0.0f, top, 0.0f}), kSlate);
    // The valance: pointed boards along the track-side eave.
    MeshPtr board = SideProfile(
        {{-0.12f, 0.0f}, {0.12f, 0.0f}, {0.12f, -0.4f}, {0.0f, -0.55f}, {-0.12f, -0.4f}}, 0.03f);
    for (int i = 0; i < 64; ++i) {
        float z = -length * 0.5f + 0.125f + 0.25f * i;
        b.Add(board, M::At({-2.2f, top + 0.1f, z}), kCream);
    }
    return b.Finish();
}

// The station house: brick walls with cream quoins, a slate roof with chimneys, tall windows
// and a door onto the platform (the -X side).
MeshPtr StationBuilding() {
    ModelBuilder b("station building");
    const float width = 6.0f, depth = 10.0f, wall = 4.6f;
    b.Add(BevelledBox({width, wall, depth}, 0.04f), M::At({0.0f, wall * 0.5f, 0.0f}), kBrick);
    b.Add(BevelledBox({width + 0.1f, 0.4f, depth + 0.1f}, 0.02f), M::At({0.0f, 0.2f, 0.0f}),
          kStone);
    b.Add(BevelledBox({width + 0.1f, 0.2f, depth + 0.1f}, 0.02f), M::At({0.0f, wall - 0.1f, 0.0f}),
          kCream);
    for (float x : {-1.0f, 1.0f}) {
        for (float z : {-1.0f, 1.0f}) {
            b.Add(BevelledBox({0.3f, wall, 0.3f}, 0.02f),
                  M::At({x * (width * 0.5f - 0.1f), wall * 0.5f, z * (depth * 0.5f - 0.1f)}),
                  kCream);
        }
    }
    // The slate roof, its ridge along the building.
    const float ridge = 2.2f;
    b.Add(Sweep({{-width * 0.5f - 0.4f, 0.0f},
                 {width * 0.5f + 0.4f, 0.0f},
                 {0.3f, ridge},
                 {-0.3f, ridge}},
                {{0.0f, 0.0f, -depth * 0.5f - 0.4f}, {0.0f, 0.0f, depth * 0.5f + 0.4f}}, {}, true),
          M::At({0.0f, wall, 0.0f}), kSlate);
    for (float z : {-2.8f, 2.8f}) {
        b.Add(BevelledBox({0.7f, 1.6f, 0.5f}, 0.03f), M::At({0.9f, wall + ridge - 0.2f, z}),
              kBrick);
        b.Add(BevelledBox({0.8f, 0.12f, 0.6f}, 0.02f), M::At({0.9f, wall + ridge + 0.6f, z}),
              kStone);
    }
    // Tall windows with stone sills on both long sides; the door faces the platform.
    MeshPtr pane = BevelledBox({0.06f, 1.7f, 1.0f}, 0.0f);
    MeshPtr frame = BevelledBox({0.04f, 1.9f, 1.2f}, 0.0f);
    MeshPtr sill = BevelledBox({0.16f, 0.1f, 1.3f}, 0.02f);
    for (float side : {-1.0f, 1.0f}) {
        float x = side * (width * 0.5f + 0.02f);
        for (float z : {-3.4f, -1.4f, 1.6f, 3.4f}) {
            if (side < 0.0f && z == 1.6f) continue;
            b.Add(frame, M::At({x, 2.5f, z}), kCream);
            b.Add(pane, M::At({x + side * 0.01f, 2.5f, z}), kGlass);
            b.Add(sill, M::At({x + side * 0.04f, 1.5f, z}), kStone);
        }
    }
    b.Add(BevelledBox({0.08f, 2.5f, 1.4f}, 0.02f), M::At({-width * 0.5f - 0.03f, 1.45f, 1.6f}),
          kGreenPaint);
    b.Add(BevelledBox({0.1f, 0.25f, 1.7f}, 0.02f), M::At({-width * 0.5f - 0.05f, 2.85f, 1.6f}),
          kCream);
    return b.Finish();
}

// The name board on its two posts; the board's face is left to the material's colour.
MeshPtr StationSign() {
    ModelBuilder b("station sign");
    MeshPtr post = Tube(0.07f, 3.5f, 8);
    for (float x : {-1.3f, 1.3f}) b.Add(post, M::At({x, 0.0f, 0.0f}), kIron);
    b.Add(BevelledBox({3.6f, 0.9f, 0.1f}, 0.03f), M::At({0.0f, 3.6f, 0.0f}), kWhite);
    b.Add(BevelledBox({3.75f, 1.05f, 0.06f}, 0.02f), M::At({0.0f, 3.6f, 0.04f}),
          Color{0.3f, 0.31f, 0.34f, 1.0f});
    return b.Finish();
}

// A colour-light signal: a lattice-braced mast on a concrete foot, the head with its two
// dark lenses under their hoods, a ladder and the white-and-black identity plate. The lit
// lamps are separate objects in front of the lenses.
MeshPtr SignalPost() {
    ModelBuilder b("signal post");
    const Color concrete{0.6f, 0.6f, 0.58f, 1.0f};
    const Color mast{0.5f, 0.52f, 0.55f, 1.0f};
    const Color head{0.08f, 0.08f, 0.09f, 1.0f};
    b.Add(BevelledBox({0.8f, 0.3f, 0.8f}, 0.05f), M::At({0.0f, 0.15f, 0.0f}), concrete);
    b.Add(Lathe({{0.0f, 0.0f}, {0.14f, 0.0f}, {0.1f, 4.2f}, {0.0f, 4.2f}}, 10),
          M::At({0.0f, 0.3f, 0.0f}), mast);
    // The ladder up the back of the mast.
    for (float x : {-0.18f, 0.18f})
        b.Add(BevelledBox({0.03f, 3.8f, 0.03f}, 0.0f), M::At({x, 2.3f, 0.25f}), mast);
    for (int i = 0; i < 12; ++i)
        b.Add(BevelledBox({0.36f, 0.025f, 0.025f}, 0.0f), M::At({0.0f, 0.6f + 0.3f * i, 0.25f}),
              mast);
    b.Add(BevelledBox({0.4f, 0.05f, 0.3f}, 0.0f), M::At({0.0f, 0.45f, 0.12f}), mast);
    // The head: a rounded back plate, the lens case and a hood over each lens.
    b.Add(BevelledBox({1.1f, 2.6f, 0.4f}, 0.12f), M::At({0.0f, 5.4f, 0.0f}), head);
    b.Add(BevelledBox({1.5f, 3.0f, 0.06f}, 0.2f), M::At({0.0f, 5.4f, 0.22f}), head);
    MeshPtr hood =
        Lathe({{0.34f, 0.0f}, {0.36f, 0.0f}, {0.36f, 0.35f}, {0.34f, 0.35f}, {0.34f, 0.0f}}, 16);
    MeshPtr lens = Lathe({{0.0f, 0.0f}, {0.3f, 0.0f}, {0.3f, 0.04f}, {0.0f, 0.08f}}, 16);
    for (float y : {4.7f, 6.1f}) {
        b.Add(hood, M::At({0.0f, y, -0.2f}, {-90.0f, 0.0f, 0.0f}), head);
        b.Add(lens, M::At({0.0f, y, -0.2f}, {-90.0f, 0.0f, 0.0f}),
              y < 5.0f ? Color{0.05f, 0.16f, 0.07f, 1.0f} : Color{0.2f, 0.04f, 0.04f, 1.0f});
    }
    // The identity plate on the mast, facing the driver.
    b.Add(BevelledBox({0.5f, 0.5f, 0.03f}, 0.0f), M::At({0.0f, 1.9f, -0.14f}), kWhite);
    b.Add(BevelledBox({0.4f, 0.1f, 0.035f}, 0.0f), M::At({0.0f, 1.9f, -0.14f}), head);
    return b.Finish();
}

// A lit signal lamp: a shallow domed lens, facing -Z, coloured by its material.
MeshPtr SignalLens() {
    ModelBuilder b("signal lens");
    b.Add(Lathe({{0.0f, 0.0f}, {0.3f, 0.0f}, {0.29f, 0.05f}, {0.2f, 0.1f}, {0.0f, 0.12f}}, 16),
          M::At({0.0f, 0.0f, 0.0f}, {-90.0f, 0.0f, 0.0f}), kWhite);
    return b.Finish();
}

[[maybe_unused]] const bool kStations = RegisterModel("StationPlatform", StationPlatform) &&
                                        RegisterModel("StationCanopy", StationCanopy) &&
                                        RegisterModel("StationBuilding", StationBuilding) &&
                                        RegisterModel("StationSign", StationSign);

[[maybe_unused]] const bool kSignals =
    RegisterModel("SignalPost", SignalPost) && RegisterModel("SignalLens", SignalLens);

}  // namespace

}  // namespace engine
