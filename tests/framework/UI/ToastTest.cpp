/*
 * Runs toasts and the show/hide element beneath them through simulated frames. BuildToast
 * assembles a prefab in code, the fixture registers it under ToastAddress, and MakeRing gives that
 * address to a UIPopUps, which makes instances on request. An instance joins InfoPanels only after
 * a Tick, so tests tick before reading the list. The last test leaves the ring out and drives a
 * UIShowHideElement directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Assets/Assets.h"
#include "engine/Core/World.h"
#include "engine/UI/Label.h"
#include "framework/UI/GeneralHelpers/UIShowHideElement.h"
#include "framework/UI/Panels/UIPopUps.h"
#include "framework/UI/Panels/UIPopupMessage.h"
#include "tests/framework/UI/UIFrameworkFixture.h"

using Corvant::UIPopupMessage;
using Corvant::UIPopUps;
using Corvant::UIShowHideElement;
using Engine::Vector2;

namespace
{

constexpr const char* ToastAddress = "Assets/Test/Toast.prefab";

// A toast that slides down from above the screen; it uses no language service, so it shows the
// identifier it is given.
void BuildToast(Engine::GameObject& root)
{
    auto& rect = Engine::UI::RectTransform::Of(root);
    rect.SetSizeDelta(Vector2(600.0f, 80.0f));
    auto* she = root.AddComponent<UIShowHideElement>();
    she->bMove = true;
    // The hidden pose lies 200 units above the shown one, more than the 80-unit height, so the
    // poses never overlap. The first test compares against this exact value.
    she->HiddenPosition = Vector2(0.0f, 200.0f);
    she->ShownPosition = Vector2(0.0f, 0.0f);
    auto& text = Engine::UI::RectTransform::Create("Text", rect);
    auto* toast = root.AddComponent<UIPopupMessage>();
    toast->Description = text.gameObject().AddComponent<Engine::UI::Label>();
    toast->SHE = she;
}

class ToastTest : public FrameworkUITest::UIFixture
{
  protected:
    // The prefab must be registered before a ring asks for it; doing it in the constructor covers
    // each test, since gtest builds a new fixture for each.
    ToastTest() { world->GetService<Engine::Assets>().RegisterPrefab(ToastAddress, "Toast", BuildToast); }

    UIPopUps* MakeRing()
    {
        auto& rect = MakeRect("Toasts", Engine::Rect{340, 600, 600, 80});
        UIPopUps* ring = rect.gameObject().AddComponent<UIPopUps>();
        ring->InfoPanelRef = ToastAddress;
        return ring;
    }
};

TEST_F(ToastTest, AToastShownAgainStaysUpUntilItsNewCountdownEnds)
{
    UIPopUps* ring = MakeRing();
    ring->ShowInfoPanel("SID_FIRST");
    Tick(); // the instance arrives a frame later
    ASSERT_EQ(ring->InfoPanels.size(), 1u);
    UIPopupMessage* toast = ring->InfoPanels.front().Get();
    EXPECT_EQ(toast->Description->Text(), "SID_FIRST");
    EXPECT_TRUE(toast->HideDelayCroutineHandle.IsRunning());

    // One second in, 0.2 s of the 1.2 s countdown is left, so the second Show meets a running
    // countdown. The new one ends at 1.0 + 1.2 = 2.2 s, and the next two steps stop at 2.171875 s
    // and 2.21875 s, on either side of it.
    Advance(1.0f);
    toast->Show("SID_SECOND");
    EXPECT_EQ(toast->Description->Text(), "SID_SECOND");
    EXPECT_EQ(Engine::UI::RectTransform::Of(toast->gameObject()).AnchoredPosition(), Vector2(0.0f, 200.0f))
        << "the slide-in starts again from the hidden pose";
    Advance(1.171875f); // 2.17 s: the first countdown would have ended at 1.2 s
    EXPECT_TRUE(toast->HideDelayCroutineHandle.IsRunning());
    EXPECT_TRUE(toast->gameObject().ActiveSelf());
    Advance(0.046875f); // 2.22 s: 1.2 s after the second show
    EXPECT_FALSE(toast->HideDelayCroutineHandle.IsRunning());
    Advance(0.3125f); // the slide-out (0.3 s) deactivates it
    EXPECT_FALSE(toast->gameObject().ActiveSelf());
}

TEST_F(ToastTest, TheRingKeepsThreeToastsAndReusesTheOldestOnTop)
{
    UIPopUps* ring = MakeRing();
    for (const char* sid : {"SID_A", "SID_B", "SID_C"})
    {
        ring->ShowInfoPanel(sid);
        // Each toast has to arrive before the next request; otherwise the ring makes a new one
        // each time, as the next test shows.
        Tick();
    }
    ASSERT_EQ(ring->InfoPanels.size(), 3u);
    UIPopupMessage* first = ring->InfoPanels.front().Get();

    ring->ShowInfoPanel("SID_D");
    Tick();
    ASSERT_EQ(ring->InfoPanels.size(), 3u) << "no fourth toast is made";
    // Reuse moves the oldest entry from front to back, so A, B, C becomes B, C, D with D in A's
    // old object.
    EXPECT_EQ(ring->InfoPanels.back().Get(), first);
    EXPECT_EQ(first->Description->Text(), "SID_D");
    EXPECT_EQ(first->transform().SiblingIndex(), 2u) << "the reused toast is drawn on top";
    EXPECT_EQ(ring->InfoPanels.front()->Description->Text(), "SID_B");
}

TEST_F(ToastTest, RequestsBeforeAnyToastArrivesEachMakeOne)
{
    UIPopUps* ring = MakeRing();
    for (const char* sid : {"SID_A", "SID_B", "SID_C", "SID_D"})
        ring->ShowInfoPanel(sid);
    // No tick ran between the requests, so none found a toast to reuse, and the ring ends up with
    // four, above its usual three.
    Tick();
    EXPECT_EQ(ring->InfoPanels.size(), 4u);
    EXPECT_EQ(ring->transform().ChildCount(), 4u);
}

TEST_F(ToastTest, ShowHideElementScalesAndDeactivatesAfterHiding)
{
    auto& rect = MakeRect("Element", Engine::Rect{0, 0, 100, 100});
    auto* she = rect.gameObject().AddComponent<UIShowHideElement>();
    she->bScale = true;
    she->HiddenScale = Engine::Vector3(0.0f);
    she->ShownScale = Engine::Vector3(1.0f);
    she->Delay = 0.125f;
    rect.gameObject().SetActive(false);

    she->Show(true);
    EXPECT_TRUE(rect.gameObject().ActiveSelf());
    Advance(0.125f + 0.3125f);
    EXPECT_EQ(rect.transform().LocalScale(), Engine::Vector3(1.0f));
    she->Hide(true);
    // Hiding also waits out the 0.125 s delay, so with a 0.3 s animation it ends at 0.425 s. This
    // step stops at 0.40625 s, still active, and the next reaches 0.4375 s.
    Advance(0.125f + 0.28125f);
    EXPECT_TRUE(rect.gameObject().ActiveSelf());
    Advance(0.03125f);
    EXPECT_EQ(rect.transform().LocalScale(), Engine::Vector3(0.0f));
    EXPECT_FALSE(rect.gameObject().ActiveSelf());
}

} // namespace
