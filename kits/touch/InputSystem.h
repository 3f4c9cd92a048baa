// The input layer's state for one world: which keys, buttons and axes are held, what was
// pressed or released this frame, the mouse and the touches. Events from every source are
// applied at the start of the frame (BeginFrame), pointer events are handed to the screen
// widgets in order, and then the frame's answers are fixed until the next frame.
#pragma once

#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"
#include "kits/touch/ControlActions.h"
#include "kits/touch/InputEvent.h"
#include "kits/touch/KeyCode.h"
#include "kits/touch/Touch.h"

namespace engine {
class World;
}

namespace touch {

class InputSystem : public engine::WorldSystem {
public:
    explicit InputSystem(engine::World& world);
    ~InputSystem() override;

    // The running world's input; null when no world runs.
    static InputSystem* current();

    void BeginFrame() override;

    // This frame's answers.
    bool GetKey(KeyCode key) const { return Key(key).held; }
    bool GetKeyDown(KeyCode key) const { return Key(key).down; }
    bool GetKeyUp(KeyCode key) const { return Key(key).up; }
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const;
    // An action of the control table: held while one of the keys or buttons the player gave
    // it is, or an on-screen control holds one of its default keys (the on-screen pads are
    // laid out for those).
    bool ActionHeld(ControlAction action) const { return ActionFrame(action).held; }
    bool ActionDown(ControlAction action) const { return ActionFrame(action).down; }
    bool ActionUp(ControlAction action) const { return ActionFrame(action).up; }
    // The window lost focus since the last frame (the desktop let go of everything).
    bool focusLost() const { return mFocusLost; }
    bool anyKey() const { return mAnyKey; }
    bool anyKeyDown() const { return mAnyKeyDown; }
    engine::Vector2 mousePosition() const { return mMousePosition; }
    const std::vector<Touch>& touches() const { return mTouches; }

    // On-screen controls hold keys, buttons and axes directly (each hold is released once).
    void HoldKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    void HoldButton(const std::string& name);
    void ReleaseButton(const std::string& name);
    // An analog contribution of one control to an axis; 0 removes it.
    void SetControlAxis(const void* control, const std::string& axis, float value);
    // A one-frame contribution (a drag on a look pad): counted in the coming frame only.
    void AddAxisDelta(const std::string& axis, float value);

    // Whether a name answers queries: the standard axes and buttons, and any name a
    // control or scenario has used.
    bool IsKnownAxis(std::string_view name) const;
    bool IsKnownButton(std::string_view name) const;
    static bool IsStandardAxis(std::string_view name);

private:
    // Held by one kind of holder, sampled as the key is (a press and release between two
    // frames still reads as held in the next one).
    struct Latch {
        bool pressed = false;
        bool held = false;
        void Sample(bool now);
    };
    struct Digital {
        unsigned holders = 0;  // InputSource bits
        int controls = 0;      // on-screen controls holding it
        Latch device;          // by the keyboard, mouse, pad, fingers or a script
        Latch control;         // by on-screen controls
        bool pressedSinceSample = false;
        bool held = false;
        bool down = false;
        bool up = false;
        bool live = false;  // in the list of keys sampled each frame
        bool holding() const { return holders != 0 || controls > 0; }
        bool idle() const {
            return !holding() && !held && !down && !up && !pressedSinceSample && !device.held &&
                   !control.held && !device.pressed && !control.pressed;
        }
        void Hold(unsigned source);
        void Release(unsigned source);
        void HoldControl();
        void ReleaseControl();
        void Sample();
    };
    struct Frame {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    struct Axis {
        float smoothed = 0.0f;  // the keys' part, eased as common engines do
        float raw = 0.0f;
        float value = 0.0f;
    };
    struct TouchSlot {
        Touch touch;
        long long externalId = 0;
        bool began = false;       // began this frame
        bool endPending = false;  // lifted in the frame it began: reported next frame
        bool canceled = false;
        bool drivesMouse = false;  // the finger that stands in for the left mouse button
    };
    // Where a button's sampling reads and writes: the keys bound to it (standard buttons),
    // the held state of the name itself, and the frame's answers.
    struct ButtonSlot {
        const std::vector<KeyCode>* keys;
        int action;  // a control-table action whose keys work it, or -1
        const Digital* own;
        Frame* frame;
    };
    struct ControlAxis {
        const void* control;
        std::string axis;
        float value;
    };

    const Digital& Key(KeyCode key) const;
    // For changing a key: it is sampled from now on, until it rests again.
    Digital& Key(KeyCode key);
    const Digital& KeyState(KeyCode key) const { return Key(key); }
    void Apply(const InputEvent& event);
    void ApplyTouch(const InputEvent& event);
    void ReleaseSource(unsigned source);
    void UpdateMousePointer(bool wasDown);
    void ResolveButtons();
    void SampleActions();
    bool HeldByScreen(KeyCode key) const { return key == KeyCode::Mouse0 && mMousePressOnScreen; }
    void SampleButtons();
    const Frame& ActionFrame(ControlAction action) const;
    void SampleAxes();
    float AnalogSum(const std::string& axis) const;
    void WarnUnknown(std::string_view kind, std::string_view name) const;

    engine::World& mWorld;
    std::array<Digital, kKeyCodeCount> mKeys{};
    // The keys not at rest; a key at rest samples to rest, so only these are sampled.
    std::vector<int> mLiveKeys;
    std::map<std::string, Digital, std::less<>> mButtons;
    std::map<std::string, Frame, std::less<>> mButtonFrames;
    std::map<std::string, Axis, std::less<>> mAxes;
    std::map<std::string, float, std::less<>> mScenarioAxes;
    std::map<std::string, float, std::less<>> mGamepadAxes;
    std::map<std::string, float, std::less<>> mPendingDeltas;  // for the coming frame
    std::map<std::string, float, std::less<>> mFrameDeltas;    // this frame's
    std::vector<ControlAxis> mControlAxes;
    std::array<Frame, kControlActionCount> mActionFrames{};
    std::vector<ButtonSlot> mStandardButtonSlots;
    std::vector<ButtonSlot> mOtherButtonSlots;
    size_t mResolvedButtons = 0;
    // The standard axes' entries (the key axes, then the mouse's), found on first use.
    std::array<Axis*, 2> mKeyAxisSlots{};
    std::array<Axis*, 3> mMouseAxisSlots{};
    bool mOtherAxesFed = true;  // some axis outside the standard ones may be off rest
    engine::Vector2 mMousePosition{0.0f};
    engine::Vector2 mMouseDelta{0.0f};
    float mWheel = 0.0f;
    bool mMousePointerDown = false;
    // The left button went down on a widget: until it is let go it works the screen only.
    bool mMousePressOnScreen = false;
    // The left button went down while the cursor was captured: the widgets never saw it.
    bool mMousePressCaptured = false;
    bool mFocusLost = false;
    bool mAnyKey = false;
    bool mAnyKeyDown = false;
    std::vector<TouchSlot> mSlots;
    std::vector<Touch> mTouches;
    mutable std::set<std::string, std::less<>> mWarned;
};

}  // namespace touch
