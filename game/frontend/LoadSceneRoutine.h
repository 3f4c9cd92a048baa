// The asynchronous scene load every forward button of the front end uses: the loading
// overlay shows, the scene loads with activation held back, and from the first frame at which
// the load's progress reaches 0.09 activation is allowed (with the progress display, the bar
// then reads full and the label "100").
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// The scene to load: a build index, or a name when `name` is not empty.
struct SceneTarget {
    int index = -1;
    std::string name;
};

struct LoadProgressDisplay {
    engine::Ref<engine::Image> fill;  // optional: without it nothing is displayed
    engine::Ref<engine::Text> label;
    std::string labelField;  // the owner's field that holds `label`, for the missing report
};

// Runs on `owner` (and stops with it); `async` is the owner's handle field, `overlayField`
// the name of the owner's field that holds the loading overlay.
void StartSceneLoad(engine::Component& owner, std::shared_ptr<engine::AsyncOperation>& async,
                    const engine::Ref<engine::GameObject>& loadingOverlay,
                    std::string_view overlayField, SceneTarget target,
                    const LoadProgressDisplay* display = nullptr);

}  // namespace game
