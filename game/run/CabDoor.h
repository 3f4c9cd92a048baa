// The cab's door: the step-out button puts the player down beside the cab and brakes the
// train, which nobody drives now; the step-in button (or walking into the cab) seats the
// player again. While seated the player's body rides in the cab seat without physics and the
// cab's view is used; on foot the player's own.
// A prompt by the door shows when the player stands close enough to step in.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class CabDoor : public engine::Component {
public:
    // The player's object and the cab's boarding zone (its ChildTrigger).
    engine::Ref<engine::Transform> player;
    engine::Ref<engine::Transform> cab;
    // Where the seated player sits (inside the zone) and where stepping out puts the player
    // (outside it).
    engine::Ref<engine::Transform> seat;
    engine::Ref<engine::Transform> door;
    // The driving view, shown while seated.
    engine::Ref<engine::GameObject> cabCamera;
    // Shown while the player stands on foot within `reach` of the door.
    engine::Ref<engine::GameObject> prompt;
    // How close to the door the player must stand to step in, world units.
    float reach = 5.0f;
    // The run starts with the player in the cab.
    bool seated = true;

    void Update() override;
    void StepOut();
    void StepIn();

private:
    bool Ready();
    void LeaveTheTrainAtRest();
    void SetRiding(bool riding);
    void ShowControls(bool driving);
    bool NearDoor() const;
    bool InCab() const;
};

}  // namespace game
