// Screen widgets: bound click and change events, pressability, fill and slider clamping.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/ScenarioFixture.h"

using namespace engine;
using ui_test::UiFixture;
using ui_test::UiProbe;

namespace {

// On the 1280x720 screen the button is centred and covers x 540..740 and y 320..400, so {640, 360}
// hits it and {10, 10} does not. The label fills the button and has no calls of its own. The
// bindings show both ways to name a method: "Type.Method" in one string, or the component and the
// method apart.
const char* kPauseScreen = R"({"objects": [
  {"name": "Manager", "components": [{"type": "UiProbe"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Panel", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
      {"type": "Image"}]},
    {"name": "Pause", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [200, 80]}},
      {"type": "Image"},
      {"type": "Button", "fields": {"onClick": [
        {"target": "Manager", "method": "UiProbe.Ping"},
        {"target": "Manager", "component": "UiProbe", "method": "Add", "argument": 2.5},
        {"target": "Canvas/Panel", "method": "GameObject.SetActive", "argument": false}]}}],
     "children": [{"name": "Label", "components": [
       {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
       {"type": "Text", "fields": {"text": "Pause"}}]}]}
  ]}
]})";

// The test framework builds a new fixture for each test, so every test starts with its own world
// and a reset screen.
class WidgetTest : public ::testing::Test, public UiFixture {};

}  // namespace

TEST_F(WidgetTest, AClickRunsTheBoundCallsInOrderWithTheirArguments) {
    Load(kPauseScreen);
    auto* probe = Get<UiProbe>("Manager");
    auto done = Script("click \"Canvas/Pause\"\n");
    ASSERT_TRUE(done) << done.error();
    // Each bound call leaves its own trace: Ping the count, Add its argument of 2.5, and SetActive
    // the hidden panel.
    EXPECT_EQ(probe->pings, 1);
    EXPECT_FLOAT_EQ(probe->total, 2.5f);
    EXPECT_FALSE(At("Canvas/Panel")->activeSelf());

    // A tap on the label goes to the button it sits on.
    Tap({640, 360});
    EXPECT_EQ(probe->pings, 2);
    // Pressed on the button, released off it: no click.
    ui().PointerDown(kMousePointer, {640, 360});
    ui().PointerUp(kMousePointer, {10, 10});
    EXPECT_EQ(probe->pings, 2);
    // Code adds listeners too; they run after the bound calls.
    int heard = 0;
    // The listener copies the count at the moment it runs. Two clicks came before, so it hears 3
    // if Ping has already run for this click and would hear 2 if it ran first.
    Get<Button>("Canvas/Pause")->onClick.AddListener([&] { heard = probe->pings; });
    Tap({640, 360});
    EXPECT_EQ(heard, 3);
}

TEST_F(WidgetTest, AButtonThatIsNotPressableOrHiddenDoesNothingAndTheScriptSaysWhy) {
    Load(kPauseScreen);
    auto* probe = Get<UiProbe>("Manager");
    auto* button = Get<Button>("Canvas/Pause");

    button->interactable = false;
    // The script fails and gives the reason, while a tap at the same place is ignored without an
    // error.
    auto refused = Script("click \"Canvas/Pause\"\n");
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().find("the button \"Canvas/Pause\" is not pressable"),
              std::string::npos)
        << refused.error();
    Tap({640, 360});
    EXPECT_EQ(probe->pings, 0);
    // Pressing from code obeys the same flag and tells of the refusal by its return value.
    EXPECT_FALSE(button->Press());
    button->interactable = true;

    struct Case {
        const char* what;
        // Called with true to hide and with false to undo it. The undo matters: a button left
        // hidden by one case would let the next case pass without testing its own way of hiding.
        std::function<void(bool)> hide;
    };
    // The object, the canvas above it and the button component are switched off in turn; the
    // script has to call the button hidden in all three cases.
    const Case cases[] = {
        {"object hidden", [&](bool h) { button->gameObject().SetActive(!h); }},
        {"canvas disabled", [&](bool h) { Get<Canvas>("Canvas")->SetEnabled(!h); }},
        {"button disabled", [&](bool h) { button->SetEnabled(!h); }},
    };
    for (const Case& c : cases) {
        c.hide(true);
        auto hidden = Script("click \"Canvas/Pause\"\n");
        ASSERT_FALSE(hidden) << c.what;
        EXPECT_NE(hidden.error().find("is hidden"), std::string::npos)
            << c.what << ": " << hidden.error();
        Tap({640, 360});
        EXPECT_EQ(probe->pings, 0) << c.what;
        c.hide(false);
    }
    // Nothing exists at this path, whereas the panel below exists but cannot be clicked.
    EXPECT_FALSE(Script("click \"Canvas/Nope\"\n"));
    EXPECT_FALSE(Script("click \"Canvas/Panel\"\n"));  // no button there
}

