// A small firing range for the projectile weapons: a camera, a player body, projectile
// templates, tagged targets and walls, and input fed the way the touch layer gets it.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/TrailRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/enemies/ShootingAi.h"
#include "kits/touch/InputEvent.h"
#include "tests/support/TestWorld.h"

namespace weapon_tests {

using engine::GameObject;
using engine::Vector3;

// Projectiles fly on "Ignore Raycast", as in the game, so that they are neither aimed at nor
// found by their own enemy checks.
inline constexpr int kProjectileLayer = 2;

class ProjectileTestRig {
public:
    // One physics step per frame, so frames and steps line up in the checks.
    ProjectileTestRig() : w(0.02) { touch::InputQueue::Clear(); }
    ~ProjectileTestRig() { touch::InputQueue::Clear(); }

    // A camera at `position` looking along +Z.
    engine::Camera* Camera(Vector3 position = Vector3(0.0f)) {
        GameObject* cam = w.Create("fps cam");
        cam->transform().SetPosition(position);
        return cam->AddComponent<engine::Camera>();
    }
    // A free body without gravity, standing in for the player.
    engine::Rigidbody* PlayerBody(Vector3 position = {0, 0, -2}) {
        GameObject* player = w.Create("PlayerObj");
        player->transform().SetPosition(position);
        auto* body = player->AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        body->isKinematic = false;
        return body;
    }
    // A projectile template: a small ball with a body, renderers and `Projectile` on it.
    template <class Projectile>
    Projectile* Template(const std::string& name,
                         const std::function<void(Projectile&)>& tune = {}) {
        GameObject* t = w.world().CreateTemplate(name);
        t->SetTag("Bullet");
        t->SetLayer(kProjectileLayer);
        t->transform().SetLocalScale(Vector3(0.2f));
        auto* body = t->AddComponent<engine::Rigidbody>();
        t->AddComponent<engine::SphereCollider>();
        t->AddComponent<engine::MeshRenderer>();
        t->AddComponent<engine::TrailRenderer>();
        auto* p = t->AddComponent<Projectile>();
        p->rb = body;
        p->maxLifetime = 10.0f;
        p->maxCollisions = 100;
        if (tune) tune(*p);
        return p;
    }
    // A live copy of a projectile template at `position`; it starts before its first frame.
    template <class Projectile>
    Projectile* Spawn(const Projectile& templ, Vector3 position = Vector3(0.0f)) {
        GameObject* copy =
            engine::Instantiate(templ.gameObject(), position, engine::math::kIdentity);
        return copy->GetComponent<Projectile>();
    }
    // A box collider on its own object, tagged, on the default layer.
    engine::BoxCollider* Box(const std::string& name, const std::string& tag, Vector3 position,
                             Vector3 size = Vector3(1.0f)) {
        GameObject* box = w.Create(name);
        box->SetTag(tag);
        box->transform().SetPosition(position);
        auto* collider = box->AddComponent<engine::BoxCollider>();
        collider->SetSize(size);
        return collider;
    }
    // An "Enemy" with ShootingAi and one box collider.
    game::ShootingAi* Enemy(Vector3 position) {
        return Box("Enemy", "Enemy", position)->gameObject().AddComponent<game::ShootingAi>();
    }
    // Tells a projectile that its body started touching `other`, as the physics step does.
    template <class Projectile>
    static void Touch(Projectile& projectile, engine::Collider& other) {
        engine::Collision contact;
        contact.otherCollider = &other;
        projectile.OnCollisionEnter(contact);
    }

    // Input as the touch layer's scenario source gives it; seen from the next frame.
    void KeyDown(touch::KeyCode key) { Push(touch::InputEvent::Type::KeyDown, key); }
    void KeyUp(touch::KeyCode key) { Push(touch::InputEvent::Type::KeyUp, key); }
    // Pressed for one frame, then let go.
    void TapKey(touch::KeyCode key) {
        KeyDown(key);
        w.Frames(1);
        KeyUp(key);
        w.Frames(1);
    }

    // Live copies of the template `name`.
    int Count(const std::string& name) {
        int n = 0;
        for (GameObject* root : w.world().roots())
            n += root->name() == name + "(Clone)" && !root->destroyed();
        return n;
    }
    int Logged(const std::string& text) const {
        int n = 0;
        for (const std::string& line : w.LogTexts()) n += line == text;
        return n;
    }
    bool LoggedContaining(const std::string& part) const {
        for (const std::string& line : w.LogTexts())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    testing_support::TestWorld w;

private:
    void Push(touch::InputEvent::Type type, touch::KeyCode key) {
        touch::InputEvent e;
        e.type = type;
        e.source = touch::kScenarioSource;
        e.key = key;
        touch::InputQueue::Push(e);
    }
};

}  // namespace weapon_tests
