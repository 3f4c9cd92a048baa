// Draws the screen widgets of the world's canvases.
#include "app/ironway/ClientWidgets.h"

#include "engine/core/World.h"
#include "engine/render/UiRenderer.h"
#include "engine/render/WidgetPainter.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"

namespace client {

// Call this between the UI renderer's BeginFrame and EndFrame, since the painter adds to that
// renderer's draw list. A world without a UiSystem draws nothing and counts 0; otherwise the count
// is of items, not draw calls.
int DrawWidgets(engine::World& world, engine::UiRenderer& ui) {
    auto* widgets = world.system<engine::UiSystem>();
    if (!widgets) return 0;
    std::vector<engine::UiDrawItem> items = widgets->BuildDrawList();
    engine::WidgetPainter painter(ui.drawList(), ui.regularFont(), ui.boldFont(),
                                  static_cast<float>(engine::Screen::height()));
    painter.PaintAll(items);
    return static_cast<int>(items.size());
}

}  // namespace client
