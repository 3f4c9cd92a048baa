// Day or night for a level.
#include "engine/graphics/DayNight.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/prefs/PlayerPrefs.h"

namespace engine {

IRONWAY_COMPONENT(DayNight) {
    r.field("pref", &DayNight::pref);
    r.field("nightGroup", &DayNight::nightGroup);
    r.field("nightSunColor", &DayNight::nightSunColor);
    r.field("nightSunIntensity", &DayNight::nightSunIntensity);
    r.field("nightAmbient", &DayNight::nightAmbient);
    r.field("nightFogColor", &DayNight::nightFogColor);
    r.method("Apply", &DayNight::Apply);
}

void DayNight::Start() {
    // An empty key means day without a lookup, and a choice never saved reads as 0, also day.
    Apply(!pref.empty() && PlayerPrefs::GetInt(pref, 0) == 1);
}

void DayNight::Apply(bool night) {
    Light* sun = Light::sun();
    RenderSettings* settings = RenderSettings::current();
    // Taken on the first call only. Saving again on a later call could store the night's colours
    // as the day, and Apply(false) would then have nothing to return to.
    if (!mSaved) {
        // The day as the scene set it, to come back to.
        mSaved = true;
        if (sun) mDaySunColor = sun->color, mDaySunIntensity = sun->intensity;
        if (settings)
            mDayAmbient = settings->ambientLight, mDayFog = settings->fogColor,
            mDaySky = settings->skybox;
    }
    mNight = night;
    // Both ways write whole values and do not blend or scale, so repeated calls with the same
    // argument give the same result.
    if (sun) {
        sun->color = night ? nightSunColor : mDaySunColor;
        sun->intensity = night ? nightSunIntensity : mDaySunIntensity;
    }
    if (settings) {
        settings->ambientLight = night ? nightAmbient : mDayAmbient;
        settings->fogColor = night ? nightFogColor : mDayFog;
        settings->SetSkybox(night ? "Night" : mDaySky);
    }
    // Day switches the group off as well, so a member left active in the scene goes dark at Start.
    // Unset references are skipped.
    for (const Ref<Transform>& member : nightGroup) {
        if (member) member->gameObject().SetActive(night);
    }
}

}  // namespace engine
