#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/Platform/DeferredCallbacks.h"
#include "engine/Platform/LocalAdMediation.h"
#include "engine/Platform/LocalEventAnalytics.h"
#include "engine/Platform/LocalNotifications.h"
#include "engine/Platform/LocalServicesSettings.h"
#include "engine/Platform/ServiceRecordLog.h"
#include "engine/Platform/SimulatedAdOverlay.h"
#include "engine/Prefs/Prefs.h"
#include "engine/UI/Button.h"
#include "tests/engine/EngineTestUtil.h"

namespace
{
using Engine::LocalAdMediation;
using Engine::LocalServicesSettings;

// Holds the event journal and the helpers shared by the service tests. Both Ads() and Listen() go
// through the current world, so they follow it when a test replaces it.
class LocalServicesTest : public EngineTest::WorldTest
{
  protected:
    // The cast is unchecked: it relies on the world registering LocalAdMediation for this
    // interface, and gives access to the scripting calls the interface lacks.
    LocalAdMediation& Ads() { return static_cast<LocalAdMediation&>(world->GetService<Engine::IAdMediationService>()); }
    // Counts 64 ticks to the second and truncates. Durations that are multiples of 1/64 convert
    // exactly, for example 0.25 gives 16 ticks and 5.5 gives 352.
    void Seconds(double s) { Tick(static_cast<int>(s * 64.0)); }
    std::vector<std::string> events;
    // Turns each rewarded event into one short string, so that a whole sequence can be compared at
    // once. Call it after replacing the world and before the request under test, or the events go
    // unheard. Load events carry the unit id and failures carry their code; the other entries are
    // bare words.
    void Listen()
    {
        Engine::IAdMediationService& s = Ads();
        s.OnSdkInitialized.Add([this](const auto&) { events.push_back("initialized"); });
        s.OnRewardedLoaded.Add([this](const std::string& u, const auto&) { events.push_back("loaded " + u); });
        s.OnRewardedLoadFailed.Add([this](const std::string& u, const Engine::MediationErrorInfo& e) {
            events.push_back("load failed " + u + " " + std::to_string(e.Code));
        });
        s.OnRewardedDisplayed.Add([this](const std::string&, const auto&) { events.push_back("displayed"); });
        s.OnRewardedHidden.Add([this](const std::string&, const auto&) { events.push_back("hidden"); });
        s.OnRewardedReceivedReward.Add([this](const std::string&, const auto&, const auto&) { events.push_back("reward"); });
        s.OnRewardedRevenuePaid.Add([this](const std::string&, const auto&) { events.push_back("revenue"); });
        s.OnRewardedDisplayFailed.Add([this](const std::string&, const Engine::MediationErrorInfo& e, const auto&) {
            events.push_back("display failed " + std::to_string(e.Code));
        });
    }
};

TEST(DeferredCallbacksTest, ItemsRunInOrderOfTheirMomentAndNeverInTheDrainThatQueuedThem)
{
    // Traced: the drain at 0.5 finds nothing due. The drain at 2.0 runs 1 and 11, which share a
    // moment and keep their posting order, then 2. The item posted from inside that drain is
    // already due, yet 99 appears only in the following drain, so a callback that keeps posting
    // cannot hold one drain forever.
    Engine::DeferredCallbacks queue;
    std::vector<int> ran;
    queue.Post(2.0, [&] { ran.push_back(2); });
    queue.Post(1.0, [&] {
        ran.push_back(1);
        queue.Post(0.0, [&] { ran.push_back(99); }); // due already, but waits for the next drain
    });
    queue.Post(1.0, [&] { ran.push_back(11); });
    queue.Drain(0.5);
    EXPECT_TRUE(ran.empty());
    queue.Drain(2.0);
    EXPECT_EQ(ran, (std::vector<int>{1, 11, 2}));
    queue.Drain(2.0);
    EXPECT_EQ(ran.back(), 99);
}

TEST_F(LocalServicesTest, TheDefaultRunFillsFailsOrFindsNothingAsTheSettingsSay)
{
    using A = LocalServicesSettings::EAds;
    const std::pair<A, const char*> cases[] = {{A::Fill, "loaded rew"}, {A::NoFill, "load failed rew 204"},
                                               {A::Fail, "load failed rew -1009"}};
    for (const auto& [mode, expected] : cases)
    {
        // A fresh world gives each mode its own settings and service state; the previous world's
        // subscriptions go with it.
        world = std::make_unique<Engine::World>();
        events.clear();
        // Set before the service is first asked for in this world, so the mode is in place
        // whenever the service reads it.
        LocalServicesSettings::Of(*world).Ads = mode;
        Listen();
        Ads().InitializeSdk();
        EXPECT_TRUE(events.empty()) << "never inside the call";
        Seconds(0.25);
        Ads().LoadRewardedAd("rew");
        // The load result takes between half a second and one second to arrive: after 32 ticks
        // only the initialization has been heard, and after 32 more the outcome has too.
        Seconds(0.5);
        EXPECT_EQ(events, std::vector<std::string>{"initialized"});
        Seconds(0.5);
        EXPECT_EQ(events, (std::vector<std::string>{"initialized", expected}));
        // Only a fill leaves an advertisement ready; both kinds of failure leave none.
        EXPECT_EQ(Ads().IsRewardedAdReady("rew"), mode == A::Fill);
    }
}

TEST_F(LocalServicesTest, AServiceScriptedNeverToStartNeverReportsIt)
{
    Listen();
    Ads().SetInitializes(false);
    Ads().InitializeSdk();
    // Ten seconds is 640 ticks, far beyond the default start delay. The call itself is still
    // counted, so silence here means the report was withheld, not that the request was lost.
    Seconds(10.0);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Ads().CountCalls("InitializeSdk"), 1u);
}

