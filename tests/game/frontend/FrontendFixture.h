// The game's front-end scenes in a fresh world with an empty store, driven by scenario lines
// the way a player's taps are; index 3 is a stand-in for the run, index 4 the garage.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/runner/Scenario.h"
#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/device/AddressOpener.h"
#include "engine/device/DeviceSettings.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Screen.h"
#include "tests/support/TestWorld.h"

namespace frontend_testing {

class FrontendFixture {
public:
    FrontendFixture() {
        engine::PlayerPrefs::OpenInMemory();
        // Links "open" through a program that does nothing; the log says what was opened.
        engine::device::DeviceSettings::Defaults().opener = "true";
        engine::SetContentDir(ContentWithAStandInRun());
        world = std::make_unique<testing_support::TestWorld>();
        runner = std::make_unique<runner::ScenarioRunner>(world->world(), world->frameTime());
    }
    ~FrontendFixture() {
        runner.reset();
        world.reset();
        engine::PlayerPrefs::Close();
        engine::Screen::Reset();
        engine::device::ReapOpeners(true);
        engine::Settings::ResetToDefaults();
    }
    bool Logged(const std::string& text) { return world->Logged(text); }

    // Runs scenario lines; fails the test with the runner's message.
    void Play(const std::string& script) {
        auto done = runner->RunText(script, "frontend.scenario");
        ASSERT_TRUE(done.ok()) << done.error();
    }
    engine::Result<void> TryPlay(const std::string& script) {
        return runner->RunText(script, "frontend.scenario");
    }
    // The game's content scenes 0 to 2 and 4 and, at index 3, an empty run.
    static const std::string& ContentWithAStandInRun() {
        static const std::string dir = [] {
            namespace fs = std::filesystem;
            // One folder per process: ctest runs the cases of this file side by side.
            fs::path root = fs::path(::testing::TempDir()) /
                            ("ironway-frontend-content-" + std::to_string(::getpid()));
            fs::create_directories(root / "scenes");
            fs::path scenes = fs::path(IRONWAY_SOURCE_DIR) / "content" / "scenes";
            for (const char* file :
                 {"Startup.json", "MainMenu.json", "LevelSelection.json", "Garage.json"}) {
                fs::copy_file(scenes / file, root / "scenes" / file,
                              fs::copy_options::overwrite_existing);
            }
            // The weapon models, the preview camera and the screens' sounds.
            for (const char* folder : {"templates", "sounds"}) {
                fs::copy(fs::path(IRONWAY_SOURCE_DIR) / "content" / folder, root / folder,
                         fs::copy_options::recursive | fs::copy_options::overwrite_existing);
            }
            std::ofstream(root / "scenes" / "Gameplay.json")
                << R"({"objects": [{"name": "GamePlayManager"}]})";
            std::ofstream(root / "scenes" / "build.json") << R"([
  {"index": 0, "name": "0. Start", "file": "scenes/Startup.json"},
  {"index": 1, "name": "1- MainMenuLive", "file": "scenes/MainMenu.json"},
  {"index": 2, "name": "2. Level Selection", "file": "scenes/LevelSelection.json"},
  {"index": 3, "name": "3. Gameplay", "file": "scenes/Gameplay.json"},
  {"index": 4, "name": "4. Garage", "file": "scenes/Garage.json"}])";
            return root.string();
        }();
        static const struct Cleanup {
            ~Cleanup() {
                std::error_code ec;
                std::filesystem::remove_all(dir, ec);
            }
        } cleanup;
        return dir;
    }

    engine::GameObject* At(const std::string& path) { return world->world().FindByPath(path); }
    template <class T>
    T* Get(const std::string& path) {
        engine::GameObject* o = At(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    bool Shown(const std::string& path) {
        engine::GameObject* o = At(path);
        return o && o->activeInHierarchy();
    }
    int scene() { return engine::SceneManager::current().activeScene().index; }
    int Pref(const char* key) { return engine::PlayerPrefs::GetInt(key, -1); }

    std::unique_ptr<testing_support::TestWorld> world;
    std::unique_ptr<runner::ScenarioRunner> runner;

private:
};

}  // namespace frontend_testing
