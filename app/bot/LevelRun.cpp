#include "app/bot/LevelRun.h"

#include <fmt/format.h>

#include <algorithm>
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
#include "game/run/CabDoor.h"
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
// Soldiers see the player from 70 units and shoot from 40: the train stops for one within the
// first distance, and the bot fights one within the second where it stands.
constexpr float kSoldierRange = 60.0f;
constexpr float kSoldierClose = 40.0f;
constexpr float kSoldierFight = 100.0f;
// A soldier sees the player from this far, and comes on.
constexpr float kSoldierSees = 70.0f;
// Frames after boarding before the bot trusts the driving panel to show.
constexpr long kDoorFrames = 30;
// Where the bot fights from: ahead of the engine's middle and out to the side.
constexpr float kSpotAhead = 14.0f;
constexpr float kSpotAside = 5.0f;
// Soldiers stop to shoot within 40 units and come on beyond: a hidden one is drawn out from
// further than that.
constexpr float kDrawOutRange = 46.0f;
constexpr float kDrawOutStep = 8.0f;
// A monster that stands behind cover (a wall of the course, the train) takes no shot: after a
// moment of that the bot walks round it, a step of the circle at a time, until a shot would
// reach it again, giving up a step that leads nowhere.
constexpr float kCoveredPatience = 1.0f;
constexpr float kFlankTurn = 0.8f;  // radians round the monster a step
constexpr float kFlankNear = 10.0f;
constexpr float kFlankFar = 18.0f;
constexpr float kFlankStepSeconds = 4.0f;
// How long a soldier caught inside the engine's body (within the third distance of its middle)
// may stay out of every line of fire, and how far the train goes on before it stops for
// soldiers again.
constexpr float kHiddenGiveUp = 15.0f;
constexpr float kLeaveDistance = 60.0f;
constexpr float kCaughtInEngine = 8.0f;
// The cab's zone reaches about 6 units from its middle at the corners, the player's width
// included, and a walk takes a step or two to stop: on foot the bot keeps beyond the first
// distance from it, backing off to the second.
constexpr float kCabKeepOff = 8.5f;
constexpr float kCabClear = 10.0f;

// The nearest enemy within reach of `from`: the monster within `bossRange`, a soldier within
// `soldierRange` (0: none of that kind).
const Enemy* Nearest(const std::vector<Enemy>& enemies, const engine::Vector3& from,
                     float bossRange, float soldierRange) {
    const Enemy* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (const Enemy& e : enemies) {
        const float distance = glm::length(e.position - from);
        if (distance >= (e.boss ? bossRange : soldierRange)) continue;
        if (!nearest || distance < nearestDistance) {
            nearest = &e;
            nearestDistance = distance;
        }
    }
    return nearest;
}

// The nearest of those within reach that a shot would reach.
const Enemy* NearestInSight(const std::vector<Enemy>& enemies, const engine::Vector3& from,
                            const Marksman& marksman, float bossRange, float soldierRange) {
    const Enemy* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (const Enemy& e : enemies) {
        const float distance = glm::length(e.position - from);
        if (distance >= (e.boss ? bossRange : soldierRange)) continue;
        if (nearest && distance >= nearestDistance) continue;
        if (!marksman.InLineOfFire(e)) continue;
        nearest = &e;
        nearestDistance = distance;
    }
    return nearest;
}

