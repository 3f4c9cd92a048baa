/*
 * Turns queued events and on-screen holds into one set of answers per frame. BeginFrame drives it
 * all: it ages the touches, applies the events in order, then samples keys and named buttons, from
 * those the actions, from those the buttons and lastly the axes, so the order of these steps
 * matters. Holding or releasing something only changes holders and press marks; the answers move
 * when the next sampling reads them. The mouse and the fingers are also passed on to the screen
 * widgets while events are applied, and what the widgets hold in response still counts in the same
 * frame.
 */
#include "kits/touch/InputSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiSystem.h"
#include "kits/touch/Cursor.h"
#include "kits/touch/PlayContext.h"

namespace touch {
namespace {

// Before the screen widgets (20), so a press reaches them in the frame it happens.
const bool kRegistered = engine::RegisterSystem(
    10, [](engine::World& world) { return std::make_unique<InputSystem>(world); });

// Ten pixels of mouse travel in a frame make 1.0 on the axis.
constexpr float kMouseAxisPerPixel = 0.1f;
// A held key takes a third of a second to bring its axis from 0 to 1.
constexpr float kKeySensitivity = 3.0f;  // units per second towards a held key's value
constexpr float kKeyGravity = 3.0f;      // units per second back to rest

struct ButtonBinding {
    const char* name;
    std::vector<KeyCode> keys;
    // Buttons the player can remap follow the control table's action instead of keys.
    ControlAction action = ControlAction::Count;
};
// ResolveButtons keeps pointers to the key lists in here, so the table must stay unchanged once
// built.
const std::vector<ButtonBinding>& StandardButtons() {
    static const std::vector<ButtonBinding> buttons = {
        {"Jump", {}, ControlAction::Jump},
        {"Fire1", {}, ControlAction::Fire},
        {"Fire2", {KeyCode::LeftAlt, KeyCode::Mouse1, KeyCode::JoystickButton3}},
        {"Fire3", {KeyCode::LeftShift, KeyCode::Mouse2}},
        {"Submit", {KeyCode::Return, KeyCode::KeypadEnter, KeyCode::JoystickButton0}},
        {"Cancel", {KeyCode::Escape, KeyCode::JoystickButton1}},
        // The on-screen Pick up button's alone: the keyboard's E is the cab door's at the door.
        {"PickUp", {}},
    };
    return buttons;
}
const ButtonBinding* StandardButton(std::string_view name) {
    for (const ButtonBinding& b : StandardButtons()) {
        if (name == b.name) return &b;
    }
    return nullptr;
}

// The walking keys, as the player has bound them.
struct KeyAxis {
    std::string name;
    ControlAction positive, negative;
};
// mKeyAxisSlots has room for two entries; a third axis here needs that array widened as well.
const std::vector<KeyAxis>& KeyAxes() {
    static const std::vector<KeyAxis> axes = {
        {"Horizontal", ControlAction::MoveRight, ControlAction::MoveLeft},
        {"Vertical", ControlAction::MoveForward, ControlAction::MoveBack},
    };
    return axes;
}
// The order must match the own array in SampleAxes: x motion, y motion, wheel.
const std::string kMouseAxes[] = {"Mouse X", "Mouse Y", "Mouse ScrollWheel"};

// SampleAxes passes over these names when it fills the other axes, so a name added here also needs
// sampling of its own.
const char* const kStandardAxes[] = {"Horizontal", "Vertical", "Mouse X", "Mouse Y",
                                     "Mouse ScrollWheel"};

}  // namespace

// A tap that ended before the sample has now false but pressed true: it reads as held for this one
// sample and drops at the next.
void InputSystem::Latch::Sample(bool now) {
    if (!held && (now || pressed))
        held = true;
    else if (held && !now)
        held = false;
    pressed = false;
}

// The press marks are set only on the way from unheld to held, so a second source joining in makes
// no new press. The device latch looks at the sources alone: it notes a press even while an
// on-screen control holds the key.
void InputSystem::Digital::Hold(unsigned source) {
    if (!holding()) pressedSinceSample = true;
    if (holders == 0) device.pressed = true;
    holders |= source;
}
// Clears this source's bit and leaves the press marks, so Sample still sees a tap that is already
// over.
void InputSystem::Digital::Release(unsigned source) {
    holders &= ~source;
}
// Controls are counted, not kept as bits, so two of them on one key must both let go before it is
// released.
void InputSystem::Digital::HoldControl() {
    if (!holding()) pressedSinceSample = true;
    if (controls == 0) control.pressed = true;
    ++controls;
}
// The floor at zero keeps a surplus release from cancelling out a later hold.
void InputSystem::Digital::ReleaseControl() {
    controls = std::max(0, controls - 1);
}

// A press and release between two frames still reads as pressed in the next frame and
// released in the one after.
void InputSystem::Digital::Sample() {
    // Compares the last sample with the holders now. A key let go and pressed again between two
    // samples is held in both, so it shows neither up nor down.
    bool was = held;
    bool now = holding();
    down = up = false;
    if (!was && (now || pressedSinceSample)) {
        down = true;
        held = true;
    } else if (was && !now) {
        up = true;
        held = false;
    }
    pressedSinceSample = false;
    // The latches follow devices and controls apart from the joined state, because SampleActions
    // has to tell the two apart.
    device.Sample(holders != 0);
    control.Sample(controls > 0);
}

InputSystem::InputSystem(engine::World& world) : mWorld(world) {
    // A new world starts with nothing held: events meant for an earlier one are dropped.
    InputQueue::Clear();
    Cursor::Reset();
    mMousePosition = {0.0f, 0.0f};
}

InputSystem::~InputSystem() = default;

InputSystem* InputSystem::current() {
    engine::World* world = engine::World::currentOrNull();
    return world ? world->system<InputSystem>() : nullptr;
}

// None and out-of-range codes read as a key at rest, and asking never puts a key on the live list.
const InputSystem::Digital& InputSystem::Key(KeyCode key) const {
    int i = static_cast<int>(key);
    static const Digital kNone;
    return i > 0 && i < kKeyCodeCount ? mKeys[i] : kNone;
}

InputSystem::Digital& InputSystem::Key(KeyCode key) {
    int i = static_cast<int>(key);
    static Digital sink;
    if (i <= 0 || i >= kKeyCodeCount) {
        // Wiped on each use, so nothing written for an invalid key carries over to the next one.
        sink = Digital();
        return sink;
    }
    Digital& k = mKeys[i];
    // The live flag keeps a key from entering the list twice, which would sample it twice a frame
    // and lose its down or up.
    if (!k.live) {
        k.live = true;
        mLiveKeys.push_back(i);
    }
    return k;
}

void InputSystem::BeginFrame() {
    // Touches lifted last frame leave; the rest stand still until they move.
    for (size_t i = 0; i < mSlots.size();) {
        TouchSlot& s = mSlots[i];
        // A finished touch has been reported for one whole frame by now. The index stays put after
        // the erase, since the next slot moves into its place.
        if (s.touch.phase == TouchPhase::Ended || s.touch.phase == TouchPhase::Canceled) {
            mSlots.erase(mSlots.begin() + static_cast<long>(i));
            continue;
        }
        // A finger that goes down and up before frame 1 is Began in frame 1, Ended in frame 2 and
        // gone in frame 3.
        if (s.endPending) {
            s.touch.phase = s.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
        } else {
            s.touch.phase = TouchPhase::Stationary;
        }
        s.touch.deltaPosition = {0.0f, 0.0f};
        s.began = false;
        s.endPending = false;
        ++i;
    }
    // Cleared before the events are applied, because several moves or wheel steps in one frame add
    // up.
    mMouseDelta = {0.0f, 0.0f};
    mWheel = 0.0f;

    mFocusLost = false;
    for (const InputEvent& event : InputQueue::Take()) Apply(event);
    // Look-pad drags since the last frame, including those the events above just made.
    mFrameDeltas.clear();
    // The swap leaves the pending map empty; drags added later in the frame wait there for the
    // next BeginFrame.
    mFrameDeltas.swap(mPendingDeltas);

    mAnyKey = mAnyKeyDown = false;
    for (size_t n = 0; n < mLiveKeys.size();) {
        Digital& k = mKeys[mLiveKeys[n]];
        k.Sample();
        mAnyKey = mAnyKey || k.held;
        mAnyKeyDown = mAnyKeyDown || k.down;
        // A resting key leaves by taking the last entry into its place. The index does not advance
        // then, as the key moved in has not been sampled yet.
        if (k.idle()) {
            k.live = false;
            mLiveKeys[n] = mLiveKeys.back();
            mLiveKeys.pop_back();
        } else {
            ++n;
        }
    }
    for (auto& [name, button] : mButtons) button.Sample();
    // Actions read the key latches sampled above, and buttons read the actions, so neither call
    // can move up.
    SampleActions();
    SampleButtons();
    // Cleared only after actions and buttons are sampled. A click on a widget that starts and ends
    // between two frames still reads as held in this one, and the mark must last long enough to
    // keep it from the game.
    if (!mMousePointerDown) mMousePressOnScreen = false;
    SampleAxes();

    mTouches.clear();
    for (const TouchSlot& s : mSlots) mTouches.push_back(s.touch);
}

void InputSystem::Apply(const InputEvent& e) {
    using T = InputEvent::Type;
    bool mouseWasDown = KeyState(KeyCode::Mouse0).holders & (kDesktopSource | kScenarioSource);
    switch (e.type) {
        case T::KeyDown:
            Key(e.key).Hold(e.source);
            break;
        case T::KeyUp:
            Key(e.key).Release(e.source);
            break;
        case T::ButtonDown:
            mButtons[e.name].Hold(e.source);
            break;
        case T::ButtonUp:
            mButtons[e.name].Release(e.source);
            break;
        case T::Axis: {
            auto& axes = e.source == kScenarioSource ? mScenarioAxes : mGamepadAxes;
            // A zero removes the entry, so empty maps tell SampleAxes that nothing analog is at
            // work.
            if (e.value == 0.0f)
                axes.erase(e.name);
            else
                axes[e.name] = e.value;
            break;
        }
        case T::MouseMove:
            // Scenarios give places only; the motion is the way from the last place.
            mMouseDelta += e.source == kScenarioSource ? e.position - mMousePosition : e.delta;
            // Set after the motion is worked out, which needs the old place: a scenario going from
            // (100, 50) to (110, 50) adds (10, 0).
            mMousePosition = e.position;
            // Also unpressed, so the widgets know what the pointer is over.
            if (auto* ui = engine::UiSystem::current()) {
                ui->PointerMove(engine::kMousePointer, mMousePosition);
            }
            break;
        case T::MouseWheel:
            mWheel += e.value;
            break;
        case T::TouchDown:
        case T::TouchMove:
        case T::TouchUp:
        case T::TouchCancel:
            ApplyTouch(e);
            break;
        case T::ReleaseAll:
            if (e.source == kDesktopSource) mFocusLost = true;
            ReleaseSource(e.source);
            break;
    }
    // Runs after every kind of event, so a ReleaseAll that drops the left button lifts the
    // widgets' pointer too.
    UpdateMousePointer(mouseWasDown);
}

// The left mouse button works the screen widgets, as a finger does.
void InputSystem::UpdateMousePointer(bool wasDown) {
    // Desktop and scenario count as one button here: if both hold it, the pointer goes up when the
    // last of them lets go.
    bool isDown = KeyState(KeyCode::Mouse0).holders & (kDesktopSource | kScenarioSource);
    if (isDown == wasDown) return;
    mMousePointerDown = isDown;
    auto* ui = engine::UiSystem::current();
    if (!ui) return;
    if (isDown) {
        // With the cursor captured the window's pointer has no place on the screen (it is
        // hidden wherever it was let go): its presses are the game's, never a widget's.
        unsigned holders = KeyState(KeyCode::Mouse0).holders;
        // Remembered until the release, because the cursor lock may have changed by then. A
        // scenario's press goes to the widgets even with the cursor locked.
        mMousePressCaptured =
            PlayContext::EffectiveLock() == CursorLockMode::Locked && !(holders & kScenarioSource);
        if (mMousePressCaptured) return;
        // A press that lands on the screen's widgets is theirs: the click on ON FOOT must not
        // also fire the gun the player holds the moment they are on foot.
        mMousePressOnScreen = static_cast<bool>(ui->Raycast(mMousePosition));
        ui->PointerDown(engine::kMousePointer, mMousePosition);
    } else if (!mMousePressCaptured) {
        // A captured press sent no PointerDown, so its release must not send a PointerUp.
        ui->PointerUp(engine::kMousePointer, mMousePosition);
    }
}

void InputSystem::ApplyTouch(const InputEvent& e) {
    using T = InputEvent::Type;
    auto* ui = engine::UiSystem::current();
    // Slots whose finger has already lifted don't match, so a source may use the same id again
    // within a frame and get a new touch.
    auto slot = std::find_if(mSlots.begin(), mSlots.end(), [&](const TouchSlot& s) {
        return s.externalId == e.id && !s.endPending && s.touch.phase != TouchPhase::Ended &&
               s.touch.phase != TouchPhase::Canceled;
    });
    if (e.type == T::TouchDown) {
        if (slot != mSlots.end()) return;  // already down
        // Finger ids are the lowest free numbers, as phones hand them out.
        int id = 0;
        // Lifted touches still being reported keep their number: with 0 and 2 in the list, the new
        // finger gets 1.
        while (std::any_of(mSlots.begin(), mSlots.end(),
                           [&](const TouchSlot& s) { return s.touch.fingerId == id; })) {
            ++id;
        }
        // The first finger down also stands in for the left mouse button.
        bool drivesMouse = !(KeyState(KeyCode::Mouse0).holders & kTouchMouseSource);
        TouchSlot s;
        s.drivesMouse = drivesMouse;
        s.externalId = e.id;
        s.touch.fingerId = id;
        s.touch.position = e.position;
        s.touch.phase = TouchPhase::Began;
        s.began = true;
        mSlots.push_back(s);
        // While this finger holds the button, later fingers don't move the mouse. When it lifts,
        // the fingers already down don't take over; the next one to land does.
        if (drivesMouse) {
            mMousePosition = e.position;
            Key(KeyCode::Mouse0).Hold(kTouchMouseSource);
        }
        if (ui) ui->PointerDown(id, e.position);
        return;
    }
    // A move or lift for a finger that never went down, or has already lifted, is ignored.
    if (slot == mSlots.end()) return;
    Touch& t = slot->touch;
    if (e.type == T::TouchMove) {
        // Added up before the position is replaced: moves from 10 to 14 to 20 in one frame give
        // 10, not just the last 6.
        t.deltaPosition += e.position - t.position;
        t.position = e.position;
        // A finger that lands and moves in the same frame stays Began, so its start is not missed.
        if (!slot->began) t.phase = TouchPhase::Moved;
        // The finger moves the mouse's place but not the mouse axes: which controls turn the
        // view is the scene's choice (a look pad), not every finger on the screen.
        if (slot->drivesMouse) mMousePosition = e.position;
        if (ui) ui->PointerMove(t.fingerId, e.position);
        return;
    }
    bool canceled = e.type == T::TouchCancel;
    t.position = e.position;
    // Began has to be reported first, so the end is put off and BeginFrame turns it into Ended or
    // Canceled.
    if (slot->began) {
        slot->endPending = true;
        slot->canceled = canceled;
    } else {
        t.phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    }
    if (slot->drivesMouse) Key(KeyCode::Mouse0).Release(kTouchMouseSource);
    if (ui) {
        if (canceled)
            ui->PointerCancel(t.fingerId);
        else
            ui->PointerUp(t.fingerId, e.position);
    }
}

// Only this source's bits go; fingers and on-screen controls keep their holds. The keys need no
// marking as live, since a held key is on the list already.
void InputSystem::ReleaseSource(unsigned source) {
    for (Digital& k : mKeys) k.Release(source);
    for (auto& [name, b] : mButtons) b.Release(source);
    if (source == kScenarioSource) mScenarioAxes.clear();
    if (source == kDesktopSource) mGamepadAxes.clear();
}

void InputSystem::ResolveButtons() {
    // Map entries stay where they are, and buttons are only ever added: the places found
    // here hold until the button list grows.
    mStandardButtonSlots.clear();
    for (const ButtonBinding& b : StandardButtons()) {
        // Null while nobody has used the name itself. Its first use adds an entry to mButtons, and
        // the changed size makes SampleButtons resolve again.
        auto own = mButtons.find(b.name);
        int action = b.action == ControlAction::Count ? -1 : static_cast<int>(b.action);
        mStandardButtonSlots.push_back({&b.keys, action,
                                        own != mButtons.end() ? &own->second : nullptr,
                                        &mButtonFrames[b.name]});
    }
    mOtherButtonSlots.clear();
    // Names outside the standard table have no keys or action, only their own held state.
    for (const auto& [name, button] : mButtons) {
        if (!StandardButton(name))
            mOtherButtonSlots.push_back({nullptr, -1, &button, &mButtonFrames[name]});
    }
    mResolvedButtons = mButtons.size();
}

void InputSystem::SampleActions() {
    const auto& bindings = ControlActions::Bindings();
    // Answers are stored by place in the table but ActionFrame looks them up by the action's
    // value, so the table must be in the order of the enum.
    for (size_t i = 0; i < bindings.size() && i < mActionFrames.size(); ++i) {
        const ControlBinding& b = bindings[i];
        bool held = false;
        // The player's own keys count only when a device holds them, and a left click that belongs
        // to a widget doesn't count.
        for (KeyCode k : b.keys) held = held || (KeyState(k).device.held && !HeldByScreen(k));
        for (KeyCode k : b.buttons) held = held || KeyState(k).device.held;
        // On-screen controls go by the default keys, so they still work after the player has
        // remapped the action.
        for (KeyCode k : ControlActions::DefaultOf(b.action).keys)
            held = held || KeyState(k).control.held;
        Frame& f = mActionFrames[i];
        // The edges come from the old held value, so it is overwritten last. Changing over between
        // two bound keys without a gap gives no up or down.
        f.down = held && !f.held;
        f.up = !held && f.held;
        f.held = held;
    }
}

const InputSystem::Frame& InputSystem::ActionFrame(ControlAction action) const {
    static const Frame kNone;
    // A negative value turns into a huge index here, so it gets the resting frame just like Count
    // does.
    size_t i = static_cast<size_t>(action);
    return i < mActionFrames.size() ? mActionFrames[i] : kNone;
}

void InputSystem::SampleButtons() {
    // The empty test makes the first call resolve: with no named button used yet, both sizes are 0
    // and would look up to date.
    if (mStandardButtonSlots.empty() || mResolvedButtons != mButtons.size()) ResolveButtons();
    auto combine = [](Frame& f, bool held) {
        f.down = held && !f.held;
        f.up = !held && f.held;
        f.held = held;
    };
    for (const ButtonSlot& slot : mStandardButtonSlots) {
        bool held = false;
        // Takes the key's joined state, so here an on-screen control holding the key counts as
        // much as a device.
        for (KeyCode k : *slot.keys) held = held || (KeyState(k).held && !HeldByScreen(k));
        if (slot.action >= 0) held = held || mActionFrames[static_cast<size_t>(slot.action)].held;
        if (slot.own) held = held || slot.own->held;
        combine(*slot.frame, held);
    }
    for (const ButtonSlot& slot : mOtherButtonSlots) combine(*slot.frame, slot.own->held);
}

// The sum is not limited: 0.6 from a scenario and 0.7 from the gamepad give 1.3. Callers clamp it
// where the axis needs a range.
float InputSystem::AnalogSum(const std::string& axis) const {
    float sum = 0.0f;
    if (auto it = mScenarioAxes.find(axis); it != mScenarioAxes.end()) sum += it->second;
    if (auto it = mGamepadAxes.find(axis); it != mGamepadAxes.end()) sum += it->second;
    if (auto it = mFrameDeltas.find(axis); it != mFrameDeltas.end()) sum += it->second;
    for (const ControlAxis& c : mControlAxes) {
        if (c.axis == axis) sum += c.value;
    }
    return sum;
}

void InputSystem::SampleAxes() {
    const float dt = mWorld.time().unscaledDeltaTime;
    // Most frames nothing analog feeds any axis: every sum below is then zero.
    const bool analog = !mScenarioAxes.empty() || !mGamepadAxes.empty() || !mFrameDeltas.empty() ||
                        !mControlAxes.empty();
    auto analogSum = [&](const std::string& name) { return analog ? AnalogSum(name) : 0.0f; };
    // Pointers into the map stay good because entries of mAxes are reset in place and never
    // erased.
    if (!mKeyAxisSlots[0]) {
        for (size_t i = 0; i < KeyAxes().size(); ++i) mKeyAxisSlots[i] = &mAxes[KeyAxes()[i].name];
    }
    for (size_t i = 0; i < KeyAxes().size(); ++i) {
        const KeyAxis& ka = KeyAxes()[i];
        // Opposite keys held together cancel to 0, and the axis then eases back to rest.
        float target = 0.0f;
        if (ActionHeld(ka.positive)) target += 1.0f;
        if (ActionHeld(ka.negative)) target -= 1.0f;
        Axis& a = *mKeyAxisSlots[i];
        // At 60 frames a second a step is 0.05: turning from 0.8 towards -1 goes to 0 and on to
        // -0.05 in the same frame.
        if (target != 0.0f) {
            // Reversing snaps through zero rather than easing across it.
            if (a.smoothed != 0.0f && (a.smoothed > 0.0f) != (target > 0.0f)) a.smoothed = 0.0f;
            a.smoothed = engine::math::MoveTowards(a.smoothed, target, kKeySensitivity * dt);
        } else {
            a.smoothed = engine::math::MoveTowards(a.smoothed, 0.0f, kKeyGravity * dt);
        }
        // The analog part is added after the easing, so a stick acts at once. A key just pressed
        // with the stick at 0.5 gives raw 1 and value 0.55 at 60 frames a second.
        float analogPart = analogSum(ka.name);
        a.raw = engine::math::Clamp(target + analogPart, -1.0f, 1.0f);
        a.value = engine::math::Clamp(a.smoothed + analogPart, -1.0f, 1.0f);
    }
    if (!mMouseAxisSlots[0]) {
        for (size_t i = 0; i < 3; ++i) mMouseAxisSlots[i] = &mAxes[kMouseAxes[i]];
    }
    // These are whole amounts for the frame, not scaled by its length and not clamped: 20 pixels
    // give 2.0.
    const float own[3] = {mMouseDelta.x * kMouseAxisPerPixel, mMouseDelta.y * kMouseAxisPerPixel,
                          mWheel};
    for (size_t i = 0; i < 3; ++i) {
        Axis& a = *mMouseAxisSlots[i];
        a.raw = a.value = own[i] + analogSum(kMouseAxes[i]);
    }
    if (!analog) {
        // Nothing feeds the other axes: they rest, and stay at rest until something does.
        if (mOtherAxesFed) {
            // One pass is enough, and the flag then spares later frames the walk until something
            // analog returns.
            for (auto& [name, a] : mAxes) {
                if (!IsStandardAxis(name)) a = Axis();
            }
            mOtherAxesFed = false;
        }
        return;
    }
    mOtherAxesFed = true;
    // Axes only controls or scenarios feed.
    std::set<std::string, std::less<>> others;
    for (const auto& [name, v] : mScenarioAxes) others.insert(name);
    for (const auto& [name, v] : mGamepadAxes) others.insert(name);
    for (const auto& [name, v] : mFrameDeltas) others.insert(name);
    for (const ControlAxis& c : mControlAxes) others.insert(c.axis);
    // An axis whose last feeder has gone goes back to rest; without this it would keep its old
    // value.
    for (auto& [name, a] : mAxes) {
        if (!IsStandardAxis(name) && !others.count(name)) a = Axis();
    }
    for (const std::string& name : others) {
        // The standard axes already took in their analog part above.
        if (IsStandardAxis(name)) continue;
        Axis& a = mAxes[name];
        a.raw = a.value = engine::math::Clamp(AnalogSum(name), -1.0f, 1.0f);
    }
}

bool InputSystem::IsStandardAxis(std::string_view name) {
    for (const char* a : kStandardAxes) {
        if (name == a) return true;
    }
    return false;
}

bool InputSystem::IsKnownAxis(std::string_view name) const {
    // The gamepad's triggers read 0 until a gamepad moves them.
    return IsStandardAxis(name) || mAxes.count(name) > 0 || name == "LeftTrigger" ||
           name == "RightTrigger";
}

bool InputSystem::IsKnownButton(std::string_view name) const {
    return StandardButton(name) || mButtons.count(name) > 0;
}

// Logs a name once per kind, so a query repeated every frame doesn't flood the log. The const
// queries call this, which is why mWarned is mutable.
void InputSystem::WarnUnknown(std::string_view kind, std::string_view name) const {
    std::string key = fmt::format("{}:{}", kind, name);
    if (mWarned.count(key)) return;
    mWarned.insert(key);
    engine::LogError(fmt::format("input: no {} \"{}\"", kind, name));
}

// A known button that has not been sampled yet has no frame entry: it reads false without a
// warning.
bool InputSystem::GetButton(std::string_view name) const {
    auto it = mButtonFrames.find(name);
    if (it != mButtonFrames.end()) return it->second.held;
    if (!IsKnownButton(name)) WarnUnknown("button", name);
    return false;
}

bool InputSystem::GetButtonDown(std::string_view name) const {
    auto it = mButtonFrames.find(name);
    if (it != mButtonFrames.end()) return it->second.down;
    if (!IsKnownButton(name)) WarnUnknown("button", name);
    return false;
}

bool InputSystem::GetButtonUp(std::string_view name) const {
    auto it = mButtonFrames.find(name);
    if (it != mButtonFrames.end()) return it->second.up;
    if (!IsKnownButton(name)) WarnUnknown("button", name);
    return false;
}

// Key axes come back eased here. The mouse axes may go beyond 1, while the rest stay within -1 to
// 1.
float InputSystem::GetAxis(std::string_view name) const {
    auto it = mAxes.find(name);
    if (it != mAxes.end()) return it->second.value;
    if (!IsKnownAxis(name)) WarnUnknown("axis", name);
    return 0.0f;
}

// Differs from GetAxis only for the key axes, where it skips the easing.
float InputSystem::GetAxisRaw(std::string_view name) const {
    auto it = mAxes.find(name);
    if (it != mAxes.end()) return it->second.raw;
    if (!IsKnownAxis(name)) WarnUnknown("axis", name);
    return 0.0f;
}

// Needs one ReleaseKey per call, or the key stays held for as long as this world's input lives.
void InputSystem::HoldKey(KeyCode key) {
    Key(key).HoldControl();
}
void InputSystem::ReleaseKey(KeyCode key) {
    Key(key).ReleaseControl();
}
// The first use of a name creates its entry, and from then on the name counts as known.
void InputSystem::HoldButton(const std::string& name) {
    mButtons[name].HoldControl();
}
void InputSystem::ReleaseButton(const std::string& name) {
    // Looked up without creating, so releasing a name nobody has held doesn't make it a known
    // button.
    auto it = mButtons.find(name);
    if (it != mButtons.end()) it->second.ReleaseControl();
}

// The control pointer only tells contributions apart and is never followed. A control must set 0
// before it goes away, or its last value keeps feeding the axis.
void InputSystem::SetControlAxis(const void* control, const std::string& axis, float value) {
    auto it = std::find_if(mControlAxes.begin(), mControlAxes.end(), [&](const ControlAxis& c) {
        return c.control == control && c.axis == axis;
    });
    if (value == 0.0f) {
        if (it != mControlAxes.end()) mControlAxes.erase(it);
        return;
    }
    if (it != mControlAxes.end())
        it->value = value;
    else
        mControlAxes.push_back({control, axis, value});
}

void InputSystem::AddAxisDelta(const std::string& axis, float value) {
    // Drags add up: 0.2 and then 0.3 before the next frame count as 0.5 in it.
    mPendingDeltas[axis] += value;
}

}  // namespace touch
