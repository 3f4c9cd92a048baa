// The train's running sounds on top of the engine's hum: the steam chuff, faster as the train
// speeds up; the click of the wheels over each rail joint; the squeal of the emergency brake.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class TrainManager;

class TrainSounds : public engine::Component {
public:
    engine::Ref<engine::AudioSource> source;
    engine::AudioClipPtr chuffClip;
    engine::AudioClipPtr railClickClip;
    engine::AudioClipPtr brakeClip;
    // Four chuffs to a turn of a 1.8 m driving wheel.
    float chuffsPerMetre = 0.7f;
    float maxChuffsPerSecond = 12.0f;
    float railJointSpacing = 18.0f;  // metres between joints
    // Speed (units per second) at which chuffs and clicks reach full volume.
    float fullVolumeSpeed = 25.0f;

    void Start() override;
    void Update() override;

    // Travel since the last chuff and the last joint; public for tests and dumps.
    float chuffTravel = 0.0f;
    float jointTravel = 0.0f;
    bool braking = false;

private:
    void Play(const engine::AudioClipPtr& clip, float scale);
    engine::Ref<TrainManager> mTrain;
    float mSinceChuff = 0.0f;
};

}  // namespace game
