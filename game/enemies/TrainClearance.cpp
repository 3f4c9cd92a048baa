#include "game/enemies/TrainClearance.h"

#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"

namespace game {

namespace {

// A solid box of the engine or a car (their bodies and hit boxes, tagged "Train", "TrainCabin"
// or "TrainCollidier", or under one so tagged). Triggers (the cab's door zone, the gun zones)
// and the player riding in the cab are not the train.
bool IsTrainBody(const engine::Collider& collider) {
    if (collider.isTrigger()) return false;
    for (const engine::Transform* t = &collider.transform(); t; t = t->parent()) {
        const engine::GameObject& part = t->gameObject();
        if (part.CompareTag("Player")) return false;
        if (part.CompareTag("TrainCollidier") || part.CompareTag("TrainCabin") ||
            part.CompareTag("Train")) {
            return true;
        }
    }
    return false;
}

}  // namespace

IRONWAY_COMPONENT(TrainClearance) {
    r.field("radius", &TrainClearance::radius);
    r.field("height", &TrainClearance::height);
}

void TrainClearance::LateUpdate() {
    // The radius to the sides, half the walker's height up and down; room for the ground,
    // the walker's own controller, its neighbours and a car's body with its hit box and roof.
    std::array<engine::Collider*, 16> near{};
    const int count = engine::Physics::OverlapSphereNonAlloc(
        transform().position(), radius + height * 0.5f, near, engine::kDefaultRaycastLayers,
        engine::QueryTriggerInteraction::Ignore);
    for (int i = 0; i < count; ++i) {
        const auto* body = dynamic_cast<const engine::BoxCollider*>(near[i]);
        if (body && IsTrainBody(*body)) StepOutOf(*body);
    }
}

void TrainClearance::StepOutOf(const engine::BoxCollider& body) {
    const engine::Transform& frame = body.transform();
    const engine::Vector3 scale = glm::abs(frame.lossyScale());
    const engine::Vector3 half = body.size() * scale * 0.5f + engine::Vector3(radius, 0.0f, radius);
    const engine::Vector3 middle = frame.TransformPoint(body.center());
    const engine::Vector3 here = transform().position();
    const engine::Vector3 offset = here - middle;
    const float across = glm::dot(offset, frame.right());
    const float up = glm::dot(offset, frame.up());
    const float along = glm::dot(offset, frame.forward());
    if (std::fabs(up) >= half.y + height * 0.5f) return;
    const float outAcross = half.x - std::fabs(across);
    const float outAlong = half.z - std::fabs(along);
    if (outAcross <= 0.0f || outAlong <= 0.0f) return;
    // Out through the nearer side: what is left of the walk runs along the flank.
    const engine::Vector3 step = outAcross < outAlong
                                     ? frame.right() * std::copysign(outAcross, across)
                                     : frame.forward() * std::copysign(outAlong, along);
    transform().SetPosition(here + step);
}

}  // namespace game
