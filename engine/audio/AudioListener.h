// The ears of the scene (usually on the camera): where spatial sources are heard from. The
// listener's volume scales everything that plays.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    static float volume();
    static void SetVolume(float volume);
    static bool pause();
    // Pauses every source while set.
    static void SetPause(bool paused);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
