// A firing range for the hitscan guns: the camera "fps cam" at the origin looking down +Z with
// its shake holder, a humanoid tagged "Enemy" 10 m ahead, a wall behind it, effect templates,
// and a label. Gun and GunSystem are set up from one list of values.
#pragma once

#include <string>

#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Text.h"
#include "game/enemies/ShootingAi.h"
#include "game/run/CamShake.h"
#include "kits/touch/DesktopFeed.h"
#include "tests/support/TestWorld.h"

namespace testing_support {

// Builds a scene in which the results of a shot can be counted: clones of the flash and hole
// templates among the root objects, and health lost by the humanoid. A test calls MakeGun, changes
// fields if it needs to, calls Wake, then drives the gun through the mouse button held in
// DesktopFeed. That input, the camera, the shake holder and the label are shared by the guns made
// here, so a test with several guns must switch off those that should not react.
class GunFixture {
public:
    GunFixture() {
        cam = w.CreateWith<engine::Camera>("fps cam");
        shakeObject = w.Create("Shake", &cam->gameObject());
        shake = shakeObject->AddComponent<game::CamShake>();
        muzzle = w.Create("AttackPointtt", shakeObject);
        muzzle->transform().SetLocalPosition({0.3f, -0.2f, 0.5f});
        label = w.CreateWith<engine::Text>("Ammo");

        enemy = w.Create("Humanoid");
        enemy->SetTag("Enemy");
        enemy->transform().SetPosition({0.0f, 0.0f, 10.0f});
        // The box is 1 m deep around z = 10, so a straight shot meets its near face at 9.5 m.
        enemy->AddComponent<engine::BoxCollider>()->SetSize({2.0f, 2.0f, 1.0f});
        humanoid = enemy->AddComponent<game::ShootingAi>();

        wall = w.Create("Wall");
        wall->transform().SetPosition({0.0f, 0.0f, 30.0f});
        // The near face is at 29.5 m, and the wall is wide enough to catch tilted and spread shots
        // as well.
        wall->AddComponent<engine::BoxCollider>()->SetSize({200.0f, 200.0f, 1.0f});

        flashTemplate = w.world().CreateTemplate("Flash");
        holeTemplate = w.world().CreateTemplate("Hole");
    }
    ~GunFixture() {
        // The feed is static and outlives the fixture, so a button or key left down would carry
        // over into the next test.
        touch::DesktopFeed::MouseButton(0, false);
        touch::DesktopFeed::KeyUp(touch::KeyCode::R);
    }

    // The same values on either gun class.
    template <class G>
    G* MakeGun(const std::string& name = "Gun") {
        engine::GameObject* object = w.Create(name);
        // Kept inactive so that the fields below, and those a test changes before Wake, are in
        // place when the component first becomes active.
        object->SetActive(false);
        G* gun = object->AddComponent<G>();
        gun->damage = 10;
        gun->timeBetweenShooting = 0.15f;
        gun->spread = 0.0f;
        gun->range = 100.0f;
        gun->reloadTime = 1.0f;
        gun->timeBetweenShots = 0.1f;
        gun->magazineSize = 30;
        gun->bulletsPerTap = 1;
        gun->allowButtonHold = true;
        gun->fpsCam = cam;
        gun->muzzleFlash = flashTemplate;
        gun->bulletHoleGraphic = holeTemplate;
        gun->attackPoint = &muzzle->transform();
        gun->whatIsEnemy = engine::kDefaultRaycastLayers;
        gun->camShake = shake;
        gun->camShakeMagnitude = 0.05f;
        gun->camShakeDuration = 0.1f;
        gun->text = label;
        return gun;
    }
    template <class G>
    void Wake(G* gun) {
        gun->gameObject().SetActive(true);
        w.Frames(1);
    }
    void Hold() { touch::DesktopFeed::MouseButton(0, true); }
    void Let() { touch::DesktopFeed::MouseButton(0, false); }
    // A press in one frame and the release in the next.
    void Click() {
        Hold();
        w.Frames(1);
        Let();
        w.Frames(1);
    }
    // Sees root objects only: a clone parented to the muzzle or the wall would not be counted.
    // Destroyed objects that are still listed are skipped.
    int Count(const std::string& name) const {
        int n = 0;
        for (engine::GameObject* root : w.world().roots())
            n += !root->destroyed() && root->name() == name;
        return n;
    }
    int Holes() const { return Count("Hole(Clone)"); }
    int Flashes() const { return Count("Flash(Clone)"); }
    // Relies on the humanoid starting with 100 health, and adds up over the whole test: two hits
    // of 10 leave 80, which gives 20.
    int DamageTaken() const { return 100 - humanoid->health; }

    mutable TestWorld w;
    engine::Camera* cam = nullptr;
    engine::GameObject* shakeObject = nullptr;
    game::CamShake* shake = nullptr;
    engine::GameObject* muzzle = nullptr;
    engine::Text* label = nullptr;
    engine::GameObject* enemy = nullptr;
    game::ShootingAi* humanoid = nullptr;
    engine::GameObject* wall = nullptr;
    engine::GameObject* flashTemplate = nullptr;
    engine::GameObject* holeTemplate = nullptr;
};

}  // namespace testing_support
