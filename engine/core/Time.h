// Game time: scaled and unscaled clocks, the frame's delta and the fixed physics step.
#pragma once

namespace engine {

struct TimeState {
    double time = 0.0;          // scaled seconds since the world started
    double unscaledTime = 0.0;  // real seconds since the world started
    double fixedTime = 0.0;     // scaled time of the last fixed step
    float deltaTime = 0.0f;     // scaled, capped frame time
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  // frame time cap, applied before scaling
    float timeScale = 1.0f;
    long frameCount = 0;
    bool inFixedStep = false;
    double accumulator = 0.0;
};

// The running world's clocks, the way components read them.
struct Time {
    // The frame's scaled delta; inside FixedUpdate and contact callbacks, the fixed step.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float time();
    static float unscaledTime();
    static double timeAsDouble();
    static float timeScale();
    static void SetTimeScale(float scale);
    static long frameCount();
};

}  // namespace engine
