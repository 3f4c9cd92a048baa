// A tiny first-person scene for the kit's tests: a camera looking down +Z, the player with its
// body, mouse look and fader template, a weapon holder with a rifle, a shotgun and a bow, and
// a target box ahead. The game's hooks are taken out for the test and put back after it.
#pragma once

#include <string>

#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "kits/fpskit/ArrowObject.h"
#include "kits/fpskit/CameraControl.h"
#include "kits/fpskit/FPSPlayer.h"
#include "kits/fpskit/KitHooks.h"
#include "kits/fpskit/LevelLoadFade.h"
#include "kits/fpskit/MouseLook.h"
#include "kits/fpskit/PlayerWeapons.h"
#include "kits/fpskit/WeaponBehavior.h"
#include "kits/touch/DesktopFeed.h"
#include "tests/support/TestWorld.h"

namespace testing_support {

// Builds a player, three weapons and a target in a fresh test world, and offers helpers that feed
// input and count faders. The constructor assembles the player while it is inactive and switches
// it on last. Hooks and mouse state are shared beyond one fixture, so the hooks are saved and
// cleared first and the destructor releases the button and restores them. Tests reach the scene
// through the public pointers, which refer to objects made in the world w.
class KitFixture {
public:
    KitFixture() {
        savedHooks = fpskit::Hooks();
        fpskit::Hooks() = {};

        faderTemplate = w.world().CreateTemplate("Fader");
        auto* image = faderTemplate->AddComponent<engine::Image>();
        auto* fade = faderTemplate->AddComponent<fpskit::LevelLoadFade>();
        fade->fadeImage = image;
        // The fader refers to its own template, and the player is given the same one below.
        fade->LevelLoadFadeobj = faderTemplate;

        arrowTemplate = w.world().CreateTemplate("Arrow");
        arrowTemplate->AddComponent<fpskit::ArrowObject>()->gravity = 0.0f;

        playerObj = w.Create("PlayerObj");
        // Kept inactive until everything below is wired, so that its components do not go live
        // with fields still unset.
        playerObj->SetActive(false);
        body = playerObj->AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        // Kinematic and without gravity, the body stays at the origin, which the distances in the
        // tests rely on.
        body->isKinematic = true;
        body->freezeRotation = true;
        look = playerObj->AddComponent<fpskit::MouseLook>();
        player = playerObj->AddComponent<fpskit::FPSPlayer>();
        player->levelLoadFadeObj = faderTemplate;
        player->mouseLookComponent = look;

        view = w.Create("View", playerObj);
        camera = view->AddComponent<engine::Camera>();
        view->AddComponent<fpskit::CameraControl>()->playerObj = playerObj;

        holderObj = w.Create("Weapons", playerObj);
        holder = holderObj->AddComponent<fpskit::PlayerWeapons>();
        // Weapon() uses both view and holder, so they must exist by now. The order of these calls
        // fixes the indices: rifle 0, shotgun 1, bow 2.
        rifle = Weapon("Rifle");
        rifle->damageAmt = 25.0f;
        shotgun = Weapon("Shotgun");
        shotgun->projectileCount = 8;
        shotgun->spread = 3.0f;
        shotgun->automatic = false;
        bow = Weapon("Bow");
        bow->arrowObject = arrowTemplate;
        bow->arrowSpeed = 50.0f;
        bow->automatic = false;

        target = w.Create("Target");
        // The hit marker test depends on this tag: once it is changed to Untagged, a hit no longer
        // raises the marker.
        target->SetTag("enemy");
        target->transform().SetPosition({0.0f, 0.0f, 10.0f});
        target->AddComponent<engine::BoxCollider>()->SetSize({4.0f, 4.0f, 1.0f});

        playerObj->SetActive(true);
    }
    ~KitFixture() {
        // The world is a member and outlives this body, so its teardown runs with the button
        // released and the saved hooks back in place.
        ReleaseInput();
        fpskit::Hooks() = savedHooks;
    }

    fpskit::WeaponBehavior* Weapon(const std::string& name) {
        engine::GameObject* object = w.Create(name, holderObj);
        auto* weapon = object->AddComponent<fpskit::WeaponBehavior>();
        weapon->fireCamera = &view->transform();
        // No spread, so shots go straight down the view and hit points can be checked exactly; the
        // shotgun sets its own cone afterwards.
        weapon->spread = 0.0f;
        weapon->ammo = 30;
        weapon->bulletsPerClip = 10;
        weapon->reloadTime = 1.0f;
        holder->weaponOrder.emplace_back(object);
        return weapon;
    }
    // Holds the fire button for one frame, then lets go for one.
    void Pull() {
        touch::DesktopFeed::MouseButton(0, true);
        w.Frames(1);
        // The frame after the release lets the weapon see the button up, so that the next Pull
        // counts as a new press, which non-automatic weapons need.
        touch::DesktopFeed::MouseButton(0, false);
        w.Frames(1);
    }
    void Tap(touch::KeyCode key) {
        touch::DesktopFeed::KeyDown(key);
        w.Frames(1);
        touch::DesktopFeed::KeyUp(key);
        w.Frames(1);
    }
    void ReleaseInput() { touch::DesktopFeed::MouseButton(0, false); }
    int Faders() const {
        int count = 0;
        for (engine::GameObject* root : w.world().roots()) {
            // Destroyed faders may still be listed, so they are left out.
            if (!root->destroyed() && root->GetComponent<fpskit::LevelLoadFade>()) ++count;
        }
        return count;
    }
    fpskit::LevelLoadFade* LastFader() const {
        fpskit::LevelLoadFade* last = nullptr;
        // Keeps overwriting the result, so the live fader furthest along the root list wins, or
        // null if there is none. Finding the newest this way relies on new roots being added at
        // the end.
        for (engine::GameObject* root : w.world().roots()) {
            if (auto* f = root->GetComponent<fpskit::LevelLoadFade>(); f && !root->destroyed())
                last = f;
        }
        return last;
    }

    // Mutable so that the const helpers can reach the world through it.
    mutable TestWorld w;
    fpskit::KitHooks savedHooks;
    engine::GameObject* faderTemplate = nullptr;
    engine::GameObject* arrowTemplate = nullptr;
    engine::GameObject* playerObj = nullptr;
    engine::Rigidbody* body = nullptr;
    fpskit::MouseLook* look = nullptr;
    fpskit::FPSPlayer* player = nullptr;
    engine::GameObject* view = nullptr;
    engine::Camera* camera = nullptr;
    engine::GameObject* holderObj = nullptr;
    fpskit::PlayerWeapons* holder = nullptr;
    fpskit::WeaponBehavior* rifle = nullptr;
    fpskit::WeaponBehavior* shotgun = nullptr;
    fpskit::WeaponBehavior* bow = nullptr;
    engine::GameObject* target = nullptr;
};

}  // namespace testing_support
