// Pressing the pointer on an object's collider calls its OnMouseDown; beside it, nothing.
#include <gtest/gtest.h>

#include "engine/graphics/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {
class Clickable : public Component {
public:
    void OnMouseDown() override { ++presses; }
    int presses = 0;
};
}  // namespace

TEST(ColliderPicking, APressOnAColliderReachesItsObject) {
    TestWorld w;
    GameObject* eye = w.Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>();
    GameObject* box = w.Create("Box");
    // Straight ahead of the camera, which is left at its default place, so the ray through the
    // middle of the screen meets the box.
    box->transform().SetPosition({0, 0, 5});
    box->AddComponent<BoxCollider>();
    auto* clickable = box->AddComponent<Clickable>();
    w.Frames(2);
    // Taken from the current screen size, as this test sets no resolution of its own.
    Vector2 centre(Screen::width() / 2.0f, Screen::height() / 2.0f);
    UiSystem::current()->PointerDown(kMousePointer, centre);
    UiSystem::current()->PointerUp(kMousePointer, centre);
    EXPECT_EQ(clickable->presses, 1);
    UiSystem::current()->PointerDown(kMousePointer, {5.0f, 5.0f});  // beside the box
    // The counter is not reset between presses, so still 1 means that the second press did not
    // reach the box.
    EXPECT_EQ(clickable->presses, 1);
}
