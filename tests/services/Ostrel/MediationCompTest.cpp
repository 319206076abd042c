/*
 * Runs MediationComp against the local mediation service, whose start, load and show times are set
 * to fixed values so that each step falls at a known moment. Init sets the service up, the
 * service's callbacks lead to loading, retries and finish reports, and the tests read the result
 * from the service's call list, the log and the recorded finishes. The last test needs no world
 * and checks only how device facts become the tier.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Platform/DeviceFactsTier.h"
#include "engine/Platform/LocalAdMediation.h"
#include "engine/Platform/LocalServicesSettings.h"
#include "services/Ostrel/AnalyticsStartHook.h"
#include "services/Ostrel/MediationComp.h"
#include "tests/engine/EngineTestUtil.h"

namespace
{
using Engine::LocalAdMediation;
using Ostrel::MediationComp;

class MediationCompTest : public EngineTest::WorldTest
{
  protected:
    MediationComp* driver = nullptr;
    std::vector<bool> finishes;
    int analyticsStarts = 0;

    // The cast opens up the scripting calls and the call list, which the interface does not offer.
    LocalAdMediation& Service()
    {
        return static_cast<LocalAdMediation&>(world->GetService<Engine::IAdMediationService>());
    }
    // Banners stay off although an identifier is given; a test that wants them sets bUseBanners
    // itself.
    Ostrel::MediationCustomSettings Settings()
    {
        Ostrel::MediationCustomSettings s;
        s.bUseRewardeds = true;
        s.bUseInters = true;
        s.SDKKey = "test-key";
        s.RewardedID = "rew";
        s.InterstitialID = "int";
        s.BannerID = "ban";
        return s;
    }
    // The durations, the analytics hook and the finish listener are in place before Init, so
    // nothing the driver does from its first call on is missed. With bAnalytics false the hook
    // stays unset and the driver finds no analytics.
    void Start(Ostrel::MediationCustomSettings s, bool bAnalytics = true)
    {
        Engine::LocalServicesSettings::Of(*world).InitSeconds = 0.25;
        Engine::LocalServicesSettings::Of(*world).LoadSeconds = 1.0;
        Engine::LocalServicesSettings::Of(*world).ShowSeconds = 2.0;
        if (bAnalytics)
        {
            Ostrel::AnalyticsStartHook& hook = Ostrel::AnalyticsStartHook::Of(*world);
            hook.Exists = [] { return true; };
            hook.AutoInit = [this] { ++analyticsStarts; };
        }
        driver = world->CreateGameObject("AdsManager")->AddComponent<MediationComp>();
        driver->onFinishAdsEvent.Add([this](bool b) { finishes.push_back(b); });
        driver->Init(s);
    }
    // 64 frames make a second, so 0.5 is 32 frames.
    void Seconds(double s) { Tick(static_cast<int>(s * 64.0)); }
};

TEST_F(MediationCompTest, WithoutAnApplicationKeyTheServiceNeverStarts)
{
    Ostrel::MediationCustomSettings s = Settings();
    s.SDKKey.clear();
    Start(s);
    // Far longer than the 0.25 seconds a start takes, so a late start would show as well.
    Seconds(2.0);
    EXPECT_TRUE(log.Contains("[Halvane] Cant init SDK with a null SDK key!"));
    EXPECT_EQ(Service().CountCalls("InitializeSdk"), 0u);
    EXPECT_FALSE(driver->bInitialized());
}

TEST_F(MediationCompTest, TheStartSetsKeywordsThenLoadsTheUnitsThenStartsAnalyticsAndOnlyThenIsInitialized)
{
    Start(Settings());
    EXPECT_FALSE(driver->bInitialized());
    // Both are there before any frame has run, so the keywords are set within Init and before the
    // service has finished starting.
    EXPECT_EQ(Service().Keywords(), (std::vector<std::string>{"tier:upper", "app_version:010"}));
    // Begins as true, so a hook that never runs fails the check below instead of passing it.
    bool bInitializedWhenAnalyticsStarted = true;
    // Replacing the hook after Init still works, because it is called only when the service
    // reports its start, 0.25 seconds later.
    Ostrel::AnalyticsStartHook::Of(*world).AutoInit = [&] {
        ++analyticsStarts;
        bInitializedWhenAnalyticsStarted = driver->bInitialized();
    };
    Seconds(0.5);
    EXPECT_TRUE(driver->bInitialized());
    EXPECT_EQ(analyticsStarts, 1);
    EXPECT_FALSE(bInitializedWhenAnalyticsStarted) << "analytics starts before the facade can read ready";
    EXPECT_TRUE(log.Contains("[Halvane] The mediation service is initialized"));
    // Keywords are applied in two steps, first an empty list and then the full one. The load calls
    // come last, after the start has been reported.
    const std::vector<std::string> expected = {"SetSdkKey", "InitializeSdk", "SetVerboseLogging(false)",
                                               "SetTargetingKeywords()", "SetTargetingKeywords(tier:upper, app_version:010)",
                                               "LoadRewardedAd(rew)", "LoadInterstitial(int)"};
    EXPECT_EQ(Service().Calls(), expected);
    // The load begins at 0.25 and takes 1 second, so it ends at 1.25: not ready at 0.5, ready at
    // 1.5.
    EXPECT_FALSE(driver->IsReady(true)) << "still loading";
    Seconds(1.0);
    EXPECT_TRUE(driver->IsReady(true));
    EXPECT_TRUE(driver->IsReady(false));
}

TEST_F(MediationCompTest, NoAnalyticsManagerIsAnErrorAndEmptyUnitIdentifiersStayEmpty)
{
    Ostrel::MediationCustomSettings s = Settings();
    s.RewardedID.clear();
    s.bUseBanners = true;
    s.BannerID.clear();
    Start(s, false);
    Seconds(0.5);
    EXPECT_TRUE(log.Contains("[Halvane] Error in initializing Analytics! It doesn't exist on Scene!"));
    EXPECT_TRUE(log.Contains("[Halvane] Rewarded ID in Settings is Empty!"));
    EXPECT_TRUE(log.Contains("[Halvane] Banner ID in Settings is Empty!"));
    // An empty identifier is logged as an error, but the call is still made with it, and the start
    // goes on to the end. Missing analytics does not stop it either.
    EXPECT_EQ(Service().CountCalls("LoadRewardedAd(empty)"), 1u);
    EXPECT_EQ(Service().CountCalls("CreateBanner(empty, 7)"), 1u);
    EXPECT_TRUE(driver->bInitialized());
}

TEST_F(MediationCompTest, AFailedLoadIsRetriedEveryThreeSecondsForAsLongAsItFails)
{
    Start(Settings());
    // Scripted after Init but before the first load at 0.25. That load fails at 1.25 and is
    // repeated at 4.25; the second fails at 5.25 and is repeated at 8.25; the third succeeds at
    // 9.25. The checks fall at 1.5, 4.5, 8.5 and 9.5, each a quarter of a second after the event
    // it looks for.
    Service().ScriptLoads("rew", {{false, 1.0}, {false, 1.0}, {true, 1.0}});
    Seconds(0.5 + 1.0);
    EXPECT_EQ(Service().CountCalls("LoadRewardedAd(rew)"), 1u);
    Seconds(3.0);
    EXPECT_EQ(Service().CountCalls("LoadRewardedAd(rew)"), 2u);
    Seconds(1.0 + 3.0);
    EXPECT_EQ(Service().CountCalls("LoadRewardedAd(rew)"), 3u);
    Seconds(1.0);
    EXPECT_TRUE(driver->IsReady(true));
}

TEST_F(MediationCompTest, ARewardedAdvertisementReportsItsEndOnceWhateverTheOrderOfRewardAndClose)
{
    struct Case
    {
        LocalAdMediation::EDisplay display;
        std::vector<bool> finishes;
    };
    // The reward may arrive after the close, so a close without a reward is not yet a false. The
    // driver gives it RewardGraceSeconds to turn up and only then reports that none was earned.
    const Case cases[] = {
        {LocalAdMediation::EDisplay::DisplayedRewardHidden, {true}},
        {LocalAdMediation::EDisplay::DisplayedHiddenReward, {true}},
        {LocalAdMediation::EDisplay::DisplayedHidden, {false}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.display));
        world = std::make_unique<Engine::World>();
        finishes.clear();
        Start(Settings());
        Seconds(1.5);
        ASSERT_TRUE(driver->IsReady(true));
        Service().ScriptShows({{c.display, 2.0}});
        driver->ShowRewarded();
        Seconds(1.0);
        EXPECT_TRUE(finishes.empty()) << "still on screen";
        // The show lasts 2 seconds, of which 1 has passed. This covers the rest, the whole grace
        // time and a small margin.
        Seconds(1.0 + MediationComp::RewardGraceSeconds + 0.1);
        EXPECT_EQ(finishes, c.finishes);
        // One load comes from the start and one from the close.
        EXPECT_EQ(Service().CountCalls("LoadRewardedAd(rew)"), 2u) << "the next one loads at the close";
        Seconds(5.0);
        EXPECT_EQ(finishes, c.finishes) << "never a second report";
    }
}

TEST_F(MediationCompTest, ADisplayFailureReachesTheFacadeAndLoadsAnew)
{
    Start(Settings());
    Seconds(1.5);
    std::vector<int> codes;
    driver->onErrorEvent.Add([&](const Ostrel::IMediationDriver::ServiceAd&, const Ostrel::IMediationDriver::ServiceError& e,
                                 Ostrel::EAdType) { codes.push_back(e ? e->Code : 0); });
    Service().ScriptShows({{LocalAdMediation::EDisplay::DisplayFailed, 0.0, -23}});
    ASSERT_TRUE(driver->ShowInterstitial());
    // The failure is scripted without delay, so two frames are enough for it to arrive.
    Tick(2);
    EXPECT_EQ(codes, std::vector<int>{-23});
    EXPECT_TRUE(log.Contains("InterstitialFailedToDisplayEvent"));
    EXPECT_EQ(Service().CountCalls("LoadInterstitial(int)"), 2u);
}

TEST_F(MediationCompTest, KeywordsKeepTheirFirstOrderAndAnEmptyValueIsReplacedInPlace)
{
    struct Step
    {
        const char* key;
        const char* value;
        bool answer;
    };
    Start(Settings());
    // The answer is true only if the list changed. Init has already added tier and app_version, so
    // repeating "upper" changes nothing while "lower" replaces it in first place. The empty
    // media_source still takes the third place, and "ads" later fills it there, ahead of extra.
    const Step steps[] = {{"media_source", "", true},      {"extra", "x", true},           {"media_source", "ads", true},
                          {"media_source", "ads", false},  {"tier", "upper", false},        {"tier", "lower", true}};
    for (const Step& s : steps)
        EXPECT_EQ(driver->TryAddKeyword(s.key, s.value, false), s.answer) << s.key << "=" << s.value;
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"tier", "lower"}, {"app_version", "010"}, {"media_source", "ads"}, {"extra", "x"}};
    EXPECT_EQ(driver->Keywords, expected);
    // Each application begins with one empty call, so counting those counts applications. The
    // earlier number is kept because Init has already applied the list.
    const std::size_t applied = Service().CountCalls("SetTargetingKeywords()");
    EXPECT_TRUE(driver->TryAddKeyword("media_source", "other", true));
    EXPECT_FALSE(driver->TryAddKeyword("media_source", "other", true));
    EXPECT_EQ(Service().CountCalls("SetTargetingKeywords()"), applied + 1) << "an unchanged value applies nothing";
}

TEST(DeviceFactsTierTest, TheTierFollowsTheHandheldThresholds)
{
    struct Case
    {
        bool handheld;
        std::uint64_t memory, graphics;
        int cores, width, height;
        const char* tier;
    };
    // A device that is not handheld is "upper" whatever its other values. Each "lower" row changes
    // one thing in the second row: the memory, the orientation of the screen, the graphics memory
    // or the cores. Graphics memory of 2000 is not enough while 2001 is, and 8 cores pass where 7
    // do not.
    const Case cases[] = {
        {false, 512, 0, 1, 800, 600, "upper"},          {true, 6000, 3000, 8, 1080, 1920, "upper"},
        {true, 4096, 3000, 8, 1080, 1920, "lower"},     {true, 6000, 3000, 8, 1920, 1080, "lower"},
        {true, 6000, 2000, 8, 1080, 1920, "lower"},     {true, 6000, 3000, 7, 1080, 1920, "lower"},
        {true, 5001, 2001, 8, 1080, 1920, "upper"},
    };
    for (const Case& c : cases)
    {
        Engine::DeviceFacts f;
        f.handheld = c.handheld;
        f.memoryMegabytes = c.memory;
        f.graphicsMemoryMegabytes = c.graphics;
        f.cores = c.cores;
        f.screenWidth = c.width;
        f.screenHeight = c.height;
        EXPECT_EQ(Engine::DeviceFactsTier::Of(f), c.tier) << c.memory << " " << c.width << "x" << c.height;
    }
}

} // namespace
