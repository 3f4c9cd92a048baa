// The other vehicles of the game, built in code: the cars and lorries at the road crossings,
// the diesel engine that crosses the line at the signals, and the railcar of the vehicle
// screen. Each stands on the ground or the rail tops (y = 0) with its front towards +Z, in
// metres. Parts painted white take the colour of the renderer's material, so one model
// serves cars of every colour.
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
using model_parts::RoadWheel;
using model_parts::RoundedTopSection;
using model_parts::SideProfile;
using model_parts::Tube;

const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kBlack{0.05f, 0.05f, 0.06f, 1.0f};
const Color kDark{0.16f, 0.16f, 0.18f, 1.0f};
const Color kChrome{0.7f, 0.72f, 0.75f, 1.0f};
const Color kPlate{0.95f, 0.95f, 0.9f, 1.0f};
const Color kTintedGlass{0.35f, 0.4f, 0.46f, 1.0f};

// --- The car ---------------------------------------------------------------------------

// The car's shell below the windows: bonnet, doors and boot in one side view, dark wheel
// arches, bumpers, grille and number plates.
MeshPtr RoadCarBody() {
    ModelBuilder b("road car body");
    b.Add(SideProfile({{-2.1f, 0.32f},
                       {2.05f, 0.32f},
                       {2.12f, 0.5f},
                       {2.08f, 0.82f},
                       {1.85f, 0.98f},
                       {0.75f, 1.12f},
                       {-1.75f, 1.12f},
                       {-2.08f, 1.0f},
                       {-2.13f, 0.6f}},
                      1.8f),
          M::At({0.0f, 0.0f, 0.0f}), kWhite);
    MeshPtr arch = model_parts::Tube(0.43f, 0.03f, 18);
    for (float z : {-1.35f, 1.35f}) {
        b.Add(arch, AlongX({0.895f, 0.35f, z}), kBlack);
        b.Add(arch, AlongX({-0.925f, 0.35f, z}), kBlack);
    }
    for (float z : {-2.14f, 2.12f}) {
        b.Add(BevelledBox({1.86f, 0.18f, 0.22f}, 0.06f), M::At({0.0f, 0.42f, z}), kDark);
        b.Add(BevelledBox({0.52f, 0.12f, 0.04f}, 0.0f),
              M::At({0.0f, 0.44f, z + (z > 0 ? 0.12f : -0.12f)}), kPlate);
    }
    b.Add(BevelledBox({0.95f, 0.16f, 0.05f}, 0.02f), M::At({0.0f, 0.7f, 2.1f}), kBlack);
    // Door seams and handles on both sides.
    for (float x : {-0.905f, 0.905f}) {
        for (float z : {0.7f, -0.5f, -1.6f})
            b.Add(BevelledBox({0.01f, 0.7f, 0.02f}, 0.0f), M::At({x, 0.75f, z}), kDark);
        for (float z : {0.5f, -0.7f})
            b.Add(BevelledBox({0.02f, 0.04f, 0.18f}, 0.0f), M::At({x * 1.01f, 0.98f, z}), kChrome);
    }
    return b.Finish();
}

// The glasshouse: windscreen, side windows and rear window in one piece of glass, tinted by
// its material.
MeshPtr RoadCarCabin() {
    ModelBuilder b("road car cabin");
    b.Add(SideProfile({{0.75f, 1.1f}, {-1.72f, 1.1f}, {-1.45f, 1.72f}, {0.15f, 1.72f}}, 1.66f),
          M::At({0.0f, 0.0f, 0.0f}), kWhite);
    return b.Finish();
}

// The roof and the pillars that hold it, painted like the body.
MeshPtr RoadCarRoof() {
    ModelBuilder b("road car roof");
    b.Add(SideProfile({{0.2f, 1.7f}, {-1.5f, 1.7f}, {-1.43f, 1.79f}, {0.12f, 1.79f}}, 1.72f),
          M::At({0.0f, 0.0f, 0.0f}), kWhite);
    MeshPtr front =
        SideProfile({{0.77f, 1.1f}, {0.64f, 1.1f}, {0.06f, 1.72f}, {0.19f, 1.72f}}, 0.05f);
    MeshPtr middle = BevelledBox({0.05f, 0.62f, 0.12f}, 0.0f);
    MeshPtr back =
        SideProfile({{-1.76f, 1.1f}, {-1.55f, 1.1f}, {-1.33f, 1.72f}, {-1.5f, 1.72f}}, 0.05f);
    for (float x : {-0.83f, 0.83f}) {
        b.Add(front, M::At({x, 0.0f, 0.0f}), kWhite);
        b.Add(middle, M::At({x, 1.41f, -0.5f}), kWhite);
        b.Add(back, M::At({x, 0.0f, 0.0f}), kWhite);
        // Door mirrors at the foot of the windscreen pillars.
        b.Add(BevelledBox({0.16f, 0.12f, 0.08f}, 0.02f), M::At({x * 1.13f, 1.17f, 0.6f}), kWhite);
    }
    return b.Finish();
}

