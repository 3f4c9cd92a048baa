/*
 * Reads the boss's health every frame and shows it as a share of the value noted in Start, so the
 * bar is only right if Start ran while the boss was at full health.
 */
#include "game/enemies/EnemyHP.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/core/MissingReference.h"
#include "game/enemies/ShootingAiTut.h"

namespace game {

IRONWAY_COMPONENT(EnemyHP) {
    r.field("ShootingAiTut", &EnemyHP::ShootingAiTut);
    r.field("fill", &EnemyHP::fill);
    r.field("maxhealth", &EnemyHP::maxhealth);
}

void EnemyHP::Start() {
    if (!ShootingAiTut) {
        ReportMissing(*this, "ShootingAiTut");
        return;
    }
    // Replaces any maxhealth set in the editor.
    maxhealth = ShootingAiTut->health;
}

void EnemyHP::Update() {
    if (!ShootingAiTut) {
        ReportMissing(*this, "ShootingAiTut");
        return;
    }
    // A boss that started at 500 and has 125 left gives 0.25, a quarter of the bar.
    const float share = ShootingAiTut->health / maxhealth;
    if (share != 0.0f) {
        // A dead boss's negative health shows an empty bar.
        if (fill)
            fill->SetFillAmount(share);
        else
            ReportMissing(*this, "fill");
    } else {
        engine::Destroy(&gameObject());
    }
}

}  // namespace game
