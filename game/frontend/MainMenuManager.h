// A main menu with click sounds, an exit panel, a settings panel, a free-coins panel and a
// loading bar with percentage. Its ad operations do nothing.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class MainMenuManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> ExitPanel;
    engine::Ref<engine::GameObject> SettingPanel;
    engine::Ref<engine::GameObject> FreeCashPanel;
    engine::AudioClipPtr BtnClip;
    engine::AudioClipPtr panelclip;  // kept for the scene; no code plays it
    engine::Ref<engine::AudioSource> FXAudioSource;
    engine::Ref<engine::Image> LoadingFill;  // optional
    engine::Ref<engine::Text> LoadingText;
    engine::Ref<engine::Text> TotalCoinsText;
    engine::Ref<engine::GameObject> Loading;
    std::shared_ptr<engine::AsyncOperation> async;

    void Start() override;
    void PlayButtonClick();
    void RateUs();
    void MoreFun();
    void privacy();
    void exitbutton();
    void no();
    void yes();
    void setting();
    void seetingok();
    void freecash();
    void freecashADcalling();
    void FreeCoinsSuccess();
    void onRewardedVideoCompleted();
    void ShowBanner() {}
    void ShowMRec() {}
    void HideMRec() {}
    void awain() {}

private:
    void Click();
};

}  // namespace game