TEST_F(WidgetTest, FillAmountStaysWithinZeroAndOne) {
    Load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Bar", "components": [{"type": "Image", "fields": {"fillAmount": 3.5}}]}]}]})");
    auto* image = Get<Image>("Canvas/Bar");
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);  // from the scene file too
    // Comparisons with NaN are false, so a clamp that relies on them alone can let it through; it
    // has to end as 0 here. Infinity is clamped like any other large value.
    const std::pair<float, float> cases[] = {
        {-0.5f, 0.0f}, {0.25f, 0.25f}, {1.7f, 1.0f}, {NAN, 0.0f}, {INFINITY, 1.0f}};
    for (auto [set, expected] : cases) {
        image->SetFillAmount(set);
        EXPECT_FLOAT_EQ(image->fillAmount(), expected) << "set " << set;
    }
    image->SetFillAmount(0.4f);
    auto items = ui().BuildDrawList();
    // The bar's image is the one thing to draw in this scene, and its item carries the fill amount
    // along.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_FLOAT_EQ(items[0].fillAmount, 0.4f);

    // The bar widget: a value out of a maximum.
    ProgressBar bar;
    // 50 of 100 gives 0.5, and a value outside the range stops at 0 or 1. A maximum of zero or
    // less gives 0 instead of the result of a division, which for 10 of 0 would be infinite.
    const struct {
        float max, current, fraction;
    } bars[] = {{100, 50, 0.5f}, {100, 150, 1.0f}, {100, -5, 0.0f}, {0, 10, 0.0f}, {-1, 10, 0.0f}};
    for (auto b : bars) {
        bar.SetMaxValue(b.max);
        bar.SetCurrentValue(b.current);
        EXPECT_FLOAT_EQ(bar.fraction(), b.fraction) << b.current << " of " << b.max;
    }
}

TEST_F(WidgetTest, ASliderClampsAndRunsItsEventOnlyOnChange) {
    // The binding to Add names no argument, so the slider passes its own value. Ping takes none
    // and is called without it.
    Load(R"({"objects": [
      {"name": "Manager", "components": [{"type": "UiProbe"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Volume", "components": [
          {"type": "RectTransform", "fields": {"sizeDelta": [400, 40]}},
          {"type": "Image"},
          {"type": "Slider", "fields": {"minValue": 0, "maxValue": 10, "value": 4, "onValueChanged": [
            {"target": "Manager", "method": "UiProbe.Add"},
            {"target": "Manager", "method": "UiProbe.Ping"}]}}]}]}]})");
    auto* probe = Get<UiProbe>("Manager");
    auto* slider = Get<Slider>("Canvas/Volume");
    EXPECT_FLOAT_EQ(slider->value(), 4.0f);
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });

    slider->SetValue(12.0f);  // clamped; the value goes to a one-argument method
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    // 10 and not 12, because Add gets the clamped value; and not 14, because loading the starting
    // value of 4 ran no event.
    EXPECT_FLOAT_EQ(probe->total, 10.0f);
    EXPECT_EQ(probe->pings, 1);  // and a method without arguments still runs
    slider->SetValue(11.0f);     // still 10: no change, no event
    // This is clamped too, from -3 to 0, but the listener does not hear of it.
    slider->SetValueWithoutNotify(-3.0f);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    EXPECT_EQ(heard, (std::vector<float>{10.0f}));

    auto done = Script("slider \"Canvas/Volume\" 2.5\n");
    ASSERT_TRUE(done) << done.error();
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    // The flag alone changes what is read: 2.5 now reads as 2 with no new value set. No event runs
    // for it, as the list of heard values below has no 2.
    slider->wholeNumbers = true;
    EXPECT_FLOAT_EQ(slider->value(), 2.0f);  // halves go to the even neighbour
    // Rounded before the event runs, so the listener hears 7 and not 7.4.
    slider->SetValue(7.4f);
    EXPECT_FLOAT_EQ(slider->value(), 7.0f);
    EXPECT_EQ(heard, (std::vector<float>{10.0f, 2.5f, 7.0f}));
    // A value that is not a number fails the script.
    EXPECT_FALSE(Script("slider \"Canvas/Volume\" loud\n"));

    // Dragging: the slider spans x 440..840 on the 1280-wide screen.
    slider->wholeNumbers = false;
    // 540 is 100 pixels into a width of 400, a quarter of the way, and a quarter of the range
    // 0..10 is 2.5.
    ui().PointerDown(kMousePointer, {540, 360});
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    // The drag goes on after the pointer has left the slider, and even the screen; the value stops
    // at the maximum.
    ui().PointerMove(kMousePointer, {2000, 360});
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    ui().PointerUp(kMousePointer, {2000, 360});
    slider->interactable = false;
    // At the left edge a press would set 0 if the slider still took it, so 10 shows that it was
    // ignored.
    ui().PointerDown(kMousePointer, {440, 360});
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    EXPECT_FALSE(Script("slider \"Canvas/Volume\" 1\n"));
}

