// Day or night for a level, from a saved choice (`pref`, 1 for night): by night the sky turns
// to the night sky, the sun to a dim moon, the ambient light and fog darken, and the objects
// of the night group (lamps with their point lights, lit windows) come on. It acts once the
// scene has started, on the scene's render settings and its sun.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Transform;

class DayNight : public Component {
public:
    std::string pref = "NightMode";
    std::vector<Ref<Transform>> nightGroup;
    Color nightSunColor{0.55f, 0.62f, 0.85f, 1.0f};
    float nightSunIntensity = 0.3f;
    Color nightAmbient{0.2f, 0.23f, 0.36f, 1.0f};
    Color nightFogColor{0.05f, 0.06f, 0.1f, 1.0f};

    void Start() override;
    // Switches to night (true) or day now.
    void Apply(bool night);
    bool night() const { return mNight; }

private:
    bool mNight = false;
    bool mSaved = false;
    Color mDaySunColor{1.0f}, mDayAmbient{1.0f}, mDayFog{1.0f};
    float mDaySunIntensity = 1.0f;
    std::string mDaySky = "Day";
};

}  // namespace engine
