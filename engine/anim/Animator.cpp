/*
 * Runs a state machine whose states are looked up by name. Start or Play enters a state, then
 * Update passes the frame time to Advance, which moves the state's time on, fires the events it
 * passed and takes at most one transition. Setters write parameter values into mValues, and Holds
 * reads them when a transition is tested. Event methods may call Play themselves, so Advance
 * compares mState with a copy taken at its start before it goes on. Nothing moves until some state
 * has been entered.
 */
#include "engine/anim/Animator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

IRONWAY_STRUCT(AnimatorState) {
    r.field("name", &AnimatorState::name);
    r.field("duration", &AnimatorState::duration);
    r.field("loop", &AnimatorState::loop);
}

IRONWAY_STRUCT(AnimatorParameter) {
    r.field("name", &AnimatorParameter::name);
    r.field("type", &AnimatorParameter::type);
    r.field("defaultValue", &AnimatorParameter::defaultValue);
}

IRONWAY_STRUCT(AnimatorCondition) {
    r.field("parameter", &AnimatorCondition::parameter);
    r.field("mode", &AnimatorCondition::mode);
    r.field("threshold", &AnimatorCondition::threshold);
}

IRONWAY_STRUCT(AnimatorTransition) {
    r.field("from", &AnimatorTransition::from);
    r.field("to", &AnimatorTransition::to);
    r.field("conditions", &AnimatorTransition::conditions);
    r.field("hasExitTime", &AnimatorTransition::hasExitTime);
}

IRONWAY_STRUCT(AnimatorEvent) {
    r.field("state", &AnimatorEvent::state);
    r.field("time", &AnimatorEvent::time);
    r.field("method", &AnimatorEvent::method);
}

IRONWAY_COMPONENT(Animator) {
    r.field("states", &Animator::states);
    r.field("parameters", &Animator::parameters);
    r.field("transitions", &Animator::transitions);
    r.field("events", &Animator::events);
    r.field("defaultState", &Animator::defaultState);
    r.field("speed", &Animator::speed);
    // Writing this property goes through Play, so the time and event cursor restart with the new
    // state. Play looks the name up in `states`, so a name set before that list is filled is
    // logged and not entered.
    r.property<std::string>(
        "state", [](const Animator& a) { return a.state(); },
        // A copy of an animator that has not played yet carries no state: nothing to play.
        [](Animator& a, const std::string& name) {
            if (!name.empty()) a.Play(name);
        });
    r.method("Play", &Animator::Play);
    r.method("SetTrigger", &Animator::SetTrigger);
    r.method("ResetTrigger", &Animator::ResetTrigger);
    r.method("SetBool", &Animator::SetBool);
    r.method("SetInteger", &Animator::SetInteger);
    r.method("SetFloat", &Animator::SetFloat);
}

namespace {
// Before the first update an event at time 0 is still ahead.
constexpr float kBeforeStart = -1.0f;
// Bounds the laps whose events fire in one Advance, so a tiny duration or a long frame cannot hold
// the loop for long.
constexpr int kMaxLoopsPerFrame = 8;
}  // namespace

// The key decides what counts as a repeat, not the text. Callers prefix it ("state:",
// "parameter:", "mode:", "event:") so that a state and a parameter of the same name each get their
// own line.
void Animator::LogOnce(const std::string& key, const std::string& text) {
    if (!mLogged.insert(key).second) return;
    LogError(fmt::format("Animator on \"{}\": {}", World::PathOf(gameObject()), text));
}

