/*
 * Connects the enemies' hooks to the current run, which is looked up at each call, so the hooks
 * can be installed before any run exists.
 */
#include "game/run/RunEnemyHooks.h"

#include "engine/audio/AudioSource.h"
#include "game/core/MissingReference.h"
#include "game/enemies/EnemyHooks.h"
#include "game/run/GameManager.h"
#include "game/run/health.h"

namespace game {

namespace {
// Initialising this constant runs Install at program start; the comma operator discards the call
// and yields true.
[[maybe_unused]] const bool kInstalled = (RunEnemyHooks::Install(), true);
}  // namespace

void RunEnemyHooks::Install() {
    EnemyHooks& hooks = EnemyHooks::Get();
    hooks.trainHit = &RunEnemyHooks::TrainHit;
    hooks.runSound = &RunEnemyHooks::RunSound;
}

void RunEnemyHooks::TrainHit(const engine::Component& shot, float damage) {
    GameManager* run = GameManager::instance.get();
    if (!run || !run->trainHp) {
        // The shot is named as the reporter, since there may be no run to name.
        ReportMissing(shot, !run ? "GameManager.instance" : "GameManager.trainHp");
        return;
    }
    run->trainHp->Health -= damage;
}

engine::AudioSource* RunEnemyHooks::RunSound() {
    GameManager* run = GameManager::instance.get();
    return run ? run->audioSource.get() : nullptr;
}

}  // namespace game
