// Draws one frame of the world.
#include "app/ironway/ClientFrame.h"

#include "app/ironway/ClientWidgets.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/UiRenderer.h"

namespace client {

// The scene renderer fills the statistics first. The UI pass then sets the widget count and adds
// its draw calls to the scene's. The overlay must come before EndFrame to belong to this UI frame.
engine::RenderStats DrawClientFrame(engine::World& world, engine::SceneRenderer& scene,
                                    engine::UiRenderer& ui, int width, int height,
                                    float deltaSeconds, const std::vector<std::string>* overlay) {
    engine::RenderStats drawn;
    scene.Render(world, width, height, drawn);
    ui.BeginFrame(width, height, deltaSeconds);
    drawn.widgets = DrawWidgets(world, ui);
    if (overlay) ui.DrawOverlay(*overlay);
    drawn.drawCalls += ui.EndFrame();
    return drawn;
}

}  // namespace client
