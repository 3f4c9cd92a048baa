// The screen widgets of a world: the draw list the renderer draws, hit testing, and the
// pointer presses, drags and releases that the input layer hands over.
#pragma once

#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WorldSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiDrawItem.h"

namespace engine {

class World;
class Canvas;
class CanvasGroup;
class RectTransform;
class Selectable;

// The object whose collider is under a screen point (pixels, origin bottom-left), or null.
// Set by the side that owns the camera and the physics ray casts; until then no object
// gets OnMouseDown.
using ColliderPick = std::function<GameObject*(const Vector2& screenPoint)>;

class UiSystem : public WorldSystem {
public:
    explicit UiSystem(World& world) : mWorld(world) {}

    // The running world's widgets; null when no world runs.
    static UiSystem* current();

    // Everything to draw, bottom first: canvases by sorting order, widgets in hierarchy
    // order within a canvas. Hidden objects, disabled widgets and canvases are left out.
    std::vector<UiDrawItem> BuildDrawList() const;

    struct Hit {
        Graphic* graphic = nullptr;    // the top-most graphic under the point that takes presses
        Component* handler = nullptr;  // the button, slider... on its object; none for a blocker
        explicit operator bool() const { return graphic != nullptr; }
    };
    Hit Raycast(const Vector2& screenPoint) const;
    // A touch-catching widget is under the pointer's last known place.
    bool IsPointerOverWidget(int pointerId = kMousePointer) const;

    // Pointer input, in the order it happened. A press on a widget goes to its handler; a
    // press on no widget by the primary pointer goes to the collider under it (OnMouseDown).
    void PointerDown(int pointerId, const Vector2& position);
    void PointerMove(int pointerId, const Vector2& position);
    void PointerUp(int pointerId, const Vector2& position);
    // The widget it was pressed on lets go without a click (focus lost, touch cancelled).
    void PointerCancel(int pointerId);
    // Scripts press a widget's handler directly, wherever it is on the screen, and release it
    // over itself (so a release clicks).
    void PressHandler(int pointerId, Component& handler);
    void ReleaseHandler(int pointerId);
    bool IsPressed(int pointerId) const { return mPresses.count(pointerId) > 0; }

    static void SetColliderPick(ColliderPick pick);
    static const ColliderPick& colliderPick();

    // Canvases report themselves while they are active and enabled.
    void CanvasEnabled(Canvas& canvas);
    void CanvasDisabled(Canvas& canvas);

    // The widget parts of each object, reported by the parts from their Awake to their
    // OnDestroy, so a walk over the screen needs no type tests.
    struct ObjectParts {
        const RectTransform* rect = nullptr;
        const Selectable* selectable = nullptr;
        std::vector<const Canvas*> canvases;
        std::vector<const CanvasGroup*> groups;
        std::vector<Graphic*> graphics;
        bool empty() const {
            return !rect && !selectable && canvases.empty() && groups.empty() && graphics.empty();
        }
    };
    void Join(const RectTransform& part);
    void Join(const Selectable& part);
    void Join(const Canvas& part);
    void Join(const CanvasGroup& part);
    void Join(Graphic& part);
    void Leave(const Component& part);
    const ObjectParts* PartsOf(const GameObject& object) const;

private:
    struct Entry {
        Graphic* graphic;
        RectFrame frame;
        Color tint;
        bool catchesTouches;
        int sortingOrder;
        const GameObject* worldCanvas;
    };
    std::vector<Entry> CollectWidgets() const;
    struct Press {
        Ref<Component> handler;
        Vector2 pressPosition{0.0f};
        Vector2 lastPosition{0.0f};
    };
    // Ends the pointer's press and hands it over; none if the pointer pressed nothing.
    std::optional<Press> TakePress(int pointerId);

    World& mWorld;
    std::vector<Ref<Canvas>> mCanvases;
    std::unordered_map<const GameObject*, ObjectParts> mParts;
    std::unordered_map<int, Press> mPresses;
    std::unordered_map<int, Vector2> mLastPositions;
};

}  // namespace engine
