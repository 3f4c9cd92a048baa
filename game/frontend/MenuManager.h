// The main menu of the current flow: coin balance, banner, play into level selection, the
// store and web links, exit, and the ad buttons forwarded to the ad service.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/ui/Text.h"

namespace game {

class MenuManager : public engine::Component {
public:
    engine::Ref<engine::Text> TotalCoinsText;
    engine::Ref<engine::GameObject> ExitDialog;
    engine::Ref<engine::GameObject> Loading;
    std::shared_ptr<engine::AsyncOperation> async;

    void Start() override;
    void PlayButtonClick();
    void RateUs();
    void MoreFun();
    void Privacy();
    void Exit();
    void ExitNo();
    void ExitYes();
    void DeBugger();
    void ShowMRec();
    void HideMRec();
    void ShowInterstetial();
    void ShowRewarded();
};

}  // namespace game
