/*
 * Connects the controls of a settings panel to two stores: PlayerOptions for volume, look, field
 * of view and display, and RenderOptions for quality and anti-aliasing. Awake copies stored values
 * into the controls; afterwards a handler reads its control or steps an index, writes the store
 * and refreshes the label concerned. Labels are built from the stores, except the resolution,
 * which comes from mResolution, the panel's own index into the resolution table.
 */
#include "game/frontend/GameOptions.h"

#include <cmath>
#include <string>

#include "engine/core/Registry.h"
#include "game/frontend/PlayerOptions.h"
#include "game/frontend/RenderOptions.h"
#include "game/frontend/ScreenHelpers.h"

namespace game {

IRONWAY_COMPONENT(GameOptions) {
    r.field("MasterSlider", &GameOptions::MasterSlider);
    r.field("InvertLookToggle", &GameOptions::InvertLookToggle);
    r.field("FieldOfViewSlider", &GameOptions::FieldOfViewSlider);
    r.field("FieldOfViewLabel", &GameOptions::FieldOfViewLabel);
    r.field("FullscreenToggle", &GameOptions::FullscreenToggle);
    r.field("ResolutionLabel", &GameOptions::ResolutionLabel);
    r.field("VsyncToggle", &GameOptions::VsyncToggle);
    r.field("QualityLabel", &GameOptions::QualityLabel);
    r.field("MsaaLabel", &GameOptions::MsaaLabel);
    r.method("SetMasterVolume", &GameOptions::SetMasterVolume);
    r.method("SetInvertLook", &GameOptions::SetInvertLook);
    r.method("SetFieldOfView", &GameOptions::SetFieldOfView);
    r.method("SetFullscreen", &GameOptions::SetFullscreen);
    r.method("SetVsync", &GameOptions::SetVsync);
    r.method("NextResolution", &GameOptions::NextResolution);
    r.method("PreviousResolution", &GameOptions::PreviousResolution);
    r.method("NextQuality", &GameOptions::NextQuality);
    r.method("PreviousQuality", &GameOptions::PreviousQuality);
    r.method("NextMsaa", &GameOptions::NextMsaa);
    r.method("PreviousMsaa", &GameOptions::PreviousMsaa);
}

// Controls are filled without notifying, so showing a stored value does not count as a change.
// This matters for the display toggles: StoreDisplay reads both, and running it after only the
// first was filled would store the other's old state.
void GameOptions::Awake() {
    if (MasterSlider) MasterSlider->SetValueWithoutNotify(PlayerOptions::masterVolume());
    if (InvertLookToggle) InvertLookToggle->SetIsOnWithoutNotify(PlayerOptions::invertLook());
    if (FieldOfViewSlider) FieldOfViewSlider->SetValueWithoutNotify(PlayerOptions::fieldOfView());
    const DisplayMode mode = PlayerOptions::displayMode();
    if (FullscreenToggle) FullscreenToggle->SetIsOnWithoutNotify(mode.fullscreen);
    if (VsyncToggle) VsyncToggle->SetIsOnWithoutNotify(mode.vsync);
    // Has to be set before ShowResolution, which indexes the table with it unchecked.
    mResolution = PlayerOptions::resolutionIndex();
    ShowFieldOfView();
    ShowResolution();
    ShowRenderOptions();
}

void GameOptions::SetMasterVolume() {
    if (MasterSlider) PlayerOptions::SetMasterVolume(MasterSlider->value());
}

void GameOptions::SetInvertLook() {
    if (InvertLookToggle) PlayerOptions::SetInvertLook(InvertLookToggle->isOn());
}

void GameOptions::SetFieldOfView() {
    if (FieldOfViewSlider) PlayerOptions::SetFieldOfView(FieldOfViewSlider->value());
    ShowFieldOfView();
}

// Rounds to the nearest whole degree, so a stored 74.6 reads as 75. It also runs when the slider
// is absent.
void GameOptions::ShowFieldOfView() {
    SetLabel(
        *this, FieldOfViewLabel, "FieldOfViewLabel",
        std::to_string(static_cast<int>(std::lround(PlayerOptions::fieldOfView()))) + "\u00b0");
}

void GameOptions::ShowResolution() {
    const Resolution& size = PlayerOptions::kResolutions[mResolution];
    SetLabel(*this, ResolutionLabel, "ResolutionLabel",
             std::to_string(size.width) + " x " + std::to_string(size.height));
}

// Window mode, vsync and resolution are stored as one DisplayMode, so a change to one rewrites all
// three. A missing fullscreen toggle counts as windowed, a missing vsync toggle as vsync on.
void GameOptions::StoreDisplay() {
    DisplayMode mode;
    mode.fullscreen = FullscreenToggle && FullscreenToggle->isOn();
    mode.vsync = !VsyncToggle || VsyncToggle->isOn();
    mode.resolution = PlayerOptions::kResolutions[mResolution];
    PlayerOptions::SetDisplayMode(mode, mResolution);
    ShowResolution();
}

void GameOptions::SetFullscreen() {
    StoreDisplay();
}

void GameOptions::SetVsync() {
    StoreDisplay();
}

void GameOptions::NextResolution() {
    // Stops at the last entry instead of wrapping: with four sizes, index 3 stays 3. The cast
    // keeps the comparison between signed numbers.
    if (mResolution + 1 < static_cast<int>(PlayerOptions::kResolutions.size())) ++mResolution;
    StoreDisplay();
}

void GameOptions::PreviousResolution() {
    if (mResolution > 0) --mResolution;
    StoreDisplay();
}

}  // namespace game

namespace game {

void GameOptions::ShowRenderOptions() {
    SetLabel(*this, QualityLabel, "QualityLabel",
             RenderOptions::QualityLabel(RenderOptions::qualityIndex()));
    SetLabel(*this, MsaaLabel, "MsaaLabel", RenderOptions::MsaaLabel(RenderOptions::msaaSamples()));
}

void GameOptions::NextQuality() {
    // The neighbouring index is passed on without a range check here; the labels are then read
    // back from RenderOptions, so they show what it holds.
    RenderOptions::SetQuality(RenderOptions::qualityIndex() + 1);
    ShowRenderOptions();
}

void GameOptions::PreviousQuality() {
    RenderOptions::SetQuality(RenderOptions::qualityIndex() - 1);
    ShowRenderOptions();
}

namespace {
// Turns the current sample count into its position in the choice table, because SetMsaaChoice
// takes a position. If 4 samples is the third entry this gives 2, and NextMsaa asks for 3. A count
// that is not in the table is treated as the first entry.
int MsaaChoiceNow() {
    const auto& choices = RenderOptions::kMsaaChoices;
    const int samples = RenderOptions::msaaSamples();
    for (size_t i = 0; i < choices.size(); ++i) {
        if (choices[i] == samples) return static_cast<int>(i);
    }
    return 0;
}
}  // namespace

void GameOptions::NextMsaa() {
    RenderOptions::SetMsaaChoice(MsaaChoiceNow() + 1);
    ShowRenderOptions();
}

void GameOptions::PreviousMsaa() {
    RenderOptions::SetMsaaChoice(MsaaChoiceNow() - 1);
    ShowRenderOptions();
}

}  // namespace game
