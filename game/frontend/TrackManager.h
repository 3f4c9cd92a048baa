// The track screen of the garage: one preview per track, paged with two buttons, select with
// a loading overlay, and the free-coins reward.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class TrackManager : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> Tracks;
    int TrackNumber = 0;                   // the shown track; the scene value is the first shown
    engine::Ref<engine::Text> TotalCoins;  // the balance followed by "$"
    engine::Ref<engine::GameObject> Loading;
    engine::Ref<engine::Button> LeftButton;
    engine::Ref<engine::Button> RightButton;

    void Start() override;
    void Update() override;

    void SelectTrack();
    void onRewardedVideoCompleted();
    void FreeCoins();
    void BackButton();
    void Right();
    void Left();
    engine::Routine AsynchronousLoad(int scene);

private:
    void ShowCoins();
    void ShowTrack(bool shown);
    int trackCount() const { return static_cast<int>(Tracks.size()); }
};

}  // namespace game
