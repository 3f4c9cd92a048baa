// A tiny world for tests: a fresh engine world, helpers to build objects and run frames.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace testing_support {

// Points the content folder at tests/fixtures; inherit it before any TestWorld member so the
// world's scene manager reads the fixtures' build table.
struct FixtureContent {
    FixtureContent();
};

class TestWorld {
public:
    explicit TestWorld(double frameTime = 1.0 / 60.0);
    ~TestWorld();

    engine::World& world() { return *mWorld; }
    engine::GameObject* Create(const std::string& name, engine::GameObject* parent = nullptr);
    template <class T>
    T* CreateWith(const std::string& name, engine::GameObject* parent = nullptr) {
        return Create(name, parent)->AddComponent<T>();
    }
    // Runs whole frames at the fixed frame time.
    void Frames(int count);
    void Seconds(double seconds);
    double frameTime() const { return mFrameTime; }
    // Lines written to the log since this world was made.
    std::vector<std::string> LogTexts() const;
    bool Logged(const std::string& text) const;

private:
    std::unique_ptr<engine::World> mWorld;
    double mFrameTime;
    size_t mFirstLogLine;
};

}  // namespace testing_support
