#include "game/run/TrainCarManager.h"

#include <cmath>
#include <typeindex>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/core/MissingReference.h"
#include "game/run/SpacingTolerance.h"
#include "game/run/TrainManager.h"
#include "kits/spline/Spline.h"
#include "kits/spline/SplineControlPoint.h"
#include "kits/spline/SplineController.h"

namespace game {

using spline::SplineController;

IRONWAY_COMPONENT(TrainCarManager) {
    r.field("Waggon", &TrainCarManager::Waggon);
    r.field("FrontAxis", &TrainCarManager::FrontAxis);
    r.field("BackAxis", &TrainCarManager::BackAxis);
    r.field("mTrain", &TrainCarManager::mTrain);
    r.property<float>(
        "Position", [](const TrainCarManager& car) { return car.Position(); },
        [](TrainCarManager& car, const float& v) { car.SetPosition(v); });
    r.method("setup", &TrainCarManager::setup);
    r.method("setPos", &TrainCarManager::setPos);
    r.method("setController", &TrainCarManager::setController);
}

float TrainCarManager::Position() const { return Waggon ? Waggon->absolutePosition() : 0.0f; }

void TrainCarManager::SetPosition(float value) {
    if (!Waggon || !FrontAxis || !BackAxis) {
        ReportMissing(*this, !Waggon ? "Waggon" : !FrontAxis ? "FrontAxis" : "BackAxis");
        return;
    }
    if (value == Waggon->absolutePosition()) return;
    float half = (mTrain ? mTrain->AxisDistance : 8.0f) * 0.5f;
    setPos(Waggon.get(), value);
    setPos(FrontAxis.get(), value + half);
    setPos(BackAxis.get(), value - half);
}

void TrainCarManager::setPos(SplineController* controller, float pos) {
    if (!controller) return;
    if (controller->isPlaying()) controller->SetAbsolutePosition(pos);
    else controller->SetInitialPosition(pos);
}

void TrainCarManager::setup() {
    // The nearest train on this object or above; by registered type, as this runs every step.
    static const engine::TypeInfo* trainType =
        engine::Registry::Get().Find(std::type_index(typeid(TrainManager)));
    // Looked for again only when the hierarchy has changed (mTrain is an editor field too:
    // whatever was put there is replaced, as a new search would).
    if (mTrainStamp.Renew(gameObject().world())) {
        mFoundTrain = nullptr;
        for (const engine::Transform* t = &transform(); t && !mFoundTrain; t = t->parent()) {
            for (const auto& component : t->gameObject().components()) {
                if (component->type() == trainType) {
                    mFoundTrain = static_cast<TrainManager*>(component.get());
                    break;
                }
            }
        }
    }
    if (mTrain.get() != mFoundTrain.get()) mTrain = mFoundTrain;
    TrainManager* train = mTrain.get();
    if (!train) return;
    float speed = train->Speed;
    SplineController* controllers[3] = {Waggon.get(), FrontAxis.get(), BackAxis.get()};
    for (int i = 0; i < 3; ++i) {
        SplineController* c = controllers[i];
        // A train that keeps its cars where they are keeps them on the spline they have run
        // onto (past a junction or an end): only a train being placed goes back to its own.
        spline::Spline* track = train->Spline.get();
        if (train->NotChangePos && c && c->spline()) track = c->spline();
        if (!c) continue;
        Handled& handled = mHandled[i];
        if (handled.controller == c &&
            handled.controlPoints == c->OnControlPointReached.version() &&
            handled.ends == c->OnEndReached.version()) {
            // The handlers are still there: adding them again would change nothing.
            c->SetSpline(track);
            c->SetSpeed(speed);
            continue;
        }
        setController(c, track, speed);
        handled = {c, c->OnControlPointReached.version(), c->OnEndReached.version()};
    }
}

void TrainCarManager::setController(SplineController* controller, spline::Spline* spline,
                                    float speed) {
    if (!controller) return;
    controller->SetSpline(spline);
    controller->SetSpeed(speed);
    // Once per controller, however often the train is set up.
    controller->OnControlPointReached.AddListener(this, &TrainCarManager::OnCPReached);
    controller->OnEndReached.AddListener(&SplineController::UseFollowUp);
}

void TrainCarManager::OnCPReached(spline::SplineMoveEvent& e) {
    if (!e.controlPoint || !e.controlPoint->Junction) return;
    auto branches = e.controlPoint->OtherConnectedPoints();
    if (branches.empty()) return;
    if (!e.Follow(branches.front(), spline::Heading::Auto)) return;
    if (!e.sender) return;
    e.sender->SetSpline(e.spline);
    e.sender->SetRelativePosition(e.relativePosition);
}

void TrainCarManager::LateUpdate() {
    if (!mTrain || !Waggon || !FrontAxis || !BackAxis) return;
    if (!FrontAxis->spline() || FrontAxis->spline() != BackAxis->spline()) return;
    if (!(FrontAxis->relativePosition() > BackAxis->relativePosition())) return;
    float w = Waggon->absolutePosition();
    float f = FrontAxis->absolutePosition();
    float b = BackAxis->absolutePosition();
    float axis = mTrain->AxisDistance;
    float h = axis * 0.5f;
    if (std::fabs(std::fabs(f - b) - axis) >= mTrain->Limit - kSpacingTolerance) {
        FrontAxis->Warp(h - (f - w));
        BackAxis->Warp((w - b) - h);
    }
}

}  // namespace game
