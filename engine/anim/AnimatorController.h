// The state machine an animator runs, as data a scene file fills in: states, parameters,
// transitions with their conditions, and events that call a method at a time in a state.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct AnimatorState {
    std::string name;
    float duration = 0.0f;  // seconds; 0 means the state has no length of its own
    bool loop = true;       // past its duration a looping state starts over (events fire again)
};

// "bool", "trigger", "int" or "float".
struct AnimatorParameter {
    std::string name;
    std::string type = "bool";
    float defaultValue = 0.0f;
};

// "if" / "ifNot" (bools and triggers), "greater", "less", "equals", "notEqual" (numbers).
struct AnimatorCondition {
    std::string parameter;
    std::string mode = "if";
    float threshold = 0.0f;
};

struct AnimatorTransition {
    std::string from;  // a state's name, or "Any" (or empty) for every state but `to`
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;  // also waits for the state's duration to run out
};

// Calls the registered method `method` of a component of the animator's object when the
// state's time passes `time`.
struct AnimatorEvent {
    std::string state;
    float time = 0.0f;
    std::string method;
};

}  // namespace engine
