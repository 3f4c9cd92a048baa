// The kit's weapon holder: the character's weapons in order, one of them in hand. Switches by
// the keys 1 to 9, the mouse wheel and on-screen buttons; shows the ammunition and the hit
// marker.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Button;
class Text;
}  // namespace engine

namespace fpskit {

class WeaponBehavior;

class PlayerWeapons : public engine::Component {
public:
    // The weapon objects, each carrying a WeaponBehavior; key 1 selects the first.
    std::vector<engine::Ref<engine::GameObject>> weaponOrder;
    // Index of the weapon equipped first.
    int firstWeapon = 0;
    // Index of the weapon in hand (set by the code).
    int currentWeapon = 0;
    // Ammunition read-out: "magazine / reserve" (may be unset).
    engine::Ref<engine::Text> ammoText;
    // Name of the weapon in hand (may be unset).
    engine::Ref<engine::Text> weaponNameText;
    // Shown for `hitMarkerTime` seconds after a shot hits a target.
    engine::Ref<engine::GameObject> hitMarker;
    float hitMarkerTime = 0.15f;
    // On-screen buttons: the i-th puts weapon i in hand.
    std::vector<engine::Ref<engine::Button>> weaponButtons;
    // The view the weapons are held in front of; the holder follows it after every frame's
    // look (may be unset when the holder sits under the view already).
    engine::Ref<engine::Transform> viewAnchor;

    // Puts the weapon at `index` in hand; an index outside the list changes nothing.
    void SelectWeapon(int index);
    void NextWeapon();
    void PreviousWeapon();
    WeaponBehavior* CurrentWeapon() const;
    WeaponBehavior* WeaponAt(int index) const;
    void ShowHitMarker();
    int weaponCount() const { return static_cast<int>(weaponOrder.size()); }

    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void ShowAmmo();

    float mHitMarkerLeft = 0.0f;
    int mShownMagazine = -2;
    int mShownReserve = -2;
    int mShownWeapon = -1;
};

}  // namespace fpskit
