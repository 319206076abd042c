#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "engine/Assets/Assets.h"
#include "engine/Core/GameObject.h"
#include "engine/Input/Input.h"
#include "engine/Platform/LocalStoreReview.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "framework/General/Persistence/Persistence.h"
#include "framework/General/RateUs/RateUsController.h"
#include "framework/UI/Panels/UIRateUs.h"
#include "tests/framework/General/Persistence/PersistenceFixture.h"

namespace
{

using Corvant::DateTime;
using Corvant::RateUsController;
using Engine::Vector2;

constexpr const char* PanelAddress = "Test/UIRateUs.prefab";

// A controller whose condition is a switch the test sets.
class SwitchedRateUs : public RateUsController
{
  public:
    // Only the first argument counts: 3 is the lowest value that allows asking, and the tests pass
    // it as the number of games.
    bool ShowRateUsCondition(int IntParam, bool, float) override { return IntParam >= 3; }
};

// Anchors and pivot are all at zero, so `At` is the corner of the button and not its centre. "Yes"
// at (100, 100) covers 100 to 200 across and 100 to 160 up, clear of "No", which starts at 300.
Engine::UI::Button& MakeButton(Engine::UI::RectTransform& Parent, const char* Name, Vector2 At)
{
    auto& rect = Engine::UI::RectTransform::Create(Name, Parent);
    rect.SetAnchors(Vector2(0.0f), Vector2(0.0f));
    rect.SetPivot(Vector2(0.0f));
    rect.SetSizeDelta(Vector2(100.0f, 60.0f));
    rect.SetAnchoredPosition(At);
    rect.gameObject().AddComponent<Engine::UI::Image>();
    return *rect.gameObject().AddComponent<Engine::UI::Button>();
}

// The panel as a template: three buttons side by side on a stretched root, no animation parts (its
// show then ends after PunchSeconds, its close after BackgroundFadeOutSeconds).
void BuildPanel(Engine::GameObject& Root)
{
    Engine::UI::RectTransform::Of(Root).Stretch();
    auto* panel = Root.AddComponent<Corvant::UIRateUs>();
    auto& rect = Engine::UI::RectTransform::Of(Root);
    panel->YesButton = &MakeButton(rect, "Yes", Vector2(100.0f, 100.0f));
    panel->NoButton = &MakeButton(rect, "No", Vector2(300.0f, 100.0f));
    panel->CloseButton = &MakeButton(rect, "Close", Vector2(500.0f, 100.0f));
    // The template root ends inactive, so a fresh panel does not count as up in PanelUp until
    // showing it activates it.
    Root.SetActive(false);
}

class RateUsControllerTest : public FrameworkTest::PersistenceTest
{
  protected:
    RateUsControllerTest()
    {
        world->GetService<Engine::InputState>().SetScreenSize(Vector2(1280.0f, 720.0f));
        world->GetService<Engine::UI::EventSystem>();
        world->GetService<Engine::Assets>().RegisterPrefab(PanelAddress, "UIRateUs", BuildPanel);
        Engine::GameObject* canvasGo = world->CreateGameObject("Canvas");
        canvasGo->AddComponent<Engine::UI::Canvas>();
        controller = world->CreateGameObject("RateUs")->AddComponent<SwitchedRateUs>();
        // The controller needs both a parent for the panel and the address it was registered under
        // before ShowRateUs can create anything.
        controller->RateUsPanelParent = canvasGo;
        controller->UIInfoPanelRef = PanelAddress;
        review().Seconds = 0.25;
        Tick();
    }
    Engine::LocalStoreReview& review()
    {
        // An unchecked cast: the fixture relies on the world's review service being the local one,
        // which adds the outcome setting and the counters.
        return static_cast<Engine::LocalStoreReview&>(world->GetService<Engine::IStoreReview>());
    }
    Corvant::UIRateUs* Panel() { return controller->UIRateUsInstance.Get(); }
    // A panel that was never created or has been destroyed counts as not up, and so does one under
    // an inactive parent.
    bool PanelUp()
    {
        Corvant::UIRateUs* p = Panel();
        return p != nullptr && p->gameObject().ActiveInHierarchy();
    }
    // Press and release get a frame each, so a tap moves time on by two frames. The taps made
    // during the show animation must fit inside it.
    void TapAt(Vector2 At)
    {
        world->GetService<Engine::InputState>().PointerDown(At);
        Tick();
        world->GetService<Engine::InputState>().PointerUp(At);
        Tick();
    }
    void Tap(const Engine::Ref<Engine::UI::Button>& Button)
    {
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(Button);
        TapAt(Engine::UI::RectTransform::Of(Button->gameObject()).WorldRect().Center());
    }
    // The cast drops a part of a frame, so the wait can be slightly shorter than asked. Callers
    // pass times well past the animation they wait for.
    void Seconds(float S) { Tick(static_cast<int>(S / Dt)); }
    // 1 is a yes, -1 a refusal, and 0 means not answered, which is also the answer when nothing is
    // saved.
    int SavedAnswer()
    {
        return Corvant::Persistence::GetEncrypted<int>(RateUsController::RateUsResultSaveKey, 0);
    }
    std::string SavedTime()
    {
        return Corvant::Persistence::GetEncrypted<std::string>(RateUsController::RateUsLastShow,
                                                               std::string());
    }
    DateTime Now() { return DateTime::UtcNow(*world); }

