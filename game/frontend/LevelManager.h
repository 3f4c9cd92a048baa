// The level screen: ten level buttons over four pages, each with its lock, highlight, number
// of stops, duration and train; play, back, page buttons and the free-coins reward.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class LevelManager : public engine::Component {
public:
    // Level buttons; child 0 of each is its selection highlight.
    std::vector<engine::Ref<engine::GameObject>> Levels;
    std::vector<engine::Ref<engine::GameObject>> Locks;
    std::vector<std::string> Stops;
    std::vector<std::string> Time;
    std::vector<int> Train;                // index into TrainSprite, per level
    std::vector<std::string> TrainSprite;  // one picture per train
    engine::Ref<engine::Image> TrainImage;
    engine::Ref<engine::Text> TotalStops;
    engine::Ref<engine::Text> TotalTime;
    engine::Ref<engine::GameObject> Loading;
    engine::Ref<engine::Button> left;
    engine::Ref<engine::Button> Right;
    std::vector<engine::Ref<engine::GameObject>> panels;  // the four pages
    engine::Ref<engine::Text> TotalCoins;
    int i = 0;  // the page shown, 0 to 3
    std::shared_ptr<engine::AsyncOperation> async;

    void Start() override;
    void Update() override;

    void LevelSelected(int LevelNo);
    void PlayLevel();
    void BackButton();
    void leftBtn();
    void rightBtn();
    void MyAppOpen(std::string Link);
    void onRewardedVideoCompleted();
    void FreeCoinsYes() {}

private:
    void ShowPage();
    void SetHighlight(int level, bool shown);
};

}  // namespace game
