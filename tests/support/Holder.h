// A component with one field of each kind, for loader, copy and runner tests.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace testing_support {

class Holder : public engine::Component {
public:
    void Awake() override {
        if (survive) engine::DontDestroyOnLoad(&gameObject());
        awakeFoundStage = engine::GameObject::Find("Stage") != nullptr;
    }
    void Add(int amount) { count += amount; }
    void Rename(std::string text) { label = std::move(text); }

    engine::Ref<engine::GameObject> target;
    engine::Ref<Holder> other;
    std::vector<engine::Ref<engine::GameObject>> list;
    int count = 0;
    float ratio = 0.5f;
    std::string label;
    engine::Vector3 offset{0.0f};
    bool survive = false;
    bool awakeFoundStage = false;
};

}  // namespace testing_support
