/*
 * Answers questions about time by reading the current world's TimeState anew on each call, so a
 * world must be running and nothing is cached here.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace engine {
namespace {
TimeState& Now() { return World::current().time(); }
}  // namespace

float Time::deltaTime() {
    const TimeState& t = Now();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return Now().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return Now().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
    // Zero, negative and NaN lengths are ignored; a step of 0 would keep Frame's fixed-step loop
    // from ever using up the accumulator.
    if (seconds > 0.0f) Now().fixedDeltaTime = seconds;
}
float Time::time() {
    const TimeState& t = Now();
    return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
}
double Time::timeAsDouble() { return Now().time; }
float Time::unscaledTime() { return static_cast<float>(Now().unscaledTime); }
float Time::timeScale() { return Now().timeScale; }
void Time::SetTimeScale(float scale) { Now().timeScale = scale < 0.0f ? 0.0f : scale; }
long Time::frameCount() { return Now().frameCount; }

}  // namespace engine