// --- The lorry -------------------------------------------------------------------------

// The lorry's cab (painted by its material), with the chassis, tank and mudguards under it.
MeshPtr TruckCab() {
    ModelBuilder b("truck cab");
    b.Add(BevelledBox({2.3f, 1.9f, 1.9f}, 0.14f), M::At({0.0f, 1.55f, 2.6f}), kWhite);
    // The air deflector on the roof, sloping back to the box.
    b.Add(SideProfile({{3.3f, 2.5f}, {1.75f, 2.5f}, {1.75f, 3.0f}, {2.2f, 3.0f}}, 2.1f),
          M::At({0.0f, 0.0f, 0.0f}), kWhite);
    b.Add(BevelledBox({2.0f, 0.75f, 0.04f}, 0.0f), M::At({0.0f, 1.95f, 3.56f}), kTintedGlass);
    for (float x : {-1.16f, 1.16f}) {
        b.Add(BevelledBox({0.04f, 0.6f, 0.8f}, 0.0f), M::At({x, 1.95f, 2.95f}), kTintedGlass);
        b.Add(BevelledBox({0.02f, 1.0f, 0.02f}, 0.0f), M::At({x * 1.001f, 1.2f, 2.3f}), kDark);
        // Mirrors on their arms.
        b.Add(BevelledBox({0.3f, 0.04f, 0.04f}, 0.0f), M::At({x * 1.06f, 2.1f, 3.3f}), kBlack);
        b.Add(BevelledBox({0.06f, 0.45f, 0.16f}, 0.02f), M::At({x * 1.14f, 1.95f, 3.3f}), kBlack);
        // The step under the door.
        b.Add(BevelledBox({0.3f, 0.06f, 0.5f}, 0.0f), M::At({x * 0.92f, 0.45f, 2.9f}), kDark);
    }
    b.Add(BevelledBox({1.6f, 0.5f, 0.04f}, 0.02f), M::At({0.0f, 1.0f, 3.56f}), kBlack);
    for (int i = 0; i < 4; ++i) {
        b.Add(BevelledBox({1.5f, 0.03f, 0.03f}, 0.0f), M::At({0.0f, 0.84f + 0.1f * i, 3.58f}),
              kChrome);
    }
    b.Add(BevelledBox({2.36f, 0.32f, 0.28f}, 0.06f), M::At({0.0f, 0.55f, 3.5f}), kDark);
    b.Add(BevelledBox({0.52f, 0.12f, 0.04f}, 0.0f), M::At({0.0f, 0.55f, 3.65f}), kPlate);
    // Chassis rails, the fuel tank and the mudguards over every wheel.
    for (float x : {-0.45f, 0.45f})
        b.Add(BevelledBox({0.16f, 0.28f, 6.9f}, 0.0f), M::At({x, 0.62f, -0.25f}), kBlack);
    b.Add(Tube(0.3f, 1.4f, 16), AlongZ({0.85f, 0.62f, 0.0f}), kChrome);
    MeshPtr guard =
        SideProfile({{-0.55f, 0.95f}, {0.55f, 0.95f}, {0.45f, 1.05f}, {-0.45f, 1.05f}}, 0.36f);
    for (float z : {2.6f, -1.2f, -2.6f}) {
        for (float x : {-1.1f, 1.1f}) b.Add(guard, M::At({x, 0.0f, z}), kBlack);
    }
    b.Add(BevelledBox({2.3f, 0.2f, 0.15f}, 0.03f), M::At({0.0f, 0.55f, -3.45f}), kDark);
    return b.Finish();
}

