#include "game/frontend/LoadSceneRoutine.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/frontend/ScreenHelpers.h"

namespace game {
namespace {

// Activation is allowed from 0.09 on: nine hundredths, so the new scene follows at once.
constexpr float kActivateAt = 0.09f;

// `owner` runs the routine, so it outlives every step of it.
engine::Routine loadScene(const engine::Component* owner,
                          std::shared_ptr<engine::AsyncOperation> operation, bool withDisplay,
                          LoadProgressDisplay display, engine::Ref<engine::GameObject> overlay,
                          std::string overlayField, std::string what) {
    while (!operation->isDone) {
        if (operation->failed) {
            // A refused scene never completes: give the screen back instead of a frozen overlay.
            engine::LogError(fmt::format("{} could not be loaded; staying on this screen", what));
            SetShown(*owner, overlay, overlayField, false);
            co_return;
        }
        if (withDisplay && display.fill) {
            display.fill->SetFillAmount(operation->progress);
            SetLabel(*owner, display.label, display.labelField,
                     std::to_string(static_cast<int>(operation->progress * 100.0f)));
        }
        if (operation->progress >= kActivateAt) {
            if (withDisplay && display.fill) {
                display.fill->SetFillAmount(1.0f);
                SetLabel(*owner, display.label, display.labelField, "100");
            }
            operation->allowSceneActivation = true;
        }
        co_await engine::WaitForFrame();
    }
}

}  // namespace

void StartSceneLoad(engine::Component& owner, std::shared_ptr<engine::AsyncOperation>& async,
                    const engine::Ref<engine::GameObject>& loadingOverlay,
                    std::string_view overlayField, SceneTarget target,
                    const LoadProgressDisplay* display) {
    // A second press while this screen's load runs (a double click) must not load it again.
    if (async && !async->isDone && !async->failed) return;
    SetShown(owner, loadingOverlay, overlayField, true);
    auto& scenes = engine::SceneManager::current();
    std::string what = target.name.empty() ? fmt::format("scene {}", target.index)
                                           : fmt::format("scene \"{}\"", target.name);
    async = target.name.empty() ? scenes.LoadSceneAsync(target.index)
                                : scenes.LoadSceneAsync(target.name);
    if (!async) {
        SetShown(owner, loadingOverlay, overlayField, false);
        return;  // the scene manager has said why
    }
    async->allowSceneActivation = false;
    owner.StartCoroutine(loadScene(&owner, async, display != nullptr,
                                   display ? *display : LoadProgressDisplay{}, loadingOverlay,
                                   std::string(overlayField), std::move(what)));
}

}  // namespace game
