/*
 * Keeps one weapon object active out of an ordered list and shows its state on screen. Keys,
 * wheel, buttons and Start all go through SelectWeapon, which switches the objects, sets
 * currentWeapon and passes on the character's death state. Weapons call back into ShowHitMarker,
 * whose timer Update runs down. The read-outs are refreshed at the end of Update, from values
 * remembered since the last change.
 */
#include "kits/fpskit/PlayerWeapons.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "kits/fpskit/FPSPlayer.h"
#include "kits/fpskit/KitHooks.h"
#include "kits/fpskit/WeaponBehavior.h"
#include "kits/touch/Input.h"

namespace fpskit {

IRONWAY_COMPONENT(PlayerWeapons) {
    r.field("weaponOrder", &PlayerWeapons::weaponOrder);
    r.field("firstWeapon", &PlayerWeapons::firstWeapon);
    r.field("currentWeapon", &PlayerWeapons::currentWeapon);
    r.field("ammoText", &PlayerWeapons::ammoText);
    r.field("weaponNameText", &PlayerWeapons::weaponNameText);
    r.field("hitMarker", &PlayerWeapons::hitMarker);
    r.field("hitMarkerTime", &PlayerWeapons::hitMarkerTime);
    r.field("weaponButtons", &PlayerWeapons::weaponButtons);
    r.field("viewAnchor", &PlayerWeapons::viewAnchor);
    r.method("SelectWeapon", &PlayerWeapons::SelectWeapon);
    r.method("NextWeapon", &PlayerWeapons::NextWeapon);
    r.method("PreviousWeapon", &PlayerWeapons::PreviousWeapon);
}

namespace {
// Update's loop reads entries 0 to 8, so its limit of 9 must match the length of this table.
constexpr touch::KeyCode kNumberKeys[] = {
    touch::KeyCode::Alpha1, touch::KeyCode::Alpha2, touch::KeyCode::Alpha3,
    touch::KeyCode::Alpha4, touch::KeyCode::Alpha5, touch::KeyCode::Alpha6,
    touch::KeyCode::Alpha7, touch::KeyCode::Alpha8, touch::KeyCode::Alpha9,
};
}  // namespace

// Gives null for an index outside the list, an unset slot or an object without a WeaponBehavior,
// so callers must check the result.
WeaponBehavior* PlayerWeapons::WeaponAt(int index) const {
    if (index < 0 || index >= weaponCount() || !weaponOrder[index]) return nullptr;
    return weaponOrder[index]->GetComponent<WeaponBehavior>();
}

WeaponBehavior* PlayerWeapons::CurrentWeapon() const {
    return WeaponAt(currentWeapon);
}

void PlayerWeapons::Start() {
    const int configured = firstWeapon;
    // The hook's answer replaces the configured index. If it is out of range, the configured one
    // is used when valid, else 0: with 3 weapons, a hook answer of 5 and a configured 1, weapon 1
    // is taken.
    if (Hooks().firstWeapon) firstWeapon = Hooks().firstWeapon(*this);
    if (firstWeapon < 0 || firstWeapon >= weaponCount()) {
        const int fallback = configured >= 0 && configured < weaponCount() ? configured : 0;
        engine::LogError(
            fmt::format("PlayerWeapons on \"{}\": firstWeapon {} is outside weaponOrder "
                        "({} weapons); starting with weapon {}",
                        engine::World::PathOf(gameObject()), firstWeapon, weaponCount(), fallback));
        firstWeapon = fallback;
    }
    // Cleared first, so that when SelectWeapon refuses, as with an empty list, no weapon counts as
    // being in hand.
    currentWeapon = -1;
    SelectWeapon(firstWeapon);
    // A button may outlive its holder: its listeners then do nothing.
    const engine::Ref<PlayerWeapons> self(this);
    for (int i = 0; i < static_cast<int>(weaponButtons.size()); ++i) {
        if (weaponButtons[i])
            weaponButtons[i]->onClick.AddListener([self, i] {
                if (PlayerWeapons* holder = self.get()) holder->SelectWeapon(i);
            });
    }
}

void PlayerWeapons::LateUpdate() {
    // Done in LateUpdate so that the anchor has already been turned by this frame's Update calls,
    // such as MouseLook's.
    if (viewAnchor)
        transform().SetPositionAndRotation(viewAnchor->position(), viewAnchor->rotation());
}

void PlayerWeapons::SelectWeapon(int index) {
    // Checked before anything changes, so a bad index or an unset slot leaves the current weapon
    // in hand.
    if (index < 0 || index >= weaponCount() || !weaponOrder[index]) return;
    for (int i = 0; i < weaponCount(); ++i) {
        if (weaponOrder[i]) weaponOrder[i]->SetActive(i == index);
    }
    // Must be set before CurrentWeapon() is asked below, or the death state would go to the weapon
    // just put away.
    currentWeapon = index;
    // The weapon taken up shares its character's death state.
    const FPSPlayer* player = gameObject().GetComponentInParent<FPSPlayer>();
    if (WeaponBehavior* weapon = CurrentWeapon()) weapon->dead = player && player->IsDead();
}

void PlayerWeapons::NextWeapon() {
    if (weaponCount() > 0) SelectWeapon((currentWeapon + 1) % weaponCount());
}

void PlayerWeapons::PreviousWeapon() {
    // Adding the count before taking 1 off keeps the remainder from going negative: from weapon 0
    // of 3, (0 + 3 - 1) % 3 = 2.
    if (weaponCount() > 0) SelectWeapon((currentWeapon + weaponCount() - 1) % weaponCount());
}

void PlayerWeapons::ShowHitMarker() {
    // A further hit while the marker is showing starts its time afresh.
    mHitMarkerLeft = hitMarkerTime;
    if (hitMarker) hitMarker->SetActive(true);
}

void PlayerWeapons::Update() {
    for (int i = 0; i < 9; ++i) {
        if (touch::Input::GetKeyDown(kNumberKeys[i])) SelectWeapon(i);
    }
    const float wheel = touch::Input::GetAxis("Mouse ScrollWheel");
    if (wheel > 0.0f)
        NextWeapon();
    else if (wheel < 0.0f)
        PreviousWeapon();

    // Zero or less means no countdown is running, so the marker is hidden once, in the frame the
    // time runs out.
    if (mHitMarkerLeft > 0.0f) {
        mHitMarkerLeft -= engine::Time::deltaTime();
        if (mHitMarkerLeft <= 0.0f && hitMarker) hitMarker->SetActive(false);
    }
    // Comes last so that the read-out already shows a weapon switched to above.
    ShowAmmo();
}

void PlayerWeapons::ShowAmmo() {
    const WeaponBehavior* weapon = CurrentWeapon();
    // Empty hands show no count.
    const int magazine = weapon ? weapon->bulletsLeft : -1;
    // The weapon's ammo includes the rounds in the magazine: with ammo 90 and 30 loaded, the text
    // is "30 / 60".
    const int reserve = weapon ? weapon->ammo - weapon->bulletsLeft : -1;
    // The remembered values start at -2, which differs from the -1 of empty hands, so the first
    // pass writes the text either way.
    if (ammoText && (magazine != mShownMagazine || reserve != mShownReserve)) {
        mShownMagazine = magazine;
        mShownReserve = reserve;
        ammoText->text = weapon ? fmt::format("{} / {}", magazine, reserve) : "";
    }
    if (weaponNameText && currentWeapon != mShownWeapon) {
        mShownWeapon = currentWeapon;
        weaponNameText->text = weapon ? weapon->weaponName : "";
    }
}

}  // namespace fpskit
