// The settings panel's options beyond the volumes: master volume, invert look, field of
// view, window mode, resolution, vsync, render quality and anti-aliasing. Each control shows the
// stored value when the panel is created and stores and applies a change at once.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace game {

class GameOptions : public engine::Component {
public:
    engine::Ref<engine::Slider> MasterSlider;  // 0..1
    engine::Ref<engine::Toggle> InvertLookToggle;
    engine::Ref<engine::Slider> FieldOfViewSlider;  // degrees, 60..110
    engine::Ref<engine::Text> FieldOfViewLabel;
    engine::Ref<engine::Toggle> FullscreenToggle;
    engine::Ref<engine::Text> ResolutionLabel;
    engine::Ref<engine::Toggle> VsyncToggle;
    engine::Ref<engine::Text> QualityLabel;  // LOW, MEDIUM, HIGH
    engine::Ref<engine::Text> MsaaLabel;     // OFF, 2x, 4x, 8x

    void Awake() override;

    void SetMasterVolume();
    void SetInvertLook();
    void SetFieldOfView();
    void SetFullscreen();
    void SetVsync();
    void NextResolution();
    void PreviousResolution();
    void NextQuality();
    void PreviousQuality();
    void NextMsaa();
    void PreviousMsaa();

private:
    void ShowFieldOfView();
    void ShowResolution();
    void ShowRenderOptions();
    void StoreDisplay();
    int mResolution = 0;
};

}  // namespace game
