#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/Time.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "framework/UI/Panels/BigPanel.h"
#include "framework/UI/Panels/PopupPanel.h"
#include "framework/UI/Panels/UIManager.h"
#include "tests/framework/UI/UIFrameworkFixture.h"

using Corvant::IPanel;
using Corvant::Panel;
using Corvant::PopupPanel;
using Engine::Vector3;

namespace
{

// A plain panel whose hooks are recorded.
class JournalPanel : public Panel
{
  public:
    // Records only the starts that were accepted, because an ignored request never reaches a hook.
    std::vector<std::string> hooks;
    void OnShowStart() override
    {
        // The base version runs first, so the panel's own state change is in place before the call
        // is recorded.
        Panel::OnShowStart();
        hooks.push_back("ShowStart");
    }
    void OnCloseStart() override
    {
        Panel::OnCloseStart();
        hooks.push_back("CloseStart");
    }
};

// Packs the flags into three places: S for showing, C for closing, V for shown, with a dash for
// false. A visible panel on its way out reads "-CV".
std::string State(const Panel& p)
{
    return std::string(p.IsShowingAnim ? "S" : "-") + (p.IsClosingAnim ? "C" : "-") +
           (p.IsPanelShown ? "V" : "-");
}

class PanelTest : public FrameworkUITest::UIFixture
{
  protected:
    // Keeps direct pointers to the parts, so tests need no lookups. A part that was not asked for
    // is null, and the popup gets the same null.
    struct PopupParts
    {
        PopupPanel* popup;
        Engine::UI::Image* background;
        Engine::UI::RectTransform* content;
        Engine::UI::CanvasGroup* inner;
        Engine::UI::Button* close;
    };

