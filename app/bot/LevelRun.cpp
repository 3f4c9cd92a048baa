#include "app/bot/LevelRun.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "app/bot/BotHands.h"
#include "app/bot/EnemyView.h"
#include "app/bot/Marksman.h"
#include "app/bot/TrainDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/run/GameManager.h"
#include "game/run/TrainManager.h"
#include "game/run/health.h"
#include "kits/fpskit/FPSPlayer.h"

namespace bot {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kEngineBody = "Train/Engine/Body";
constexpr const char* kMissionOk = "Canvas/MissionDilog/OkButton";
constexpr const char* kWinDialog = "Canvas/WinDialoug";
// The loss dialogs: the train lost, the free ride's revive, the fallen player's.
constexpr const char* kLossDialogs[] = {"Canvas/GameOverDilog", "Canvas/GameOverDilog1",
                                        "Canvas/GameOverDilog2"};

bool Shown(const engine::World& world, const std::string& path) {
    const engine::GameObject* object = world.FindByPath(path);
    return object && object->activeInHierarchy();
}

constexpr const char* kStepOut = "Canvas/GameplayPanel/ControllerButtons/OnFootButton";
constexpr const char* kBoard = "Canvas/Pointer/OnFootControls/BoardButton";
// The train stops when the monster comes this close to the engine; on foot the bot fights
// whatever comes within the second distance.
constexpr float kEngageRange = 70.0f;
constexpr float kFightRange = 120.0f;
constexpr float kSightRange = 120.0f;
// Where the bot fights from: ahead of the engine's middle and out to the side.
constexpr float kSpotAhead = 14.0f;
constexpr float kSpotAside = 5.0f;

const Enemy* NearestBoss(const std::vector<Enemy>& enemies, const engine::Vector3& from) {
    const Enemy* nearest = nullptr;
    for (const Enemy& e : enemies) {
        if (!e.boss) continue;
        if (!nearest || glm::length(e.position - from) < glm::length(nearest->position - from)) {
            nearest = &e;
        }
    }
    return nearest;
}

float Distance(const Enemy& enemy, const engine::GameObject& from) {
    return glm::length(enemy.position - from.transform().position());
}

int EnemiesLeft(const engine::World& world, int level) {
    const engine::GameObject* root = world.FindByPath(fmt::format("Levels/Level{}", level));
    // Child 0 is the level's objective; the rest are its enemies.
    return root ? std::max(0, root->transform().childCount() - 1) : 0;
}

int NumberIn(const engine::World& world, const std::string& path) {
    const engine::GameObject* object = world.FindByPath(path);
    const engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
    if (!text) return 0;
    try {
        return std::stoi(text->text);
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

LevelResult LevelRun::Play() {
    LevelResult result;
    result.level = mLevel;
    const Clock::time_point wallStart = Clock::now();
    const double gameStart = engine::Time::time();

    game::GameManager* run = game::GameManager::instance.get();
    engine::GameObject* engineBody = mWorld.FindByPath(kEngineBody);
    if (!run || !engineBody || !run->trainManager) {
        result.reason = "the run did not start";
        return result;
    }
    result.enemies = EnemiesLeft(mWorld, mLevel);
    TrainDriver driver(TrackAhead::Read(mWorld, mLevel), *engineBody);
    std::optional<std::string> lossDialog;

    if (!run->FpsPlayer) {
        result.reason = "the run has no player";
        return result;
    }
    Marksman marksman(mWorld, run->FpsPlayer->gameObject());
    enum class Phase { Driving, Stopping, Clearing, OnFoot, Boarding } phase = Phase::Driving;
    engine::Vector3 fightingSpot{0.0f};
    engine::Vector3 doorSpot{0.0f};
    float lastTargetHealth = -1.0f;
    float lastTrainHealth = run->trainHp ? run->trainHp->Health : 0.0f;
    const fpskit::FPSPlayer* fps = run->FpsPlayer->gameObject().GetComponent<fpskit::FPSPlayer>();
    float lastPlayerHealth = fps ? fps->hitPoints : 0.0f;
    const engine::GameObject* lastTarget = nullptr;
    while (engine::Time::time() - gameStart < kGiveUpSeconds) {
        if (Shown(mWorld, kWinDialog)) {
            result.won = true;
            break;
        }
        for (const char* dialog : kLossDialogs) {
            if (Shown(mWorld, dialog)) lossDialog = dialog;
        }
        if (lossDialog) break;
        if (Shown(mWorld, kMissionOk)) (void)mHands.Tap(kMissionOk);

        const std::vector<Enemy> enemies = LiveEnemies(mWorld, mLevel);
        const Enemy* threat = NearestBoss(enemies, engineBody->transform().position());
        const float speed = run->trainManager->Speed;
        const float trainHealth = run->trainHp ? run->trainHp->Health : 0.0f;
        const float playerHealth = fps ? fps->hitPoints : 0.0f;
        const bool underFire = trainHealth < lastTrainHealth || playerHealth < lastPlayerHealth;
        lastTrainHealth = trainHealth;
        lastPlayerHealth = playerHealth;
        switch (phase) {
            case Phase::Driving:
                // Close, or near enough to be the one hurting the train or its driver.
                if (threat && marksman.ready() &&
                    (Distance(*threat, *engineBody) < kEngageRange ||
                     (underFire && Distance(*threat, *engineBody) < kSightRange))) {
                    phase = Phase::Stopping;
                    (void)mHands.Click(TrainDriver::kBrake);
                    break;
                }
                driver.Drive(mHands, speed, engine::Time::deltaTime());
                break;
            case Phase::Stopping:
                if (std::fabs(speed) > 0.0f) break;
                if (Shown(mWorld, kStepOut) && mHands.Click(kStepOut)) {
                    // Clear of the engine's nose on the side the door lets out on, where the
                    // train stands in no line of fire.
                    const engine::Transform& body = engineBody->transform();
                    const engine::Vector3 out = run->FpsPlayer->position() - body.position();
                    const float side = glm::dot(out, body.right()) < 0.0f ? -1.0f : 1.0f;
                    fightingSpot = body.position() + body.forward() * kSpotAhead +
                                   body.right() * (side * kSpotAside);
                    doorSpot = run->FpsPlayer->position();
                    phase = Phase::Clearing;
                }
                break;
            case Phase::Clearing:
                if (run->IsInTrain) {
                    phase = Phase::Stopping;
                    break;
                }
                if (marksman.WalkTo(mHands, fightingSpot)) phase = Phase::OnFoot;
                break;
            case Phase::OnFoot: {
                if (run->IsInTrain) {
                    // Walked into the cab's door: out again.
                    marksman.Stand(mHands);
                    phase = Phase::Stopping;
                    break;
                }
                const engine::GameObject* player = &run->FpsPlayer->gameObject();
                const Enemy* target =
                    player ? NearestBoss(enemies, player->transform().position()) : nullptr;
                if (target && Distance(*target, *player) < kFightRange) {
                    // A shot that lands shows on the enemy's health bar.
                    if (target->object == lastTarget && target->health < lastTargetHealth)
                        ++result.shotsHit;
                    lastTarget = target->object;
                    lastTargetHealth = target->health;
                    marksman.Engage(mHands, *target);
                } else {
                    phase = Phase::Boarding;
                }
                break;
            }
            case Phase::Boarding:
                if (run->IsInTrain) {
                    marksman.Stand(mHands);
                    phase = Phase::Driving;
                    driver.Resume();
                } else if (marksman.WalkTo(mHands, doorSpot)) {
                    marksman.Stand(mHands);
                    if (Shown(mWorld, kBoard)) (void)mHands.Click(kBoard);
                }
                break;
        }
        mHands.Frames(1);
    }
    result.shotsFired = marksman.shotsFired();

    result.gameSeconds = engine::Time::time() - gameStart;
    result.enemiesKilled = result.enemies - EnemiesLeft(mWorld, mLevel);
    if (run->trainHp) result.trainHealth = run->trainHp->Health;
    if (auto* fps = run->FpsPlayer->gameObject().GetComponent<fpskit::FPSPlayer>()) {
        result.playerHealth = fps->hitPoints;
    }
    std::string dialog = kWinDialog;
    if (result.won) {
        result.coins = NumberIn(mWorld, std::string(kWinDialog) + "/WinCoins");
    } else if (lossDialog) {
        dialog = *lossDialog;
        if (result.trainHealth <= 0.0f)
            result.reason = "train destroyed";
        else if (result.playerHealth <= 0.0f)
            result.reason = "player killed";
        else if (!driver.holdingFor().empty())
            result.reason = "crash at " + driver.holdingFor();
        else
            result.reason = "crash";
    } else {
        result.reason = driver.holdingFor().empty() ? "gave up on open line"
                                                    : "gave up holding for " + driver.holdingFor();
    }
    // Back to the main menu through the end dialog, as a player would.
    if (Shown(mWorld, dialog)) (void)mHands.Tap(dialog + "/MainMenuButton");
    result.wallSeconds = std::chrono::duration<double>(Clock::now() - wallStart).count();
    return result;
}

}  // namespace bot
