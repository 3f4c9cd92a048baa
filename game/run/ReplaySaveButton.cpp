/*
 * Asks the device to save the replay, then turns the result, a name or an error, into one message
 * for both the log and the label.
 */
#include "game/run/ReplaySaveButton.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/device/Device.h"
#include "engine/ui/Text.h"
#include "game/core/MissingReference.h"

namespace game {

IRONWAY_COMPONENT(ReplaySaveButton) {
    r.field("label", &ReplaySaveButton::label);
    r.method("SaveReplay", &ReplaySaveButton::SaveReplay);
}

void ReplaySaveButton::SaveReplay() {
    engine::Result<std::string> saved = engine::device::SaveReplay();
    std::string said = saved ? fmt::format("replay saved as {}", saved.value())
                             : fmt::format("no replay: {}", saved.error());
    // Logged before the label is checked, so the outcome is still recorded when no label is set.
    if (saved) {
        engine::Log(said);
    } else {
        engine::LogError(said);
    }
    if (!label) {
        ReportMissing(*this, "label");
        return;
    }
    label->text = said;
}

}  // namespace game
