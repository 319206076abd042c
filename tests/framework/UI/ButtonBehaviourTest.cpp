#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/UI/Animator.h"
#include "engine/UI/Button.h"
#include "engine/UI/PointerEventData.h"
#include "framework/UI/GeneralHelpers/ButtonAnimation.h"
#include "framework/UI/GeneralHelpers/DoubleClickListener.h"
#include "framework/UI/GeneralHelpers/NeedClickButton.h"
#include "framework/UI/GeneralHelpers/UIButtonClick.h"
#include "tests/framework/UI/UIFrameworkFixture.h"

using Corvant::ButtonAnimation;
using Engine::Vector3;

namespace
{

// Overrides the handler without calling the base version, which would only log its warning.
class CountingClick : public Corvant::UIButtonClick
{
  public:
    void OnButtonClick() override { ++clicks; }
    int clicks = 0;
};

class ButtonBehaviourTest : public FrameworkUITest::UIFixture
{
  protected:
    // Reused by every handler call in a test, so a flag set on it stays set until the test clears
    // it.
    Engine::UI::PointerEventData pointer;

    Engine::GameObject& MakeButton(const std::string& name)
    {
        auto& rect = MakeRect(name, Engine::Rect{100, 100, 200, 80});
        rect.gameObject().AddComponent<Engine::UI::Image>();
        rect.gameObject().AddComponent<Engine::UI::Button>();
        return rect.gameObject();
    }
    static float ScaleX(const Engine::GameObject& go) { return go.transform().LocalScale().x; }
};

TEST_F(ButtonBehaviourTest, PressAndReleaseFollowTheDefaultTimings)
{
    Engine::GameObject& go = MakeButton("B");
    auto* anim = go.AddComponent<ButtonAnimation>();
    anim->OnPointerDown(pointer);
    // 0.1875 s is just short of the 0.2 s press and the next step reaches 0.203125 s, so the scale
    // has to arrive at 0.95 between the two.
    Advance(0.1875f);
    EXPECT_GT(ScaleX(go), 0.95f);
    Advance(0.015625f);
    EXPECT_FLOAT_EQ(ScaleX(go), 0.95f);

    anim->OnPointerUp(pointer);
    Advance(0.171875f);
    EXPECT_LT(ScaleX(go), 1.03f);
    Advance(0.015625f); // 0.1875 s: the overshoot (0.18 s) has ended
    EXPECT_GT(ScaleX(go), 1.02f);
    Advance(0.125f); // 0.3125 s
    EXPECT_FLOAT_EQ(ScaleX(go), 1.0f);
    EXPECT_FALSE(anim->_isTweeningInProgress);

    anim->OnPointerUp(pointer); // a release without a press does nothing
    EXPECT_FALSE(anim->_isTweeningInProgress);
}

TEST_F(ButtonBehaviourTest, ReleaseWithoutScaleUpAndExitWhilePressed)
{
    Engine::GameObject& go = MakeButton("B");
    auto* anim = go.AddComponent<ButtonAnimation>();
    anim->isScaleUp = false;
    anim->OnPointerDown(pointer);
    // Stops halfway through the press, so the scale held afterwards lies between 1 and 0.95 and
    // any later movement would show.
    Advance(0.1f);
    anim->OnPointerUp(pointer);
    const float held = ScaleX(go);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(ScaleX(go), held) << "the release only stops the press";

    anim->isScaleUp = true;
    anim->OnPointerDown(pointer);
    Advance(0.25f);
    pointer.dragging = true;
    anim->OnPointerExit(pointer);
    EXPECT_TRUE(anim->_isDown) << "leaving while dragging is ignored";
    pointer.dragging = false;
    anim->OnPointerExit(pointer);
    EXPECT_FALSE(anim->_isDown);
    // Leaving the pressed button brings the scale back to 1 within 0.109375 s, well before the 0.3
    // s of a normal release.
    Advance(0.109375f);
    EXPECT_FLOAT_EQ(ScaleX(go), 1.0f);
}

TEST_F(ButtonBehaviourTest, DoubleClickNeedsTwoClicksWithinHalfASecond)
{
    struct Case
    {
        std::vector<float> clicks;
        int expected;
    };
    // A raised double click uses up both of its clicks. With 0, 0.3 and 0.6 the first two form a
    // pair and the third starts afresh, giving 1; four clicks 0.25 s apart form two pairs; a gap
    // of 0.7 s forms none.
    const Case cases[] = {{{0.0f, 0.3f, 0.6f}, 1}, {{0.0f, 0.7f}, 0}, {{0.0f, 0.25f, 0.5f, 0.75f}, 2}};
    for (const Case& c : cases)
    {
        // A new listener for each case, so an unpaired last click cannot pair with the first click
        // of the next.
        auto* listener = world->CreateGameObject("L")->AddComponent<Corvant::DoubleClickListener>();
        int raised = 0;
        listener->EventDoubleClick.Add([&] { ++raised; });
        float now = 0.0f;
        for (float at : c.clicks)
        {
            Advance(at - now);
            now = at;
            listener->Click();
        }
        EXPECT_EQ(raised, c.expected) << "clicks: " << c.clicks.size();
    }
}

TEST_F(ButtonBehaviourTest, ButtonClickBaseListensOnlyWhileActive)
{
    Engine::GameObject& go = MakeButton("B");
    auto* button = go.GetComponent<Engine::UI::Button>();
    auto* click = go.AddComponent<CountingClick>();
    button->EventOnClick.Raise();
    go.SetActive(false);
    button->EventOnClick.Raise();
    go.SetActive(true);
    button->EventOnClick.Raise();
    EXPECT_EQ(click->clicks, 2);

    auto& bare = MakeRect("NoButton", Engine::Rect{0, 0, 10, 10});
    auto* lonely = bare.gameObject().AddComponent<Corvant::UIButtonClick>();
    EXPECT_FALSE(lonely->MyButton.IsAlive());
    lonely->OnButtonClick();
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().back().text, Corvant::UIButtonClick::NotImplementedWarning);
    EXPECT_EQ(log.Lines().back().level, Engine::LogLevel::Warning);
}

TEST_F(ButtonBehaviourTest, AttentionLoopPausesWhilePressed)
{
    Engine::GameObject& go = MakeButton("B");
    auto* animator = go.AddComponent<Engine::UI::Animator>();
    auto* anim = go.AddComponent<ButtonAnimation>();
    auto* need = go.AddComponent<Corvant::NeedClickButton>();
    need->ButtonAnimator = animator;
    need->ButtonAnimation = anim;

    need->OnButtonDown(pointer);
    EXPECT_FALSE(animator->Enabled());
    need->OnButtonUp(pointer);
    Advance(0.28125f);
    EXPECT_FALSE(animator->Enabled());
    Advance(0.03125f);
    EXPECT_TRUE(animator->Enabled()) << "back after the release animation's 0.3 s";

    // Outlasts the press and release below: after 0.5 s, well past the 0.3 s that brought the
    // animator back before, it is still off. Only TurnOn lifts it.
    need->TurnOffForever();
    need->OnButtonDown(pointer);
    need->OnButtonUp(pointer);
    Advance(0.5f);
    EXPECT_FALSE(animator->Enabled());
    need->TurnOn();
    EXPECT_TRUE(animator->Enabled());
}

} // namespace