TEST_F(LocalServicesTest, TheAdvertisementStandInStartsPromptlyWhateverItsSettingsFileSays)
{
    struct Case
    {
        const char* file;
        const char* refused; // the member logged as not valid, when one is
        // Seconds from InitializeSdk to the report. A refused member falls back to the default of
        // 0.25, while an accepted InitSeconds of 2 is honoured.
        double startsAfter;
    };
    const Case cases[] = {
        {R"({"LocalSim":{"Initialize":"never"}})", "Initialize", 0.25},
        {R"({"LocalSim":{"InitSeconds":1e9}})", "InitSeconds", 0.25},
        {R"({"LocalSim":{"InitSeconds":10.5}})", "InitSeconds", 0.25},
        {R"({"LocalSim":{"Initialize":"prompt","InitSeconds":2}})", nullptr, 2.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        world = std::make_unique<Engine::World>();
        // The log is cleared as well as the journal, since a complaint from an earlier case would
        // satisfy or spoil the checks below.
        log.Clear();
        events.clear();
        LocalServicesSettings::Of(*world) = LocalServicesSettings::FromText(c.file, "services.json");
        if (c.refused != nullptr)
        {
            EXPECT_TRUE(log.Contains(std::string("services.json: LocalSim.") + c.refused +
                                     " is not valid; the default is used"));
        }
        else
        {
            EXPECT_EQ(log.ErrorCount(), 0u);
        }
        Listen();
        Ads().InitializeSdk();
        // Brackets the start time by one tick on each side. For 0.25 this runs 15 ticks and
        // expects silence; the two ticks below bring the total to 17, past the 16th where the
        // report is due.
        Seconds(c.startsAfter - 1.0 / 64.0);
        EXPECT_TRUE(events.empty()) << "not before its start time";
        Seconds(2.0 / 64.0);
        EXPECT_EQ(events, std::vector<std::string>{"initialized"});
    }
}

TEST_F(LocalServicesTest, DisplayScriptsPlayTheirEventsInTheirOrderOnTheFrameClock)
{
    using D = LocalAdMediation::EDisplay;
    struct Case
    {
        D display;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {D::DisplayedRewardHidden, {"displayed", "revenue", "reward", "hidden"}},
        {D::DisplayedHidden, {"displayed", "revenue", "hidden"}},
        {D::DisplayedHiddenReward, {"displayed", "revenue", "hidden", "reward"}},
        {D::DisplayFailed, {"display failed -5602"}},
    };
    for (const Case& c : cases)
    {
        world = std::make_unique<Engine::World>();
        Listen();
        // A scripted success with no delay is still queued, so it takes the tick below to arrive
        // and make the advertisement ready to show.
        Ads().ScriptLoads("rew", {{true, 0.0}});
        Ads().LoadRewardedAd("rew");
        Tick(1);
        // Drops the load event, leaving only what the show produces.
        events.clear();
        Ads().ScriptShows({{c.display, 2.0, -5602}});
        Ads().ShowRewardedAd("rew");
        // The opening events come on this tick. With the second that follows, 65 ticks have
        // passed, short of the scripted two seconds (128 ticks), so only "displayed" and "revenue"
        // are in. The second after that reaches 129 ticks and brings the ending. A display failure
        // has no ending, hence its single event.
        Tick(1);
        Seconds(1.0);
        EXPECT_EQ(events.size(), c.display == D::DisplayFailed ? 1u : 2u) << "the end comes after the script's seconds";
        Seconds(1.0);
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(LocalServicesTest, ShowingWhileAnotherIsUpOrWithNothingLoadedFailsToDisplay)
{
    Listen();
    Ads().ScriptLoads("rew", {{true, 0.0}});
    Ads().LoadRewardedAd("rew");
    Tick(1);
    // Three requests before a single tick: one for a unit never loaded, one valid, and one made
    // while the valid one is up. Each failure has its own code, and neither stops the valid show.
    // Results are journalled in the order of the requests.
    Ads().ShowRewardedAd("nothing-loaded");
    Ads().ShowRewardedAd("rew");
    Ads().ShowRewardedAd("rew");
    Tick(1);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded rew", "display failed -4205", "displayed", "revenue",
                                                "display failed -23"}));
}