// The next spot round the monster from `here`, at a distance the guns reach it from.
engine::Vector3 FlankSpot(const engine::Vector3& here, const engine::Vector3& monster) {
    engine::Vector3 out = here - monster;
    out.y = 0.0f;
    const float distance = std::clamp(glm::length(out), kFlankNear, kFlankFar);
    const float angle = std::atan2(out.x, out.z) + kFlankTurn;
    return monster + engine::Vector3(std::sin(angle), 0.0f, std::cos(angle)) * distance;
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
    const game::CabDoor* cab = engineBody->GetComponentInChildren<game::CabDoor>(true);
    // At the controls, as the view from the cab shows. (The driving panel, which offers ON
    // FOOT, also comes up for a player who only brushes the cab's zone from outside, and goes
    // again the next frame: it cannot tell the bot where it is.)
    const auto seated = [&] { return cab ? cab->seated : Shown(mWorld, kStepOut); };
    const auto cabPlace = [&] {
        return cab ? cab->transform().position() : engineBody->transform().position();
    };
    // Touching the cab's zone from outside brings up the driving panel in place of the on-foot
    // controls, though the player is not seated: no firing, no walking, no stepping out. On
    // foot the bot keeps clear of it.
    const auto nearCab = [&](const engine::Vector3& at) {
        engine::Vector3 off = at - cabPlace();
        off.y = 0.0f;
        return glm::length(off) < kCabKeepOff;
    };
    const auto doorPlace = [&] {
        return cab && cab->door ? cab->door->position() : run->FpsPlayer->position();
    };
    enum class Phase { Driving, Stopping, Clearing, OnFoot, Boarding } phase = Phase::Driving;
    engine::Vector3 fightingSpot{0.0f};
    float lastTargetHealth = -1.0f;
    float lastTrainHealth = run->trainHp ? run->trainHp->Health : 0.0f;
    const fpskit::FPSPlayer* fps = run->FpsPlayer->gameObject().GetComponent<fpskit::FPSPlayer>();
    float lastPlayerHealth = fps ? fps->hitPoints : 0.0f;
    const engine::GameObject* lastTarget = nullptr;
    long phaseFrames = 0;
    // A soldier no shot can reach (caught inside the engine's body, say) is left behind: the
    // bot boards, and the train stops for no soldier until it has gone on from here.
    float hiddenSeconds = 0.0f;
    float coveredSeconds = 0.0f;
    float flankSeconds = 0.0f;
    bool flanking = false;
    engine::Vector3 flankSpot{0.0f};
    bool leaving = false;
    engine::Vector3 leftFrom{0.0f};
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
        const engine::Vector3 enginePlace = engineBody->transform().position();
        if (leaving && glm::length(enginePlace - leftFrom) > kLeaveDistance) leaving = false;
        const Enemy* threat =
            Nearest(enemies, enginePlace, kEngageRange, leaving ? 0.0f : kSoldierRange);
        const float speed = run->trainManager->Speed;
        const float trainHealth = run->trainHp ? run->trainHp->Health : 0.0f;
        const float playerHealth = fps ? fps->hitPoints : 0.0f;
        const bool underFire = trainHealth < lastTrainHealth || playerHealth < lastPlayerHealth;
        lastTrainHealth = trainHealth;
        lastPlayerHealth = playerHealth;
        ++phaseFrames;
        const auto enter = [&](Phase next) {
            phase = next;
            phaseFrames = 0;
        };
        switch (phase) {
            case Phase::Driving:
                if (!seated()) {
                    // Not at the controls after all: board again, the throttle left alone.
                    if (phaseFrames > kDoorFrames) enter(Phase::Boarding);
                    break;
                }
                // Close, or near enough to be the one hurting the train or its driver.
                if (marksman.ready() &&
                    (threat || (underFire && Nearest(enemies, enginePlace, kSightRange,
                                                     leaving ? 0.0f : kSightRange) != nullptr))) {
                    enter(Phase::Stopping);
                    (void)mHands.Click(TrainDriver::kBrake);
                    break;
                }
                driver.Drive(mHands, speed, engine::Time::deltaTime(),
                             Shown(mWorld, TrainDriver::kBackward));
                break;
            case Phase::Stopping:
                if (std::fabs(speed) > 0.0f) break;
                if (!seated()) {
                    enter(Phase::Clearing);
                } else if (mHands.Click(kStepOut)) {
                    // Clear of the engine's nose on the side the door lets out on, where the
                    // train stands in no line of fire.
                    const engine::Transform& body = engineBody->transform();
                    const engine::Vector3 out = run->FpsPlayer->position() - body.position();
                    const float side = glm::dot(out, body.right()) < 0.0f ? -1.0f : 1.0f;
                    fightingSpot = body.position() + body.forward() * kSpotAhead +
                                   body.right() * (side * kSpotAside);
                    enter(Phase::Clearing);
                }
                break;
            case Phase::Clearing: {
                if (seated()) {
                    enter(Phase::Stopping);
                    break;
                }
                const engine::Vector3 here = run->FpsPlayer->position();
                // A soldier close by is fought from where the player stands.
                const bool soldierClose = Nearest(enemies, here, 0.0f, kSoldierClose) != nullptr;
                if ((soldierClose && !nearCab(here)) || marksman.WalkTo(mHands, fightingSpot))
                    enter(Phase::OnFoot);
                break;
            }
            case Phase::OnFoot: {
                if (seated()) {
                    // Walked into the cab's door: out again.
                    marksman.Stand(mHands);
                    enter(Phase::Stopping);
                    break;
                }
                const engine::Vector3 here = run->FpsPlayer->position();
                if (nearCab(here)) {
                    // Side steps in a fight have brought the player up to the cab: back off
                    // before its zone takes the on-foot controls away.
                    engine::Vector3 away = here - cabPlace();
                    away.y = 0.0f;
                    if (glm::length(away) < 0.01f) away = engineBody->transform().right();
                    (void)marksman.WalkTo(mHands, cabPlace() + glm::normalize(away) * kCabClear);
                    break;
                }
                // Soldiers first: they are the ones that bring the player down.
                const Enemy* target = NearestInSight(enemies, here, marksman, 0.0f, kSoldierFight);
                if (!target) target = Nearest(enemies, here, kFightRange, 0.0f);
                const Enemy* hidden = Nearest(enemies, here, 0.0f, kSoldierSees);
                hiddenSeconds =
                    !target && hidden ? hiddenSeconds + engine::Time::deltaTime() : 0.0f;
                // Only one caught inside the engine's body is given up: it cannot come out.
                const bool caught =
                    hidden && glm::length(hidden->position - enginePlace) < kCaughtInEngine;
                if (hiddenSeconds > kHiddenGiveUp && caught) {
                    marksman.Stand(mHands);
                    leaving = true;
                    leftFrom = enginePlace;
                    hiddenSeconds = 0.0f;
                    enter(Phase::Boarding);
                } else if (!target && hidden) {
                    // Out of every line of fire (behind the train, or caught inside its body):
                    // soldiers stand and shoot within their attack range and come on beyond it,
                    // so the bot backs off out of that range and lets this one come into view.
                    engine::Vector3 away = here - hidden->position;
                    away.y = 0.0f;
                    const float distance = glm::length(away);
                    if (distance < kDrawOutRange && distance > 0.01f)
                        (void)marksman.WalkTo(mHands, here + away / distance * kDrawOutStep);
                    else
                        marksman.Watch(mHands, *hidden);
                } else if (target) {
                    const float dt = engine::Time::deltaTime();
                    const bool covered = target->boss && !marksman.InLineOfFire(*target);
                    coveredSeconds = covered ? coveredSeconds + dt : 0.0f;
                    if (covered && (flanking || coveredSeconds > kCoveredPatience)) {
                        if (!flanking) {
                            flankSpot = FlankSpot(here, target->position);
                            flanking = true;
                            flankSeconds = 0.0f;
                        }
                        // Still covered where the step ends: the next step round.
                        flankSeconds += dt;
                        if (marksman.WalkTo(mHands, flankSpot) || flankSeconds > kFlankStepSeconds)
                            flanking = false;
                        break;
                    }
                    flanking = false;
                    // A shot that lands shows on the enemy's health bar.
                    if (target->object == lastTarget && target->health < lastTargetHealth)
                        ++result.shotsHit;
                    lastTarget = target->object;
                    lastTargetHealth = target->health;
                    marksman.Engage(mHands, *target);
                } else {
                    enter(Phase::Boarding);
                }
                break;
            }
            case Phase::Boarding:
                if (seated()) {
                    marksman.Stand(mHands);
                    enter(Phase::Driving);
                    driver.Resume();
                } else if (Nearest(enemies, run->FpsPlayer->position(), kFightRange,
                                   leaving ? 0.0f : kSoldierSees)) {
                    enter(Phase::OnFoot);
                } else if (marksman.WalkTo(mHands, doorPlace())) {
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
