/*
 * Drives buttons, toggles and sliders with injected pointer events and checks their state, visuals
 * and callbacks. Positions are canvas pixels, so an event goes to the widget whose rect covers the
 * point. Injected events act at once; Tick is needed just for a toggle group's Start and for a
 * button to show a change in the canvas group above it. Toggle tests read one shared log, which
 * they clear between steps.
 */
#include <gtest/gtest.h>

#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Toggle.h"
#include "engine/UI/ToggleGroup.h"
#include "tests/engine/UI/UITestUtil.h"

using namespace Engine;
using namespace Engine::UI;

namespace
{

class WidgetTest : public EngineTest::UITest
{
protected:
    // Builds a 50 x 50 toggle on the canvas's bottom edge. A null group leaves it standing alone.
    Toggle& MakeToggle(const std::string& name, float x, ToggleGroup* group)
    {
        auto& img = MakeImage(name, Rect{x, 0, 50, 50});
        auto& check = MakeImage(name + "Check", Rect{10, 10, 30, 30}, &RectOf(img));
        // The checkmark covers the toggle's middle, where the tests click, so it must let the
        // pointer through to the toggle.
        check.SetRaycastTarget(false);
        auto* t = img.gameObject().AddComponent<Toggle>();
        t->SetCheckGraphic(&check);
        t->SetGroup(group);
        // The name is captured by value because the handler outlives this call. It is added after
        // the group is set, so the log starts with changes that follow the set-up.
        t->EventOnValueChanged.Add([this, name](bool on) { changes.push_back(name + (on ? ".on" : ".off")); });
        return *t;
    }
    std::vector<std::string> changes;
};

} // namespace

TEST_F(WidgetTest, ButtonShowsItsPressAndClicksOnlyWhenInteractable)
{
    auto& img = MakeImage("button", Rect{0, 0, 100, 100});
    img.SetColor(Colors::FromBytes(200, 100, 50));
    auto* button = img.gameObject().AddComponent<Button>();
    ColorBlock colors;
    colors.pressed = Color(0.5f, 0.5f, 0.5f, 1.0f);
    colors.disabled = Color(1.0f, 1.0f, 1.0f, 0.25f);
    button->SetColors(colors);
    int clicks = 0;
    button->EventOnClick.Add([&] { ++clicks; });

    Events().InjectPointerDown({50, 50});
    EXPECT_EQ(button->CurrentState(), SelectionState::Pressed);
    EXPECT_EQ(img.StateTint(), colors.pressed);
    EXPECT_EQ(img.GetColor(), Colors::FromBytes(200, 100, 50)) << "the tint never overwrites the colour";
    Events().InjectPointerMove({500, 500});
    EXPECT_EQ(button->CurrentState(), SelectionState::Pressed) << "pressed until the up, wherever the pointer";
    Events().InjectPointerUp({500, 500});
    // Releasing outside gives no click, but the press has already selected the button, so it does
    // not return to its normal state.
    EXPECT_EQ(button->CurrentState(), SelectionState::Selected);
    EXPECT_EQ(clicks, 0);

    button->SetInteractable(false);
    EXPECT_EQ(img.StateTint(), colors.disabled);
    Events().InjectClick({50, 50});
    EXPECT_EQ(clicks, 0);
    button->SetInteractable(true);

    // A canvas group above that is not interactable disables the button without touching its flag.
    RectTransform& panel = MakeRect("panel", Rect{0, 0, 1280, 720});
    // The panel starts at the canvas's origin and covers all of it, so the button is still under
    // the point 50, 50 after the move.
    RectOf(img).transform().SetParent(&panel.transform(), true);
    auto* group = panel.gameObject().AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    Events().InjectClick({50, 50});
    EXPECT_EQ(clicks, 0);
    // The click above was refused at once; the state is read after a tick, which lets the button
    // notice its group.
    Tick();
    EXPECT_EQ(button->CurrentState(), SelectionState::Disabled);
    group->SetInteractable(true);
    // No tick comes first: the group's flag counts again at the moment of the click.
    Events().InjectClick({50, 50});
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, TogglesFlipOnClickAndShowTheirCheckmark)
{
    Toggle& t = MakeToggle("t", 0, nullptr);
    EXPECT_FALSE(t.IsOn());
    // The checkmark is hidden by disabling its graphic, not by removing it.
    EXPECT_FALSE(t.CheckGraphic()->Enabled());
    Events().InjectClick({25, 25});
    EXPECT_TRUE(t.IsOn());
    EXPECT_TRUE(t.CheckGraphic()->Enabled());
    Events().InjectClick({25, 25});
    // Turns it on silently, so the log keeps the two entries from the clicks.
    t.SetIsOnWithoutNotify(true);
    EXPECT_EQ(changes, (std::vector<std::string>{"t.on", "t.off"}));
}

