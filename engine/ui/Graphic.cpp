/*
 * Registers the colour and touch flag that drawn widgets share, and joins the world's UiSystem, if
 * there is one, from Awake until OnDestroy.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {

IRONWAY_COMPONENT(Graphic) {
    r.field("color", &Graphic::color);
    r.field("raycastTarget", &Graphic::raycastTarget);
}

void Graphic::Awake() {
    if (auto* ui = world().system<UiSystem>()) ui->Join(*this);
}

void Graphic::OnDestroy() {
    if (auto* ui = world().system<UiSystem>()) ui->Leave(*this);
}

}  // namespace engine
