/*
 * Checks what the analytics wrapper sends on, by calling its static forwarders or raising
 * mediation service events and then reading the world's service records and the captured log. The
 * fixture tests use a world from the base fixture and a rig that builds the manager and its
 * components in that world. Install also runs Init unless told otherwise, so tests that set a flag
 * beforehand or need the uninitialized state pass false. Table-driven tests that count records per
 * case swap in a new world and a new rig for every case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/World.h"
#include "engine/Platform/LocalAdMediation.h"
#include "engine/Platform/LocalAttribution.h"
#include "engine/Platform/LocalServicesSettings.h"
#include "engine/Platform/ServiceRecordLog.h"
#include "services/AnalyticsHelper/Analytics/AnalyticsManager.h"
#include "services/AnalyticsHelper/Analytics/EventsServiceComp.h"
#include "tests/engine/EngineTestUtil.h"
#include "tests/services/AnalyticsHelper/Analytics/AnalyticsRig.h"
#include "services/Ostrel/MediationComp.h"
#include "tests/services/Ostrel/ScriptedMediationDriver.h"

namespace
{
using HalvaneAnalytics::AnalyticsManager;
using HalvaneAnalytics::EventsServiceComp;
using AnalyticsTest::AnalyticsRig;
using Json = nlohmann::ordered_json;

// The rig holds raw pointers into the world, so a test that replaces the world must also reset and
// reinstall the rig before using it.
class AnalyticsManagerTest : public EngineTest::WorldTest
{
  protected:
    AnalyticsRig analytics;
    // Looks the log up through the current world at every call, so it still reads the right one
    // after a test has replaced the world.
    Engine::ServiceRecordLog& Records() { return world->GetService<Engine::ServiceRecordLog>(); }
};

TEST(LatencyRangeTest, EveryLatencyFallsInTheFirstRowThatHoldsIt)
{
    // Input is in milliseconds, and the edges can't be read off the labels: "1-5" still holds 5999
    // and "5-10" begins at 6000, yet 30000 is already in "30-40" and 180000 in ">180". Negative
    // latencies fall in "<1".
    const std::pair<std::int64_t, const char*> cases[] = {
        {-5, "<1"},       {0, "<1"},         {999, "<1"},        {1000, "1-5"},       {5500, "1-5"},
        {5999, "1-5"},    {6000, "5-10"},    {14999, "10-15"},   {29999, "25-30"},    {30000, "30-40"},
        {59999, "50-60"}, {60000, "60-90"},  {119999, "90-120"}, {179999, "120-180"}, {180000, ">180"},
    };
    for (const auto& [ms, label] : cases)
        EXPECT_EQ(EventsServiceComp::GetLatencyRange(ms), label) << ms;
}

TEST_F(AnalyticsManagerTest, AWatchedRewardedAdvertisementIsReportedAtTheRequestAndAtTheEnd)
{
    // The ads rig goes in before the analytics, so the facade exists when the manager's start runs
    // on the tick below.
    OstrelTest::AdsRig ads;
    ads.Install(*world);
    analytics.Install(*world);
    Tick(1); // the manager subscribes to the facade at its start
    Engine::GameObject* requester = world->CreateGameObject("Requester");
    ASSERT_TRUE(Ostrel::AdsManager::ShowRewardedWithSubstitution(requester, [](bool) {}, "revive"));
    ads.Driver->Finish(true);
    // Sent() builds a copy of the events recorded so far, so it has to come after Finish or the
    // watch event would be absent.
    const auto sent = analytics.Sent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].first, "video_ads_available");
    EXPECT_EQ(sent[1].first, "video_ads_started");
    EXPECT_EQ(sent[2].first, "video_ads_watch");
    const Json expected = {{"ad_type", "rewarded"}, {"placement", "revive"}, {"connection", 1}, {"result", "watched"}};
    EXPECT_EQ(sent[2].second, expected);
    // Comparing the dumped text makes key order count, and also number form: 1 and 1.0 are equal
    // as values but print differently.
    EXPECT_EQ(sent[2].second.dump(), expected.dump()) << "in this order";
}

TEST_F(AnalyticsManagerTest, ADisplayErrorReportsItsRecordAndNullForWhatIsUnknown)
{
    analytics.Install(*world);
    Engine::MediationAdInfo ad;
    ad.NetworkName = "LocalSimNetwork";
    Engine::MediationErrorInfo error;
    error.Code = -23;
    error.Message = "showing";
    struct Case
    {
        Ostrel::IMediationDriver::ServiceAd ad;
        Ostrel::IMediationDriver::ServiceError error;
        Json expected;
    };
    // With an error present, code -23 is reported by its name. With neither ad nor error, the
    // network becomes "unknown" and the error fields become the text "NULL", not a JSON null.
    const Case cases[] = {
        {ad, error,
         {{"network", "LocalSimNetwork"}, {"error_message", "showing"}, {"error_code", "FULLSCREEN_AD_ALREADY_SHOWING"},
          {"ad_load_failure_info", "NULL"}, {"placement", "unknown"}}},
        {std::nullopt, std::nullopt,
         {{"network", "unknown"}, {"error_message", "NULL"}, {"error_code", "NULL"},
          {"ad_load_failure_info", "NULL"}, {"placement", "unknown"}}},
    };
    for (const Case& c : cases)
        AnalyticsManager::OnAdError(c.ad, c.error,
                                    std::make_shared<Ostrel::AdInfo>("unknown", Ostrel::EAdType::REWARDED, true, "available"));
    const auto sent = analytics.Sent();
    ASSERT_EQ(sent.size(), 2u);
    // Events are recorded in call order, so index i pairs each event with the case that caused it.
    for (std::size_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ(sent[i].first, "ad_display_error");
        EXPECT_EQ(sent[i].second.dump(), cases[i].expected.dump());
    }
}

TEST_F(AnalyticsManagerTest, TheDeviceLogShowsEveryParameterOnItsOwnLine)
{
    analytics.Install(*world);
    // Set after Init and still effective for the next event.
    analytics.Events->bLogEventsOnDevice = true;
    AnalyticsManager::CustomEvent("level_start", Json{{"total", 4}}, false);
    EXPECT_TRUE(log.Contains("Event: level_start and params: \ntotal: 4"));
    // The last argument of CustomEvent asks for a flush: false leaves no flush record, true below
    // adds exactly one.
    EXPECT_EQ(Records().OfKind("flush").size(), 0u);
    AnalyticsManager::CustomEvent("level_end", nullptr, true);
    EXPECT_EQ(Records().OfKind("flush").size(), 1u);
    EXPECT_EQ(analytics.Sent().back().second, Json::object()) << "a missing map is an empty one";
}

TEST_F(AnalyticsManagerTest, ForwardersWithoutAManagerOrBeforeInitDropTheEventWithALine)
{
    // No rig is installed yet, so the static call finds no manager. Sent() and Names() go through
    // the rig's World pointer, which is null until Install, so they can't be used at this point.
    AnalyticsManager::CustomEvent("level_start", Json{{"total", 0}}, false);
    EXPECT_TRUE(log.Contains("[Halvane] Analytics Manager doesn't exist!"));
    analytics.Install(*world, false);
    AnalyticsManager::CustomEvent("level_start", Json{{"total", 0}}, false);
    EXPECT_TRUE(log.Contains("[Halvane] Events service was not initialized!"));
    EXPECT_TRUE(analytics.Names().empty());
}

TEST_F(AnalyticsManagerTest, InitRunsOnceAndASecondCallLogsExactlyOneLine)
{
    analytics.Install(*world);
    // Clearing here leaves the error count below to the second Init alone.
    log.Clear();
    analytics.Manager->Init();
    EXPECT_EQ(log.ErrorCount(), 1u);
    EXPECT_TRUE(log.Contains("[Halvane] Analytics is trying to initialize for the second time. Check if there is a logic error!"));
    EXPECT_EQ(Records().OfKind("start").size(), 1u) << "attribution started once";
}

TEST_F(AnalyticsManagerTest, RevenueGoesToAttributionAlwaysAndToEventsOnlyWhenAskedAndAboveZero)
{
    struct Case
    {
        bool bSendAdRevenue;
        double revenue;
        std::size_t eventRevenues;
    };
    // Events get a revenue record for 0.5 with the flag on, but none for 0.0 with it on or for 0.5
    // with it off. Attribution gets one record in all three cases, zero revenue included.
    const Case cases[] = {{false, 0.5, 0}, {true, 0.5, 1}, {true, 0.0, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.bSendAdRevenue << " " << c.revenue);
        // A new world brings an empty record log, so the counts below belong to this case. The
        // rig's old pointers are stale from here until Install fills them again.
        world = std::make_unique<Engine::World>();
        analytics = AnalyticsRig{};
        analytics.Install(*world, false);
        analytics.Events->bSendAdRevenue = c.bSendAdRevenue;
        analytics.Manager->Init();
        Engine::MediationAdInfo ad;
        ad.AdUnitIdentifier = "unit";
        ad.NetworkName = "net";
        ad.Revenue = c.revenue;
        // Raising the service event directly stands for a paid impression, so no ad has to be
        // loaded or shown.
        world->GetService<Engine::IAdMediationService>().OnRewardedRevenuePaid.Raise("unit", ad);
        EXPECT_EQ(Records().OfKind("revenue").size(), c.eventRevenues);
        const auto logged = Records().OfKind("ad_revenue");
        // A fatal check, because logged[0] would be out of range on an empty list.
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_EQ(logged[0]["currency"], "USD");
        EXPECT_EQ(logged[0]["params"]["custom_AdUnitIdentifier"], "unit");
        EXPECT_DOUBLE_EQ(logged[0]["revenue"].get<double>(), c.revenue);
    }
}

TEST_F(AnalyticsManagerTest, LatencyEventsAreSentOnlyWhenAskedFor)
{
    for (const bool bOn : {false, true})
    {
        world = std::make_unique<Engine::World>();
        analytics = AnalyticsRig{};
        analytics.Install(*world, false);
        analytics.Events->bSendLatencyEvents = bOn;
        analytics.Manager->Init();
        Engine::MediationAdInfo ad;
        ad.WaterfallInfo.LatencyMillis = 5500;
        ad.WaterfallInfo.TestName = "wf";
        world->GetService<Engine::IAdMediationService>().OnInterstitialLoaded.Raise("unit", ad);
        Engine::MediationErrorInfo error;
        // A failed load has no ad info, so its latency travels in the error's waterfall: 200000 ms
        // gives ">180", while the 5500 ms of the loaded ad gives "1-5".
        error.WaterfallInfo.LatencyMillis = 200000;
        world->GetService<Engine::IAdMediationService>().OnBannerLoadFailed.Raise("unit", error);
        const auto sent = analytics.Sent();
        ASSERT_EQ(sent.size(), bOn ? 2u : 0u);
        if (bOn)
        {
            EXPECT_EQ(sent[0].first, "on_ad_loaded");
            EXPECT_EQ(sent[0].second.dump(), (Json{{"latency", "1-5"}, {"waterfall_name", "wf"}, {"ad_type", "interstitial"}}).dump());
            EXPECT_EQ(sent[1].first, "on_ad_load_fail");
            EXPECT_EQ(sent[1].second["latency"], ">180");
            EXPECT_EQ(sent[1].second["ad_type"], "banner");
        }
    }
}

TEST_F(AnalyticsManagerTest, TheConversionReportSetsTheMediaSourceKeywordOrganicWhenUnusable)
{
    using C = Engine::LocalServicesSettings::EConversion;
    struct Case
    {
        C conversion;
        std::vector<std::string> keywords;
        bool bWarned;
    };
    // Malformed and non-text reports fall back to Organic with a warning, a genuine Organic report
    // gives the same keyword without one, and a failed conversion sets no keyword at all. None of
    // the five logs an error.
    const Case cases[] = {
        {C::MediaSource, {"media_source:local_sim_campaign"}, false},
        {C::Organic, {"media_source:Organic"}, false},
        {C::Malformed, {"media_source:Organic"}, true},
        {C::NotText, {"media_source:Organic"}, true},
        {C::Fail, {}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.conversion));
        world = std::make_unique<Engine::World>();
        log.Clear();
        OstrelTest::AdsRig ads;
        ads.Install(*world);
        // The conversion has to be chosen before the analytics Install, whose Init starts
        // attribution. The cast is unchecked and relies on the local implementation being the one
        // behind the interface.
        static_cast<Engine::LocalAttribution&>(world->GetService<Engine::IAttributionService>()).SetConversion(c.conversion);
        Engine::LocalServicesSettings::Of(*world).MediaSource = "local_sim_campaign";
        analytics = AnalyticsRig{};
        analytics.Install(*world);
        // The two checks bracket the delivery: nothing after 32 ticks, the keywords after 80 in
        // total.
        Tick(32);
        EXPECT_TRUE(ads.Driver->Keywords.empty()) << "delivered a second after the start";
        Tick(48);
        EXPECT_EQ(ads.Driver->Keywords, c.keywords);
        EXPECT_EQ(log.ContainsSubstring("counts as Organic"), c.bWarned);
        EXPECT_EQ(log.ErrorCount(), 0u);
    }
}

TEST_F(AnalyticsManagerTest, ThePartsDefaultsStartAnalyticsOnceWithTheMediationServiceAndTheBootsCallOnlyLogs)
{
    // The boot scene's wrappers on the stand-ins: facade, real driver, analytics.
    world->BeginBuild();
    Engine::GameObject* go = world->CreateGameObject("AdsManager");
    go->AddComponent<Ostrel::MediationComp>();
    auto* facade = go->AddComponent<Ostrel::AdsManager>();
    facade->CustomSettings.SDKKey = "test-key";
    facade->CustomSettings.bUseRewardeds = true;
    world->EndBuild();
    // Init is left out here so that the driver's own start is what initializes the manager.
    analytics.Install(*world, false);
    EXPECT_FALSE(analytics.Manager->bInitialized);
    // Stops as soon as the facade is ready; the limit of 64 ticks turns a start that doesn't
    // finish into a failed assertion instead of an endless loop.
    for (int i = 0; i < 64 && !Ostrel::AdsManager::Ready(); ++i)
        Tick();
    ASSERT_TRUE(Ostrel::AdsManager::Ready());
    EXPECT_TRUE(analytics.Manager->bInitialized) << "the driver started it with the service";
    // Drops whatever the start logged, so the single error counted below comes from the explicit
    // Init call on the already initialized manager.
    log.Clear();
    AnalyticsManager::Instance()->Init();
    EXPECT_EQ(log.ErrorCount(), 1u);
}

} // namespace
