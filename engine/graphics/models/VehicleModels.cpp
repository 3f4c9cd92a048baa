// The player's train, built in code: the steam engine's body, its wheel sets and coupling
// rods, and the cars behind it. Every model stands on the rail tops (y = 0) with its front
// towards +Z, in metres.
#include <cmath>

#include "engine/graphics/MeshShapes.h"
#include "engine/graphics/ModelBuilder.h"
#include "engine/graphics/ModelLibrary.h"
#include "engine/graphics/models/ModelParts.h"

namespace engine {

namespace {

using M = ModelBuilder;
using model_parts::AlongX;
using model_parts::AlongZ;
using model_parts::Tube;

// TrafficModels.cpp has a kBlack and a kWhite too, and its kBlack has other values. The unnamed
// namespace keeps the two sets apart as long as the files are compiled separately.
const Color kBlack{0.07f, 0.07f, 0.08f, 1.0f};
const Color kIron{0.22f, 0.22f, 0.24f, 1.0f};
const Color kSteel{0.55f, 0.56f, 0.6f, 1.0f};
const Color kRed{0.62f, 0.09f, 0.07f, 1.0f};
const Color kBrass{0.85f, 0.62f, 0.25f, 1.0f};
const Color kGlass{0.1f, 0.13f, 0.17f, 1.0f};
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kWood{0.42f, 0.3f, 0.2f, 1.0f};

// One wheel in the plane x = 0 (axle along X): tyre with flange, spokes, hub and a
// counterweight, so a turning wheel reads as turning.
void AddWheel(ModelBuilder& b, float x, float radius, float width, int spokes, bool weight) {
    float r = radius;
    // The profile ends on its first point, so the lathe gives a closed ring with an inner face
    // rather than a solid disc. For r = 0.72 the inner face lies at 0.59, the tread at 0.72 and
    // the flange at 0.78.
    MeshPtr rim = Lathe({{r * 0.82f, -width * 0.5f},
                         {r, -width * 0.5f},
                         {r, width * 0.3f},
                         {r * 1.08f, width * 0.3f},
                         {r * 1.08f, width * 0.5f},
                         {r * 0.82f, width * 0.5f},
                         {r * 0.82f, -width * 0.5f}},
                        28);
    b.Add(rim, AlongX({x, 0.0f, 0.0f}), kIron);
    MeshPtr hub = Lathe({{0.0f, -width * 0.7f},
                         {r * 0.2f, -width * 0.7f},
                         {r * 0.2f, width * 0.7f},
                         {0.0f, width * 0.7f}},
                        14);
    b.Add(hub, AlongX({x, 0.0f, 0.0f}), kRed);
    // Zero spokes means a solid wheel. The disc reaches 0.85 r, past the rim's inner face at 0.82
    // r, so no gap shows. The spoke loop below then does not run, so its division by spokes is
    // never reached with zero.
    if (spokes == 0) {
        MeshPtr disc = Lathe({{0.0f, -width * 0.2f},
                              {r * 0.85f, -width * 0.2f},
                              {r * 0.85f, width * 0.2f},
                              {0.0f, width * 0.2f}},
                             20);
        b.Add(disc, AlongX({x, 0.0f, 0.0f}), kIron);
    }
    // A length of 0.75 r centred at 0.5 r covers 0.125 r to 0.875 r, so both ends are buried, one
    // in the hub (0.2 r) and one in the rim (0.82 r).
    MeshPtr spoke = BevelledBox({width * 0.5f, r * 0.75f, r * 0.09f}, 0.01f);
    for (int i = 0; i < spokes; ++i) {
        float a = 360.0f * i / spokes;
        // One factor lifts the spoke half a radius off the axle, the other turns it about the
        // axle. The lift has to come first: in the other order each spoke would turn about its own
        // middle, and all of them would sit above the axle.
        Matrix4 m = M::At({x, 0.0f, 0.0f}, {a, 0.0f, 0.0f}) * M::At({0.0f, r * 0.5f, 0.0f});
        b.Add(spoke, m, kRed);
    }
    // The block covers 0.27 r to 0.97 r behind the axle. Its outer corners are about 0.98 r away,
    // so it stays within the tread.
    if (weight) {
        // Opposite the crank pin (which sits at +Z).
        b.Add(BevelledBox({width * 0.6f, r * 0.32f, r * 0.7f}, 0.03f), M::At({x, 0.0f, -r * 0.62f}),
              kIron);
    }
}

// The origin is the middle of the axle, not the rail top, so the set can turn about its own X
// axis. To stand on the rails it has to be raised by its radius, as Bogie does; the flanges then
// reach 0.08 r below the rail tops.
MeshPtr WheelSet(float radius, int spokes, bool crankPins) {
    ModelBuilder b("wheel set");
    const float half = 0.72f;  // half the gauge, to the tyre's centre
    AddWheel(b, -half, radius, 0.14f, spokes, crankPins);
    AddWheel(b, half, radius, 0.14f, spokes, crankPins);
    // A tube laid with AlongX starts at the given point and runs towards +X, so it is placed at
    // the left wheel and made as long as the gauge.
    b.Add(Tube(0.08f, 2.0f * half, 10), AlongX({-half, 0.0f, 0.0f}), kIron);
    if (crankPins) {
        // The right pin at +Z, the left a quarter turn ahead (+Y), as real engines quarter them.
        MeshPtr pin = Tube(0.07f, 0.16f, 10);
        b.Add(pin, AlongX({half + 0.05f, 0.0f, radius * 0.45f}), kSteel);
        // Both pins run towards +X from their starting point, so the left one starts a whole pin
        // length further out: 0.05 + 0.16 = 0.21. The right pin covers 0.77 to 0.93 and the left
        // -0.93 to -0.77.
        b.Add(pin, AlongX({-half - 0.21f, radius * 0.45f, 0.0f}), kSteel);
    }
    return b.Finish();
}

// The origin is the middle boss, not the rail top. The bar reaches 1.75 m each way, 0.15 m past
// the outer bosses, which leaves room for their 0.12 m radius.
MeshPtr CouplingRod() {
    ModelBuilder b("coupling rod");
    // Spans three coupled axles 1.6 m apart, centred on the middle one.
    b.Add(BevelledBox({0.06f, 0.14f, 3.5f}, 0.02f), M::At({0.0f, 0.0f, 0.0f}), kSteel);
    MeshPtr boss = Tube(0.12f, 0.08f, 12);
    for (float z : {-1.6f, 0.0f, 1.6f}) b.Add(boss, AlongX({-0.04f, 0.0f, z}), kSteel);
    return b.Finish();
}

// Holds only the parts that do not turn; the wheel sets and the coupling rod are models of their
// own.
MeshPtr SteamEngineBody() {
    ModelBuilder b("steam engine");
    // The boiler's fittings are placed relative to these two values, but the firebox, the cab and
    // the footplate use plain numbers and have to be moved by hand if the boiler changes.
    const float boilerY = 2.55f, boilerR = 0.95f;
    // Frames, footplate and the red valance along its edge.
    b.Add(BevelledBox({1.3f, 0.8f, 9.0f}, 0.04f), M::At({0.0f, 1.05f, 0.2f}), kBlack);
    b.Add(BevelledBox({2.9f, 0.14f, 9.3f}, 0.04f), M::At({0.0f, 1.55f, 0.0f}), kBlack);
    b.Add(BevelledBox({2.96f, 0.2f, 9.3f}, 0.02f), M::At({0.0f, 1.42f, 0.0f}), kRed);
    // Boiler with brass bands, smokebox, door and firebox.
    b.Add(Tube(boilerR, 5.7f, 32), AlongZ({0.0f, boilerY, -2.1f}), kRed);
    // The bands are 0.02 m larger than the boiler; at the same radius the two surfaces would
    // coincide and flicker.
    MeshPtr band = Tube(boilerR + 0.02f, 0.07f, 32);
    for (float z : {-1.9f, -0.2f, 1.5f, 3.35f}) b.Add(band, AlongZ({0.0f, boilerY, z}), kBrass);
    // The boiler starts at -2.1 and is 5.7 m long, so it ends at 3.6, where the smokebox takes
    // over. That ends at 4.6, where the door is mounted. A change to one length moves the next
    // joint.
    b.Add(Tube(boilerR + 0.05f, 1.0f, 32), AlongZ({0.0f, boilerY, 3.6f}), kBlack);
    MeshPtr door =
        Lathe({{0.0f, 0.0f}, {0.85f, 0.0f}, {0.8f, 0.08f}, {0.5f, 0.16f}, {0.0f, 0.19f}}, 28);
    b.Add(door, AlongZ({0.0f, boilerY, 4.6f}), kIron);
    b.Add(BevelledBox({2.0f, 1.4f, 1.4f}, 0.1f), M::At({0.0f, 2.3f, -2.0f}), kRed);
    // Chimney with its flared lip, steam dome, sand dome, whistle.
    MeshPtr chimney = Lathe({{0.0f, 0.0f},
                             {0.34f, 0.0f},
                             {0.3f, 0.4f},
                             {0.3f, 0.85f},
                             {0.42f, 1.05f},
                             {0.46f, 1.2f},
                             {0.34f, 1.2f},
                             {0.3f, 1.0f},
                             {0.0f, 1.0f}},
                            20);
    // The base is sunk 0.2 m below the smokebox's top, which hides the gap its curve would leave.
    // The profile turns back down inside the lip, from 1.2 to 1.0, so the mouth looks hollow.
    b.Add(chimney, M::At({0.0f, boilerY + 0.8f, 4.05f}), kBlack);
    MeshPtr dome = Lathe(
        {{0.0f, 0.0f}, {0.5f, 0.0f}, {0.46f, 0.35f}, {0.36f, 0.58f}, {0.18f, 0.68f}, {0.0f, 0.7f}},
        20);
    // The dome's foot is 0.5 m in radius, and there the boiler's surface is sqrt(0.95² - 0.5²) =
    // 0.81 m above its centre. Placed at 0.75, the whole foot is below the surface; at 0.95 its
    // sides would hang in the air.
    b.Add(dome, M::At({0.0f, boilerY + 0.75f, 1.0f}), kBrass);
    b.Add(dome, M::At({0.0f, boilerY + 0.75f, -0.8f}, {0.0f, 0.0f, 0.0f}, {0.8f, 0.8f, 0.8f}),
          kRed);
    MeshPtr whistle = Lathe(
        {{0.0f, 0.0f}, {0.05f, 0.0f}, {0.05f, 0.25f}, {0.09f, 0.3f}, {0.09f, 0.5f}, {0.0f, 0.52f}},
        10);
    b.Add(whistle, M::At({0.0f, boilerY + 0.9f, -1.7f}), kBrass);
    // Handrails along the boiler.
    MeshPtr rail = Extrude(CircleSection(0.025f, 6), {{0.0f, 0.0f, -1.9f}, {0.0f, 0.0f, 3.5f}});
    // At 0.35 m above its centre the boiler is 0.88 m wide to each side and the smokebox 0.94 m,
    // so rails at 1.03 m stand clear of both.
    for (float x : {-1.03f, 1.03f}) b.Add(rail, M::At({x, boilerY + 0.35f, 0.0f}), kBrass);
    // Cylinders and their covers, buffer beam, buffers and the pilot.
    for (float x : {-1.2f, 1.2f}) {
        b.Add(Tube(0.36f, 1.3f, 18), AlongZ({x, 0.95f, 2.3f}), kBlack);
        // The covers are 0.06 m thick and meet the cylinder's ends at 3.6 and 2.3, which is why
        // the rear one starts at 2.24.
        b.Add(Tube(0.38f, 0.06f, 18), AlongZ({x, 0.95f, 3.6f}), kSteel);
        b.Add(Tube(0.38f, 0.06f, 18), AlongZ({x, 0.95f, 2.24f}), kSteel);
    }
    b.Add(BevelledBox({3.0f, 0.5f, 0.2f}, 0.03f), M::At({0.0f, 1.2f, 4.7f}), kRed);
    MeshPtr buffer = Lathe(
        {{0.0f, 0.0f}, {0.1f, 0.0f}, {0.1f, 0.3f}, {0.22f, 0.3f}, {0.22f, 0.38f}, {0.0f, 0.4f}},
        16);
    for (float x : {-0.95f, 0.95f}) b.Add(buffer, AlongZ({x, 1.2f, 4.8f}), kSteel);
    MeshPtr bar = BevelledBox({0.08f, 0.08f, 1.1f}, 0.0f);
    // The seven bars spread like a fan. The middle one (i = 3) has x = 0 and no sideways turn; the
    // outermost stand 1.08 m out and are turned by 14.4 degrees.
    for (int i = 0; i < 7; ++i) {
        float x = -1.2f + 0.4f * i;
        b.Add(bar, M::At({x * 0.9f, 0.55f, 4.95f}, {-50.0f, x * 12.0f, 0.0f}), kRed);
    }
    // The cab: walls with windows, an open back, a rounded roof.
    const float cabZ = -3.4f;
    b.Add(BevelledBox({2.9f, 2.3f, 0.12f}, 0.02f), M::At({0.0f, 2.75f, cabZ + 1.25f}), kRed);
    for (float x : {-1.4f, 1.4f}) {
        // Each side is a low wall up to y = 2.8, with two pillars from there to 3.9 that leave the
        // window between them. The brass strip at 2.82 covers the joint.
        b.Add(BevelledBox({0.1f, 1.2f, 2.6f}, 0.02f), M::At({x, 2.2f, cabZ}), kRed);
        b.Add(BevelledBox({0.1f, 1.1f, 0.5f}, 0.02f), M::At({x, 3.35f, cabZ + 1.0f}), kRed);
        b.Add(BevelledBox({0.1f, 1.1f, 0.5f}, 0.02f), M::At({x, 3.35f, cabZ - 1.05f}), kRed);
        b.Add(BevelledBox({0.04f, 0.9f, 1.4f}, 0.0f), M::At({x * 0.99f, 3.35f, cabZ}), kGlass);
        b.Add(BevelledBox({0.12f, 0.08f, 2.6f}, 0.0f), M::At({x, 2.82f, cabZ}), kBrass);
    }
    for (float x : {-0.75f, 0.75f}) {
        b.Add(Lathe({{0.0f, 0.0f}, {0.3f, 0.0f}, {0.3f, 0.02f}, {0.0f, 0.02f}}, 16),
              AlongZ({x, 3.3f, cabZ + 1.32f}), kGlass);
    }
    std::vector<Vector2> roof;
    for (int i = 0; i <= 8; ++i) {
        float a = math::kPi * (0.15f + 0.7f * i / 8.0f);
        roof.push_back({1.65f * std::cos(a), 0.35f * std::sin(a) - 0.12f});
    }
    // Follows the outer arc back from its last point, slightly narrower and 0.08 m lower, so the
    // section closes as a thin curved sheet. Points are only appended, so indices 0 to 8 still
    // mean the outer arc.
    for (int i = 8; i >= 0; --i) roof.push_back({roof[i].x * 0.97f, roof[i].y - 0.08f});
    std::reverse(roof.begin(), roof.end());
    b.Add(Extrude(roof, {{0.0f, 0.0f, -1.5f}, {0.0f, 0.0f, 1.5f}}), M::At({0.0f, 3.95f, cabZ}),
          kBlack);
    b.Add(BevelledBox({2.7f, 0.1f, 2.6f}, 0.0f), M::At({0.0f, 1.65f, cabZ}), kWood);
    return b.Finish();
}

// A car's underframe and buffers, shared by every car.
void AddUnderframe(ModelBuilder& b) {
    // The top is at 1.3 m, the floorY of the coach and the box wagon, and the ends at ±4.7 are
    // where the buffers start. These numbers have to change together.
    b.Add(BevelledBox({2.7f, 0.3f, 9.4f}, 0.04f), M::At({0.0f, 1.15f, 0.0f}), kBlack);
    MeshPtr buffer = Lathe(
        {{0.0f, 0.0f}, {0.09f, 0.0f}, {0.09f, 0.28f}, {0.2f, 0.28f}, {0.2f, 0.36f}, {0.0f, 0.38f}},
        14);
    for (float x : {-0.95f, 0.95f}) {
        b.Add(buffer, AlongZ({x, 1.15f, 4.7f}), kSteel);
        // AlongZ points a part forwards only, so the rear buffers are turned by -90 degrees about
        // X instead. With both pairs a car measures 2 × 5.08 = 10.16 m.
        b.Add(buffer, M::At({x, 1.15f, -4.7f}, {-90.0f, 0.0f, 0.0f}), kSteel);
    }
    for (float z : {-1.5f, 1.5f}) {
        b.Add(Tube(0.35f, 2.2f, 14), AlongX({-1.1f, 0.75f, z}), kIron);
    }
}

MeshPtr Coach() {
    ModelBuilder b("coach");
    AddUnderframe(b);
    // Body painted white: the renderer's material colour tints it per car.
    const float floorY = 1.3f, top = 3.55f;
    b.Add(BevelledBox({2.9f, top - floorY, 9.2f}, 0.08f),
          M::At({0.0f, (floorY + top) * 0.5f, 0.0f}), kWhite);
    b.Add(BevelledBox({2.96f, 0.12f, 9.24f}, 0.02f), M::At({0.0f, 2.25f, 0.0f}), kBrass);
    // The outermost windows end 4.03 m from the middle and the end doors begin at 4.05 m, so there
    // is no room for wider or more windows at this spacing.
    for (int i = 0; i < 7; ++i) {
        float z = -3.6f + 1.2f * i;
        for (float x : {-1.46f, 1.46f}) {
            b.Add(BevelledBox({0.04f, 0.8f, 0.85f}, 0.0f), M::At({x, 2.85f, z}), kGlass);
        }
    }
    for (float z : {-4.45f, 4.45f}) {
        for (float x : {-1.46f, 1.46f}) {
            b.Add(BevelledBox({0.05f, 1.9f, 0.62f}, 0.02f), M::At({x, 2.3f, z * 0.98f}), kIron);
        }
    }
    std::vector<Vector2> roof;
    for (int i = 0; i <= 10; ++i) {
        float a = math::kPi * (0.1f + 0.8f * i / 10.0f);
        roof.push_back({1.55f * std::cos(a), 0.45f * std::sin(a)});
    }
    // The arc runs from right to left, so the left corner has to come first for the outline not to
    // cross itself. The base is then set 0.1 m into the body, which closes the gap under the
    // eaves.
    roof.push_back({-1.5f, 0.0f});
    roof.push_back({1.5f, 0.0f});
    std::reverse(roof.begin(), roof.end());
    b.Add(Extrude(roof, {{0.0f, 0.0f, -4.7f}, {0.0f, 0.0f, 4.7f}}), M::At({0.0f, top - 0.1f, 0.0f}),
          kIron);
    return b.Finish();
}

MeshPtr BoxWagon() {
    ModelBuilder b("box wagon");
    AddUnderframe(b);
    const float floorY = 1.3f, top = 3.7f;
    b.Add(BevelledBox({2.8f, top - floorY, 9.0f}, 0.05f),
          M::At({0.0f, (floorY + top) * 0.5f, 0.0f}), kWhite);
    // Planks as shallow ribs, framing posts and the sliding doors.
    MeshPtr rib = BevelledBox({2.86f, 0.05f, 9.04f}, 0.0f);
    // Ribs lie at 1.6 to 3.4 m. Steps 0 and 8 are left out because they would fall on the body's
    // bottom and top edges.
    for (int i = 1; i < 8; ++i)
        b.Add(rib, M::At({0.0f, floorY + 0.3f * i, 0.0f}), {0.8f, 0.8f, 0.8f, 1});
    // One box across the whole wagon makes the posts of both sides. The half widths grow from body
    // (1.40) to ribs (1.43) to posts (1.46), so each layer stands out from the one below.
    MeshPtr post = BevelledBox({2.92f, top - floorY, 0.14f}, 0.02f);
    for (float z : {-4.45f, -2.2f, 2.2f, 4.45f}) {
        b.Add(post, M::At({0.0f, (floorY + top) * 0.5f, z}), kIron);
    }
    for (float x : {-1.43f, 1.43f}) {
        b.Add(BevelledBox({0.06f, 2.1f, 2.0f}, 0.03f), M::At({x, 2.45f, 0.0f}),
              {0.75f, 0.75f, 0.75f, 1});
        // The runner's underside is at 3.5 m, exactly the top of the door.
        b.Add(BevelledBox({0.1f, 0.1f, 3.2f}, 0.0f), M::At({x * 1.02f, 3.55f, 0.0f}), kIron);
    }
    std::vector<Vector2> roof;
    for (int i = 0; i <= 8; ++i) {
        float a = math::kPi * (0.12f + 0.76f * i / 8.0f);
        roof.push_back({1.5f * std::cos(a), 0.3f * std::sin(a)});
    }
    roof.push_back({1.45f, 0.0f});
    roof.push_back({-1.45f, 0.0f});
    b.Add(Extrude(roof, {{0.0f, 0.0f, -4.6f}, {0.0f, 0.0f, 4.6f}}),
          M::At({0.0f, top - 0.05f, 0.0f}), kIron);
    return b.Finish();
}

MeshPtr TankWagon() {
    ModelBuilder b("tank wagon");
    AddUnderframe(b);
    // A lathe tank with rounded ends, lying along the car.
    std::vector<Vector2> tank{{0.0f, 0.0f}};
    // A quarter ellipse from the axis out to the full radius, for example (0.88, 0.13) at i = 2
    // and (1.25, 0.45) at i = 4. It starts at 1 because the point on the axis is already in the
    // list.
    for (int i = 1; i <= 4; ++i) {
        float a = math::kPi * 0.5f * i / 4.0f;
        tank.push_back({1.25f * std::sin(a), 0.45f * (1.0f - std::cos(a))});
    }
    // The same curve mirrored from the far end and run backwards, so the side is straight from
    // 0.45 to 8.15 and the profile returns to the axis at 8.6. Placing it at z = -4.3 centres the
    // tank.
    for (int i = 4; i >= 0; --i) {
        float a = math::kPi * 0.5f * i / 4.0f;
        tank.push_back({1.25f * std::sin(a), 8.6f - 0.45f * (1.0f - std::cos(a))});
    }
    b.Add(Lathe(tank, 32), AlongZ({0.0f, 2.6f, -4.3f}), kWhite);
    MeshPtr band = Tube(1.27f, 0.12f, 32);
    for (float z : {-2.5f, 2.4f}) b.Add(band, AlongZ({0.0f, 2.6f, z}), kIron);
    b.Add(Tube(0.45f, 0.35f, 18), M::At({0.0f, 3.75f, 0.0f}), kIron);
    // Reaches from 1.25 to 1.85 m, which overlaps both the underframe's top (1.3) and the tank's
    // underside (1.35), so the tank does not float.
    b.Add(BevelledBox({1.2f, 0.6f, 7.0f}, 0.05f), M::At({0.0f, 1.55f, 0.0f}), kIron);
    MeshPtr rail = Extrude(CircleSection(0.03f, 6), {{0.0f, 0.0f, -4.0f}, {0.0f, 0.0f, 4.0f}});
    for (float x : {-1.0f, 1.0f}) b.Add(rail, M::At({x, 3.5f, 0.0f}), kSteel);
    return b.Finish();
}

// A bogie: two small wheel sets in a side frame, centred on its axle object.
MeshPtr Bogie() {
    ModelBuilder b("bogie");
    MeshPtr set = WheelSet(0.42f, 0, false);
    // Raised by the wheel radius to stand on the rails. The wheels become part of the bogie's
    // single mesh, so they cannot turn separately from the frame.
    for (float z : {-0.9f, 0.9f}) b.Add(set, M::At({0.0f, 0.42f, z}), kWhite);
    for (float x : {-0.95f, 0.95f}) {
        b.Add(BevelledBox({0.12f, 0.3f, 2.6f}, 0.03f), M::At({x, 0.5f, 0.0f}), kBlack);
        for (float z : {-0.9f, 0.9f})
            b.Add(Tube(0.14f, 0.2f, 12), AlongX({x - 0.1f, 0.42f, z}), kIron);
    }
    b.Add(BevelledBox({2.0f, 0.2f, 0.4f}, 0.03f), M::At({0.0f, 0.75f, 0.0f}), kBlack);
    return b.Finish();
}

// Fitted per level over the engine: armour plates along the boiler, riveted.
MeshPtr EngineArmour() {
    ModelBuilder b("engine armour");
    const Color plate{0.3f, 0.32f, 0.3f, 1.0f};
    MeshPtr rivet = Lathe({{0.0f, 0.0f}, {0.05f, 0.0f}, {0.03f, 0.04f}, {0.0f, 0.05f}}, 6);
    for (float side : {-1.0f, 1.0f}) {
        b.Add(BevelledBox({0.12f, 1.5f, 5.4f}, 0.04f),
              M::At({side * 1.35f, 2.45f, 0.7f}, {0.0f, 0.0f, side * -8.0f}), plate);
        // Ten rivets run from z = -1.7 to 3.16, inside the plate's -2.0 to 3.4. Check both ends
        // when changing the count or the step.
        for (int i = 0; i < 10; ++i) {
            for (float y : {1.85f, 3.05f}) {
                b.Add(rivet,
                      M::At({side * (1.42f - (y - 1.85f) * 0.14f), y, -1.7f + 0.54f * i},
                            {0.0f, 0.0f, side * -90.0f}),
                      kIron);
            }
        }
    }
    // Leaning back by 15 degrees, the plate's lower edge is at about 1.5 m, just above the buffer
    // beam and the buffers.
    b.Add(BevelledBox({2.8f, 0.9f, 0.12f}, 0.04f),
          M::At({0.0f, 1.95f, 4.85f}, {-15.0f, 0.0f, 0.0f}), plate);
    return b.Finish();
}

// The other fitting: a plough to clear the line, low at the front.
MeshPtr EnginePlough() {
    ModelBuilder b("engine plough");
    const Color yellow{0.85f, 0.65f, 0.1f, 1.0f};
    std::vector<Vector2> wedge{{-1.5f, 0.0f}, {1.5f, 0.0f}, {0.0f, 1.1f}};
    // The section is swept upwards from 0.15 m above the rail tops while it shrinks to 0.8, so the
    // blade is 3.0 m wide at the bottom and 2.4 m at the top.
    MeshPtr blade = Sweep(wedge, {{0.0f, 0.15f, 0.0f}, {0.0f, 1.3f, 0.0f}}, {1.0f, 0.8f}, true);
    b.Add(blade, M::At({0.0f, 0.0f, 5.0f}, {0.0f, 0.0f, 0.0f}), yellow);
    for (int i = 0; i < 4; ++i) {
        b.Add(BevelledBox({0.5f, 0.12f, 0.02f}, 0.0f),
              M::At({-0.75f + 0.5f * i, 0.9f, 5.45f}, {0.0f, 0.0f, 0.0f}), kBlack);
    }
    return b.Finish();
}

// The flag exists only so that its initialiser makes the calls when the program starts. With && a
// call that returns false stops the ones after it, but only within its own chain.
[[maybe_unused]] const bool kFittings = RegisterModelWithFarTwin("EngineArmour", EngineArmour) &&
                                        RegisterModel("EnginePlough", EnginePlough);

// WheelSet takes arguments, so a lambda without parameters fixes them for each kind of wheel. The
// drive wheels get spokes every 30 degrees, counterweights and pins; the leading wheels get spokes
// every 45 degrees and neither of the others.
[[maybe_unused]] const bool kVehicles =
    RegisterModel("SteamEngine", SteamEngineBody) &&
    RegisterModelWithFarTwin("SteamEngineDriveWheels", [] { return WheelSet(0.72f, 12, true); }) &&
    RegisterModelWithFarTwin("SteamEngineLeadingWheels",
                             [] { return WheelSet(0.42f, 8, false); }) &&
    RegisterModel("SteamEngineCouplingRod", CouplingRod) && RegisterModel("Coach", Coach) &&
    RegisterModel("BoxWagon", BoxWagon) && RegisterModel("TankWagon", TankWagon) &&
    RegisterModelWithFarTwin("Bogie", Bogie);

}  // namespace

}  // namespace engine
