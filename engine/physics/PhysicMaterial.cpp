/*
 * Registers the material's fields and computes one value for a contact from two materials. Both
 * public pairings go through Combine, which picks a single mode for the two sides, so the order of
 * the materials does not matter.
 */
#include "engine/physics/PhysicMaterial.h"

#include <algorithm>

#include "engine/core/Registry.h"

namespace engine {

IRONWAY_STRUCT(PhysicMaterial) {
    r.field("dynamicFriction", &PhysicMaterial::dynamicFriction);
    r.field("staticFriction", &PhysicMaterial::staticFriction);
    r.field("bounciness", &PhysicMaterial::bounciness);
    r.field("frictionCombine", &PhysicMaterial::frictionCombine);
    r.field("bounceCombine", &PhysicMaterial::bounceCombine);
}

float PhysicMaterial::Combine(float a, float b, PhysicMaterialCombine modeA,
                              PhysicMaterialCombine modeB) {
    // Relies on the numeric order of the enumerators. Average against Multiply picks Multiply, so
    // 0.6 and 0.5 give 0.3.
    switch (std::max(modeA, modeB)) {
        case PhysicMaterialCombine::Minimum: return std::min(a, b);
        case PhysicMaterialCombine::Multiply: return a * b;
        case PhysicMaterialCombine::Maximum: return std::max(a, b);
        case PhysicMaterialCombine::Average: break;
    }
    // Average ends here, as does a mode value above the listed ones.
    return 0.5f * (a + b);
}

float PhysicMaterial::CombineFriction(const PhysicMaterial& a, const PhysicMaterial& b) {
    // Only dynamic friction enters the result; staticFriction is not read here.
    return Combine(a.dynamicFriction, b.dynamicFriction, a.frictionCombine, b.frictionCombine);
}

float PhysicMaterial::CombineBounciness(const PhysicMaterial& a, const PhysicMaterial& b) {
    return Combine(a.bounciness, b.bounciness, a.bounceCombine, b.bounceCombine);
}

}  // namespace engine
