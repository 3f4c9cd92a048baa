/*
 * Start looks up the run controller and the body, and Update then drives that body forward.
 * Trigger entry at the finish tag destroys the vehicle, while a collision with the train schedules
 * the call that ends the run.
 */
#include "game/run/MoveTraffic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/MissingReference.h"
#include "game/run/GameManager.h"
#include "game/run/TrackZone.h"

namespace game {

IRONWAY_COMPONENT(MoveTraffic) {
    r.field("gameManager", &MoveTraffic::gameManager);
    r.field("m_Rigidbody", &MoveTraffic::m_Rigidbody);
    r.field("m_Speed", &MoveTraffic::m_Speed);
    // Invoke below passes this same string, so the two must be renamed together.
    r.method("FailFunction", &MoveTraffic::FailFunction);
}

namespace {
constexpr float kRoadSpeed = 6.0f;
}

void MoveTraffic::Start() {
    gameManager = track_zone::FindRunController();
    m_Rigidbody = GetComponent<engine::Rigidbody>();
    // Start sets all three registered fields itself, so values given to them earlier do not last.
    m_Speed = kRoadSpeed;
}

void MoveTraffic::Update() {
    if (!m_Rigidbody) {
        ReportMissing(*this, "m_Rigidbody");
        return;
    }
    // Set anew each frame from the current forward, so a vehicle that is turned drives along its
    // new heading.
    m_Rigidbody->SetVelocity(transform().forward() * m_Speed);
}

void MoveTraffic::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag("TrafficFinish")) world().Destroy(&gameObject());
}

void MoveTraffic::OnCollisionEnter(engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject();
    if (other && (other->CompareTag("Train") || other->CompareTag("TrainCabin"))) {
        Invoke("FailFunction", 1.0f);
    }
}

void MoveTraffic::FailFunction() {
    if (!gameManager) {
        ReportMissing(*this, "gameManager");
        return;
    }
    gameManager->GameOver();
}

}  // namespace game
