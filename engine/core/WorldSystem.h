// Engine services (physics, input, scenes, audio...) plug into the frame as systems.
#pragma once

#include <functional>
#include <memory>

namespace engine {

class World;
class GameObject;

class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // Start of the frame, before any fixed step: input is sampled here.
    virtual void BeginFrame() {}
    // After every component's FixedUpdate of one fixed step (the physics step, its callbacks).
    virtual void FixedStep(float dt) {}
    // After Update, the delayed calls and routines, before LateUpdate.
    virtual void AfterUpdate() {}
    // End of the frame, after destruction has been applied (scene changes happen here).
    virtual void EndFrame() {}
    // An object is about to be freed (its components have had OnDestroy).
    virtual void ObjectFreed(GameObject& object) {}
};

// Systems register a factory once (a static next to the system); every world makes one of
// each, in ascending `order`.
using SystemFactory = std::function<std::unique_ptr<WorldSystem>(World&)>;
bool RegisterSystem(int order, SystemFactory factory);

}  // namespace engine