    // A popup placed in the scene with every part, or only those asked for.
    PopupParts MakePopup(bool bBackground = true, bool bContent = true)
    {
        auto& root = MakeRect("Popup", Engine::Rect{0, 0, 1280, 720});
        PopupParts parts{};
        if (bBackground)
            parts.background = &MakeImage("Dim", Engine::Rect{0, 0, 1280, 720}, &root);
        auto& content = MakeRect("Content", Engine::Rect{440, 160, 400, 400}, &root);
        parts.inner = content.gameObject().AddComponent<Engine::UI::CanvasGroup>();
        if (bContent)
            parts.content = &content;
        auto& closeRect = MakeRect("Close", Engine::Rect{10, 10, 80, 40}, &content);
        closeRect.gameObject().AddComponent<Engine::UI::Image>();
        parts.close = closeRect.gameObject().AddComponent<Engine::UI::Button>();
        parts.popup = root.gameObject().AddComponent<PopupPanel>();
        parts.popup->Background = parts.background;
        parts.popup->ScalableRect = parts.content;
        parts.popup->InnerCGroup = parts.inner;
        parts.popup->CloseButton = parts.close;
        root.gameObject().SetActive(false);
        return parts;
    }
};

TEST_F(PanelTest, PanelFollowsItsStateTableAndIgnoresRequestsWhileAnimating)
{
    JournalPanel* p = world->CreateGameObject("P")->AddComponent<JournalPanel>();
    std::vector<std::pair<IPanel*, bool>> finished;
    int started = 0;
    // The first callback reports the start of a close, the second its end together with whether
    // the panel will be deleted.
    p->InitCloseCallbacksInUIManager([&](IPanel*) { ++started; },
                                     [&](IPanel* who, bool del) { finished.emplace_back(who, del); });

    struct Step
    {
        const char* action;
        const char* state;
    };
    // Each row is an action and the state expected after it, and the state carries over to the
    // next row, so rows cannot be moved or removed on their own.
    const Step steps[] = {
        {"Show", "S-V"},        {"Show", "S-V"}, // ignored while showing
        {"Close", "S-V"},                        // ignored while showing
        {"ShowFinish", "--V"},  {"Show", "S-V"}, // shown accepts a new show
        {"ShowFinish", "--V"},  {"Close", "-CV"},
        {"Show", "-CV"}, // ignored while closing
        {"Close", "-CV"},       {"CloseFinish", "---"},
        {"Close", "-C-"}, // closing a hidden panel runs its close hooks
        {"CloseFinish", "---"},
    };
    for (const Step& s : steps)
    {
        const std::string a = s.action;
        if (a == "Show")
            p->Show();
        else if (a == "Close")
            p->Close();
        else if (a == "ShowFinish")
            p->OnShowFinish();
        else
            p->OnCloseFinish();
        EXPECT_EQ(State(*p), s.state) << "after " << a;
    }
    // Of the four Show and four Close requests only two of each get through, which is also why
    // started is 2.
    EXPECT_EQ(p->hooks, (std::vector<std::string>{"ShowStart", "ShowStart", "CloseStart", "CloseStart"}));
    EXPECT_EQ(started, 2);
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_EQ(finished[0].first, p);
    EXPECT_FALSE(finished[0].second) << "a plain panel is never deleted on close";
}

TEST_F(PanelTest, PopupShowFadesInPunchesAndIgnoresCloseUntilTheShowEnds)
{
    PopupParts parts = MakePopup();
    Tick(); // Start binds the close button (the popup is inactive, so it starts on its first show)
    parts.popup->Show();
    EXPECT_TRUE(parts.popup->gameObject().ActiveSelf());
    // Right after Show the dimming starts from transparent, and clicks on the content are blocked
    // until the show ends.
    EXPECT_FLOAT_EQ(parts.background->Alpha(), 0.0f);
    EXPECT_FALSE(parts.inner->BlocksRaycasts());

    Advance(0.25f);
    parts.popup->Show();  // ignored: the punch is not restarted
    parts.popup->Close(); // ignored: still showing
    EXPECT_TRUE(parts.popup->IsShowing());
    Advance(0.0625f); // 0.3125 s
    EXPECT_NEAR(parts.background->Alpha(), 0.82f, 1e-5f);
    Advance(0.171875f); // 0.484375 s
    EXPECT_TRUE(parts.popup->IsShowing());
    // The show lasts 0.5 s from the first call. Had the second Show at 0.25 s restarted it, it
    // would run until about 0.75 s and this check would fail.
    Advance(0.03125f); // 0.515625 s
    EXPECT_FALSE(parts.popup->IsShowing());
    EXPECT_FALSE(parts.popup->IsClosing());
    EXPECT_TRUE(parts.inner->BlocksRaycasts());
    EXPECT_EQ(parts.content->transform().LocalScale(), Vector3(1.0f)) << "the punch ends where it started";
}

TEST_F(PanelTest, PopupCloseShrinksFadesThenDeletesOrDeactivates)
{
    for (bool deleteOnClose : {true, false})
    {
        SCOPED_TRACE(deleteOnClose ? "delete on close" : "kept");
        PopupParts parts = MakePopup();
        parts.popup->DeleteOnClose = deleteOnClose;
        // Can be asked whether the object is alive after it has been deleted, when the raw popup
        // pointer may no longer be used.
        Engine::Ref<Engine::GameObject> object(&parts.popup->gameObject());
        std::vector<bool> told;
        parts.popup->InitCloseCallbacksInUIManager(nullptr, [&](IPanel*, bool del) { told.push_back(del); });
        parts.popup->Show();
        // Past the 0.5 s show, since a close requested earlier would be ignored and the button
        // would appear dead.
        Advance(0.5625f);
        ASSERT_FALSE(parts.popup->IsShowing());

        // The close button is bound at start.
        parts.close->EventOnClick.Raise();
        EXPECT_TRUE(parts.popup->IsClosing());
        EXPECT_FALSE(parts.inner->BlocksRaycasts());
        Advance(0.40625f);
        // Only x and y shrink to zero, z stays at 1. The content is done by 0.4 s but the popup
        // goes on closing until the background has faded.
        EXPECT_EQ(parts.content->transform().LocalScale(), Vector3(0.0f, 0.0f, 1.0f));
        EXPECT_TRUE(parts.popup->IsClosing()) << "the background's fade ends the close";
        Advance(0.203125f); // 0.609 s
        EXPECT_EQ(told, std::vector<bool>{deleteOnClose});
        Tick(); // a deferred destruction takes effect at the end of the frame
        if (deleteOnClose)
            EXPECT_FALSE(object.IsAlive());
        else
        {
            // The popup pointer is read only in this branch, because in the other one its object
            // is gone.
            ASSERT_TRUE(object.IsAlive());
            EXPECT_FALSE(object->ActiveSelf());
            EXPECT_FALSE(parts.popup->IsClosing());
            EXPECT_FLOAT_EQ(parts.background->Alpha(), 0.0f);
        }
    }
}

TEST_F(PanelTest, PopupWithoutPartsStillFinishesItsShowAndItsClose)
{
    PopupParts parts = MakePopup(false, false);
    parts.popup->DeleteOnClose = false;
    parts.popup->Show();
    // The same 0.5 s as with all parts, so the end of the show does not depend on having something
    // to animate. The close below likewise ends between 0.578 and 0.609 s.
    Advance(0.484375f);
    EXPECT_TRUE(parts.popup->IsShowing());
    Advance(0.03125f);
    EXPECT_FALSE(parts.popup->IsShowing());

    parts.popup->Close();
    Advance(0.578125f);
    EXPECT_TRUE(parts.popup->IsClosing());
    Advance(0.03125f);
    EXPECT_FALSE(parts.popup->IsClosing());
    EXPECT_FALSE(parts.popup->gameObject().ActiveSelf());
    parts.popup->Show();
    EXPECT_TRUE(parts.popup->IsShowing()) << "a finished close leaves the popup ready for the next show";
}

// Dialogs run on real time: with the game clock stopped a popup without a background still
// finishes its close 0.6 s later, and ending that close early leaves nothing behind to end a later one.
TEST_F(PanelTest, PopupWithoutABackgroundClosesOnRealTime)
{
    PopupParts parts = MakePopup(false, true);
    parts.popup->DeleteOnClose = false;
    Engine::Time::SetTimeScale(0.0f);
    parts.popup->Show();
    Advance(0.5625f);
    ASSERT_FALSE(parts.popup->IsShowing());

    parts.popup->Close();
    Advance(0.578125f);
    EXPECT_TRUE(parts.popup->IsClosing());
    Advance(0.03125f);
    EXPECT_FALSE(parts.popup->IsClosing()) << "closed although the game clock stands still";
    EXPECT_FALSE(parts.popup->gameObject().ActiveSelf());

    parts.popup->Close();
    Advance(0.25f);
    parts.popup->FinishCloseNow();
    EXPECT_FALSE(parts.popup->IsClosing());
    parts.popup->Show();
    Advance(0.5625f);
    parts.popup->Close();
    Advance(0.25f);
    EXPECT_TRUE(parts.popup->IsClosing()) << "the close ended early does not end this one";
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(PanelTest, ADeferredCloseDuringTheShowRunsWhenTheShowEnds)
{
    PopupParts parts = MakePopup();
    // Keeps the object after the close, so its active flag can still be read at the end.
    parts.popup->DeleteOnClose = false;
    parts.popup->DeferCloseDuringShow = true;
    parts.popup->Show();
    Advance(0.25f);
    // Comes halfway through the show. With deferring on, the request is remembered instead of
    // dropped, and the close begins without a second call once the show is over.
    parts.popup->Close();
    EXPECT_TRUE(parts.popup->IsCloseDeferred());
    EXPECT_FALSE(parts.popup->IsClosing());
    Advance(0.28125f); // the show has ended
    EXPECT_TRUE(parts.popup->IsClosing());
    EXPECT_FALSE(parts.popup->IsCloseDeferred());
    Advance(0.625f);
    EXPECT_FALSE(parts.popup->gameObject().ActiveSelf());
}

TEST_F(PanelTest, ClosingAHiddenPopupRunsTheCloseAndDeactivatesIt)
{
    PopupParts parts = MakePopup();
    parts.popup->DeleteOnClose = false;
    // The popup has never been shown, yet the request is accepted and takes the full close time.
    // IsPanelShown stays false throughout.
    parts.popup->Close();
    EXPECT_TRUE(parts.popup->IsClosing());
    EXPECT_FALSE(parts.popup->IsPanelShown);
    Advance(0.625f);
    EXPECT_FALSE(parts.popup->IsClosing());
    EXPECT_FALSE(parts.popup->gameObject().ActiveSelf());
}

TEST_F(PanelTest, BigPanelFadesItsGroupAndStaysWhereItIs)
{
    auto& rect = MakeRect("Big", Engine::Rect{0, 0, 1280, 720});
    auto* group = rect.gameObject().AddComponent<Engine::UI::CanvasGroup>();
    auto* big = rect.gameObject().AddComponent<Corvant::BigPanel>();
    big->CGroup = group;
    std::vector<bool> told;
    big->InitCloseCallbacksInUIManager(nullptr, [&](IPanel*, bool del) { told.push_back(del); });
    big->Show();
    EXPECT_FALSE(group->Interactable());
    Advance(0.390625f);
    EXPECT_TRUE(big->IsShowing());
    Advance(0.015625f);
    EXPECT_FALSE(big->IsShowing());
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    EXPECT_TRUE(group->Interactable());
    big->Close();
    Advance(0.40625f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    EXPECT_EQ(told, std::vector<bool>{false});
    EXPECT_TRUE(rect.gameObject().ActiveSelf()) << "neither deactivated nor destroyed";
}

TEST_F(PanelTest, UIManagerListsShownPanelsAndForgetsThemOnCloseAndSceneLoad)
{
    world->GetScenes().Register("Next", [](Engine::World&) {});
    Corvant::UIManager* manager = Corvant::UIManager::I();
    std::vector<std::string> events;
    manager->PanelStartShowEvent.Add([&](IPanel*) { events.push_back("show"); });
    manager->PanelStartCloseEvent.Add([&](IPanel*) { events.push_back("close"); });
    manager->PanelFinishCloseEvent.Add([&](IPanel*) { events.push_back("closed"); });

    JournalPanel* kept = world->CreateGameObject("Kept")->AddComponent<JournalPanel>();
    // Lets this panel outlive the scene change, so its removal from the list is the manager's
    // doing and not a side effect of its destruction.
    world->KeepAcrossScenes(&kept->gameObject());
    PopupParts deleted = MakePopup();
    Engine::Ref<Engine::GameObject> deletedObject(&deleted.popup->gameObject());
    manager->ShowPanel(kept);
    manager->ShowPanel(deleted.popup);
    EXPECT_EQ(manager->Panels(), (std::vector<IPanel*>{kept, deleted.popup}));
    Advance(0.5625f);

    // The top panel is the one shown last, here the popup, and the earlier panel stays listed. The
    // 0.5625 s before this let the popup's show end, or the close would be ignored.
    manager->CloseTopPanel();
    Advance(0.625f);
    EXPECT_FALSE(deletedObject.IsAlive());
    EXPECT_EQ(manager->Panels(), std::vector<IPanel*>{kept});

    // A plain panel does not end its show by itself, and while showing it would ignore the close
    // that the scene load asks for.
    kept->OnShowFinish();
    ASSERT_TRUE(world->GetScenes().Load("Next"));
    Tick();
    EXPECT_TRUE(manager->Panels().empty());
    EXPECT_TRUE(Corvant::UIManager::Exist()) << "the manager is kept across scenes";
    // The last "close" comes from the scene load and has no "closed" after it, since nobody calls
    // OnCloseFinish on the plain panel. The manager empties its list without waiting for that.
    EXPECT_EQ(events, (std::vector<std::string>{"show", "show", "close", "closed", "close"}));
}

} // namespace