// The lorry's box: ribbed sides, corner posts and the rear doors. Its texture coordinates
// are metres, so a pattern on its material lies evenly along the whole box.
MeshPtr TruckBox() {
    ModelBuilder b("truck box");
    b.Add(BevelledBox({2.4f, 2.5f, 5.0f}, 0.05f), M::At({0.0f, 1.7f, -0.9f}), kWhite);
    const Color trim{0.72f, 0.72f, 0.74f, 1.0f};
    for (float y : {0.5f, 2.9f})
        b.Add(BevelledBox({2.46f, 0.1f, 5.04f}, 0.02f), M::At({0.0f, y, -0.9f}), trim);
    for (float x : {-1.2f, 1.2f}) {
        for (float z : {-3.38f, 1.58f})
            b.Add(BevelledBox({0.1f, 2.5f, 0.1f}, 0.02f), M::At({x, 1.7f, z}), trim);
    }
    // The rear doors: the split, hinges and the locking bars.
    b.Add(BevelledBox({0.03f, 2.3f, 0.02f}, 0.0f), M::At({0.0f, 1.7f, -3.41f}), kDark);
    for (float x : {-0.35f, 0.35f}) b.Add(Tube(0.025f, 2.2f, 6), M::At({x, 0.6f, -3.43f}), kChrome);
    for (float y : {0.9f, 2.5f}) {
        for (float x : {-1.1f, 1.1f})
            b.Add(BevelledBox({0.12f, 0.12f, 0.04f}, 0.0f), M::At({x, y, -3.42f}), kDark);
    }
    MeshPtr mesh = b.Finish();
    ProjectUvs(*mesh, 2.0f);
    return mesh;
}

// --- The diesel engine on the crossing line ----------------------------------------------

// The hood unit's body: long hood, cab and walkway, all painted by the material, with black
// running gear and the cab roof in grey.
MeshPtr DieselEngine() {
    ModelBuilder b("diesel engine");
    const Color grey{0.45f, 0.46f, 0.48f, 1.0f};
    b.Add(BevelledBox({3.0f, 0.22f, 9.5f}, 0.04f), M::At({0.0f, 1.2f, 0.0f}), kWhite);
    b.Add(BevelledBox({2.4f, 0.5f, 9.0f}, 0.03f), M::At({0.0f, 0.9f, 0.0f}), kBlack);
    b.Add(BevelledBox({2.2f, 1.9f, 6.2f}, 0.15f), M::At({0.0f, 2.26f, 1.4f}), kWhite);
    b.Add(BevelledBox({2.9f, 2.4f, 3.0f}, 0.1f), M::At({0.0f, 2.5f, -3.2f}), kWhite);
    b.Add(Extrude(RoundedTopSection(3.04f, 0.26f, 0.24f, 4),
                  {{0.0f, 0.0f, -4.76f}, {0.0f, 0.0f, -1.64f}}),
          M::At({0.0f, 3.68f, 0.0f}), grey);
    // Louvres along the hood and the radiator fans on its top.
    for (float x : {-1.11f, 1.11f}) {
        for (int i = 0; i < 4; ++i) {
            b.Add(BevelledBox({0.02f, 0.9f, 1.0f}, 0.0f), M::At({x, 2.45f, -0.8f + 1.35f * i}),
                  kDark);
        }
    }
    MeshPtr fan = Lathe({{0.0f, 0.0f}, {0.45f, 0.0f}, {0.45f, 0.06f}, {0.0f, 0.06f}}, 16);
    for (float z : {0.2f, 1.3f}) b.Add(fan, M::At({0.0f, 3.2f, z}), kDark);
    MeshPtr stack = Lathe({{0.0f, 0.0f}, {0.2f, 0.0f}, {0.16f, 0.35f}, {0.0f, 0.35f}}, 12);
    b.Add(stack, M::At({0.0f, 3.2f, 2.9f}), kBlack);
    // Handrails on posts along both walkways.
    MeshPtr rail = Extrude(CircleSection(0.025f, 6), {{0.0f, 0.0f, -1.6f}, {0.0f, 0.0f, 4.6f}});
    MeshPtr post = Tube(0.02f, 0.7f, 6);
    for (float x : {-1.4f, 1.4f}) {
        b.Add(rail, M::At({x, 2.0f, 0.0f}), grey);
        for (int i = 0; i < 5; ++i) b.Add(post, M::At({x, 1.31f, -1.5f + 1.5f * i}), grey);
    }
    // The fuel tank between the bogies, buffer beams, buffers and the horn.
    b.Add(Tube(0.5f, 3.0f, 20), AlongZ({0.0f, 0.75f, -1.5f}), kDark);
    MeshPtr buffer = Lathe(
        {{0.0f, 0.0f}, {0.09f, 0.0f}, {0.09f, 0.28f}, {0.2f, 0.28f}, {0.2f, 0.36f}, {0.0f, 0.38f}},
        14);
    for (float end : {-1.0f, 1.0f}) {
        b.Add(BevelledBox({3.0f, 0.45f, 0.2f}, 0.03f), M::At({0.0f, 1.0f, end * 4.72f}), kBlack);
        for (float x : {-0.95f, 0.95f}) {
            b.Add(buffer, M::At({x, 1.0f, end * 4.8f}, {end * 90.0f, 0.0f, 0.0f}), kChrome);
        }
    }
    b.Add(Tube(0.06f, 0.4f, 8), AlongZ({0.5f, 3.85f, -2.0f}), kChrome);
    return b.Finish();
}

