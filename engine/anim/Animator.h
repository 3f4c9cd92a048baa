// Plays named states of a small state machine: a state by name, parameters that move it
// along its transitions, and events at times in a state. Unknown names are logged once.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

class Animator : public Component {
public:
    std::vector<AnimatorState> states;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorTransition> transitions;
    std::vector<AnimatorEvent> events;
    std::string defaultState;  // empty: the first state
    float speed = 1.0f;

    // Switches to the state at its start; the state that is already playing keeps playing.
    void Play(const std::string& stateName);
    const std::string& state() const;
    bool IsInState(const std::string& stateName) const { return state() == stateName; }
    // Seconds since the current state began (times `speed`).
    float stateTime() const { return mStateTime; }

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name);
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name);

    void Start() override;
    void Update() override;
    // Advances the machine by `dt` seconds: state time, events, one transition.
    void Advance(float dt);

private:
    struct Value {
        float number = 0.0f;
        bool trigger = false;
    };
    const AnimatorState* FindState(const std::string& name) const;
    void Enter(const AnimatorState& state);
    // The live value of a declared parameter, null (and a line once) for an unknown one.
    Value* Parameter(const std::string& name, const char* use);
    bool Holds(const AnimatorCondition& condition, std::vector<Value*>& triggers);
    void FireEvents(float from, float to);
    void CallEvent(const AnimatorEvent& event);
    void LogOnce(const std::string& key, const std::string& text);

    std::string mState;
    float mStateTime = 0.0f;
    float mEventCursor = 0.0f;
    bool mEntered = false;
    std::unordered_map<std::string, Value> mValues;
    std::unordered_set<std::string> mLogged;
};

}  // namespace engine
