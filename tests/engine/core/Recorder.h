// A component that writes down its lifecycle calls ("A.Awake", "A.OnDestroy", ...) in
// gEvents and counts its steps, updates and pings, for the frame and handle tests.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace core_testing {

extern std::vector<std::string> gEvents;

class Recorder : public engine::Component {
public:
    void Awake() override { gEvents.push_back(gameObject().name() + ".Awake"); }
    void OnEnable() override { gEvents.push_back(gameObject().name() + ".OnEnable"); }
    void Start() override { gEvents.push_back(gameObject().name() + ".Start"); }
    void FixedUpdate() override { ++fixedSteps; }
    void Update() override;
    void LateUpdate() override { gEvents.push_back(gameObject().name() + ".LateUpdate"); }
    void OnDisable() override { gEvents.push_back(gameObject().name() + ".OnDisable"); }
    void OnDestroy() override { gEvents.push_back(gameObject().name() + ".OnDestroy"); }
    void Ping() { ++pings; }

    int fixedSteps = 0;
    int updates = 0;
    int pings = 0;
    bool spawnOnUpdate = false;
    Recorder* spawned = nullptr;
};

}  // namespace core_testing