TEST_F(WidgetTest, ATogglePassesItsStateAndShowsItsMarkOnlyWhenOn) {
    // The toggle starts on and names its mark by the path of the object that holds the image.
    Load(R"({"objects": [
      {"name": "Manager", "components": [{"type": "UiProbe"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Forward", "components": [
          {"type": "Image"},
          {"type": "Toggle", "fields": {"isOn": true, "graphic": "Canvas/Forward/Mark", "onValueChanged": [
            {"target": "Manager", "method": "UiProbe.Flag"}]}}],
         "children": [{"name": "Mark", "components": [{"type": "Image"}]}]}]}]})");
    auto* probe = Get<UiProbe>("Manager");
    auto* toggle = Get<Toggle>("Canvas/Forward");
    ASSERT_TRUE(Script("toggle \"Canvas/Forward\" off\n"));
    ASSERT_TRUE(Script("toggle \"Canvas/Forward\" off\n"));  // no change, no event
    // The mark is hidden by disabling its image; its object is not what is checked here.
    EXPECT_FALSE(Get<Image>("Canvas/Forward/Mark")->enabled());
    Tap({640, 360});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(Get<Image>("Canvas/Forward/Mark")->enabled());
    // One entry for each real change: the script's first "off" and the tap. Neither the starting
    // state from the scene nor the repeated "off" ran the call.
    EXPECT_EQ(probe->flags, (std::vector<bool>{false, true}));
    EXPECT_FALSE(Script("toggle \"Canvas/Forward\" maybe\n"));
}

TEST_F(WidgetTest, TogglesOfAGroupAreExclusiveAndTheOneOnStaysOn) {
    // A toggle joins a group by the path of the object that carries the ToggleGroup, here the
    // canvas itself.
    Load(
        R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "ToggleGroup"}],
      "children": [
        {"name": "Forward", "components": [{"type": "Toggle", "fields": {"isOn": true, "group": "Canvas"}}]},
        {"name": "Backward", "components": [{"type": "Toggle", "fields": {"isOn": false, "group": "Canvas"}}]}]}]})");
    auto* forward = Get<Toggle>("Canvas/Forward");
    auto* backward = Get<Toggle>("Canvas/Backward");
    // Both listeners write to one list, so it also records the order between the toggles.
    std::vector<std::string> heard;
    forward->onValueChanged.AddListener([&](bool on) { heard.push_back(on ? "F on" : "F off"); });
    backward->onValueChanged.AddListener([&](bool on) { heard.push_back(on ? "B on" : "B off"); });
    ASSERT_TRUE(Script("toggle \"Canvas/Backward\" on\n"));
    EXPECT_FALSE(forward->isOn());
    EXPECT_TRUE(backward->isOn());
    backward->SetIsOn(false);  // the one that is on cannot be switched off
    EXPECT_TRUE(backward->isOn());
    // The old toggle goes off before the new one reports on. The refused switch-off adds no entry,
    // so listeners are not told of a change that did not happen.
    EXPECT_EQ(heard, (std::vector<std::string>{"F off", "B on"}));
    // With this set the group may have no toggle on, and the same call that was refused above now
    // works.
    Get<ToggleGroup>("Canvas")->allowSwitchOff = true;
    backward->SetIsOn(false);
    EXPECT_FALSE(Get<ToggleGroup>("Canvas")->AnyTogglesOn());
}

