// The country along the line, built in code: three kinds of tree, a bush, rocks, a cottage
// and a barn. Each stands on y = 0 and has a "@far" twin of a few triangles that the renderer
// draws in the distance.
#include <cmath>

#include "engine/graphics/MeshShapes.h"
#include "engine/graphics/ModelBuilder.h"
#include "engine/graphics/ModelLibrary.h"
#include "engine/graphics/ValueNoise.h"

namespace engine {

namespace {

using M = ModelBuilder;

// Trees, rocks, houses and lamps are assembled from a few helpers: Trunk and Cone turn simple
// profiles, Blob and Rock dent a ball with ValueNoise, and House and HouseFar take their sizes and
// colours as arguments. Each model function adds its parts to a ModelBuilder and returns the
// finished mesh. The noise seeds are fixed numbers, so a model has the same shape each time it is
// built. The constants at the end register the functions by name during static initialisation.
const Color kBark{0.33f, 0.23f, 0.15f, 1.0f};
const Color kBirchBark{0.85f, 0.83f, 0.78f, 1.0f};
const Color kPine{0.12f, 0.3f, 0.16f, 1.0f};
const Color kLeaves{0.22f, 0.42f, 0.15f, 1.0f};
const Color kBirchLeaves{0.42f, 0.58f, 0.22f, 1.0f};
const Color kStone{0.48f, 0.46f, 0.43f, 1.0f};
const Color kPlaster{0.86f, 0.8f, 0.68f, 1.0f};
const Color kRoofTiles{0.5f, 0.2f, 0.14f, 1.0f};
const Color kBarnRed{0.5f, 0.14f, 0.1f, 1.0f};
const Color kSlate{0.25f, 0.27f, 0.3f, 1.0f};
const Color kWindow{0.12f, 0.15f, 0.2f, 1.0f};
const Color kFrame{0.92f, 0.92f, 0.9f, 1.0f};
const Color kDoor{0.35f, 0.22f, 0.14f, 1.0f};

// The foot flares to 1.3 times the radius and narrows to it by 15% of the height, then the trunk
// tapers to 0.7 at the top. The profile starts and ends on the axis, which closes both ends.
MeshPtr Trunk(float radius, float height) {
    return Lathe({{0.0f, 0.0f},
                  {radius * 1.3f, 0.0f},
                  {radius, height * 0.15f},
                  {radius * 0.7f, height},
                  {0.0f, height}},
                 8);
}

// A rounded blob of leaves: a sphere-like lathe whose surface the noise pushes in and out,
// smoothed so that it reads as foliage and not facets.
MeshPtr Blob(float radius, uint32_t seed, int segments = 12) {
    std::vector<Vector2> profile;
    // The ring count follows the segments to keep the facets roughly even: 12 segments give 7
    // bands from pole to pole, so 8 profile points.
    int rings = segments / 2 + 1;
    for (int i = 0; i <= rings; ++i) {
        float a = math::kPi * i / rings;
        profile.push_back({radius * std::sin(a), -radius * std::cos(a)});
    }
    MeshPtr mesh = Lathe(profile, segments);
    // Pushed in and out along the direction from the centre by a smooth function of that
    // direction, so the surface dents without folding over itself.
    for (Vector3& p : mesh->vertices) {
        Vector3 d = math::Normalized(p);
        // Only the direction and the seed enter the noise, so vertices that share a place, as
        // along a seam, move together and the surface does not split.
        float n = ValueNoise::Fractal(d.x * 1.3f + d.y * 0.6f + 5.0f,
                                      d.z * 1.3f - d.y * 0.7f + 5.0f, 2, seed);
        // Noise of 0..1 becomes a factor of 0.88..1.12, so a blob of radius 2.5 stays between 2.2
        // and 2.8 from its centre.
        p *= 0.88f + 0.24f * n;
    }
    // Normals are worked out after the denting, since those of the plain ball no longer fit the
    // surface.
    SmoothNormals(*mesh, 80.0f);
    return mesh;
}

// The short step in to 0.92 of the radius gives the skirt a blunt rim instead of a knife edge.
MeshPtr Cone(float radius, float height, int segments) {
    return Lathe({{0.0f, 0.0f}, {radius, 0.0f}, {radius * 0.92f, height * 0.08f}, {0.0f, height}},
                 segments);
}

MeshPtr PineTree() {
    ModelBuilder b("pine tree");
    b.Add(Trunk(0.25f, 3.0f), M::At({0.0f, 0.0f, 0.0f}), kBark);
    for (int i = 0; i < 4; ++i) {
        // Each tier starts 1.5 m above the last but is 2.25 to 3 m high, so the tiers overlap and
        // hide the trunk. The first spans 1.6 to 4.6 m with radius 2.4, the last 6.1 to 8.35 m
        // with radius 0.9.
        float r = 2.4f - 0.5f * i, y = 1.6f + 1.5f * i;
        // The 23 degree turn per tier keeps the ten-sided cones from lining up their edges, and
        // the tint brightens towards the top.
        b.Add(Cone(r, 3.0f - 0.25f * i, 10), M::At({0.0f, y, 0.0f}, {0.0f, 23.0f * i, 0.0f}),
              kPine * (0.9f + 0.06f * i));
    }
    return b.Finish();
}

MeshPtr PineTreeFar() {
    ModelBuilder b("pine tree far");
    // One cone stands for all four tiers, with the radius of the widest. It starts at 1.4 m, so
    // the 1.6 m trunk ends inside it.
    b.Add(Cone(2.4f, 7.8f, 5), M::At({0.0f, 1.4f, 0.0f}), kPine);
    b.Add(Trunk(0.25f, 1.6f), M::At({0.0f, 0.0f, 0.0f}), kBark);
    return b.Finish();
}

MeshPtr OakTree() {
    ModelBuilder b("oak tree");
    b.Add(Trunk(0.4f, 4.0f), M::At({0.0f, 0.0f, 0.0f}), kBark);
    // The branch ends 1.3 m out and 1.5 m up from where it joins the trunk. Set at 2.8 m, its tip
    // is at 4.3 m, hidden inside the main crown.
    MeshPtr branch = Extrude(CircleSection(0.14f, 6),
                             {{0.0f, 0.0f, 0.0f}, {0.6f, 0.9f, 0.0f}, {1.3f, 1.5f, 0.0f}});
    for (int i = 0; i < 3; ++i) {
        b.Add(branch, M::At({0.0f, 2.8f, 0.0f}, {0.0f, 120.0f * i + 20.0f, 0.0f}), kBark);
    }
    const Vector3 crowns[] = {{0.0f, 5.6f, 0.0f},
                              {1.4f, 4.9f, 0.6f},
                              {-1.2f, 5.0f, -0.8f},
                              {0.3f, 4.7f, -1.5f},
                              {-0.4f, 6.5f, 0.7f}};
    for (size_t i = 0; i < std::size(crowns); ++i) {
        // The first crown is the large central one and the four smaller ones break up its outline.
        // A seed and a tint of its own for each blob keep them from looking like copies.
        float r = i == 0 ? 2.5f : 1.8f;
        b.Add(Blob(r, 11 + static_cast<uint32_t>(i)), M::At(crowns[i]),
              kLeaves * (0.9f + 0.05f * i));
    }
    return b.Finish();
}

MeshPtr OakTreeFar() {
    ModelBuilder b("oak tree far");
    b.Add(Trunk(0.4f, 3.5f), M::At({0.0f, 0.0f, 0.0f}), kBark);
    // The lowest point is 5.5 - 2.2 = 3.3 m up, so the 3.5 m trunk just enters the crown. Change
    // either height with the other in mind.
    MeshPtr crown =
        Lathe({{0.0f, -2.2f}, {2.4f, -1.0f}, {2.8f, 0.5f}, {1.6f, 2.1f}, {0.0f, 2.5f}}, 6);
    b.Add(crown, M::At({0.0f, 5.5f, 0.0f}), kLeaves);
    return b.Finish();
}

MeshPtr BirchTree() {
    ModelBuilder b("birch tree");
    b.Add(Trunk(0.16f, 6.5f), M::At({0.0f, 0.0f, 0.0f}), kBirchBark);
    // The stretch of 1.7 makes the crown about 2.4 m from centre to top, so it ends near 8.6 m,
    // the same height as the crown in BirchTreeFar.
    b.Add(Blob(1.4f, 31), M::At({0.0f, 6.2f, 0.0f}, {0.0f, 0.0f, 0.0f}, {1.0f, 1.7f, 1.0f}),
          kBirchLeaves);
    b.Add(Blob(1.0f, 32), M::At({0.5f, 4.9f, 0.3f}), kBirchLeaves * 0.92f);
    return b.Finish();
}

MeshPtr BirchTreeFar() {
    ModelBuilder b("birch tree far");
    b.Add(Trunk(0.16f, 5.0f), M::At({0.0f, 0.0f, 0.0f}), kBirchBark);
    b.Add(Lathe({{0.0f, -2.0f}, {1.4f, -0.8f}, {1.3f, 1.2f}, {0.0f, 2.6f}}, 5),
          M::At({0.0f, 6.0f, 0.0f}), kBirchLeaves);
    return b.Finish();
}

MeshPtr Bush() {
    ModelBuilder b("bush");
    // Before denting, the blob's underside is at 0.6 - 0.8 = -0.2 m. Both blobs dip below the
    // ground, so no gap shows beneath the bush.
    b.Add(Blob(1.0f, 41, 10), M::At({0.0f, 0.6f, 0.0f}, {0.0f, 0.0f, 0.0f}, {1.3f, 0.8f, 1.1f}),
          kLeaves);
    b.Add(Blob(0.7f, 42, 10), M::At({0.8f, 0.45f, 0.3f}), kLeaves * 0.9f);
    return b.Finish();
}

// A boulder: a coarse ball dented by noise, flat-shaded so its faces read as broken stone.
MeshPtr Rock(uint32_t seed) {
    std::vector<Vector2> profile;
    for (int i = 0; i <= 5; ++i) {
        float a = math::kPi * i / 5.0f;
        profile.push_back({std::sin(a), -std::cos(a)});
    }
    MeshPtr ball = Lathe(profile, 9);
    for (Vector3& p : ball->vertices) {
        Vector3 d = math::Normalized(p);
        float n = ValueNoise::Fractal(d.x * 1.7f + 3.0f, d.z * 1.7f + d.y * 1.3f + 3.0f, 2, seed);
        // The factor runs from 0.75 to 1.25, about twice the swing used for leaves, for a rougher
        // outline.
        p *= 0.75f + 0.5f * n;
        // Flattening comes after the noise, so it does not alter the direction the noise is
        // sampled by. An undented bottom ends at 0.3 - 0.35 * 0.9, about 1.5 cm below the ground.
        if (p.y < 0.0f) p.y *= 0.35f;  // a flat underside that sits on the ground
    }
    SmoothNormals(*ball, 25.0f);
    ModelBuilder b("rock");
    b.Add(ball, M::At({0.0f, 0.3f, 0.0f}, {0.0f, 0.0f, 0.0f}, {1.4f, 0.9f, 1.1f}), kStone);
    return b.Finish();
}

// A house of `width` x `depth` with a pitched roof along its depth.
MeshPtr House(float width, float depth, float wallHeight, const Color& walls, const Color& roof,
              bool windows) {
    ModelBuilder b("house");
    b.Add(BevelledBox({width, wallHeight, depth}, 0.05f), M::At({0.0f, wallHeight * 0.5f, 0.0f}),
          walls);
    // The ridge grows with the width, so the roof pitch is about 42 degrees for any house. A 6 m
    // wide cottage gets a ridge 2.7 m above its walls.
    float ridge = width * 0.45f;
    // The gable ends: a triangle section swept the length of the house.
    std::vector<Vector2> gable{{-width * 0.5f, 0.0f}, {width * 0.5f, 0.0f}, {0.0f, ridge}};
    b.Add(Extrude(gable, {{0.0f, 0.0f, -depth * 0.5f}, {0.0f, 0.0f, depth * 0.5f}}),
          M::At({0.0f, wallHeight, 0.0f}), walls);
    // The roof: two slabs over the gables with an overhang.
    float slope = std::atan2(ridge, width * 0.5f) * math::kRad2Deg;
    // Length of the slope from eave to ridge: for a width of 6 m, the root of 2.7² + 3², about
    // 4.04 m.
    float half = std::sqrt(ridge * ridge + width * width * 0.25f);
    for (float side : {-1.0f, 1.0f}) {
        // Places the slab at the middle of its slope and tilts it so that it falls outwards on
        // either side.
        Matrix4 m = M::At({side * width * 0.25f, wallHeight + ridge * 0.5f, 0.0f},
                          {0.0f, 0.0f, -side * slope});
        // The lift of 0.12 is applied before the tilt, so it acts square to the slope: a slab 0.16
        // thick then clears the gable by 0.04. The extra 0.5 m gives 0.25 m of eave and lets the
        // two slabs meet over the ridge.
        b.Add(BevelledBox({half + 0.5f, 0.16f, depth + 0.6f}, 0.04f),
              m * M::At({0.0f, 0.12f, 0.0f}), roof);
    }
    // The chimney is sunk into the slope, not stood on it: on the cottage it starts at 4.56 m,
    // where the gable slope under its centre is at 4.82 m.
    b.Add(BevelledBox({0.6f, 1.6f, 0.6f}, 0.04f),
          M::At({width * 0.2f, wallHeight + ridge * 0.8f, depth * 0.25f}), kSlate);
    if (windows) {
        MeshPtr pane = BevelledBox({0.9f, 1.0f, 0.06f}, 0.0f);
        MeshPtr frame = BevelledBox({1.1f, 1.2f, 0.04f}, 0.0f);
        for (float side : {-1.0f, 1.0f}) {
            float z = side * (depth * 0.5f + 0.03f);
            for (float x : {-width * 0.25f, width * 0.25f}) {
                b.Add(frame, M::At({x, wallHeight * 0.62f, z}), kFrame);
                // The pane's outer face lies 0.03 m in front of the frame's, so the frame shows as
                // a border and the two surfaces do not flicker.
                b.Add(pane, M::At({x, wallHeight * 0.62f, z + side * 0.02f}), kWindow);
            }
        }
        for (float side : {-1.0f, 1.0f}) {
            float x = side * (width * 0.5f + 0.03f);
            b.Add(BevelledBox({0.06f, 1.0f, 0.9f}, 0.0f),
                  M::At({x, wallHeight * 0.62f, -depth * 0.2f}), kWindow);
            b.Add(BevelledBox({0.06f, 1.0f, 0.9f}, 0.0f),
                  M::At({x, wallHeight * 0.62f, depth * 0.2f}), kWindow);
        }
        // The door is on the +Z end only, between that end's windows. Its half width of 0.5 and
        // the frames' 0.55 need a quarter of the width to exceed 1.05, so a house with windows
        // must be wider than 4.2 m.
        b.Add(BevelledBox({1.0f, 2.0f, 0.08f}, 0.0f), M::At({0.0f, 1.0f, depth * 0.5f + 0.05f}),
              kDoor);
    } else {
        // Without windows the door scales with the house: the barn's is 4 m wide and 3.6 m high.
        b.Add(BevelledBox({width * 0.5f, wallHeight * 0.8f, 0.08f}, 0.0f),
              M::At({0.0f, wallHeight * 0.4f, depth * 0.5f + 0.05f}), kDoor);
    }
    return b.Finish();
}

MeshPtr HouseFar(float width, float depth, float wallHeight, const Color& walls,
                 const Color& roof) {
    ModelBuilder b("house far");
    b.Add(BevelledBox({width, wallHeight, depth}, 0.0f), M::At({0.0f, wallHeight * 0.5f, 0.0f}),
          walls);
    // One prism serves as both gable and roof, so the gable ends take the roof's colour. It is
    // slightly wider and taller than the real gable to stand in for the slabs and their overhang.
    std::vector<Vector2> gable{
        {-width * 0.55f, 0.0f}, {width * 0.55f, 0.0f}, {0.0f, width * 0.47f}};
    b.Add(Extrude(gable, {{0.0f, 0.0f, -depth * 0.5f - 0.3f}, {0.0f, 0.0f, depth * 0.5f + 0.3f}}),
          M::At({0.0f, wallHeight, 0.0f}), roof);
    return b.Finish();
}

// Unit-sized stand-ins for scenery placed as scaled primitives (a cube house, a sphere crown):
// each fills the cube or sphere of 1 m it replaces, centred on the origin.
MeshPtr HouseBlock() {
    ModelBuilder b("house block");
    MeshPtr house =
        House(1.0f, 1.0f, 0.62f, {1.0f, 1.0f, 1.0f, 1.0f}, {0.55f, 0.35f, 0.3f, 1.0f}, false);
    // Walls of 0.62 and a ridge of 0.45 put the gable's tip at 1.07, so dividing by that brings it
    // to 1 m. The shift of -0.5 then centres that height on the origin.
    b.Add(house, M::At({0.0f, -0.5f, 0.0f}, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f / 1.07f, 1.0f}),
          {1.0f, 1.0f, 1.0f, 1.0f});
    return b.Finish();
}

MeshPtr LeafCrown() {
    ModelBuilder b("leaf crown");
    // At most 0.42 * 1.12, about 0.47, so the main blob stays inside the sphere's 0.5 m radius.
    b.Add(Blob(0.42f, 51, 14), M::At({0.0f, 0.0f, 0.0f}), {1.0f, 1.0f, 1.0f, 1.0f});
    b.Add(Blob(0.26f, 52, 10), M::At({0.2f, 0.15f, 0.12f}), {0.9f, 0.95f, 0.9f, 1.0f});
    b.Add(Blob(0.24f, 53, 10), M::At({-0.18f, 0.1f, -0.15f}), {0.85f, 0.9f, 0.85f, 1.0f});
    return b.Finish();
}

MeshPtr RockUnit() {
    ModelBuilder b("rock unit");
    // Rock already stretches its ball by 1.4 and 1.1 sideways; 0.36 and 0.45 bring both half
    // widths back to about 0.5 m.
    b.Add(Rock(7), M::At({0.0f, -0.3f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.36f, 0.6f, 0.45f}),
          {1.0f, 1.0f, 1.0f, 1.0f});
    return b.Finish();
}

// A lamp post by the line: an iron column with a lantern 4 m up (the lamp glass is its own
// model, so that it can glow by night).
MeshPtr LampPost() {
    ModelBuilder b("lamp post");
    const Color iron{0.12f, 0.13f, 0.14f, 1.0f};
    b.Add(Lathe({{0.0f, 0.0f},
                 {0.2f, 0.0f},
                 {0.16f, 0.3f},
                 {0.08f, 0.45f},
                 {0.06f, 3.9f},
                 {0.0f, 3.9f}},
                10),
          M::At({0.0f, 0.0f, 0.0f}), iron);
    // The cap starts at 4.45 m, exactly where LampGlass ends, and at 0.22 is a little wider than
    // the glass below it.
    b.Add(Lathe({{0.0f, 0.0f}, {0.22f, 0.0f}, {0.3f, 0.12f}, {0.0f, 0.3f}}, 8),
          M::At({0.0f, 4.45f, 0.0f}), iron);
    b.Add(Lathe({{0.0f, 0.0f}, {0.12f, 0.0f}, {0.12f, 0.05f}, {0.0f, 0.05f}}, 8),
          M::At({0.0f, 3.88f, 0.0f}), iron);
    return b.Finish();
}

MeshPtr LampGlass() {
    ModelBuilder b("lamp glass");
    // The glass keeps the post's origin and carries its own height, so an object placed exactly
    // where the post stands fits it into the lantern.
    b.Add(Lathe({{0.0f, 0.0f}, {0.14f, 0.0f}, {0.2f, 0.5f}, {0.0f, 0.5f}}, 8),
          M::At({0.0f, 3.95f, 0.0f}), {1.0f, 1.0f, 1.0f, 1.0f});
    return b.Finish();
}

// The && chain stops at the first registration that yields false, leaving the later names in it
// unregistered. The three chains do not affect one another.
[[maybe_unused]] const bool kLamps =
    RegisterModel("LampPost", LampPost) && RegisterModel("LampGlass", LampGlass);

[[maybe_unused]] const bool kUnitScenery = RegisterModel("HouseBlock", HouseBlock) &&
                                           RegisterModel("LeafCrown", LeafCrown) &&
                                           RegisterModel("RockUnit", RockUnit);

// The lambdas fix the arguments, since a registered function takes none. A twin is named after its
// model plus "@far", and the Cottage and Barn pairs repeat the same sizes and colours, which must
// be changed together. Bush, Rock and RockFlat are registered without a twin.
[[maybe_unused]] const bool kScenery =
    RegisterModel("PineTree", PineTree) && RegisterModel("PineTree@far", PineTreeFar) &&
    RegisterModel("OakTree", OakTree) && RegisterModel("OakTree@far", OakTreeFar) &&
    RegisterModel("BirchTree", BirchTree) && RegisterModel("BirchTree@far", BirchTreeFar) &&
    RegisterModel("Bush", Bush) && RegisterModel("Rock", [] { return Rock(5); }) &&
    RegisterModel("RockFlat", [] { return Rock(9); }) &&
    RegisterModel("Cottage", [] { return House(6.0f, 8.0f, 3.2f, kPlaster, kRoofTiles, true); }) &&
    RegisterModel("Cottage@far", [] { return HouseFar(6.0f, 8.0f, 3.2f, kPlaster, kRoofTiles); }) &&
    RegisterModel("Barn", [] { return House(8.0f, 12.0f, 4.5f, kBarnRed, kSlate, false); }) &&
    RegisterModel("Barn@far", [] { return HouseFar(8.0f, 12.0f, 4.5f, kBarnRed, kSlate); });

}  // namespace

}  // namespace engine
