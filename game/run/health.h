// Health of the train or of the on-foot player: full at 100, shown on a fill bar and,
// optionally, as a number.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/run/RecentReadouts.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class health : public engine::Component {
public:
    float Health = 100.0f;
    engine::Ref<engine::Image> healthfill;
    // May be unset.
    engine::Ref<engine::Text> healthtext;

    void Update() override;

private:
    RecentReadouts<1> mReadout;
};

}  // namespace game