    SwitchedRateUs* controller = nullptr;
};

TEST_F(RateUsControllerTest, TheRefusalTimeReadsAsISOAndAsTheOlderGeneralFormats)
{
    const DateTime at = DateTime::FromCivil(2025, 3, 1, 21, 30, 15);
    struct Case
    {
        const char* text;
        std::optional<DateTime> read;
    };
    // The separator decides the order: 3/1/2025 and 01.03.2025 are both the first of March.
    // 13/1/2025 is not tried again as day first. 12 AM is hour 0, and seconds and a four-digit
    // year are required.
    const Case cases[] = {
        {"2025-03-01T21:30:15Z", at},
        {"2025-03-01T21:30:15.5Z", at.AddSeconds(0.5)},
        {"3/1/2025 9:30:15 PM", at}, // US English
        {"3/1/2025 12:05:00 AM", DateTime::FromCivil(2025, 3, 1, 0, 5, 0)},
        {"03/01/2025 21:30:15", at}, // invariant
        {"01.03.2025 21:30:15", at}, // Russian: day first
        {"1.3.2025 9:30:15", DateTime::FromCivil(2025, 3, 1, 9, 30, 15)},
        {"", std::nullopt},
        {"yesterday", std::nullopt},
        {"13/1/2025 9:30:15 PM", std::nullopt},   // no 13th month
        {"2/30/2025 9:30:15", std::nullopt},      // no 30th of February
        {"01.03.2025 21:30:15 PM", std::nullopt}, // no twelve-hour clock in the day-first form
        {"3/1/2025 13:30:15 PM", std::nullopt},
        {"3/1/25 9:30:15", std::nullopt},
        {"3/1/2025 9:30", std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RateUsController::ParseRefusalTime(c.text), c.read);
    }
    EXPECT_EQ(RateUsController::FormatRefusalTime(at), "2025-03-01T21:30:15Z");
}

TEST_F(RateUsControllerTest, AsksWhenTheConditionHoldsAndTheAnswerAllowsItExactlyThreeDaysAfterARefusal)
{
    struct Case
    {
        const char* why;
        int games;
        int answer;                       // saved before
        std::optional<double> refusedAgo; // seconds; none: no time saved
        const char* timeText;             // instead of a time, when set
        bool bShown;
    };
    // Three days are 3 * 86400 = 259200 seconds and the limit is inclusive, so 259199 still blocks
    // and 259200 asks. The test clock starts at noon on the first of January 2026, so 11:59 that
    // day is a minute ago.
    const Case cases[] = {
        {"two matches", 2, 0, std::nullopt, nullptr, false},
        {"three matches, never answered", 3, 0, std::nullopt, nullptr, true},
        {"yes is for good", 30, 1, 10.0 * 86400.0, nullptr, false},
        {"refused a second short of three days", 3, -1, 259199.0, nullptr, false},
        {"refused exactly three days ago", 3, -1, 259200.0, nullptr, true},
        {"refused in an older build's format long ago", 3, -1, std::nullopt, "12/20/2025 10:00:00 AM", true},
        {"refused in an older build's format just now", 3, -1, std::nullopt, "01.01.2026 11:59:00", false},
        {"an unreadable refusal time counts as elapsed", 3, -1, std::nullopt, "2026/01/01 12:00", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // A row that showed the panel leaves it standing, and the next row would then find it up
        // whatever the controller decided.
        if (Corvant::UIRateUs* p = Panel())
            Engine::DestroyImmediate(&p->gameObject());
        Corvant::Persistence::SaveEncrypted<int>(RateUsController::RateUsResultSaveKey, c.answer);
        // A literal text wins over a number of seconds; with neither, an empty string is saved,
        // which reads as no time.
        Corvant::Persistence::SaveEncrypted<std::string>(
            RateUsController::RateUsLastShow,
            c.timeText ? std::string(c.timeText)
                       : (c.refusedAgo ? RateUsController::FormatRefusalTime(Now().AddSeconds(-*c.refusedAgo))
                                       : ""));
        controller->ShowRateUs(c.games, false, 0.0f);
        EXPECT_FALSE(PanelUp()) << "created on a later frame";
        Tick(2);
        EXPECT_EQ(PanelUp(), c.bShown);
    }
}

TEST_F(RateUsControllerTest, TheAnswersTakeNoClickWhileThePanelShowsAndNoAndCloseSaveARefusalWithItsTime)
{
    for (const bool bClose : {false, true})
    {
        SCOPED_TRACE(bClose ? "close" : "no");
        // The first pass ends with -1 saved, and the checks for 0 during the show would then fail.
        Corvant::Persistence::SaveEncrypted<int>(RateUsController::RateUsResultSaveKey, 0);
        controller->ShowRateUs(3, false, 0.0f);
        Tick(2);
        ASSERT_TRUE(PanelUp());
        // This reference follows the object, so it can be tested after the close to see that the
        // panel is really gone.
        const Engine::Ref<Corvant::UIRateUs> panel(Panel());
        // Every answer tapped during the show: nothing is saved and the panel stays.
        Tap(panel->YesButton);
        Tap(panel->NoButton);
        Tap(panel->CloseButton);
        EXPECT_TRUE(panel->IsShowingAnim);
        EXPECT_EQ(SavedAnswer(), 0);
        // A click the event system would not deliver (scripted) is dropped as well.
        panel->NoButton->EventOnClick.Raise();
        EXPECT_EQ(SavedAnswer(), 0);
        // Outlasts the show animation, after which the panel starts to take answers.
        Seconds(0.6f);
        ASSERT_TRUE(panel->TakesAnswers());
        const DateTime answeredAt = Now();
        Tap(bClose ? panel->CloseButton : panel->NoButton);
        EXPECT_EQ(SavedAnswer(), -1);
        EXPECT_EQ(SavedTime(), RateUsController::FormatRefusalTime(answeredAt));
        // The close runs; a tap during it changes nothing more.
        Tap(panel->YesButton);
        EXPECT_EQ(SavedAnswer(), -1);
        Seconds(1.0f);
        EXPECT_FALSE(panel) << "released when its close ends";
        EXPECT_EQ(review().Requests(), 0);
        // Three days later it asks again.
        clock().Advance(std::chrono::seconds(259200));
        controller->ShowRateUs(3, false, 0.0f);
        Tick(2);
        EXPECT_TRUE(PanelUp());
        // Removes the panel opened by the three-day check, so the second pass starts without one.
        Engine::DestroyImmediate(&Panel()->gameObject());
    }
}

TEST_F(RateUsControllerTest, YesSavesForGoodAndRunsTheStoreReviewLoggingItsErrors)
{
    using EReview = Engine::LocalServicesSettings::EReview;
    struct Case
    {
        EReview outcome;
        int requests, launches;
        const char* error; // logged, or none
    };
    // A failed request never gets as far as a launch, so it counts 1 and 0. A failed launch was
    // still attempted and counts in both.
    const Case cases[] = {
        {EReview::Ok, 1, 1, nullptr},
        {EReview::RequestFail, 1, 0, "[ERROR] Store review request failed with code -100"},
        {EReview::LaunchFail, 1, 1, "[ERROR] Store review launch failed with code -101"},
    };
    // The review service lives through the whole loop and its counters keep growing, so the
    // expected totals are summed: 1 and 1, then 2 and 1, then 3 and 2.
    int requests = 0, launches = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        log.Clear();
        review().Outcome = c.outcome;
        // The previous pass saved a yes, which would stop the controller from ever asking again.
        Corvant::Persistence::SaveEncrypted<int>(RateUsController::RateUsResultSaveKey, 0);
        controller->ShowRateUs(3, false, 0.0f);
        Tick(2);
        ASSERT_TRUE(PanelUp());
        Seconds(0.6f);
        Tap(Panel()->YesButton);
        // Read right after the tap, before the wait, so the yes is saved without depending on how
        // the review ends.
        EXPECT_EQ(SavedAnswer(), 1);
        // Long enough for both the panel's close and the review, which is set to take a quarter of
        // a second.
        Seconds(1.0f);
        EXPECT_FALSE(PanelUp());
        requests += c.requests;
        launches += c.launches;
        EXPECT_EQ(review().Requests(), requests);
        EXPECT_EQ(review().Launches(), launches);
        EXPECT_EQ(log.ErrorCount(), c.error ? 1u : 0u);
        if (c.error)
        {
            EXPECT_TRUE(log.Contains(c.error));
        }
        EXPECT_EQ(SavedAnswer(), 1) << "a failed review keeps the yes";
        // Never asked again, whatever the time.
        clock().Advance(std::chrono::hours(24 * 365));
        controller->ShowRateUs(100, false, 0.0f);
        Tick(2);
        EXPECT_FALSE(PanelUp());
    }
}

TEST_F(RateUsControllerTest, APanelWhoseCreationCompletesAfterItsParentOrItsControllerIsGoneIsNotMade)
{
    for (const bool bControllerGoes : {false, true})
    {
        SCOPED_TRACE(bControllerGoes ? "controller gone" : "parent gone");
        Engine::GameObject* parent = world->CreateGameObject("Panels");
        parent->AddComponent<Engine::UI::Canvas>();
        auto* c = world->CreateGameObject("RateUs2")->AddComponent<SwitchedRateUs>();
        c->RateUsPanelParent = parent;
        c->UIInfoPanelRef = PanelAddress;
        Tick();
        c->ShowRateUs(3, false, 0.0f);
        // Destroyed in the same frame as the request, while creation is still pending. The
        // completion must notice that the parent or the controller has gone.
        Engine::DestroyImmediate(bControllerGoes ? &c->gameObject() : parent);
        // One frame more than the two after which a panel is up in the other tests, so a late
        // creation would be seen.
        Tick(3);
        // Searches the whole world, since a stray panel need not sit under the parent. The
        // fixture's own controller is never asked to show here, so it cannot be the source of one.
        EXPECT_EQ(world->FindObjectOfType<Corvant::UIRateUs>(), nullptr);
        // Destroys whichever of the two is still there, so nothing carries over into the next
        // pass.
        if (!bControllerGoes)
            Engine::DestroyImmediate(&c->gameObject());
        else
            Engine::DestroyImmediate(parent);
    }
}

} // namespace
