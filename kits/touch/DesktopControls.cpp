/*
 * Turns key and gamepad presses into taps on the on-screen buttons and movements of the throttle
 * slider, so the game's own button handlers do the work. Update reads the play state from which
 * panels and dialogs are showing, publishes it to PlayContext, lets at most one branch (focus
 * loss, escape, confirm, driving or walking) act, then works the state out again because a tap can
 * change the screen. Keys are read straight from InputSystem, so the PlayContext gate that Input
 * applies does not hold here. Start publishes a first state before any Update, and OnDestroy takes
 * it back.
 */
#include "kits/touch/DesktopControls.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "kits/touch/Cursor.h"
#include "kits/touch/InputSystem.h"

namespace touch {

// Every public field is registered under its own name. mDrivingHudShown stays out: it is run-time
// state that starts as true.
IRONWAY_COMPONENT(DesktopControls) {
    r.field("drivingPanel", &DesktopControls::drivingPanel);
    r.field("onFootPad", &DesktopControls::onFootPad);
    r.field("pauseDialog", &DesktopControls::pauseDialog);
    r.field("dialogs", &DesktopControls::dialogs);
    r.field("dialogBackdrop", &DesktopControls::dialogBackdrop);
    r.field("throttle", &DesktopControls::throttle);
    r.field("forwardButton", &DesktopControls::forwardButton);
    r.field("backwardButton", &DesktopControls::backwardButton);
    r.field("brakeButton", &DesktopControls::brakeButton);
    r.field("hornButton", &DesktopControls::hornButton);
    r.field("lightButton", &DesktopControls::lightButton);
    r.field("cameraButton", &DesktopControls::cameraButton);
    r.field("pauseButton", &DesktopControls::pauseButton);
    r.field("stepOutButton", &DesktopControls::stepOutButton);
    r.field("boardButton", &DesktopControls::boardButton);
    r.field("onFootPauseButton", &DesktopControls::onFootPauseButton);
    r.field("resumeButton", &DesktopControls::resumeButton);
    r.field("briefingOkButton", &DesktopControls::briefingOkButton);
    r.field("leaveQuestion", &DesktopControls::leaveQuestion);
    r.field("stayButton", &DesktopControls::stayButton);
    r.field("backButtons", &DesktopControls::backButtons);
    r.field("doorPrompt", &DesktopControls::doorPrompt);
    r.field("helpOverlay", &DesktopControls::helpOverlay);
    r.field("helpText", &DesktopControls::helpText);
    r.field("pauseHelpText", &DesktopControls::pauseHelpText);
    r.field("helpHint", &DesktopControls::helpHint);
    r.field("drivingHud", &DesktopControls::drivingHud);
    r.field("throttleRate", &DesktopControls::throttleRate);
}

namespace {

// The pointer the keys press controls with, apart from the mouse, fingers and scripts.
constexpr int kKeysPointer = 900;

// Once per control and field: a key pressed again must not fill the log.
void ReportMissing(const engine::Component& controls, const char* field) {
    // Lives as long as the program and is shared by all components. The whole line is the key, so
    // the same field missing on two objects with different paths gives two lines.
    static std::set<std::string> reported;
    std::string line = fmt::format("DesktopControls on \"{}\": {} is not set",
                                   engine::World::PathOf(controls.gameObject()), field);
    if (reported.insert(line).second) engine::LogError(line);
}

// A null object counts as hidden, so callers can pass unset fields. The hierarchy is asked, not
// the object's own flag.
bool Shown(const engine::GameObject* object) {
    return object && object->activeInHierarchy();
}

std::string HelpFor(ControlMode mode, const char* heading) {
    return std::string(heading) + "\n" + ControlActions::HelpText(mode);
}

}  // namespace

// Each text is optional and skipped without a report when unset. Runs at Start and again whenever
// the help key opens the overlay.
void DesktopControls::WriteHelp() {
    // The dialog keys follow the any-time keys after a single line break, so they read as part of
    // that section instead of getting a heading.
    std::string all = HelpFor(ControlMode::Driving, "<b>DRIVING</b>") + "\n\n" +
                      HelpFor(ControlMode::OnFoot, "<b>ON FOOT</b>") + "\n\n" +
                      HelpFor(ControlMode::Anywhere, "<b>ANY TIME</b>") + "\n" +
                      ControlActions::HelpText(ControlMode::Dialog);
    if (helpText) helpText->text = all;
    if (pauseHelpText) {
        pauseHelpText->text = "<b>Driving</b>  " + ControlActions::Summary(ControlMode::Driving) +
                              "\n<b>On foot</b>  " + ControlActions::Summary(ControlMode::OnFoot) +
                              "\n" + ControlActions::Summary(ControlMode::Anywhere) + "   " +
                              ControlActions::Summary(ControlMode::Dialog);
    }
    // These two actions are named because Update toggles the overlay on Help, and Escape hides it
    // first on Pause.
    if (helpHint) {
        helpHint->text =
            fmt::format("{} or {} closes this",
                        ControlActions::KeyText(ControlActions::Of(ControlAction::Help)),
                        ControlActions::KeyText(ControlActions::Of(ControlAction::Pause)));
    }
}

void DesktopControls::Start() {
    WriteHelp();
    if (helpOverlay) helpOverlay->SetActive(false);
    // Published here so that PlayContext has this run's state before the first Update.
    PlayContext::Set(WorkOutState());
    PlayContext::SetTaken(ControlAction::StepOutOrIn, DoorTakesStepKey(WorkOutState()));
}

// The cursor's fields are static and outlive this component, so a lock set during the run would
// otherwise stay on after it.
void DesktopControls::OnDestroy() {
    // Leaving the run: menus get every key and a free cursor.
    PlayContext::Reset();
    Cursor::Reset();
}

// The pause dialog is checked on its own and need not be in the list. Unset entries count as
// hidden, and an empty list gives false.
bool DesktopControls::DialogShown() const {
    if (Shown(pauseDialog.get())) return true;
    return std::any_of(dialogs.begin(), dialogs.end(),
                       [](const auto& d) { return Shown(d.get()); });
}

// The order decides: a dialog over a visible driving panel gives Paused, not Driving. With no
// dialog and neither panel showing, the result is also Paused, so the driving and on-foot branches
// of Update stay idle.
PlayState DesktopControls::WorkOutState() const {
    if (DialogShown()) return PlayState::Paused;
    if (Shown(drivingPanel.get())) return PlayState::Driving;
    if (Shown(onFootPad.get())) return PlayState::OnFoot;
    return PlayState::Paused;
}

// True in the frame when any key or button bound to the action goes down. Two of them going down
// together still count as one press, and an action with nothing bound gives false.
bool DesktopControls::Down(ControlAction action) const {
    const InputSystem* input = InputSystem::current();
    if (!input) return false;
    const ControlBinding& b = ControlActions::Of(action);
    return std::any_of(b.keys.begin(), b.keys.end(),
                       [&](KeyCode k) { return input->GetKeyDown(k); }) ||
           std::any_of(b.buttons.begin(), b.buttons.end(),
                       [&](KeyCode k) { return input->GetKeyDown(k); });
}

// Same lists as Down, but true for as long as one of them is held, which the throttle needs to
// keep moving.
bool DesktopControls::Held(ControlAction action) const {
    const InputSystem* input = InputSystem::current();
    if (!input) return false;
    const ControlBinding& b = ControlActions::Of(action);
    return std::any_of(b.keys.begin(), b.keys.end(), [&](KeyCode k) { return input->GetKey(k); }) ||
           std::any_of(b.buttons.begin(), b.buttons.end(),
                       [&](KeyCode k) { return input->GetKey(k); });
}

// Looks at the binding's buttons and leaves out its keys. Update uses it so that the step action's
// keyboard key does not act as "back" in a dialog.
bool DesktopControls::PadDown(ControlAction action) const {
    const InputSystem* input = InputSystem::current();
    if (!input) return false;
    const ControlBinding& b = ControlActions::Of(action);
    return std::any_of(b.buttons.begin(), b.buttons.end(),
                       [&](KeyCode k) { return input->GetKeyDown(k); });
}

float DesktopControls::PadAxis(ControlAction action) const {
    const InputSystem* input = InputSystem::current();
    const ControlBinding& b = ControlActions::Of(action);
    // An action without an axis reads 0. The clamp drops negative values, which the feed lets
    // through: -0.3 becomes 0, so a trigger cannot push the throttle the opposite way.
    return input && b.padAxis ? std::clamp(input->GetAxisRaw(b.padAxis), 0.0f, 1.0f) : 0.0f;
}

// The result tells callers whether the press was delivered, and Drive and Escape use it to try the
// next button. An unset button is reported under the given field name; a hidden or disabled one is
// a normal case and just gives false.
bool DesktopControls::Tap(engine::Button* button, const char* field) {
    if (!button) {
        ReportMissing(*this, field);
        return false;
    }
    auto* ui = engine::UiSystem::current();
    if (!ui || !button->IsShown() || !button->IsInteractable()) return false;
    // Pressed and released within one call, so the shared pointer is free for the next tap in the
    // same frame: brake and horn going down together make two complete taps.
    ui->PressHandler(kKeysPointer, *button);
    ui->ReleaseHandler(kKeysPointer);
    return true;
}

// Does nothing when already Paused, so losing focus in a dialog presses no button.
void DesktopControls::Pause(PlayState state) {
    if (state == PlayState::Driving)
        Tap(pauseButton.get(), "pauseButton");
    else if (state == PlayState::OnFoot)
        Tap(onFootPauseButton.get(), "onFootPauseButton");
}

// Closes one layer per press, the topmost first. With the help open over the leave question over
// the pause dialog, three presses hide the help, choose to stay, then resume. Testing the pause
// dialog earlier would resume the run behind the open question. While driving with the help open,
// the first press only hides the help and the second pauses.
void DesktopControls::Escape(PlayState state) {
    if (Shown(helpOverlay.get())) {
        helpOverlay->SetActive(false);
    } else if (Shown(leaveQuestion.get())) {
        Tap(stayButton.get(), "stayButton");
    } else if (Shown(pauseDialog.get())) {
        Tap(resumeButton.get(), "resumeButton");
    } else if (state == PlayState::Paused) {
        // Unset entries are skipped before Tap could report them. Hidden ones return false and the
        // search goes on; if none can be pressed, the key does nothing.
        for (const auto& back : backButtons) {
            if (back && Tap(back.get(), "backButtons")) return;
        }
    } else {
        Pause(state);
    }
}

// In the cab the door has the key at all times, on foot only while the prompt shows, and when
// paused never. The answer goes to PlayContext::SetTaken.
bool DesktopControls::DoorTakesStepKey(PlayState state) const {
    if (state == PlayState::Driving) return true;
    return state == PlayState::OnFoot && Shown(doorPrompt.get());
}

// Runs only while driving, in frames where the step key did not go down. The button actions are
// independent, so several can fire in one frame.
void DesktopControls::Drive() {
    if (Down(ControlAction::Brake)) Tap(brakeButton.get(), "brakeButton");
    if (Down(ControlAction::Horn)) Tap(hornButton.get(), "hornButton");
    if (Down(ControlAction::Light)) Tap(lightButton.get(), "lightButton");
    if (Down(ControlAction::Camera)) Tap(cameraButton.get(), "cameraButton");
    if (Down(ControlAction::Direction)) {
        // One of the two is shown: the one that switches to the other direction.
        if (!Tap(forwardButton.get(), "forwardButton")) Tap(backwardButton.get(), "backwardButton");
    }
    // The stronger of key and trigger counts, not their sum: a key with a half-pulled trigger
    // gives 1, never 1.5.
    float up =
        std::max(Held(ControlAction::ThrottleUp) ? 1.0f : 0.0f, PadAxis(ControlAction::ThrottleUp));
    float down = std::max(Held(ControlAction::ThrottleDown) ? 1.0f : 0.0f,
                          PadAxis(ControlAction::ThrottleDown));
    // Equal pulls cancel out and leave the slider alone. An unset throttle is therefore reported
    // only once the player tries to move it.
    if (up != down) {
        if (!throttle) {
            ReportMissing(*this, "throttle");
            return;
        }
        if (!throttle->IsShown() || !throttle->IsInteractable()) return;
        // At the default rate of 0.6, a held key moves the value by 0.01 in a frame of 1/60 s. Up
        // at 1 against down at 0.4 moves it at 0.36 per second. Unscaled time keeps the rate
        // independent of the game's time scale.
        float value =
            throttle->value() + (up - down) * throttleRate * engine::Time::unscaledDeltaTime();
        // Keeps the last step inside the slider's range: with a maximum of 1, 0.995 plus 0.01 ends
        // at 1.
        throttle->SetValue(std::clamp(value, throttle->minValue, throttle->maxValue));
    }
}

void DesktopControls::ShowDrivingHud(bool shown) {
    // Work is done only on a change. The flag starts as true, so a run that begins in the cab
    // leaves the groups as they were set up.
    if (shown == mDrivingHudShown) return;
    mDrivingHudShown = shown;
    // A group of its own on each, so what the run shows or hides stays the run's to decide.
    for (const auto& object : drivingHud) {
        if (!object) continue;
        auto* group = object->GetComponent<engine::CanvasGroup>();
        // Added on the first switch and found again on later ones, so an object does not collect
        // groups.
        if (!group) group = object->AddComponent<engine::CanvasGroup>();
        group->alpha = shown ? 1.0f : 0.0f;
        // Zero alpha only makes the readout invisible; this is what lets presses through to the
        // controls beneath it.
        group->blocksRaycasts = shown;
        group->interactable = shown;
    }
}

void DesktopControls::Update() {
    // The branches below all use this one value, so a tap that changes the screen cannot set off a
    // second branch in the same frame.
    PlayState state = WorkOutState();
    PlayContext::Set(state);
    // Stands apart from the chain below, so the help opens and closes in every state, dialogs
    // included.
    if (Down(ControlAction::Help) && helpOverlay) {
        // Rewritten just before opening, so keys bound anew since Start show correctly.
        if (!helpOverlay->activeSelf()) WriteHelp();
        helpOverlay->SetActive(!helpOverlay->activeSelf());
    }

    const InputSystem* input = InputSystem::current();
    // Tested before the keys, so a key going down in the same frame cannot undo the pause.
    if (input && input->focusLost()) {
        Pause(state);
    } else if (Down(ControlAction::Pause) ||
               (state == PlayState::Paused && PadDown(ControlAction::StepOutOrIn))) {
        // In a dialog the pad's B is "back", as Escape is.
        Escape(state);
    } else if (Down(ControlAction::Confirm) && briefingOkButton && briefingOkButton->IsShown()) {
        // The button's visibility is part of the condition, so with no briefing up a Confirm press
        // falls through and the driving or on-foot keys still work in that frame.
        Tap(briefingOkButton.get(), "briefingOkButton");
    } else if (state == PlayState::Driving) {
        // Stepping out replaces Drive for this frame, so the throttle does not move while the
        // player leaves the cab.
        if (Down(ControlAction::StepOutOrIn))
            Tap(stepOutButton.get(), "stepOutButton");
        else
            Drive();
    } else if (state == PlayState::OnFoot) {
        if (Down(ControlAction::StepOutOrIn)) Tap(boardButton.get(), "boardButton");
    }
    // The taps above may have changed what is shown.
    PlayContext::Set(WorkOutState());
    // Worked out afresh instead of taken from the earlier value: if boarding has just brought up
    // the driving panel, the door holds the key from now on.
    PlayContext::SetTaken(ControlAction::StepOutOrIn, DoorTakesStepKey(WorkOutState()));
    // Compared first, so SetActive is called only when the backdrop has to change.
    if (dialogBackdrop && dialogBackdrop->activeSelf() != DialogShown()) {
        dialogBackdrop->SetActive(DialogShown());
    }
    // Under a dialog the readouts stay as the run left them: on foot, the pause dialog does
    // not bring the train's speed back over the pad's ammunition.
    if (const PlayState now = WorkOutState(); now != PlayState::Paused)
        ShowDrivingHud(now == PlayState::Driving);
    // The question of leaving goes with the pause dialog, so the next pause starts afresh.
    if (leaveQuestion && leaveQuestion->activeSelf() && !Shown(pauseDialog.get())) {
        // The question's own flag is tested, because under a hidden parent it would count as not
        // shown while still set to reappear with that parent.
        leaveQuestion->SetActive(false);
    }
}

}  // namespace touch