TEST_F(LocalServicesTest, InTheWindowARewardedAdvertisementIsAnOverlayThatPaysOnlyWhenWatchedToTheEnd)
{
    for (const bool bWatch : {true, false})
    {
        SCOPED_TRACE(bWatch ? "watched" : "closed early");
        world = std::make_unique<Engine::World>();
        events.clear();
        Listen();
        Ads().SetPresentsOverlay(true);
        Ads().ScriptLoads("rew", {{true, 0.0}});
        Ads().LoadRewardedAd("rew");
        Tick(1);
        Ads().ShowRewardedAd("rew");
        // The overlay exists as soon as the show call returns, before any tick. This pointer is
        // used only until the close is processed.
        Engine::SimulatedAdOverlay* overlay = Ads().Overlay();
        ASSERT_NE(overlay, nullptr);
        EXPECT_TRUE(world->GetService<Engine::InputState>().KeysBlocked()) << "the game's keys are swallowed";
        // The watch time lies somewhere above 1 second and at most 5.5, so the two durations fall
        // on either side of it.
        Seconds(bWatch ? 5.5 : 1.0);
        EXPECT_EQ(overlay->Completed(), bWatch);
        overlay->CloseButton()->EventOnClick.Raise();
        // Closing takes effect through ticks, not inside the click. Keys must be released along
        // with the overlay, or the game would stay deaf to them.
        Tick(2);
        EXPECT_EQ(Ads().Overlay(), nullptr);
        EXPECT_FALSE(world->GetService<Engine::InputState>().KeysBlocked());
        const std::vector<std::string> expected =
            bWatch ? std::vector<std::string>{"loaded rew", "displayed", "revenue", "reward", "hidden"}
                   : std::vector<std::string>{"loaded rew", "displayed", "revenue", "hidden"};
        EXPECT_EQ(events, expected);
    }
}

TEST_F(LocalServicesTest, TheRecorderAppendsOneJsonLinePerRecordToTheDataDirectory)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "nemora-recorder-test";
    // Records are appended, so leftovers from an interrupted run would upset the line count.
    std::filesystem::remove_all(dir);
    Engine::WorldOptions o;
    o.prefs = std::make_unique<Engine::Prefs>(dir);
    world = std::make_unique<Engine::World>(std::move(o));
    // This local hides the fixture's journal of the same name for the rest of the test.
    Engine::IEventAnalyticsService& events = world->GetService<Engine::IEventAnalyticsService>();
    events.ReportEvent("level_start", {{"total", 0}});
    events.SendEventsBuffer();
    events.ReportRevenue(0.5, "USD");
    events.ReportUserProfile({{"ab_test_group", "A"}});
    // Read while the world is still alive, so each record must already have reached the file
    // without waiting for shutdown.
    std::ifstream in(dir / "analytics.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // Fatal on a mismatch, because the lines are indexed below. The flush counts as a record of
    // its own, which makes four.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], R"({"service":"events","kind":"event","time":0.0,"name":"level_start","params":{"total":0}})");
    EXPECT_EQ(lines[1], R"({"service":"events","kind":"flush","time":0.0})");
    EXPECT_EQ(lines[3], R"({"service":"events","kind":"profile","time":0.0,"attributes":{"ab_test_group":"A"}})");
    // The world goes first, so nothing it owns can still write into the directory being removed.
    world.reset();
    std::filesystem::remove_all(dir);
}