TEST_F(WidgetTest, AToggleGroupKeepsExactlyOneOn)
{
    // The toggles join before the first Tick, so the group's Start finds all three.
    auto* group = world->CreateGameObject("group")->AddComponent<ToggleGroup>();
    Toggle& a = MakeToggle("a", 0, group);
    Toggle& b = MakeToggle("b", 100, group);
    Toggle& c = MakeToggle("c", 200, group);
    Tick(); // the group's Start turns the first on
    EXPECT_TRUE(a.IsOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"a.on"}));

    changes.clear();
    Events().InjectClick({125, 25});
    // The order is part of the check: the old toggle reports off before the new one reports on.
    EXPECT_EQ(changes, (std::vector<std::string>{"a.off", "b.on"}));
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{&b}));

    changes.clear();
    Events().InjectClick({125, 25});
    EXPECT_TRUE(b.IsOn()) << "the one that is on stays on";
    EXPECT_TRUE(changes.empty());

    // Now a click may leave the group with none on.
    group->SetAllowSwitchOff(true);
    Events().InjectClick({125, 25});
    EXPECT_FALSE(group->AnyTogglesOn());
    c.SetIsOn(true);
    // Turning toggles on from code obeys the group too: a switches c off again.
    a.SetIsOn(true);
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{&a}));

    // A destroyed toggle leaves the group.
    DestroyImmediate(&a.gameObject());
    // The two left keep the order in which they joined, and no tick is needed for the first to go.
    EXPECT_EQ(group->Toggles(), (std::vector<Toggle*>{&b, &c}));
}

TEST_F(WidgetTest, SliderFollowsAPressAndDragAlongItsArea)
{
    RectTransform& area = MakeRect("slider", Rect{100, 100, 400, 40});
    // The area alone has a graphic; fill and handle are bare rects that the slider places.
    area.gameObject().AddComponent<UI::Image>();
    auto* slider = area.gameObject().AddComponent<Slider>();
    RectTransform& fill = RectTransform::Create("fill", area);
    fill.Stretch();
    RectTransform& handle = RectTransform::Create("handle", area);
    handle.SetSizeDelta(Vector2(20, 0));
    slider->SetFillRect(&fill);
    slider->SetHandleRect(&handle);
    slider->SetRange(0.0f, 10.0f);
    std::vector<float> values;
    slider->EventOnValueChanged.Add([&](float v) { values.push_back(v); });

    // The area spans x 100 to 500, so (200 - 100) / 400 = 0.25, and over the range 0 to 10 that is
    // 2.5. The fill's right anchor and the handle's centre follow the same fraction.
    Events().InjectPointerDown({200, 120}); // a quarter of the way
    EXPECT_FLOAT_EQ(slider->Value(), 2.5f);
    EXPECT_FLOAT_EQ(fill.AnchorMax().x, 0.25f);
    EXPECT_NEAR(handle.WorldRect().Center().x, 200.0f, 1e-3f);
    Events().InjectPointerMove({400, 300}); // dragged above the slider: x still counts
    EXPECT_FLOAT_EQ(slider->Value(), 7.5f);
    // (900 - 100) / 400 = 2 is held to 1, which gives the top of the range.
    Events().InjectPointerMove({900, 120}); // past the end
    EXPECT_FLOAT_EQ(slider->Value(), 10.0f);
    Events().InjectPointerUp({900, 120});
    // The release happens at the last dragged position and adds no further value.
    EXPECT_EQ(values, (std::vector<float>{2.5f, 7.5f, 10.0f}));

    values.clear();
    slider->SetWholeNumbers(true);
    slider->SetDirection(SliderDirection::RightToLeft);
    Events().InjectPointerDown({380, 120}); // 70 % from the left is 30 % from the right
    EXPECT_FLOAT_EQ(slider->Value(), 3.0f);
    // From right to left the fill grows from the right edge, so its left anchor moves: 1 - 0.3 =
    // 0.7.
    EXPECT_FLOAT_EQ(fill.AnchorMin().x, 0.7f);
    Events().InjectPointerUp({380, 120});
    slider->SetValueWithoutNotify(2.5f);
    EXPECT_FLOAT_EQ(slider->Value(), 2.0f) << "whole numbers round half to even";
    slider->SetValue(-4.0f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
    // The value below the range is reported as the 0 it was held to, and the silent 2.5 does not
    // appear.
    EXPECT_EQ(values, (std::vector<float>{3.0f, 0.0f}));
}