const AnimatorState* Animator::FindState(const std::string& name) const {
    for (const AnimatorState& s : states) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

const std::string& Animator::state() const {
    return mState;
}

// The one place where mState is assigned. The cursor starts below zero because FireEvents leaves
// out its lower bound: from 0, an event at time 0 would not count as passed.
void Animator::Enter(const AnimatorState& s) {
    mState = s.name;
    mStateTime = 0.0f;
    mEventCursor = kBeforeStart;
    mEntered = true;
}

void Animator::Play(const std::string& stateName) {
    const AnimatorState* s = FindState(stateName);
    if (!s) {
        LogOnce("state:" + std::string(stateName), fmt::format("no state \"{}\"", stateName));
        return;
    }
    // Calling Play every frame with the same name therefore does not restart the state. A
    // transition whose `from` and `to` are the same state does restart it, since it calls Enter
    // directly.
    if (mEntered && mState == stateName) return;
    Enter(*s);
}

void Animator::Start() {
    if (mEntered) return;  // a state was played before the first update
    // With no default the first state is used; with no states at all nothing is entered and
    // Advance keeps returning early.
    const AnimatorState* s = defaultState.empty() ? (states.empty() ? nullptr : &states.front())
                                                  : FindState(defaultState);
    if (s)
        Enter(*s);
    else if (!defaultState.empty())
        Play(defaultState);  // logs the unknown name
}

// Looks in mValues first, then in the declared list. Once a value is live, later edits to its
// declared default have no effect. `use` only words the log line, and since the key is the name
// alone, just the first use of an unknown parameter is reported.
Animator::Value* Animator::Parameter(const std::string& name, const char* use) {
    const std::string& key = name;
    auto it = mValues.find(key);
    if (it != mValues.end()) return &it->second;
    // Declared parameters come alive on first use, so fields set after creation count.
    for (const AnimatorParameter& p : parameters) {
        if (p.name == name) {
            Value& v = mValues[key];
            // A trigger's default is ignored: a nonzero number would make its "if" condition hold
            // for good, because consuming a trigger clears only the flag.
            v.number = p.type == "trigger" ? 0.0f : p.defaultValue;
            return &v;
        }
    }
    LogOnce("parameter:" + key, fmt::format("no parameter \"{}\" ({})", name, use));
    return nullptr;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (Value* v = Parameter(name, "SetBool")) v->number = value ? 1.0f : 0.0f;
}
// Reads the number, not the trigger flag, so a parameter raised with SetTrigger alone still gives
// false here.
bool Animator::GetBool(const std::string& name) {
    Value* v = Parameter(name, "GetBool");
    return v && v->number != 0.0f;
}
void Animator::SetTrigger(const std::string& name) {
    if (Value* v = Parameter(name, "SetTrigger")) v->trigger = true;
}
void Animator::ResetTrigger(const std::string& name) {
    if (Value* v = Parameter(name, "ResetTrigger")) v->trigger = false;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (Value* v = Parameter(name, "SetFloat")) v->number = value;
}
float Animator::GetFloat(const std::string& name) {
    Value* v = Parameter(name, "GetFloat");
    return v ? v->number : 0.0f;
}
void Animator::SetInteger(const std::string& name, int value) {
    // Integers share the float storage, which is exact up to 16777216; 16777217 would come back as
    // 16777216.
    if (Value* v = Parameter(name, "SetInteger")) v->number = static_cast<float>(value);
}
int Animator::GetInteger(const std::string& name) {
    Value* v = Parameter(name, "GetInteger");
    // Rounds to the nearest integer, halves away from zero: a float parameter at 2.6 reads as 3.
    return v ? static_cast<int>(std::lround(v->number)) : 0;
}

// Tests one condition without changing any value. Raised triggers are only collected in
// `triggers`, and Advance clears them once the whole transition is taken. The pointers stay valid
// while later conditions add parameters, because unordered_map does not move its elements on
// insertion. An unknown parameter or mode makes the condition fail.
bool Animator::Holds(const AnimatorCondition& c, std::vector<Value*>& triggers) {
    Value* v = Parameter(c.parameter, "a transition's condition");
    if (!v) return false;
    const std::string& m = c.mode;
    if (m == "if") {
        if (v->trigger) triggers.push_back(v);
        return v->trigger || v->number != 0.0f;
    }
    if (m == "ifNot") return !v->trigger && v->number == 0.0f;
    if (m == "greater") return v->number > c.threshold;
    if (m == "less") return v->number < c.threshold;
    if (m == "equals") return v->number == c.threshold;
    if (m == "notEqual") return v->number != c.threshold;
    LogOnce("mode:" + m, fmt::format("no condition mode \"{}\"", m));
    return false;
}

// The first component whose type has the method gets the call and the search ends there, so a
// second component with the same method is not called.
void Animator::CallEvent(const AnimatorEvent& event) {
    for (const auto& component : gameObject().components()) {
        const TypeInfo* type = component->type();
        if (type && type->FindMethod(event.method, 0)) {
            CallMethod(*component, event.method);
            return;
        }
    }
    LogOnce("event:" + event.method,
            fmt::format("no component here has the event method \"{}\"", event.method));
}

// Fires events in the interval after `from` up to and including `to`, so back-to-back calls
// neither skip nor repeat one: (0.2, 0.5] then (0.5, 0.8] fires an event at 0.5 once. They run in
// list order, not in order of time. The state's name is copied because Enter overwrites mState.
void Animator::FireEvents(float from, float to) {
    if (events.empty()) return;
    // The state can change under an event's method: fire only while it is still ours.
    const std::string firing = mState;
    for (const AnimatorEvent& e : events) {
        if (mState != firing) return;
        if (e.state == firing && e.time > from && e.time <= to) CallEvent(e);
    }
}

void Animator::Update() {
    Advance(Time::deltaTime());
}

void Animator::Advance(float dt) {
    if (!mEntered) return;
    const AnimatorState* s = FindState(mState);
    if (!s) return;
    // A copy, for the later checks of whether an event's method has switched the state.
    std::string before = mState;
    mStateTime += dt * speed;
    // A state with a length has run it out: exit-time transitions may go.
    bool finished = false;
    // A duration of 0 never finishes, so exit-time transitions out of such a state do not go. A
    // looping state is finished only in the step that ends a lap, a non-looping one in every step
    // from its end on.
    if (s->duration > 0.0f && mStateTime >= s->duration) {
        finished = true;
        if (s->loop) {
            // Each lap fires the state's events again.
            for (int lap = 0;
                 lap < kMaxLoopsPerFrame && mStateTime >= s->duration && mState == before; ++lap) {
                // With duration 1 and time 2.5, two laps fire events up to 1 and leave 0.5, which
                // the call after the loop covers starting from before zero.
                FireEvents(mEventCursor, s->duration);
                mStateTime -= s->duration;
                mEventCursor = kBeforeStart;
            }
            // Drops whole laps left over when the lap limit was reached; their events do not fire.
            // It also brings the time back to zero when an event entered another state, since the
            // lap above subtracted the duration from that state's fresh 0.
            mStateTime = std::fmod(mStateTime, s->duration);
        } else {
            // Held at the end, so with the cursor there too, later steps pass no more events.
            mStateTime = s->duration;
        }
    }
    if (mState == before) {
        FireEvents(mEventCursor, mStateTime);
        mEventCursor = mStateTime;
    }
    if (mState != before) return;  // an event played another state

    // List order is priority: the first transition that passes wins. One without conditions passes
    // as soon as its `from` matches and any exit time is met.
    for (const AnimatorTransition& t : transitions) {
        bool fromAny = t.from.empty() || t.from == "Any";
        // A transition from any state skips its own target; otherwise it would re-enter that state
        // on every step while its conditions hold.
        if (!(fromAny ? t.to != mState : t.from == mState)) continue;
        if (t.hasExitTime && !finished) continue;
        std::vector<Value*> consumed;
        bool all = true;
        for (const AnimatorCondition& c : t.conditions) {
            if (!Holds(c, consumed)) {
                all = false;
                break;
            }
        }
        if (!all) continue;
        const AnimatorState* next = FindState(t.to);
        if (!next) {
            LogOnce("state:" + t.to, fmt::format("no state \"{}\" (a transition's target)", t.to));
            continue;
        }
        // Cleared only now, so a trigger seen by a transition that failed on another condition
        // stays raised for the next ones.
        for (Value* v : consumed) v->trigger = false;
        Enter(*next);
        return;
    }
}

}  // namespace engine