TEST_F(LocalServicesTest, ScheduledRemindersAreKeptInTheirFileAndDeliveredWhenDue)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "nemora-notifications-test";
    std::filesystem::remove_all(dir);
    Engine::WorldOptions o;
    o.prefs = std::make_unique<Engine::Prefs>(dir);
    auto clock = std::make_unique<Engine::ManualClock>(Engine::Clock::FromCivil(2026, 1, 1, 12));
    // The options take ownership of the clock, and this pointer remains as the way to move time by
    // hand while the world lives.
    Engine::ManualClock* now = clock.get();
    o.clock = std::move(clock);
    world = std::make_unique<Engine::World>(std::move(o));
    auto& package = static_cast<Engine::LocalNotifications&>(world->GetService<Engine::ILocalNotifications>());
    std::vector<int> received;
    package.OnNotificationReceived.Add([&](const Engine::ILocalNotifications::IntentData& d) { received.push_back(d.Id); });
    Engine::LocalNotification n;
    n.Title = "Come back";
    n.FireTime = Engine::Clock::FromCivil(2026, 1, 1, 13);
    package.SendNotificationWithExplicitID(n, "tessaly", 1);
    // Sending again under id 1 replaces the earlier reminder instead of adding one: a single entry
    // stays scheduled, and the file holds the new title.
    n.Title = "Come back soon";
    package.SendNotificationWithExplicitID(n, "tessaly", 1);
    ASSERT_EQ(package.Scheduled().size(), 1u);
    std::ifstream in(dir / "notifications.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"fire_time_local\": \"2026-01-01 13:00:00\""), std::string::npos) << text;
    EXPECT_NE(text.find("Come back soon"), std::string::npos);
    Tick(1);
    EXPECT_TRUE(received.empty());
    // Moves the clock from noon to exactly the fire time of one o'clock, so due includes the
    // moment itself. Delivery still waits for the next tick.
    now->Advance(std::chrono::hours(1));
    Tick(1);
    EXPECT_EQ(received, std::vector<int>{1}) << "received while running";
    EXPECT_EQ(package.Displayed().size(), 1u);
    package.CancelDisplayedNotification(1);
    EXPECT_TRUE(package.Displayed().empty());
    world.reset();
    std::filesystem::remove_all(dir);
}

TEST(LocalServicesSettingsTest, TheFileSetsTheRunAndABadMemberKeepsItsDefault)
{
    Engine::LogCapture log;
    // FillRate of 2 is refused and logged, and the default of 1.0 stands. The members around it
    // are still applied, so one bad value does not discard the file.
    const LocalServicesSettings s = LocalServicesSettings::FromText(
        R"({"LocalSim":{"Ads":"nofill","FillRate":2,"LoadSeconds":0.5,"Connectivity":"timeout","Conversion":"organic"}})",
        "services.json");
    EXPECT_EQ(s.Ads, LocalServicesSettings::EAds::NoFill);
    EXPECT_DOUBLE_EQ(s.FillRate, 1.0);
    EXPECT_TRUE(log.Contains("services.json: LocalSim.FillRate is not valid; the default is used"));
    EXPECT_DOUBLE_EQ(s.LoadSeconds, 0.5);
    EXPECT_EQ(s.Connectivity, LocalServicesSettings::EConnectivity::Timeout);
    EXPECT_EQ(s.Conversion, LocalServicesSettings::EConversion::Organic);
    EXPECT_EQ(LocalServicesSettings::ParseAds("fill"), LocalServicesSettings::EAds::Fill);
    // An unknown word gives no value rather than a default, which leaves the fallback to the
    // caller.
    EXPECT_EQ(LocalServicesSettings::ParseAds("maybe"), std::nullopt);
}

} // namespace
