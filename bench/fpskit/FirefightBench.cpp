// A firefight in the gameplay scene: the player on foot before 30 humanoids and the boss,
// firing the automatic rifle every frame (muzzle flashes with tracers, impact marks, hit
// marker and the boss's damage), against the same frames without firing, in one run.
// Reports the frame cost of each and the share shooting adds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/enemies/ShootingAi.h"
#include "game/enemies/ShootingAiTut.h"
#include "kits/fpskit/WeaponBehavior.h"
#include "kits/touch/DesktopFeed.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;
// Frames per block, the frames at a block's start left out (effects fill up for 1 s), blocks.
constexpr int kBlockFrames = 900;
constexpr int kSettleFrames = 120;
constexpr int kBlocks = 4;

engine::GameObject* Target(const std::string& name, const engine::Vector3& at,
                           const engine::Vector3& size) {
    engine::GameObject* object = engine::World::current().CreateGameObject(name);
    object->transform().SetPosition(at);
    object->transform().SetLocalScale(size);
    object->AddComponent<engine::BoxCollider>();
    object->AddComponent<engine::MeshFilter>()->primitive = "cube";
    object->AddComponent<engine::MeshRenderer>();
    return object;
}

double Block(engine::World& world, bool firing) {
    touch::DesktopFeed::MouseButton(0, firing);
    double seconds = 0.0;
    for (int i = 0; i < kBlockFrames; ++i) {
        Clock::time_point before = Clock::now();
        world.Frame(kFrame);
        if (i >= kSettleFrames)
            seconds += std::chrono::duration<double>(Clock::now() - before).count();
    }
    return seconds / (kBlockFrames - kSettleFrames) * 1e6;
}

void BM_Firefight(benchmark::State& state) {
    for (auto _ : state) {
        engine::SetLogEcho(false);
        engine::SetContentDir(IRONWAY_SOURCE_DIR "/content");
        engine::PlayerPrefs::OpenInMemory();
        engine::PlayerPrefs::SetInt("MODE", 1);  // free mode: no level to clear
        auto world = std::make_unique<engine::World>();
        auto loaded = engine::SceneManager::current().LoadSceneNow(3);
        if (!loaded) {
            state.SkipWithError(loaded.error().c_str());
            return;
        }
        for (int i = 0; i < 30; ++i) world->Frame(kFrame);
        engine::World::current()
            .FindByPath("Canvas/MissionDilog/OkButton")
            ->GetComponent<engine::Button>()
            ->Press();
        engine::World::current()
            .FindByPath("Canvas/GameplayPanel/ControllerButtons/OnFootButton")
            ->GetComponent<engine::Button>()
            ->Press();
        for (int i = 0; i < 10; ++i) world->Frame(kFrame);

        // The enemies in an arc ahead of the player's view, the boss in the middle.
        engine::Transform& view = world->FindByPath("PlayerObj/CameraHolder/fps cam")->transform();
        const engine::Vector3 eye = view.position();
        engine::Vector3 ahead = view.forward();
        ahead.y = 0.0f;
        ahead = glm::normalize(ahead);
        const engine::Vector3 side = glm::cross(engine::Vector3(0, 1, 0), ahead);
        for (int i = 0; i < 30; ++i) {
            const float across = (i % 10 - 4.5f) * 1.2f;
            const float depth = 12.0f + 4.0f * (i / 10);
            engine::GameObject* humanoid =
                Target("Humanoid" + std::to_string(i), eye + ahead * depth + side * across,
                       {0.8f, 1.8f, 0.8f});
            humanoid->SetTag("Enemy");
            humanoid->AddComponent<game::ShootingAi>()->health = 1 << 30;
        }
        engine::GameObject* boss = Target("Boss", eye + ahead * 30.0f, {6.0f, 4.0f, 6.0f});
        boss->SetTag("enemy");
        boss->AddComponent<game::ShootingAiTut>()->health = 1e12f;

        auto* rifle =
            world->FindByPath("PlayerObj/Weapons/Gun0")->GetComponent<fpskit::WeaponBehavior>();
        rifle->fireRate = 0.0f;  // a shot every frame
        rifle->ammo = 1 << 30;
        rifle->bulletsPerClip = 1 << 30;
        rifle->bulletsLeft = 1 << 30;
        rifle->spread = 4.0f;  // across the whole arc

        double idle = 0.0, firing = 0.0;
        for (int b = 0; b < kBlocks; ++b) {
            idle += Block(*world, false);
            firing += Block(*world, true);
        }
        touch::DesktopFeed::MouseButton(0, false);
        idle /= kBlocks;
        firing /= kBlocks;
        state.counters["idle_frame_us"] = idle;
        state.counters["firing_frame_us"] = firing;
        state.counters["shooting_adds_pct"] = (firing / idle - 1.0) * 100.0;
        state.counters["shots"] = rifle->shotsFired();
        world.reset();
    }
}
BENCHMARK(BM_Firefight)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
