// The lobby's small widgets that scene buttons drive: the full-screen panel, the modes popup and
// the resource view; and the late animator.
#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "engine/UI/Animator.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "game/Lobby/EnableAnimatorWithDelay.h"
#include "game/UI/Lobby/BigPanel.h"
#include "game/UI/Lobby/UIModes.h"
#include "game/UI/Lobby/UIResView.h"
#include "tests/framework/UI/UIFrameworkFixture.h"

namespace
{

// Adds nothing to the shared UI fixture; it only groups these tests under their own suite name.
class LobbyWidgetsTest : public FrameworkUITest::UIFixture
{
};

TEST_F(LobbyWidgetsTest, TheBigPanelFadesInOnceAndOutThenHidesItself)
{
    Engine::UI::RectTransform& rect = MakeRect("Big", Engine::Rect{0, 0, 1280, 720});
    Engine::GameObject& go = rect.gameObject();
    // Switched off before the component is added, so the panel starts closed and Open has to
    // activate the object.
    go.SetActive(false);
    auto* panel = go.AddComponent<Nemora::BigPanel>();
    Engine::UI::RectTransform& inner = MakeRect("Inner", Engine::Rect{0, 0, 10, 10}, &rect);
    Engine::UI::RectTransform& back = MakeRect("Back", Engine::Rect{0, 0, 10, 10}, &rect);
    panel->InnerCGroup = inner.gameObject().AddComponent<Engine::UI::CanvasGroup>();
    panel->BackgroundCGroup = back.gameObject().AddComponent<Engine::UI::CanvasGroup>();
    panel->Open();
    EXPECT_TRUE(go.ActiveSelf());
    EXPECT_TRUE(panel->IsOpened);
    EXPECT_FALSE(panel->InnerCGroup->BlocksRaycasts()) << "no input while it fades";
    EXPECT_EQ(panel->BackgroundCGroup->Alpha(), 0.0f);
    Advance(0.25f);
    // An alpha above 0.3 straight after this call shows that the fade kept its progress; a restart
    // would have put it back to 0.
    panel->Open(); // already open: nothing restarts
    EXPECT_GT(panel->BackgroundCGroup->Alpha(), 0.3f);
    // Makes 0.55 s since the first Open, by which time the background is opaque and input is let
    // through.
    Advance(0.3f);
    EXPECT_FLOAT_EQ(panel->BackgroundCGroup->Alpha(), 1.0f);
    EXPECT_TRUE(panel->InnerCGroup->BlocksRaycasts());
    EXPECT_FALSE(panel->IsPanelShown) << "the panel protocol is not used";
    panel->Close();
    EXPECT_FALSE(panel->InnerCGroup->BlocksRaycasts());
    Advance(0.35f);
    EXPECT_FALSE(go.ActiveSelf());
    EXPECT_FALSE(panel->IsOpened);
    // Input is allowed again once the panel is hidden, so the block lasts only as long as the
    // fade.
    EXPECT_TRUE(panel->InnerCGroup->BlocksRaycasts());
}

TEST_F(LobbyWidgetsTest, TheModesPopupGrowsInAndShrinksAwayInAFifthOfASecond)
{
    Engine::UI::RectTransform& rect = MakeRect("Modes", Engine::Rect{0, 0, 1280, 720});
    auto* modes = rect.gameObject().AddComponent<Nemora::UIModes>();
    modes->Background = &MakeImage("Background", Engine::Rect{0, 0, 1280, 720}, &rect);
    modes->InnerPart = &MakeRect("Inner", Engine::Rect{0, 0, 100, 100}, &rect).gameObject();
    rect.gameObject().SetActive(false);
    modes->Show();
    EXPECT_TRUE(rect.gameObject().ActiveSelf());
    EXPECT_EQ(modes->InnerPart->transform().LocalScale(), Engine::Vector3(0.0f));
    // A little over the 0.2 s the growth takes. The background stops at an alpha of 0.9, not at 1.
    Advance(0.25f);
    EXPECT_NEAR(modes->Background->GetColor().a, 0.9f, 1e-5f);
    EXPECT_NEAR(modes->InnerPart->transform().LocalScale().x, 1.0f, 1e-5f);
    modes->OnCloseClick();
    // Half of the closing time: the object must still be active here, and inactive after 0.25 s in
    // all.
    Advance(0.1f);
    EXPECT_TRUE(rect.gameObject().ActiveSelf());
    Advance(0.15f);
    EXPECT_FALSE(rect.gameObject().ActiveSelf());
    EXPECT_NEAR(modes->Background->GetColor().a, 0.0f, 1e-5f);
}

TEST_F(LobbyWidgetsTest, TheResourceViewShowsAmountsAndRanges)
{
    Engine::UI::RectTransform& rect = MakeRect("View", Engine::Rect{0, 0, 100, 40});
    auto* view = rect.gameObject().AddComponent<Nemora::UIResView>();
    auto* label = MakeRect("Amount", Engine::Rect{0, 0, 100, 40}, &rect).gameObject().AddComponent<Engine::UI::Label>();
    view->ResAmount = label;
    // The flag adds the "x" in front: 40 with true reads "x40", while 12 with false reads "12".
    view->SetBoth(Corvant::Item("Resource", "SOFT", 40), true);
    EXPECT_EQ(label->Text(), "x40");
    // The amount 99 is ignored as well, so the label keeps the earlier text whole, prefix
    // included.
    view->SetBoth(Corvant::Item("Resource", "", 99), false);
    EXPECT_EQ(label->Text(), "x40") << "an item without an identifier shows nothing new";
    view->SetAmount(12, false);
    EXPECT_EQ(label->Text(), "12");
    view->SetAmountRange(3, 7);
    EXPECT_EQ(label->Text(), "3 - 7");
    view->SetTextColor(Engine::Colors::Red);
    EXPECT_EQ(label->GetColor(), Engine::Colors::Red);
    EXPECT_FALSE(view->GetItem().UID.has_value()) << "nothing sets the stored item";
}

TEST_F(LobbyWidgetsTest, TheAnimatorStartsLateAndNotAtAllWhenItsObjectIsGone)
{
    struct Case
    {
        float delay;
        bool bDestroyEarly;
        bool disabledAtFirst;
        bool enabledAfter;
    };
    // A delay of 1.0 switches the animator off at first and on again later. Zero and negative
    // delays never switch it off. The last case destroys the object while the delay is still
    // running.
    for (const Case c : {Case{1.0f, false, true, true}, Case{0.0f, false, false, true}, Case{-1.0f, false, false, true},
                         Case{1.0f, true, true, false}})
    {
        SCOPED_TRACE(c.delay);
        Engine::GameObject* go = world->CreateGameObject("Animated");
        // Kept inactive while the components are added, so that DelayInSeconds is already set when
        // activation starts the wait.
        go->SetActive(false);
        auto* animator = go->AddComponent<Engine::UI::Animator>();
        animator->AddState("Idle");
        go->AddComponent<Nemora::EnableAnimatorWithDelay>()->DelayInSeconds = c.delay;
        go->SetActive(true);
        // Read with no tick in between: the animator is switched off during the activation itself.
        EXPECT_EQ(animator->Enabled(), !c.disabledAtFirst);
        const Engine::Ref<Engine::UI::Animator> ref(animator);
        if (c.bDestroyEarly)
        {
            Engine::Destroy(go);
            // Runs past the 1.0 s delay, so the moment of the late start passes with the animator
            // already gone.
            Advance(1.2f);
            EXPECT_FALSE(ref);
            continue;
        }
        // Brackets the delay: at 0.5 s the animator is still off, and at 0.5 + 0.55 = 1.05 s it is
        // on.
        Advance(0.5f);
        EXPECT_EQ(animator->Enabled(), !c.disabledAtFirst);
        Advance(0.55f);
        EXPECT_EQ(animator->Enabled(), c.enabledAfter);
        Engine::Destroy(go);
        // Gives the destroyed object a tick to go before the next case creates another of the same
        // name.
        Tick();
    }
}

} // namespace
