// The handle of an asynchronous scene load.
#pragma once

namespace engine {

struct AsyncOperation {
    // Rises while loading and stops at exactly 0.9 until activation is allowed; 1 when done.
    float progress = 0.0f;
    bool isDone = false;
    // While false, the loaded scene waits at 0.9 instead of replacing the current one.
    bool allowSceneActivation = true;
    // Set when the scene file was refused; the load then never completes.
    bool failed = false;
};

}  // namespace engine