// The warning paint: a band along the walkway's edge and stripes across the hood's nose.
MeshPtr DieselEngineStripes() {
    ModelBuilder b("diesel engine stripes");
    b.Add(BevelledBox({3.04f, 0.14f, 9.54f}, 0.02f), M::At({0.0f, 1.2f, 0.0f}), kWhite);
    b.Add(BevelledBox({2.1f, 1.3f, 0.04f}, 0.0f), M::At({0.0f, 2.0f, 4.51f}), kWhite);
    b.Add(BevelledBox({2.8f, 0.6f, 0.04f}, 0.0f), M::At({0.0f, 2.0f, -4.72f}), kWhite);
    for (int i = 0; i < 3; ++i) {
        b.Add(BevelledBox({2.12f, 0.16f, 0.045f}, 0.0f), M::At({0.0f, 1.55f + 0.35f * i, 4.51f}),
              kBlack);
    }
    return b.Finish();
}

MeshPtr DieselEngineWindows() {
    ModelBuilder b("diesel engine windows");
    for (float x : {-0.75f, 0.75f}) {
        b.Add(BevelledBox({0.95f, 0.8f, 0.04f}, 0.02f), M::At({x, 3.1f, -1.69f}), kWhite);
        b.Add(BevelledBox({0.95f, 0.8f, 0.04f}, 0.02f), M::At({x, 3.1f, -4.71f}), kWhite);
    }
    for (float x : {-1.45f, 1.45f}) {
        b.Add(BevelledBox({0.04f, 0.8f, 0.9f}, 0.02f), M::At({x, 3.1f, -2.5f}), kWhite);
        b.Add(BevelledBox({0.04f, 0.8f, 0.9f}, 0.02f), M::At({x, 3.1f, -3.9f}), kWhite);
    }
    return b.Finish();
}

// --- The railcar of the vehicle screen ---------------------------------------------------

// The railcar's shell: a body with a rounded roof line, narrowing at both ends. Its texture
// coordinates are metres, so the livery pattern chosen on the vehicle screen lies evenly.
MeshPtr Railbus() {
    ModelBuilder b("railbus");
    std::vector<Vector2> section = RoundedTopSection(2.7f, 2.15f, 0.5f, 5);
    b.Add(Extrude(section, {{0.0f, 0.0f, -3.0f}, {0.0f, 0.0f, 3.0f}}, false),
          M::At({0.0f, 1.05f, 0.0f}), kWhite);
    for (float end : {-1.0f, 1.0f}) {
        b.Add(Sweep(section, {{0.0f, 0.0f, end * 3.0f}, {0.0f, 0.0f, end * 3.4f}}, {1.0f, 0.9f},
                    true),
              M::At({0.0f, 1.05f, 0.0f}), kWhite);
    }
    MeshPtr mesh = b.Finish();
    ProjectUvs(*mesh, 4.0f);
    return mesh;
}

// The window band, the cab's windscreens and the doors' glass.
MeshPtr RailbusWindows() {
    ModelBuilder b("railbus windows");
    for (float x : {-1.355f, 1.355f}) {
        for (int i = 0; i < 5; ++i) {
            if (i == 2) continue;  // the door
            b.Add(BevelledBox({0.04f, 0.75f, 0.95f}, 0.03f), M::At({x, 2.35f, -2.2f + 1.1f * i}),
                  kWhite);
        }
        b.Add(BevelledBox({0.04f, 1.1f, 0.38f}, 0.02f), M::At({x, 2.15f, -0.22f}), kWhite);
        b.Add(BevelledBox({0.04f, 1.1f, 0.38f}, 0.02f), M::At({x, 2.15f, 0.22f}), kWhite);
    }
    for (float end : {-1.0f, 1.0f}) {
        for (float x : {-0.55f, 0.55f}) {
            b.Add(BevelledBox({0.95f, 0.7f, 0.04f}, 0.03f), M::At({x, 2.45f, end * 3.405f}),
                  kWhite);
        }
    }
    return b.Finish();
}

