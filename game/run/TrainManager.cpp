#include "game/run/TrainManager.h"

#include <cmath>
#include <typeindex>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/run/TrainCarManager.h"
#include "kits/spline/Spline.h"
#include "kits/spline/SplineController.h"
#include "game/run/SpacingTolerance.h"

namespace game {

IRONWAY_COMPONENT(TrainManager) {
    r.field("Spline", &TrainManager::Spline);
    r.field("Speed", &TrainManager::Speed);
    r.field("NotChangePos", &TrainManager::NotChangePos);
    r.field("Position", &TrainManager::Position);
    r.field("CarSize", &TrainManager::CarSize);
    r.field("AxisDistance", &TrainManager::AxisDistance);
    r.field("CarGap", &TrainManager::CarGap);
    r.field("Limit", &TrainManager::Limit);
    r.field("Cars", &TrainManager::Cars);
    r.method("setup", &TrainManager::setup);
    r.method("RunStartRoutine", &TrainManager::RunStartRoutine);
}

void TrainManager::Awake() { setup(); }

void TrainManager::Start() { RunStartRoutine(); }

void TrainManager::RunStartRoutine() { StartCoroutine(StartRoutine()); }

engine::Routine TrainManager::StartRoutine() {
    while (!Spline || !Spline->isInitialized()) co_await engine::WaitForFrame();
    setup();
}

namespace {

// The cars on `object` and its active descendants, in hierarchy order. The run controller
// sets the train up on every physics step, so this compares registered types, not casts.
void CollectCars(const engine::GameObject& object, const engine::TypeInfo* carType,
                 std::vector<engine::Ref<TrainCarManager>>& cars) {
    if (!object.activeInHierarchy()) return;
    for (const auto& component : object.components()) {
        if (component->type() == carType) {
            cars.emplace_back(static_cast<TrainCarManager*>(component.get()));
        }
    }
    for (const engine::Transform* child : object.transform().children()) {
        CollectCars(child->gameObject(), carType, cars);
    }
}

}  // namespace

void TrainManager::setup() {
    static const engine::TypeInfo* carType =
        engine::Registry::Get().Find(std::type_index(typeid(TrainCarManager)));
    // The run controller sets the train up twice a physics step: the cars are looked for
    // again only when the hierarchy has changed since.
    if (mCarsStamp.Renew(gameObject().world())) {
        mFoundCars.clear();
        CollectCars(gameObject(), carType, mFoundCars);
    }
    // Cars is an editor field too: whatever was put there is replaced, as a new search would.
    bool same = Cars.size() == mFoundCars.size();
    for (size_t i = 0; same && i < Cars.size(); ++i) same = Cars[i].get() == mFoundCars[i].get();
    if (!same) Cars = mFoundCars;
    float p = Position - CarSize * 0.5f;
    for (auto& car : Cars) {
        car->setup();
        if (!NotChangePos) {
            car->SetPosition(p);
            p -= CarSize + CarGap;
        }
    }
}

void TrainManager::LateUpdate() {
    if (!Spline || !Spline->isInitialized() || Cars.size() < 2) return;
    TrainCarManager* first = Cars.front().get();
    TrainCarManager* last = Cars.back().get();
    if (!first || !last || !first->FrontAxis || !last->BackAxis) return;
    spline::SplineController* head = first->FrontAxis.get();
    spline::SplineController* tail = last->BackAxis.get();
    if (!head->spline() || head->spline() != tail->spline()) return;
    if (!(head->relativePosition() > tail->relativePosition())) return;
    for (size_t i = 1; i < Cars.size(); ++i) {
        TrainCarManager* ahead = Cars[i - 1].get();
        TrainCarManager* car = Cars[i].get();
        if (!ahead || !car || !ahead->Waggon || !car->Waggon) continue;
        float d = ahead->Waggon->absolutePosition() - car->Waggon->absolutePosition() - CarSize;
        if (std::fabs(d - CarGap) >= Limit - kSpacingTolerance) {
            car->SetPosition(car->Waggon->absolutePosition() + (d - CarGap));
        }
    }
}

}  // namespace game
