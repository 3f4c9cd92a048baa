// The older level list: highlights, locks, a watch-to-unlock overlay on the first locked
// level, a loading bar with percentage and the free-coins reward.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class LevelSelection : public engine::Component {
public:
    using Objects = std::vector<engine::Ref<engine::GameObject>>;
    Objects Levels;  // the level buttons; kept for the scene
    Objects highlighter;
    Objects Locks;
    Objects LocksAD;
    engine::Ref<engine::Image> fill;  // optional
    engine::Ref<engine::Text> LoadingText;
    engine::Ref<engine::Text> TotalCoins;
    engine::Ref<engine::GameObject> Loading;
    engine::AudioClipPtr BtnClip;
    engine::Ref<engine::AudioSource> FXAudioSource;
    std::shared_ptr<engine::AsyncOperation> async;

    void Start() override;
    void LevelSelected(int LevelNo);
    void next();
    void BackButton();
    void unlocklevelcalling();
    void UNLOCKLEVEL();
    void onRewardedVideoCompleted();
    void ChangeTime();
    void ShowMRec() {}
    void HideMRec() {}

private:
    void Click();
    void ShowOnly(const Objects& objects, int index, const char* field);
    void SetEntry(const Objects& objects, int index, const char* field, bool shown);
};

}  // namespace game
