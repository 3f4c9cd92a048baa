// The look of a railway track along sampled points.
#include "engine/graphics/TrackRibbon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/graphics/MeshBuilder.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"

namespace engine {

// Turns sampled points and tangents into three meshes, ballast, sleepers and rails, and shows them
// on child objects. Frames gives the points their own axes and their distance along the line.
// Extrude sweeps the ballast and rail outlines through those frames, while sleepers are boxes set
// at even distances. TrackRibbon::Build runs all this with its shape, then puts the meshes and
// materials on children that it finds by name or creates.
IRONWAY_STRUCT(TrackRibbonShape) {
    r.field("gauge", &TrackRibbonShape::gauge);
    r.field("railWidth", &TrackRibbonShape::railWidth);
    r.field("railHeight", &TrackRibbonShape::railHeight);
    r.field("sleeperLength", &TrackRibbonShape::sleeperLength);
    r.field("sleeperWidth", &TrackRibbonShape::sleeperWidth);
    r.field("sleeperHeight", &TrackRibbonShape::sleeperHeight);
    r.field("sleeperSpacing", &TrackRibbonShape::sleeperSpacing);
    r.field("ballastTopWidth", &TrackRibbonShape::ballastTopWidth);
    r.field("ballastBottomWidth", &TrackRibbonShape::ballastBottomWidth);
    r.field("ballastHeight", &TrackRibbonShape::ballastHeight);
}

IRONWAY_COMPONENT(TrackRibbon) {
    r.field("shape", &TrackRibbon::shape);
    r.field("ballastMaterial", &TrackRibbon::ballastMaterial);
    r.field("sleeperMaterial", &TrackRibbon::sleeperMaterial);
    r.field("railMaterial", &TrackRibbon::railMaterial);
}

namespace {

// The axes at one point of the line. Offsets in a cross-section are measured along right and up,
// and distance drives both the texture coordinate and the sleeper spacing.
struct Frame {
    Vector3 point, forward, right, up;
    float distance;  // along the line from the first point
};

// Needs at least two points and as many tangents as points, since the last point's fallback looks
// at the one before it. MakeTrackRibbonMeshes checks both before calling.
std::vector<Frame> Frames(const std::vector<Vector3>& points,
                          const std::vector<Vector3>& tangents) {
    std::vector<Frame> frames;
    float distance = 0.0f;
    for (size_t i = 0; i < points.size(); ++i) {
        Vector3 forward = math::Normalized(tangents[i]);
        if (forward == Vector3(0.0f)) {
            // A zero tangent: fall back on the direction of the line itself.
            Vector3 along =
                i + 1 < points.size() ? points[i + 1] - points[i] : points[i] - points[i - 1];
            forward = math::Normalized(along);
        }
        // Still zero when neighbouring points coincide as well; a fixed direction keeps the axes
        // usable.
        if (forward == Vector3(0.0f)) forward = math::kForward;
        // Built from the world's up, so right stays level: the track climbs and turns but does not
        // bank.
        Vector3 right = math::Normalized(glm::cross(math::kUp, forward));
        if (right == Vector3(0.0f)) right = math::kRight;  // a vertical tangent
        Vector3 up = glm::cross(forward, right);
        if (i > 0) distance += math::Distance(points[i], points[i - 1]);
        frames.push_back({points[i], forward, right, up, distance});
    }
    return frames;
}

// Extrudes cross-sections open at the bottom (each left to right, in (right, up) offsets) along
// the frames. Step by step along the line, every section at each step, so that the renderer's
// runs of consecutive triangles are short pieces of track, each left out on its own.
void Extrude(MeshBuilder& b, const std::vector<Frame>& frames,
             const std::vector<std::vector<Vector2>>& sections, float uScale) {
    // Writing i + 1 < size, rather than subtracting from an unsigned size, keeps an empty list
    // from wrapping round.
    for (size_t i = 0; i + 1 < frames.size(); ++i) {
        const Frame& f0 = frames[i];
        const Frame& f1 = frames[i + 1];
        for (const std::vector<Vector2>& section : sections) {
            for (size_t k = 0; k + 1 < section.size(); ++k) {
                Vector2 s0 = section[k], s1 = section[k + 1];
                // The corners go round the quad: near left, far left, far right, near right.
                // Offsets are applied in the axes of their own frame, so the next step starts from
                // the very corners this one ended on and bends leave no gaps.
                Vector3 a = f0.point + f0.right * s0.x + f0.up * s0.y;
                Vector3 bq = f1.point + f1.right * s0.x + f1.up * s0.y;
                Vector3 c = f1.point + f1.right * s1.x + f1.up * s1.y;
                Vector3 d = f0.point + f0.right * s1.x + f0.up * s1.y;
                // Faces outwards for a section traced left to right over the top; u runs along.
                b.AddQuad(a, bq, c, d, {f0.distance * uScale, 0.0f}, {f1.distance * uScale, 1.0f});
            }
        }
    }
}

}  // namespace

TrackRibbonMeshes MakeTrackRibbonMeshes(const std::vector<Vector3>& points,
                                        const std::vector<Vector3>& tangents,
                                        const TrackRibbonShape& shape) {
    MeshBuilder ballast("track ballast"), sleepers("track sleepers"), rails("track rails");
    if (points.size() >= 2 && points.size() == tangents.size()) {
        std::vector<Frame> frames = Frames(points, tangents);
        // Heights count down from the line itself, which is the top of the rails. With railHeight
        // 0.15 and sleeperHeight 0.2, the rails stand at -0.15, the sleepers' undersides lie at
        // -0.35 and the ballast's top at -0.27, so the lowest 0.08 of a sleeper is buried.
        float railBase = -shape.railHeight;
        float sleeperBase = railBase - shape.sleeperHeight;
        float ballastTop = sleeperBase + shape.sleeperHeight * 0.4f;  // sleepers sit in it
        float ballastBottom = ballastTop - shape.ballastHeight;
        float bt = shape.ballastTopWidth * 0.5f, bb = shape.ballastBottomWidth * 0.5f;
        // Four corners make three strips: left bank, top, right bank. At a scale of 0.25, u grows
        // by 1 every 4 metres.
        Extrude(ballast, frames,
                {{{-bb, ballastBottom}, {-bt, ballastTop}, {bt, ballastTop}, {bb, ballastBottom}}},
                0.25f);
        std::vector<std::vector<Vector2>> railSections;
        for (float side : {-1.0f, 1.0f}) {
            // The gauge is measured between rail centres: 1.5 with a rail 0.07 wide puts the right
            // rail from 0.715 to 0.785.
            float cx = side * shape.gauge * 0.5f, hw = shape.railWidth * 0.5f;
            railSections.push_back(
                {{cx - hw, railBase}, {cx - hw, 0.0f}, {cx + hw, 0.0f}, {cx + hw, railBase}});
        }
        Extrude(rails, frames, railSections, 1.0f);
        // Sleepers at even spacing along the line, each square to the line where it sits.
        float spacing = std::max(shape.sleeperSpacing, 0.05f);
        // Starts half a gap in and carries on across points, so spacing does not restart at them.
        // With a spacing of 0.6 and points at 0, 1 and 2, the first stretch gets sleepers at 0.3
        // and 0.9, and the second starts at 1.5, where t = 0.5.
        float next = spacing * 0.5f;
        for (size_t i = 0; i + 1 < frames.size(); ++i) {
            const Frame& f0 = frames[i];
            const Frame& f1 = frames[i + 1];
            float length = f1.distance - f0.distance;
            // Repeated points give a length of zero, which must not reach the division below.
            // Earlier stretches have used up every place up to f0.distance, so t lies above 0 and
            // at most 1.
            while (length > 0.0f && next <= f1.distance) {
                float t = (next - f0.distance) / length;
                Vector3 p = math::Lerp(f0.point, f1.point, t);
                // A blend of two unit vectors is shorter than 1 where the line bends, and the
                // box's size depends on this length.
                Vector3 fwd = math::Normalized(math::Lerp(f0.forward, f1.forward, t));
                Vector3 right = math::Normalized(glm::cross(math::kUp, fwd));
                if (right == Vector3(0.0f)) right = f0.right;
                Vector3 up = glm::cross(fwd, right);
                // The centre sits half a sleeper above its underside, and the three axes below are
                // half the box's length, height and width.
                Vector3 centre = p + up * (sleeperBase + shape.sleeperHeight * 0.5f);
                sleepers.AddBox(centre, right * (shape.sleeperLength * 0.5f),
                                up * (shape.sleeperHeight * 0.5f),
                                fwd * (shape.sleeperWidth * 0.5f));
                next += spacing;
            }
        }
    }
    // Too few points, or counts that differ, leave the three builders empty, yet all three are
    // still finished and returned.
    return {ballast.Finish(), sleepers.Finish(), rails.Finish()};
}

TrackRibbon::TrackRibbon() {
    ballastMaterial.color = {0.42f, 0.4f, 0.37f, 1.0f};
    ballastMaterial.texture = "noise";
    ballastMaterial.patternColor = {0.3f, 0.28f, 0.26f, 1.0f};
    sleeperMaterial.color = {0.36f, 0.25f, 0.16f, 1.0f};
    sleeperMaterial.texture = "planks";
    sleeperMaterial.patternColor = {0.2f, 0.14f, 0.09f, 1.0f};
    railMaterial.color = {0.55f, 0.55f, 0.58f, 1.0f};
}

void TrackRibbon::Build(const std::vector<Vector3>& points, const std::vector<Vector3>& tangents) {
    TrackRibbonMeshes meshes = MakeTrackRibbonMeshes(points, tangents, shape);
    mCentreLine = points;
    struct Part {
        const char* name;
        MeshPtr mesh;
        const Material* material;
    };
    for (const Part& part : {Part{"Ballast", meshes.ballast, &ballastMaterial},
                             Part{"Sleepers", meshes.sleepers, &sleeperMaterial},
                             Part{"Rails", meshes.rails, &railMaterial}}) {
        // Reusing a child of the same name lets Build run again after the line changes without
        // piling up objects; the filter and renderer are reused in the same way.
        Transform* child = transform().Find(part.name);
        GameObject* object =
            child ? &child->gameObject() : world().CreateGameObject(part.name, &transform());
        MeshFilter* filter = object->GetComponent<MeshFilter>();
        if (!filter) filter = object->AddComponent<MeshFilter>();
        filter->SetMesh(part.mesh);
        MeshRenderer* renderer = object->GetComponent<MeshRenderer>();
        if (!renderer) renderer = object->AddComponent<MeshRenderer>();
        // Set on each Build, so a material changed directly on a child lasts until the next one;
        // lasting changes belong in this component's fields.
        renderer->material = *part.material;
        // At a distance sleepers and rails are thinner than a pixel: without smoothing they
        // only flicker, and the ballast's band carries the line on.
        renderer->fineDetail = part.mesh == meshes.sleepers || part.mesh == meshes.rails;
    }
}

}  // namespace engine
