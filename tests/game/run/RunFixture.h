// A gameplay screen in miniature for the run controller tests: a 3-car train on a straight
// track, ten level roots (a hidden child 0 and two enemy places each), the dialogs, the
// throttle, the camera stations and the carried weapons, wired to one GameManager.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/run/GameManager.h"
#include "game/run/RunServices.h"
#include "game/run/health.h"
#include "kits/fpskit/FPSPlayer.h"
#include "kits/fpskit/WeaponBehavior.h"
#include "tests/game/run/TrainFixture.h"

namespace testing_support {

// The starting values default to a first visit: level 1 both selected and reached, and no coins.
struct RunProgress {
    int mode = 0;
    int selectedLevel = 1;
    int currentLevel = 1;
    int totalCoins = 0;
};

// The objects behind the raw pointers are created through `w` and never deleted here. The throttle
// listener captures `this`, so a fixture must stay at the address where it was constructed.
class RunFixture {
public:
    // Sets the saved progress, builds the screen and wakes the controller.
    explicit RunFixture(const RunProgress& progress = {}) {
        namespace prefs = game::run_services;
        // The saved values go in before the controller is activated at the end, so its start-up
        // code can already find them.
        prefs::SetMode(progress.mode);
        prefs::SetSelectedLevel(progress.selectedLevel);
        prefs::SetCurrentLevel(progress.currentLevel);
        prefs::SetTotalCoins(progress.totalCoins);
        // This flag is static, so without the reset a value set by one test would carry over into
        // the next in the same process.
        game::GameManager::IsBannerHide = false;

        track = MakeStraightTrack(w);
        train = MakeTrain(w, track, 3, 100.0f);

        // Built asleep so that every field is set before the controller's creation step runs.
        manager = w.Create("GamePlayManager");
        manager->SetActive(false);
        gm = manager->AddComponent<game::GameManager>();
        gm->trainManager = train;
        gm->WinDialoug = Dialog("WinDialoug", 2);
        // Tests address the dialog's children by index: the vehicle crash test expects child 1 to
        // be active once the run is lost.
        gm->GameOverDilog = Dialog("GameOverDilog", 2);
        gm->GamePauseDilog = Dialog("GamePauseDilog", 0);
        gm->GameOverDilog1 = Dialog("GameOverDilog1", 0);
        gm->AmmoZeroPAnel = Dialog("AmmoZeroPAnel", 0);
        gm->MissionDilog = Dialog("MissionDilog", 0);
        // Dialog() returns its object inactive, so a panel that should be showing when the run
        // begins has to be switched on again.
        gm->MissionDilog->SetActive(true);
        gm->RateUsDilog = Dialog("RateUsDilog", 0);
        gm->FADEIN = Dialog("FADEIN", 0);
        gm->t2 = Dialog("t2", 0);
        gm->TrainSliders = Dialog("TrainSliders", 1);
        gm->TrainSliders->SetActive(true);
        gm->TrainSliders->transform().GetChild(0)->gameObject().SetActive(true);
        gm->BannerBtn = w.Create("BannerBtn");
        gm->ForwardButton = w.Create("ForwardButton");
        gm->BackwardButton = Dialog("BackwardButton", 0);
        gm->HeadLight = w.Create("HeadLight");
        gm->ControllerButtons = w.Create("ControllerButtons");
        gm->ControllerButtons->AddComponent<engine::Image>();

        throttle = w.CreateWith<engine::Slider>("Throttle");
        // `gm` is read when the slider moves, not when the listener is added.
        throttle->onValueChanged.AddListener([this](float) { gm->TrainSpeedFunction(); });
        gm->TrainSlider = throttle;
        gm->WinCoins = w.CreateWith<engine::Text>("WinCoins");
        gm->TrainSpeedText = w.CreateWith<engine::Text>("Speedometer");

        for (int level = 1; level <= 10; ++level) {
            engine::GameObject* root = Dialog("Level" + std::to_string(level), 3);
            gm->LevelObjects.emplace_back(root);
            // Level 1 gets 150 and level 10 gets 600, all well inside the 2 km track.
            gm->TrainPostion.push_back(100.0f + 50.0f * level);
            // Odd levels give 1 and even levels 0, which stays within the two entries of
            // TrainEngine.
            gm->Train.push_back(level % 2);
        }
        gm->TrainEngine = {Dialog("EngineA", 0), Dialog("EngineB", 0)};
        gm->FreeModeLevel = Dialog("FreeModeLevel", 0);

        gm->MainCamera = w.Create("Main Camera");
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* station = w.Create("Station" + std::to_string(i));
            station->transform().SetPosition({10.0f * (i + 1), 2.0f, 0.0f});
            gm->CameraPositions.emplace_back(station);
        }
        for (int i = 0; i < 3; ++i) gm->TrainGun.emplace_back(w.Create("TrainGun" + std::to_string(i)));

        gm->trainHp = w.CreateWith<game::health>("TrainHp");
        engineSound = train->gameObject().AddComponent<engine::AudioSource>();
        gm->audioSource = manager->AddComponent<engine::AudioSource>();
        gm->hornClip = engine::AudioClip::Find("tone:square:220:0.5").value();
        engine::GameObject* player = w.Create("PlayerObj");
        player->AddComponent<fpskit::FPSPlayer>();
        gm->FpsPlayer = &player->transform();
        // This is the root of the first car, not its Body child. It is read before any frame is
        // run here, after MakeTrain has called setup().
        gm->traincollider = &train->Cars[0]->gameObject().transform();
        for (int i = 0; i < 3; ++i) {
            auto* gun = w.CreateWith<fpskit::WeaponBehavior>("Gun" + std::to_string(i), player);
            gun->ammo = 30;
            gm->guns.emplace_back(gun);
        }

        // Activation has to stay last: a field assigned after it would still be unset when the
        // creation step runs.
        manager->SetActive(true);
    }

    // Only the root is switched off at the end. The children keep their own active state, so they
    // show as soon as a test or the controller activates the root.
    engine::GameObject* Dialog(const std::string& name, int children) {
        engine::GameObject* object = w.Create(name);
        for (int i = 0; i < children; ++i) {
            engine::GameObject* child = w.Create(name + "Child" + std::to_string(i), object);
            // rfind with position 0 is a prefix test: "Level3" matches and loses its child 0,
            // while "FreeModeLevel" does not match.
            if (i == 0 && name.rfind("Level", 0) == 0) child->SetActive(false);
        }
        object->SetActive(false);
        return object;
    }

    engine::GameObject* Child(engine::GameObject* parent, int index) {
        return &parent->transform().GetChild(index)->gameObject();
    }
    // Levels count from 1 and the list from 0, so level 1 reads entry 0. Only 1 to 10 are valid,
    // as the index is not checked.
    engine::GameObject* LevelRoot(int level) { return gm->LevelObjects[level - 1].get(); }

    TestWorld w;
    spline::Spline* track = nullptr;
    game::TrainManager* train = nullptr;
    engine::GameObject* manager = nullptr;
    game::GameManager* gm = nullptr;
    engine::Slider* throttle = nullptr;
    engine::AudioSource* engineSound = nullptr;
};

}  // namespace testing_support
