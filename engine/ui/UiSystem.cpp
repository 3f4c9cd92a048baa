/*
 * Collects the visible widgets of a world, turns them into draw items and routes pointer input to
 * them. Components join and leave a per-object table, which CollectWidgets walks from each enabled
 * root canvas to list graphics back to front with their frame, tint and touch flag. BuildDrawList
 * reads that list forwards and Raycast backwards, so what is drawn last is hit first. A pointer's
 * down event stores a Press that later moves, releases or cancels look up by pointer id. The list
 * is rebuilt on each request, so input follows the current layout.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

const bool kRegistered =
    RegisterSystem(20, [](World& world) { return std::make_unique<UiSystem>(world); });

// One pick function shared by all UiSystem instances. PointerDown tests it before use, so leaving
// it unset turns collider presses off.
ColliderPick& Pick() {
    static ColliderPick pick;
    return pick;
}

// What an object inherits from its ancestors during the walk. It is passed down by value, so a
// change made for one child does not leak into its siblings.
struct WalkState {
    RectFrame frame;
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool interactable = true;  // every canvas group above allows presses
    int sortingOrder = 0;
    const GameObject* root = nullptr;  // the root canvas's object: it covers the screen
};

// Applies the canvas groups of one object to the walk; false if a disabled canvas hides it.
bool EnterObject(const UiSystem::ObjectParts& parts, WalkState& state) {
    // Returning false also hides everything below the object, since WalkWidgets then stops before
    // reaching the children.
    for (const Canvas* canvas : parts.canvases) {
        if (!canvas->enabled()) return false;
    }
    for (const CanvasGroup* group : parts.groups) {
        if (!group->enabled()) continue;
        // The reset comes before the group's own values are applied: under a parent at alpha 0.5,
        // a group at 0.8 yields 0.4 normally but 0.8 when it ignores its parents.
        if (group->ignoreParentGroups) {
            state.alpha = 1.0f;
            state.blocksRaycasts = true;
            state.interactable = true;
        }
        state.alpha *= math::Clamp01(group->alpha);
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
        state.interactable = state.interactable && group->interactable;
    }
    return true;
}

// Visits a parent before its children and siblings in order, which makes the visiting order the
// drawing order: children land on top of their parent, later siblings on top of earlier ones.
template <class Visit>
void WalkWidgets(const UiSystem& ui, const GameObject& object, WalkState state,
                 const Visit& visit) {
    if (!object.activeInHierarchy()) return;
    // An object without registered parts is still passed through, and its children are placed in
    // the frame of the nearest ancestor that has one.
    if (const UiSystem::ObjectParts* parts = ui.PartsOf(object)) {
        if (!EnterObject(*parts, state)) return;
        // The root keeps the frame the caller computed for it; applying its rect again here would
        // place it inside itself.
        if (parts->rect && &object != state.root) state.frame = parts->rect->FrameIn(state.frame);
        if (!parts->graphics.empty()) visit(object, state, *parts);
    }
    for (const Transform* child : object.transform().children()) {
        WalkWidgets(ui, child->gameObject(), state, visit);
    }
}

// Where an object sits in the hierarchy: its root's place among the roots, then the sibling
// index at each level, so comparing keys compares hierarchy order.
std::vector<int> HierarchyKey(const World& world, const GameObject& object) {
    // Built from the object upwards and then reversed. The child at index 2 of the child at index
    // 0 of root 1 collects 2, 0, 1 and becomes {1, 0, 2}; its parent {1, 0} is a prefix and so
    // sorts before it.
    std::vector<int> key;
    const Transform* t = &object.transform();
    for (; t->parent(); t = t->parent()) key.push_back(t->GetSiblingIndex());
    const auto& roots = world.roots();
    key.push_back(
        static_cast<int>(std::find(roots.begin(), roots.end(), &t->gameObject()) - roots.begin()));
    std::reverse(key.begin(), key.end());
    return key;
}

// The object has a graphic of its own that takes presses.
bool TakesPressesItself(const UiSystem& ui, const GameObject& object) {
    // Looks only at graphics on the object itself, not on its children. Raycast uses this to tell
    // a widget with its own press area from one drawn by its parts.
    const UiSystem::ObjectParts* parts = ui.PartsOf(object);
    if (!parts) return false;
    return std::any_of(parts->graphics.begin(), parts->graphics.end(), [](const Graphic* g) {
        return g->raycastTarget && g->isActiveAndEnabled();
    });
}

// Null unless the component handles pointers, is active and accepts presses at this moment. A null
// component is fine, because the cast just yields null. Callers ask again before each event, since
// an earlier callback may have changed the answer.
PointerHandler* HandlerOf(Component* component) {
    auto* handler = dynamic_cast<PointerHandler*>(component);
    return handler && component->isActiveAndEnabled() && handler->AcceptsPointer() ? handler
                                                                                   : nullptr;
}

}  // namespace

UiSystem* UiSystem::current() {
    World* world = World::currentOrNull();
    return world ? world->system<UiSystem>() : nullptr;
}

void UiSystem::SetColliderPick(ColliderPick pick) {
    Pick() = std::move(pick);
}
const ColliderPick& UiSystem::colliderPick() {
    return Pick();
}

void UiSystem::CanvasEnabled(Canvas& canvas) {
    // Enabling a canvas twice must not list it twice, or its widgets would be collected and drawn
    // twice. The order of this list does not matter, because CollectWidgets sorts.
    for (const Ref<Canvas>& c : mCanvases) {
        if (c.get() == &canvas) return;
    }
    mCanvases.emplace_back(&canvas);
}

namespace {
template <class T>
void Forget(std::vector<T>& list, const Component& part) {
    // Entries are compared by address as Component pointers, since the lists hold different
    // derived types.
    std::erase_if(list, [&](const auto* p) { return static_cast<const Component*>(p) == &part; });
}
}  // namespace

// The first part to join an object creates its table entry. An object uses one rect and one
// selectable, so a later one of either kind is ignored, while canvases, groups and graphics
// accumulate.
void UiSystem::Join(const RectTransform& part) {
    auto& parts = mParts[&part.gameObject()];
    if (!parts.rect) parts.rect = &part;
}
void UiSystem::Join(const Selectable& part) {
    auto& parts = mParts[&part.gameObject()];
    if (!parts.selectable) parts.selectable = &part;
}
void UiSystem::Join(const Canvas& part) {
    mParts[&part.gameObject()].canvases.push_back(&part);
}
void UiSystem::Join(const CanvasGroup& part) {
    mParts[&part.gameObject()].groups.push_back(&part);
}
void UiSystem::Join(Graphic& part) {
    mParts[&part.gameObject()].graphics.push_back(&part);
}

// The caller passes a plain Component, so each slot and list is tried; those that do not hold it
// stay unchanged.
void UiSystem::Leave(const Component& part) {
    auto it = mParts.find(&part.gameObject());
    if (it == mParts.end()) return;
    ObjectParts& parts = it->second;
    if (parts.rect == &part) parts.rect = nullptr;
    if (parts.selectable == &part) parts.selectable = nullptr;
    Forget(parts.canvases, part);
    Forget(parts.groups, part);
    Forget(parts.graphics, part);
    // Entries are keyed by address. Dropping the empty ones keeps a new object created at a reused
    // address from inheriting old state.
    if (parts.empty()) mParts.erase(it);
}

const UiSystem::ObjectParts* UiSystem::PartsOf(const GameObject& object) const {
    auto it = mParts.find(&object);
    return it == mParts.end() ? nullptr : &it->second;
}

void UiSystem::CanvasDisabled(Canvas& canvas) {
    // Also sweeps out references whose canvas is already gone.
    std::erase_if(mCanvases, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

// Lists the graphics back to front: canvases in sorted order, then each hierarchy in walk order.
std::vector<UiSystem::Entry> UiSystem::CollectWidgets() const {
    // Top-level canvases by sorting order, ties in hierarchy order; nested canvases are
    // walked with the canvas they sit in.
    std::vector<std::pair<const Canvas*, std::vector<int>>> canvases;
    for (const Ref<Canvas>& ref : mCanvases) {
        const Canvas* canvas = ref.get();
        if (!canvas || !canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
        canvases.emplace_back(canvas, HierarchyKey(mWorld, canvas->gameObject()));
    }
    // Orders 0, 5, 0 become 0, 0, 5, and the two zeros are settled by comparing their hierarchy
    // keys, so the result does not depend on when each canvas was enabled.
    std::sort(canvases.begin(), canvases.end(), [](const auto& a, const auto& b) {
        if (a.first->sortingOrder != b.first->sortingOrder) {
            return a.first->sortingOrder < b.first->sortingOrder;
        }
        return a.second < b.second;
    });
    std::vector<Entry> entries;
    for (const auto& [canvas, key] : canvases) {
        WalkState start;
        start.frame = RectTransform::FrameOf(canvas->gameObject());
        start.sortingOrder = canvas->sortingOrder;
        start.root = &canvas->gameObject();
        const bool worldSpace = canvas->isWorldSpace();
        auto visit = [&](const GameObject&, const WalkState& s, const ObjectParts& parts) {
            const Selectable* selectable = parts.selectable;
            for (Graphic* graphic : parts.graphics) {
                if (!graphic->isActiveAndEnabled()) continue;
                Color tint{1.0f, 1.0f, 1.0f, s.alpha};
                // The tint starts as white with the groups' combined alpha. An enabled selectable
                // multiplies in its own tint, which depends on whether it and all the groups above
                // it allow presses; a disabled one leaves the graphic untinted.
                if (selectable && selectable->enabled()) {
                    bool pressable = s.interactable && selectable->interactable &&
                                     selectable->isActiveAndEnabled();
                    tint *= selectable->TintWhen(pressable);
                }
                // Catching touches needs the graphic's own flag and the groups' consent, and
                // graphics on a world-space canvas never do. They carry their canvas object
                // instead, which is null for the other canvases.
                entries.push_back({graphic, s.frame, tint,
                                   graphic->raycastTarget && s.blocksRaycasts && !worldSpace,
                                   s.sortingOrder, worldSpace ? start.root : nullptr});
            }
        };
        WalkWidgets(*this, canvas->gameObject(), start, visit);
    }
    return entries;
}

std::vector<UiDrawItem> UiSystem::BuildDrawList() const {
    std::vector<UiDrawItem> items;
    for (const Entry& e : CollectWidgets()) {
        size_t first = items.size();
        e.graphic->AppendDrawItems(e.frame, e.tint, items);
        Rect pixels = e.frame.ToPixels();
        const RectTransform* rt = e.graphic->GetComponent<RectTransform>();
        Vector2 pivot = pixels.min() + pixels.size() * (rt ? rt->pivot : Vector2(0.5f));
        // A graphic may append several items or none, so only those added since `first` are
        // stamped. The pivot is in pixels: a rect at (100, 50) sized 200 by 40 with pivot (0.5,
        // 0.5) gives (200, 70).
        for (size_t i = first; i < items.size(); ++i) {
            items[i].object = &e.graphic->gameObject();
            items[i].canvasSortingOrder = e.sortingOrder;
            items[i].worldCanvas = e.worldCanvas;
            items[i].rotation = e.frame.rotation;
            items[i].pivot = pivot;
        }
    }
    return items;
}

UiSystem::Hit UiSystem::Raycast(const Vector2& point) const {
    std::vector<Entry> entries = CollectWidgets();
    // Goes from the topmost graphic down and stops at the first that catches the point, so nothing
    // underneath is considered, even when no handler is found.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (!it->catchesTouches || !it->frame.ToPixels().Contains(point)) continue;
        Hit hit;
        hit.graphic = it->graphic;
        // The press belongs to the nearest widget at or above the graphic that took it. A
        // widget with a graphic of its own that takes presses owns only that graphic's area:
        // a graphic over it that takes presses is a blocker (a lock over a level button) and
        // keeps the press from it. A widget drawn only by its parts (a toggle's box and mark)
        // takes their presses. Labels and decorations let presses through instead.
        for (Transform* t = &it->graphic->transform(); t; t = t->parent()) {
            GameObject& object = t->gameObject();
            Component* handler = nullptr;
            for (const auto& c : object.components()) {
                if (dynamic_cast<PointerHandler*>(c.get()) && c->isActiveAndEnabled()) {
                    handler = c.get();
                    break;
                }
            }
            if (!handler) continue;
            // A widget that cannot be pressed now keeps the press and ignores it.
            if (HandlerOf(handler) &&
                (t == &it->graphic->transform() || !TakesPressesItself(*this, object))) {
                hit.handler = handler;
            }
            // The search ends at the nearest enabled widget even if it was refused, so the press
            // does not pass to a widget further up.
            break;
        }
        return hit;
    }
    return {};
}

bool UiSystem::IsPointerOverWidget(int pointerId) const {
    // Tests the pointer's last known position against the current layout, and a panel without a
    // handler counts as well. A pointer that has not been seen yet is over nothing.
    auto it = mLastPositions.find(pointerId);
    return it != mLastPositions.end() && static_cast<bool>(Raycast(it->second));
}

void UiSystem::PointerDown(int pointerId, const Vector2& position) {
    // A second down without an up ends the old press first, so its widget is not left held.
    if (mPresses.count(pointerId)) PointerCancel(pointerId);
    mLastPositions[pointerId] = position;
    Hit hit = Raycast(position);
    if (hit.handler) {
        // The press is stored before the handler is told, so code run from OnPointerDown already
        // finds the pointer pressed.
        Press& press = mPresses[pointerId];
        press.handler = hit.handler;
        press.pressPosition = position;
        press.lastPosition = position;
        if (PointerHandler* h = HandlerOf(hit.handler)) {
            h->OnPointerDown({pointerId, position, Vector2(0.0f), position});
        }
        return;
    }
    if (hit) return;  // a panel caught it
    // Only the mouse or pointer 0 can reach colliders, and only when no graphic caught the press;
    // further fingers act on widgets alone.
    bool primary = pointerId == kMousePointer || pointerId == 0;
    if (!primary || !Pick()) return;
    if (GameObject* object = Pick()(position)) {
        // OnMouseDown can destroy the object or change its components, so the loop runs over a
        // separate list of references and checks both the object and the component before each
        // call.
        Ref<GameObject> alive = object;
        std::vector<Ref<Component>> targets;
        for (const auto& c : object->components()) targets.emplace_back(c.get());
        for (const Ref<Component>& c : targets) {
            if (alive && c && c->isActiveAndEnabled()) c->OnMouseDown();
        }
    }
}

void UiSystem::PointerMove(int pointerId, const Vector2& position) {
    mLastPositions[pointerId] = position;
    auto it = mPresses.find(pointerId);
    if (it == mPresses.end()) return;
    Press& press = it->second;
    Vector2 delta = position - press.lastPosition;
    // Updated before OnDrag runs, because the handler may end this press and remove the entry
    // `press` refers to. Each delta therefore covers just the step since the previous event:
    // positions 10, 14, 20 give 4 and 6.
    press.lastPosition = position;
    if (PointerHandler* h = HandlerOf(press.handler.get())) {
        h->OnDrag({pointerId, position, delta, press.pressPosition});
    }
}

void UiSystem::PointerUp(int pointerId, const Vector2& position) {
    mLastPositions[pointerId] = position;
    // The press is taken out before any callback, so a handler that cancels or starts a press on
    // the same pointer does not meet the old one.
    std::optional<Press> press = TakePress(pointerId);
    if (!press) return;
    Component* handler = press->handler.get();
    if (!handler) return;
    PointerEvent event{pointerId, position, position - press->lastPosition, press->pressPosition};
    // A plain cast rather than HandlerOf: a widget disabled while held still gets its up event and
    // can drop its pressed state.
    if (auto* h = dynamic_cast<PointerHandler*>(handler)) h->OnPointerUp(event);
    // A click needs the release over the same widget, still there and still taking presses.
    if (press->handler && Raycast(position).handler == handler) {
        if (PointerHandler* h = HandlerOf(handler)) h->OnPointerClick(event);
    }
}

// Ends the press with an up event at the last known position and no click; without a stored press
// it does nothing.
void UiSystem::PointerCancel(int pointerId) {
    std::optional<Press> press = TakePress(pointerId);
    if (!press) return;
    if (auto* h = dynamic_cast<PointerHandler*>(press->handler.get())) {
        h->OnPointerUp({pointerId, press->lastPosition, Vector2(0.0f), press->pressPosition});
    }
}

// Removes and returns the press in one step, so a press can be finished only once; a second call
// for the same pointer gets nullopt.
std::optional<UiSystem::Press> UiSystem::TakePress(int pointerId) {
    auto it = mPresses.find(pointerId);
    if (it == mPresses.end()) return std::nullopt;
    Press press = std::move(it->second);
    mPresses.erase(it);
    return press;
}

// Presses a given component without a raycast, as if at the centre of its rect. The pointer's last
// position is not recorded, so IsPointerOverWidget is unaffected.
void UiSystem::PressHandler(int pointerId, Component& handler) {
    if (mPresses.count(pointerId)) PointerCancel(pointerId);
    Vector2 at = RectTransform::FrameOf(handler.gameObject()).ToPixels().center();
    Press& press = mPresses[pointerId];
    press.handler = &handler;
    press.pressPosition = at;
    press.lastPosition = at;
    if (PointerHandler* h = HandlerOf(&handler))
        h->OnPointerDown({pointerId, at, Vector2(0.0f), at});
}

// Counterpart of PressHandler: the click does not depend on a raycast, so a widget covered by
// another can still be clicked, provided it accepts presses at that moment.
void UiSystem::ReleaseHandler(int pointerId) {
    std::optional<Press> press = TakePress(pointerId);
    if (!press) return;
    Component* handler = press->handler.get();
    if (!handler) return;
    PointerEvent event{pointerId, press->lastPosition, Vector2(0.0f), press->pressPosition};
    if (auto* h = dynamic_cast<PointerHandler*>(handler)) h->OnPointerUp(event);
    if (PointerHandler* h = HandlerOf(handler)) h->OnPointerClick(event);
}

}  // namespace engine
