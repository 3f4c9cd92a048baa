/*
 * Builds a list of remappable actions and runs a small wait state that gives the next pressed key
 * to one of them. Awake makes the rows once, and OnEnable reloads the bindings and fills in their
 * texts. A click on a row calls Listen, which sets mListening; Update then polls the input until a
 * key arrives or Escape cancels. The value ControlAction::Count in mListening means that nothing
 * is waiting.
 */
#include "game/frontend/KeyRemapPanel.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/MissingReference.h"
#include "game/frontend/ControlBindings.h"
#include "kits/touch/InputSystem.h"

namespace game {

using touch::ControlAction;
using touch::ControlActions;
using touch::ControlBinding;
using touch::ControlMode;
using touch::KeyCode;

IRONWAY_COMPONENT(KeyRemapPanel) {
    r.field("rowTemplate", &KeyRemapPanel::rowTemplate);
    r.field("drivingColumn", &KeyRemapPanel::drivingColumn);
    r.field("onFootColumn", &KeyRemapPanel::onFootColumn);
    r.field("message", &KeyRemapPanel::message);
    r.field("listeningCover", &KeyRemapPanel::listeningCover);
    r.field("listeningPrompt", &KeyRemapPanel::listeningPrompt);
    r.field("rowSpacing", &KeyRemapPanel::rowSpacing);
    r.method("CancelListening", &KeyRemapPanel::CancelListening);
    r.method("ResetToDefaults", &KeyRemapPanel::ResetToDefaults);
}

namespace {

constexpr const char* kIdleMessage = "Click an action, then press its new key or gamepad button.";

// Gives null when the row, the child or its text component is absent, so a template may leave out
// a text.
engine::Text* TextOf(engine::GameObject* row, const char* child) {
    engine::Transform* found = row ? row->transform().Find(child) : nullptr;
    return found ? found->gameObject().GetComponent<engine::Text>() : nullptr;
}

}  // namespace

void KeyRemapPanel::Awake() {
    BuildRows();
}

void KeyRemapPanel::OnEnable() {
    // What the store holds is what the rows show, whatever happened since they were made.
    ControlBindings::Load();
    ShowRows();
    if (message) message->text = kIdleMessage;
}

// Ends a wait when the panel is hidden, so it does not reopen still waiting for a key.
void KeyRemapPanel::OnDisable() {
    StopListening();
}

// Walks the default table for the order and set of rows; the keys themselves are filled in later
// by ShowRows. A missing column ends the build, leaving the rows made so far in place.
void KeyRemapPanel::BuildRows() {
    if (!rowTemplate) return ReportMissing(*this, "rowTemplate");
    int driving = 0, onFoot = 0;
    for (const ControlBinding& b : ControlActions::Defaults()) {
        if (!ControlActions::Remappable(b.action)) continue;
        const bool second = b.mode == ControlMode::OnFoot || b.mode == ControlMode::Course;
        engine::Transform* column = second ? onFootColumn.get() : drivingColumn.get();
        if (!column) return ReportMissing(*this, second ? "onFootColumn" : "drivingColumn");
        // Each column counts its own rows, so entries of both kinds may be mixed in the table
        // without leaving gaps. At a spacing of 30, the third row of a column sits at y = -60.
        int& place = second ? onFoot : driving;
        engine::GameObject* row = world().Instantiate(*rowTemplate, column);
        row->SetName(b.id);
        if (auto* rect = row->GetComponent<engine::RectTransform>()) {
            rect->anchoredPosition.y = -rowSpacing * static_cast<float>(place);
        }
        ++place;
        if (engine::Text* label = TextOf(row, "Label")) label->text = b.label;
        if (auto* button = row->GetComponent<engine::Button>()) {
            // Copied so that the listener holds the action itself and not a reference to the
            // loop's table entry. The listener also keeps a pointer to this panel, which must
            // outlive the button's clicks.
            const ControlAction action = b.action;
            button->onClick.AddListener([this, action] { Listen(action); });
        }
        mRows.push_back({b.action, row});
    }
}

void KeyRemapPanel::ShowRows() {
    for (const Row& row : mRows) {
        if (!row.object) continue;
        // Reads the current binding, not the default one used to build the row. Rows whose object
        // is gone are skipped above.
        const ControlBinding& b = ControlActions::Of(row.action);
        if (engine::Text* keys = TextOf(row.object.get(), "Keys"))
            keys->text = ControlActions::KeyboardText(b);
        if (engine::Text* pad = TextOf(row.object.get(), "Pad"))
            pad->text = ControlActions::PadText(b);
    }
}

void KeyRemapPanel::Listen(ControlAction action) {
    if (!ControlActions::Remappable(action)) return;
    mListening = action;
    // Remembered so that Update can ignore the left mouse button during this frame only; on a
    // later frame it can be bound like any other key.
    mListenFrame = engine::Time::frameCount();
    const ControlBinding& b = ControlActions::Of(action);
    if (listeningPrompt) {
        listeningPrompt->text =
            fmt::format("Press a key or a gamepad button for\n<b>{}</b>\n\nEscape keeps {}",
                        b.label, ControlActions::KeyText(b));
    }
    if (listeningCover) listeningCover->SetActive(true);
}

void KeyRemapPanel::StopListening() {
    mListening = ControlAction::Count;
    if (listeningCover) listeningCover->SetActive(false);
}

void KeyRemapPanel::CancelListening() {
    if (!listening()) return;
    // The binding has to be looked up before StopListening, which resets mListening to Count.
    const ControlBinding& b = ControlActions::Of(mListening);
    if (message) message->text = fmt::format("{} keeps {}.", b.label, ControlActions::KeyText(b));
    StopListening();
}

void KeyRemapPanel::ResetToDefaults() {
    // Ends the wait first, so that the next key press does not change a binding that was just
    // reset.
    StopListening();
    ControlBindings::ResetToDefaults();
    ShowRows();
    if (message) message->text = "Every action is back on its default keys and buttons.";
}

// Escape is tested before the scan, so it cancels and is never bound here. The scan goes up in key
// code order and stops at the first key down, so of two keys pressed in the same frame the lower
// code wins.
void KeyRemapPanel::Update() {
    if (!listening()) return;
    const touch::InputSystem* input = touch::InputSystem::current();
    if (!input) return;
    if (input->GetKeyDown(KeyCode::Escape)) return CancelListening();
    for (int i = 1; i < touch::kKeyCodeCount; ++i) {
        const auto key = static_cast<KeyCode>(i);
        // The click that opened the wait is not the key being given.
        if (key == KeyCode::Mouse0 && engine::Time::frameCount() == mListenFrame) continue;
        if (!input->GetKeyDown(key)) continue;
        const ControlAction action = mListening;
        // The rows are all redrawn after this, because a remap can also take the key away from
        // another action.
        const touch::RemapOutcome outcome = ControlBindings::Remap(action, key);
        if (message) message->text = ControlBindings::Describe(outcome, action, key);
        StopListening();
        ShowRows();
        return;
    }
}

}  // namespace game
