// The base of the widgets a player presses: whether they can be pressed now, and the tint
// their own image shows (normal, pressed, disabled).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Selectable : public Component, public PointerHandler {
public:
    // Reports itself to the world's widgets while it exists.
    void Awake() override;
    void OnDestroy() override;

    bool interactable = true;
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};

    // Pressable now: interactable, active and enabled, every canvas group above allows it.
    bool IsInteractable() const;
    // On a shown canvas: its object active, it enabled, every canvas above it enabled.
    bool IsShown() const;
    bool isPressed() const { return mPressed; }
    // The tint of the image on the same object for the current state.
    Color currentTint() const;
    // The same, when the caller already knows whether it can be pressed.
    Color TintWhen(bool pressable) const;

    // Pointer presses reach a selectable even when it cannot be pressed: the press stops at
    // it (as it would on a greyed-out button) and it ignores it.
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

protected:
    void OnDisable() override { mPressed = false; }

private:
    bool mPressed = false;
};

}  // namespace engine