TEST_F(WidgetTest, TheDumpShowsWidgetsByTheirUsualFieldNames) {
    Load(kPauseScreen);
    // 0.25 is exact in binary, so the float written to the dump can be compared with == after it
    // is read back.
    Get<Image>("Canvas/Panel")->SetFillAmount(0.25f);
    std::string path = testing_support::DumpPath("ui");
    ASSERT_TRUE(Script("dump " + path + "\n"));
    testing_support::ScenarioState state = testing_support::ScenarioState::Load(path);
    EXPECT_EQ(state.component("Canvas", "Canvas")["enabled"], true);
    EXPECT_EQ(state.component("Canvas/Panel", "Image")["fillAmount"], 0.25);
    EXPECT_EQ(state.component("Canvas/Panel", "Image")["raycastTarget"], true);
    EXPECT_EQ(state.component("Canvas/Pause", "Button")["interactable"], true);
    // The dump keeps the method as the scene wrote it, with its type in front, and shows an
    // argument that was not given as null.
    EXPECT_EQ(state.component("Canvas/Pause", "Button")["onClick"][0],
              json({{"target", "Manager"},
                    {"component", ""},
                    {"method", "UiProbe.Ping"},
                    {"argument", nullptr}}));
    EXPECT_EQ(state.component("Canvas/Pause/Label", "Text")["text"], "Pause");
}

TEST_F(WidgetTest, HeldControlsRunTheirDownAndUpCallsFromPointerAndScript) {
    // Down passes true and up passes false, so the list of flags tells which calls ran and in what
    // order.
    Load(R"({"objects": [
      {"name": "Manager", "components": [{"type": "UiProbe"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Fire", "components": [{"type": "Image"}, {"type": "EventTrigger", "fields": {
          "onPointerDown": [{"target": "Manager", "method": "UiProbe.Flag", "argument": true}],
          "onPointerUp": [{"target": "Manager", "method": "UiProbe.Flag", "argument": false}],
          "onPointerClick": [{"target": "Manager", "method": "UiProbe.Ping"}]}}]}]}]})");
    auto* probe = Get<UiProbe>("Manager");
    ui().PointerDown(kMousePointer, {640, 360});
    // Checked before the release, because the down call has to run at the press itself.
    EXPECT_EQ(probe->flags, (std::vector<bool>{true}));
    ui().PointerUp(kMousePointer, {640, 360});
    // Press and release are two separate script runs, so the held state has to outlast the first
    // one.
    ASSERT_TRUE(Script("press \"Canvas/Fire\"\n"));
    ASSERT_TRUE(Script("release \"Canvas/Fire\"\n"));
    EXPECT_EQ(probe->flags, (std::vector<bool>{true, false, true, false}));
    // One click from the pointer and one from the script: releasing on the same control counts as
    // a click either way.
    EXPECT_EQ(probe->pings, 2);
    EXPECT_FALSE(Script("release \"Canvas/Fire\"\n"));  // not pressed any more
    At("Canvas/Fire")->SetActive(false);
    // A hidden control cannot be pressed from a script.
    EXPECT_FALSE(Script("press \"Canvas/Fire\"\n"));
}

TEST_F(WidgetTest, ASceneWithABadBindingIsRefusedNamingThePlace) {
    // Each pair is a binding and the text its error has to contain. Without an argument a method
    // may take none or one, so both are named for "Pnig"; with an argument given, Ping exists but
    // does not fit. The others have an unknown type, no type before the method, and a target that
    // is not in the scene.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"target": "Manager", "method": "UiProbe.Pnig"})",
         "element 0: UiProbe has no method \"Pnig\" taking no or one argument"},
        {R"({"target": "Manager", "method": "UiProbe.Ping", "argument": 1})",
         "element 0: UiProbe has no method \"Ping\" taking one argument"},
        {R"({"target": "Manager", "method": "Nobody.Ping"})", "unknown component type \"Nobody\""},
        {R"({"target": "Manager", "method": "Ping"})", "expected \"Type.Method\", got \"Ping\""},
        {R"({"target": "Nowhere", "method": "UiProbe.Ping"})", "no object at \"Nowhere\""},
    };
    for (auto [binding, expected] : cases) {
        // The binding becomes the single entry of onClick, hence "element 0", and the button is
        // the second component of the first object, hence /objects/0/components/1 in the error.
        std::string scene = std::string(R"({"objects": [{"name": "Manager", "components": [
            {"type": "UiProbe"}, {"type": "Button", "fields": {"onClick": [)") +
                            binding + "]}}]}]}";
        // The loader is used directly because the fixture's Load would fail the test on the very
        // error that is wanted here.
        engine::SceneLoader loader(w.world());
        auto loaded = loader.LoadSceneText(scene, "bad");
        ASSERT_FALSE(loaded) << binding;
        EXPECT_NE(loaded.error().find("bad: /objects/0/components/1/fields/onClick"),
                  std::string::npos)
            << loaded.error();
        EXPECT_NE(loaded.error().find(expected), std::string::npos) << loaded.error();
    }
}
