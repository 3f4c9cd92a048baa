// The settings panel's list of keys and gamepad buttons: one row per action of the control
// table (driving and any-time actions in the first column, on-foot and course actions in the
// second), made from a row template. Pressing a row waits for the next key, mouse button or
// gamepad button and gives it to that action; Escape stops waiting. What came of it (bound,
// moved from another action, refused) is written under the list.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "kits/touch/ControlActions.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace game {

class KeyRemapPanel : public engine::Component {
public:
    engine::Ref<engine::GameObject> rowTemplate;  // children "Label", "Keys", "Pad" (texts)
    engine::Ref<engine::Transform> drivingColumn;
    engine::Ref<engine::Transform> onFootColumn;
    engine::Ref<engine::Text> message;
    // Shown while waiting for a key, over the list, so the press that picks a mouse button
    // does not also press a row; its text says which action is waiting.
    engine::Ref<engine::GameObject> listeningCover;
    engine::Ref<engine::Text> listeningPrompt;
    float rowSpacing = 30.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Listen(touch::ControlAction action);
    void CancelListening();
    void ResetToDefaults();

    bool listening() const { return mListening != touch::ControlAction::Count; }

private:
    void BuildRows();
    void ShowRows();
    void StopListening();

    struct Row {
        touch::ControlAction action;
        engine::Ref<engine::GameObject> object;
    };
    std::vector<Row> mRows;
    touch::ControlAction mListening = touch::ControlAction::Count;
    long mListenFrame = -1;
};

}  // namespace game
