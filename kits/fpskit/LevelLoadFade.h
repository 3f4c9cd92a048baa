// The kit's screen fader: a full-screen image whose colour's alpha is animated. Fading in
// clears the screen from the given colour; fading out covers it when the player dies.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace fpskit {

class LevelLoadFade : public engine::Component {
public:
    // The full-screen image.
    engine::Ref<engine::Image> fadeImage;
    // The fader's own object: hidden once a death fade has done its work.
    engine::Ref<engine::GameObject> LevelLoadFadeobj;

    // Sets the image to `colour`, shows the fader and starts the fade: clearing from the
    // colour over `fadeLength` seconds when `fadeIn` is true, else the death fade-out.
    void FadeAndLoadLevel(const engine::Color& colour, float fadeLength, bool fadeIn);
    // Gets the main camera's player up again: a new fader clears from black over 2 s, the
    // player is healed to full, looks around again and stands upright.
    void GetUp();

    void Awake() override;

private:
    engine::Routine FadeIn(float fadeLength);
    engine::Routine FadeOut(float fadeLength);
};

}  // namespace fpskit
