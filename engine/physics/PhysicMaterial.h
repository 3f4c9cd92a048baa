// Surface material of a collider: friction and bounciness, and how two touching ones combine.
#pragma once

namespace engine {

// When two materials name different modes, the later one in this list wins.
enum class PhysicMaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

struct PhysicMaterial {
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    // Friction and bounciness of a contact between two materials.
    static float CombineFriction(const PhysicMaterial& a, const PhysicMaterial& b);
    static float CombineBounciness(const PhysicMaterial& a, const PhysicMaterial& b);
    static float Combine(float a, float b, PhysicMaterialCombine modeA, PhysicMaterialCombine modeB);
};

}  // namespace engine
