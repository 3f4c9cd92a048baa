// A small course for the on-foot controllers: a floor, boxes for walls, slopes and ladders,
// a player body with camera and orientation, and input fed the way the touch layer gets it.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "kits/touch/InputEvent.h"
#include "tests/support/TestWorld.h"

namespace player_tests {

using engine::Vector3;

inline constexpr int kGroundLayer = 8;
inline constexpr int kWallLayer = 9;
inline constexpr int kLadderLayer = 10;
inline constexpr int kPlayerLayer = 11;

class PlayerTestRig {
public:
    // One physics step per frame by default, so frames and steps line up in the checks.
    explicit PlayerTestRig(double frameTime = 0.02) : w(frameTime) { touch::InputQueue::Clear(); }
    ~PlayerTestRig() { touch::InputQueue::Clear(); }

    engine::GameObject* Box(const std::string& name, int layer, Vector3 position, Vector3 size,
                            Vector3 eulerDegrees = Vector3(0.0f)) {
        engine::GameObject* box = w.Create(name);
        box->SetLayer(layer);
        box->transform().SetPosition(position);
        box->transform().SetEulerAngles(eulerDegrees);
        box->AddComponent<engine::BoxCollider>()->SetSize(size);
        return box;
    }
    // A floor whose top is at y = 0.
    engine::GameObject* Floor() {
        return Box("Floor", kGroundLayer, {0, -0.5f, 0}, {1000, 1, 1000});
    }

    // A player of the given profile at `position`; `tune` sets fields before it wakes.
    template <class Profile>
    Profile* Player(Vector3 position, const std::function<void(Profile&)>& tune = {}) {
        engine::GameObject* root = w.world().CreateHeld("PlayerObj");
        root->SetLayer(kPlayerLayer);
        root->transform().SetPosition(position);
        body = root->AddComponent<engine::Rigidbody>();
        body->mass = 1.0f;
        body->freezeRotation = true;
        auto* capsule = root->AddComponent<engine::CapsuleCollider>();
        capsule->material.dynamicFriction = 0.0f;
        capsule->material.staticFriction = 0.0f;
        engine::GameObject* orientation = w.world().CreateHeld("Orientation", &root->transform());
        engine::GameObject* cam = w.world().CreateHeld("fps cam", &root->transform());
        auto* controller = root->AddComponent<Profile>();
        controller->orientation = &orientation->transform();
        controller->playerCam = &cam->transform();
        controller->whatIsGround = 1 << kGroundLayer;
        controller->whatIsWall = 1 << kWallLayer;
        controller->whatIsLadder = 1 << kLadderLayer;
        controller->crouchGravityMultiplier = 1000.0f;
        controller->dashForce = 600.0f;
        controller->wallrunForce = 3000.0f;
        controller->wallrunUpwardForce = 500.0f;
        controller->maxWallSpeed = 12.0f;
        controller->wallJumps = 1;
        controller->maxWallRunCameraTilt = 15.0f;
        controller->climbForce = 2500.0f;
        controller->maxClimbSpeed = 6.0f;
        controller->energy = 100.0f;
        controller->energyRegen = 10.0f;
        if (tune) tune(*controller);
        w.world().ActivateLoaded(*root);
        return controller;
    }

    // Input as the touch layer's scenario source gives it; it is seen from the next frame.
    void Axis(const std::string& name, float value) {
        Push(touch::InputEvent::Type::Axis, touch::KeyCode::None, name, value);
    }
    void KeyDown(touch::KeyCode key) { Push(touch::InputEvent::Type::KeyDown, key, "", 0); }
    void KeyUp(touch::KeyCode key) { Push(touch::InputEvent::Type::KeyUp, key, "", 0); }
    void ButtonDown(const std::string& name) {
        Push(touch::InputEvent::Type::ButtonDown, touch::KeyCode::None, name, 0);
    }
    void ButtonUp(const std::string& name) {
        Push(touch::InputEvent::Type::ButtonUp, touch::KeyCode::None, name, 0);
    }
    // Pressed for one frame, then let go.
    void TapKey(touch::KeyCode key) {
        KeyDown(key);
        w.Frames(1);
        KeyUp(key);
        w.Frames(1);
    }
    void PressButtonOnce(const std::string& name) {
        ButtonDown(name);
        w.Frames(1);
        ButtonUp(name);
        w.Frames(1);
    }

    // Runs frames until `done` holds or `maxSeconds` pass; true when it held.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds) {
        int frames = static_cast<int>(maxSeconds / w.frameTime() + 0.5);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            w.Frames(1);
        }
        return done();
    }

    static float Horizontal(const Vector3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

    testing_support::TestWorld w;
    engine::Rigidbody* body = nullptr;

private:
    void Push(touch::InputEvent::Type type, touch::KeyCode key, const std::string& name,
              float value) {
        touch::InputEvent e;
        e.type = type;
        e.source = touch::kScenarioSource;
        e.key = key;
        e.name = name;
        e.value = value;
        touch::InputQueue::Push(e);
    }
};

}  // namespace player_tests
