/*
 * Registers Holder's fields and its two methods under string names, so code working by name can
 * reach them. awakeFoundStage is not registered and is read from C++ alone.
 */
#include "tests/support/Holder.h"

#include "engine/core/Registry.h"

namespace testing_support {

IRONWAY_COMPONENT(Holder) {
    r.field("target", &Holder::target);
    r.field("other", &Holder::other);
    r.field("list", &Holder::list);
    r.field("count", &Holder::count);
    r.field("ratio", &Holder::ratio);
    r.field("label", &Holder::label);
    r.field("offset", &Holder::offset);
    r.field("survive", &Holder::survive);
    r.method("Add", &Holder::Add);
    r.method("Rename", &Holder::Rename);
}

}  // namespace testing_support
