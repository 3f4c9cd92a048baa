// The run's keyboard and gamepad: each action of the control table presses the on-screen
// control a player would press, so keys follow whatever those controls are bound to. Works
// out each frame whether the player drives, walks or looks at a dialog (the driving panel,
// the on-foot pad and the dialogs being shown), so driving keys act only in the cab and
// on-foot keys reach the game only on foot. Escape, Start and losing the window's focus
// pause the run, and in a dialog choose its way back; F1 shows the controls.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "kits/touch/ControlActions.h"
#include "kits/touch/PlayContext.h"

namespace engine {
class Button;
class GameObject;
class Slider;
class Text;
}  // namespace engine

namespace touch {

class DesktopControls : public engine::Component {
public:
    // Shown exactly while driving, and exactly while on foot.
    engine::Ref<engine::GameObject> drivingPanel;
    engine::Ref<engine::GameObject> onFootPad;
    // Any of these up pauses the keys (the pause dialog, the end-of-run and briefing dialogs).
    engine::Ref<engine::GameObject> pauseDialog;
    std::vector<engine::Ref<engine::GameObject>> dialogs;
    // Drawn under whichever dialog is up, over the rest of the screen: presses stop there.
    engine::Ref<engine::GameObject> dialogBackdrop;

    engine::Ref<engine::Slider> throttle;
    engine::Ref<engine::Button> forwardButton;
    engine::Ref<engine::Button> backwardButton;
    engine::Ref<engine::Button> brakeButton;
    engine::Ref<engine::Button> hornButton;
    engine::Ref<engine::Button> lightButton;
    engine::Ref<engine::Button> cameraButton;
    engine::Ref<engine::Button> pauseButton;
    engine::Ref<engine::Button> stepOutButton;
    engine::Ref<engine::Button> boardButton;
    engine::Ref<engine::Button> onFootPauseButton;
    engine::Ref<engine::Button> resumeButton;
    // The mission briefing's OK, which Return (or the gamepad's A) presses.
    engine::Ref<engine::Button> briefingOkButton;
    // The "leave the run?" question over the pause dialog, and its answer that stays.
    engine::Ref<engine::GameObject> leaveQuestion;
    engine::Ref<engine::Button> stayButton;
    // Each other dialog's way back, which Escape (or the pad's step button, B) chooses: the
    // first one shown. Only answers that neither spend coins nor start an ad belong here
    // (main menu, later, OK).
    std::vector<engine::Ref<engine::Button>> backButtons;
    // Shown while the player stands close enough to the cab's door to board: E then boards
    // and nothing else in the game sees that press (not the weapon lying there).
    engine::Ref<engine::GameObject> doorPrompt;

    // F1's overlay and the texts the control table is written into.
    engine::Ref<engine::GameObject> helpOverlay;
    engine::Ref<engine::Text> helpText;
    engine::Ref<engine::Text> pauseHelpText;
    // The overlay's line saying which keys close it.
    engine::Ref<engine::Text> helpHint;

    // The train's readouts (speed, the line's mission text): faded out and letting presses
    // through on foot, where the on-foot pad takes the screen. The gun buttons are not among
    // them: the gun zones offer them to the player on foot.
    std::vector<engine::Ref<engine::GameObject>> drivingHud;

    // Throttle travel per second with a key or a trigger fully down.
    float throttleRate = 0.6f;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // What the player is doing, from what the screen shows.
    PlayState WorkOutState() const;

private:
    bool Down(ControlAction action) const;
    bool Held(ControlAction action) const;
    float PadAxis(ControlAction action) const;
    // Presses and releases the control as a finger would; false when it is hidden or not
    // pressable now.
    bool Tap(engine::Button* button, const char* field);
    void Pause(PlayState state);
    void Escape(PlayState state);
    bool PadDown(ControlAction action) const;
    // The help and the pause dialog's summary, from the keys bound now.
    void WriteHelp();
    // Whether the step key answers the door now: stepping out in the cab, boarding at the door.
    bool DoorTakesStepKey(PlayState state) const;
    void Drive();
    bool DialogShown() const;
    void ShowDrivingHud(bool shown);
    bool mDrivingHudShown = true;
};

}  // namespace touch
