// The pause dialog's "save replay of this run": writes the session so far as a replay file
// and says on its label where it went (or why it could not).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class ReplaySaveButton : public engine::Component {
public:
    engine::Ref<engine::Text> label;

    void SaveReplay();
};

}  // namespace game