// Everything else, in its own paint: underframe and skirts, doors, buffers and couplers,
// lamps, the roof's horns and vents.
MeshPtr RailbusTrim() {
    ModelBuilder b("railbus trim");
    const Color grey{0.4f, 0.41f, 0.44f, 1.0f};
    const Color lamp{1.0f, 0.95f, 0.75f, 1.0f};
    const Color red{0.8f, 0.08f, 0.06f, 1.0f};
    b.Add(BevelledBox({2.5f, 0.35f, 6.6f}, 0.04f), M::At({0.0f, 0.9f, 0.0f}), kBlack);
    b.Add(BevelledBox({2.2f, 0.5f, 1.6f}, 0.04f), M::At({0.0f, 0.7f, 0.0f}), kDark);
    for (float x : {-1.36f, 1.36f}) {
        b.Add(BevelledBox({0.04f, 1.95f, 0.98f}, 0.02f), M::At({x, 2.05f, 0.0f}), grey);
        b.Add(BevelledBox({0.05f, 0.05f, 6.0f}, 0.0f), M::At({x * 1.005f, 1.78f, 0.0f}), kChrome);
    }
    MeshPtr buffer = Lathe(
        {{0.0f, 0.0f}, {0.08f, 0.0f}, {0.08f, 0.22f}, {0.17f, 0.22f}, {0.17f, 0.3f}, {0.0f, 0.32f}},
        14);
    MeshPtr light = Lathe({{0.0f, 0.0f}, {0.14f, 0.0f}, {0.14f, 0.05f}, {0.0f, 0.06f}}, 12);
    for (float end : {-1.0f, 1.0f}) {
        Vector3 turn{end * 90.0f, 0.0f, 0.0f};
        b.Add(BevelledBox({2.6f, 0.4f, 0.16f}, 0.03f), M::At({0.0f, 0.95f, end * 3.38f}), kBlack);
        for (float x : {-0.85f, 0.85f})
            b.Add(buffer, M::At({x, 0.95f, end * 3.45f}, turn), kChrome);
        b.Add(BevelledBox({0.25f, 0.25f, 0.4f}, 0.03f), M::At({0.0f, 0.85f, end * 3.5f}), kDark);
        for (float x : {-0.8f, 0.8f}) {
            // White lights at the front, red at the back.
            b.Add(light, M::At({x, 1.55f, end * 3.37f}, turn), end > 0.0f ? lamp : red);
        }
        b.Add(light, M::At({0.0f, 3.0f, end * 3.3f}, turn), lamp);
        // Horns and a vent housing on the roof.
        b.Add(Tube(0.05f, 0.35f, 8), AlongZ({0.3f, 3.22f, end * 2.5f - 0.17f}), kChrome);
    }
    b.Add(BevelledBox({1.2f, 0.22f, 2.4f}, 0.08f), M::At({0.0f, 3.24f, 0.0f}), grey);
    return b.Finish();
}

[[maybe_unused]] const bool kRoadVehicles =
    RegisterModel("RoadCarBody", RoadCarBody) && RegisterModel("RoadCarCabin", RoadCarCabin) &&
    RegisterModel("RoadCarRoof", RoadCarRoof) &&
    RegisterModel("RoadCarWheel", [] { return RoadWheel(0.35f, 0.22f); }) &&
    RegisterModel("TruckCab", TruckCab) && RegisterModel("TruckBox", TruckBox) &&
    RegisterModel("TruckWheel", [] { return RoadWheel(0.45f, 0.3f); });

[[maybe_unused]] const bool kOtherTrains =
    RegisterModel("DieselEngine", DieselEngine) &&
    RegisterModel("DieselEngineStripes", DieselEngineStripes) &&
    RegisterModelWithFarTwin("DieselEngineWindows", DieselEngineWindows);

[[maybe_unused]] const bool kRailbus = RegisterModel("Railbus", Railbus) &&
                                       RegisterModelWithFarTwin("RailbusWindows", RailbusWindows) &&
                                       RegisterModel("RailbusTrim", RailbusTrim);

}  // namespace

}  // namespace engine
