/*
 * Exercises the static calls of AdsManager against a scripted driver that shows, finishes,
 * dismisses or fails only on command. A request passes from the static call through the facade to
 * the driver, and the answer comes back through the callback into results, while the rig collects
 * the placements that were really shown. Time moves only through Tick, so cooldowns and
 * connectivity checks can be placed to the exact frame. Tests that loop over cases replace the
 * world and the rig together, since the facade belongs to the world and is reached through a
 * static instance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "services/Ostrel/AdsManager.h"
#include "tests/engine/EngineTestUtil.h"
#include "tests/services/Ostrel/ScriptedMediationDriver.h"

namespace
{
using Ostrel::AdsManager;
using Ostrel::EAdType;
using Ostrel::EResultCode;
using OstrelTest::AdsRig;

class AdsManagerTest : public EngineTest::WorldTest
{
  protected:
    AdsRig rig;
    // Answers in the order they arrive. An empty list means that no callback has run, which
    // differs from an answer of false.
    std::vector<bool> results;
    // The object on whose behalf an advertisement is requested; whether it is still alive decides
    // if the callback is delivered.
    Engine::GameObject* requester = nullptr;

    // The rig must be installed before the requester asks for anything. The two flags say which
    // kinds the driver reports as loaded, and cooldown is in seconds, with 0 switching it off.
    void SetUpRig(bool bRewarded = true, bool bInter = true, int cooldown = 30)
    {
        rig.Install(*world, bRewarded, bInter, cooldown);
        requester = world->CreateGameObject("Requester");
        Tick(1); // the clock has moved on since the start, as at any real request
    }
    AdsManager::ResultCallback Record()
    {
        return [this](bool b) { results.push_back(b); };
    }
    // The clock runs at 64 frames a second, so 30 seconds are 1920 frames. A fraction of a frame
    // is cut off.
    void Seconds(float s) { Tick(static_cast<int>(s * 64.0f)); }
};

TEST_F(AdsManagerTest, TheFacadeIsReadyOnlyOnceItsDriverReportsTheServiceStarted)
{
    SetUpRig();
    EXPECT_TRUE(AdsManager::Ready());
    rig.Driver->bStarted = false;
    EXPECT_FALSE(AdsManager::Ready()) << "start requested but not yet reported";
    // The instance's own answer stays true while the static one is false, so the two cannot stand
    // in for each other.
    EXPECT_TRUE(rig.Facade->bReady());
}

TEST_F(AdsManagerTest, WithoutAFacadeEveryStaticAnswerIsNeutral)
{
    EXPECT_FALSE(AdsManager::Exist());
    EXPECT_FALSE(AdsManager::Ready());
    // A negative value means that nothing is held back; zero would still count as on cooldown.
    EXPECT_FLOAT_EQ(AdsManager::CooldownLeft(), -1.0f);
    EXPECT_EQ(AdsManager::GetCooldownBetweenInters(), 0);
    EXPECT_EQ(AdsManager::ShowRewarded(nullptr, nullptr, "revive"), EResultCode::ERROR);
    EXPECT_EQ(AdsManager::ShowInter("inter_game_over"), EResultCode::ERROR);
    EXPECT_EQ(AdsManager::ShowInterForced(nullptr, nullptr, "inter_game_over"), EResultCode::ERROR);
    // ShowRewarded and ShowInter log one line each.
    EXPECT_EQ(log.Count("[Halvane] Ads Manager doesn't exist!"), 2u) << "the forced interstitial says nothing";
    EXPECT_FALSE(AdsManager::HasLoadedAd(EAdType::REWARDED));
    EXPECT_FALSE(AdsManager::IsGDPR());
}

TEST_F(AdsManagerTest, AFacadeWithoutADriverAnswersNotLoadedAndSaysWhy)
{
    world->BeginBuild();
    auto* facade = world->CreateGameObject("AdsManager")->AddComponent<AdsManager>();
    world->EndBuild();
    requester = world->CreateGameObject("Requester");
    Tick(1);
    EXPECT_TRUE(log.Contains("[Halvane] AdsManager has no mediation driver on its object!"));
    EXPECT_FALSE(AdsManager::Ready());
    EXPECT_FALSE(facade->bReady());
    // The facade exists here, so the answer is NOT_LOADED and not the ERROR given when there is no
    // facade. A refused request reports only through its return value, and the callback stays
    // unused.
    EXPECT_EQ(AdsManager::ShowRewarded(requester, Record(), "revive"), EResultCode::NOT_LOADED);
    EXPECT_EQ(AdsManager::ShowInter(requester, Record(), "inter_game_over"), EResultCode::NOT_LOADED);
    EXPECT_FALSE(AdsManager::HasLoadedAd(EAdType::REWARDED));
    AdsManager::ToggleBanner(true, AdsManager::EBannerPosition::BottomCenter);
    EXPECT_TRUE(results.empty());
}

TEST_F(AdsManagerTest, TheCooldownHoldsInterstitialsBackForItsWholeLengthEqualityIncluded)
{
    SetUpRig();
    EXPECT_EQ(AdsManager::ShowInter(requester, Record(), "inter_game_over"), EResultCode::OK)
        << "the first interstitial is never held back";
    // The cooldown is measured from the dismissal, not from the moment of showing.
    rig.Driver->Dismiss();
    ASSERT_EQ(results, std::vector<bool>{true});
    Seconds(30.0f); // exactly the cooldown since the dismissal
    EXPECT_FLOAT_EQ(AdsManager::CooldownLeft(), 0.0f);
    EXPECT_EQ(AdsManager::ShowInter(requester, Record(), "inter_game_over"), EResultCode::ON_COOLDOWN);
    // The driver still has an interstitial loaded, as the show one frame later proves, so for this
    // kind HasLoadedAd takes the cooldown into account as well.
    EXPECT_FALSE(AdsManager::HasLoadedAd(EAdType::INTER));
    // The interstitial is free only once the remainder drops below zero. One frame takes it from 0
    // to -1/64 of a second.
    Tick(1);
    EXPECT_LT(AdsManager::CooldownLeft(), 0.0f);
    EXPECT_EQ(AdsManager::ShowInter(requester, Record(), "inter_game_over"), EResultCode::OK);
}

TEST_F(AdsManagerTest, ARewardedAdvertisementRestartsTheCooldownAndACooldownOfZeroNeverHolds)
{
    for (const int cooldown : {30, 0})
    {
        SCOPED_TRACE(cooldown);
        world = std::make_unique<Engine::World>();
        rig = AdsRig{};
        SetUpRig(true, true, cooldown);
        ASSERT_EQ(AdsManager::ShowRewarded(requester, Record(), "revive"), EResultCode::OK);
        rig.Driver->Finish(true);
        // No time has passed since the rewarded one finished. With 30 the whole cooldown remains;
        // with 0 the remainder would be zero, which the equality rule alone would hold back, so a
        // cooldown of zero has to be let through separately.
        EXPECT_EQ(AdsManager::ShowInter(requester, Record(), "inter_game_over"),
                  cooldown == 0 ? EResultCode::OK : EResultCode::ON_COOLDOWN);
    }
}

// The suffix tells what was shown in place of the wanted kind: "revive_i" is an interstitial
// standing in for a rewarded one, and "revive_r" is the reverse. A kind shown as requested keeps
// the plain "revive". When neither is loaded the answer is false and no placement is recorded.
TEST_F(AdsManagerTest, SubstitutionFallsBackToTheOtherKindUnderTheSuffixedPlacement)
{
    struct Case
    {
        bool bRewardedWanted; // ShowRewardedWithSubstitution, else ShowInterWithSubstitution
        bool bRewardedReady, bInterReady;
        bool bAnswer;
        const char* placement;
        int rewardedShows, interShows;
    };
    const Case cases[] = {
        {true, true, true, true, "revive", 1, 0},
        {true, false, true, true, "revive_i", 0, 1},
        {true, false, false, false, "", 0, 0},
        {false, true, true, true, "revive", 0, 1},
        {false, true, false, true, "revive_r", 1, 0},
        {false, false, false, false, "", 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.bRewardedWanted << c.bRewardedReady << c.bInterReady);
        world = std::make_unique<Engine::World>();
        rig = AdsRig{};
        SetUpRig(c.bRewardedReady, c.bInterReady);
        const bool answer = c.bRewardedWanted
                                ? AdsManager::ShowRewardedWithSubstitution(requester, Record(), "revive")
                                : AdsManager::ShowInterWithSubstitution(requester, Record(), "revive");
        EXPECT_EQ(answer, c.bAnswer);
        EXPECT_EQ(rig.Driver->RewardedShows, c.rewardedShows);
        EXPECT_EQ(rig.Driver->InterShows, c.interShows);
        EXPECT_EQ(rig.Placements, c.bAnswer ? std::vector<std::string>{c.placement} : std::vector<std::string>{});
    }
}

TEST_F(AdsManagerTest, ASubstitutedInterstitialIgnoresTheCooldownAndAnswersTrueWhenDismissed)
{
    // Only the interstitial is loaded, so a rewarded request has to fall back to it.
    SetUpRig(false, true);
    ASSERT_EQ(AdsManager::ShowInter(requester, Record(), "inter_game_over"), EResultCode::OK);
    rig.Driver->Dismiss();
    // Drops the answer of the first interstitial, so that the list at the end holds only that of
    // the substituted one.
    results.clear();
    // Proves that the cooldown is running, so the success on the next line can only come from the
    // substitution passing over it.
    ASSERT_EQ(AdsManager::ShowInter(requester, Record(), "inter_game_over"), EResultCode::ON_COOLDOWN);
    EXPECT_TRUE(AdsManager::ShowRewardedWithSubstitution(requester, Record(), "revive"));
    // An interstitial carries no reward of its own, so its dismissal counts as success for a
    // caller that wanted a rewarded one.
    rig.Driver->Dismiss();
    EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(AdsManagerTest, ARequesterGoneBeforeTheStartOrTheEndHearsNothing)
{
    SetUpRig();
    Engine::DestroyImmediate(requester);
    // The requester is checked before the driver is asked, so a loaded advertisement is not spent
    // on an object that no longer exists.
    EXPECT_FALSE(AdsManager::ShowRewardedWithSubstitution(requester, Record(), "revive"));
    EXPECT_EQ(rig.Driver->RewardedShows, 0);

    requester = world->CreateGameObject("Requester");
    std::vector<std::string> shown;
    rig.Facade->OnAdShown.Add([&](const AdsManager::AdInfoPtr& info) { shown.push_back(info->Availability); });
    ASSERT_TRUE(AdsManager::ShowRewardedWithSubstitution(requester, Record(), "revive"));
    // This time the requester goes while the advertisement is on screen. The callback is dropped,
    // but OnAdShown still fires with "watched", because listeners on the facade do not depend on
    // the requester.
    Engine::DestroyImmediate(requester);
    rig.Driver->Finish(true);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(log.Count("[Halvane] Ads Instigator was destroyed or nulled"), 1u);
    EXPECT_EQ(shown, std::vector<std::string>{"watched"});
    EXPECT_FALSE(rig.Facade->CallbackPending) << "a callback whose requester is gone is dropped";
}

TEST_F(AdsManagerTest, AnInterstitialThatFailedToDisplayAndWasCancelledAnswersFalse)
{
    struct Case
    {
        int code;
        bool bStillReady; // a retry is possible
        std::vector<bool> answers;
        int shows;
    };
    const Case cases[] = {
        {-23, true, {false}, 1},     // already showing: never retried, cancelled
        {-5602, true, {false}, 1},   // destroyed on pause: never retried, cancelled
        {-4205, false, {false}, 1},  // nothing to retry with: cancelled
        {-4205, true, {}, 2},        // retried: shown again, still pending
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        world = std::make_unique<Engine::World>();
        rig = AdsRig{};
        results.clear();
        SetUpRig(true, true);
        ASSERT_EQ(AdsManager::ShowInter(requester, Record(), "inter_game_over"), EResultCode::OK);
        // Changed only after the first show, so it decides the retry and not the original request.
        rig.Driver->bInterReady = c.bStillReady;
        rig.Driver->FailDisplay(EAdType::INTER, c.code);
        EXPECT_EQ(results, c.answers);
        EXPECT_EQ(rig.Driver->InterShows, c.shows);
    }
}

TEST_F(AdsManagerTest, ARewardedDisplayErrorRetriesOrCancelsWithFalse)
{
    struct Case
    {
        int code;
        std::vector<bool> answers;
        int shows;
        std::vector<std::string> availability; // OnAdAvailable, in order
    };
    // A retry announces the advertisement a second time, now as "waited" instead of "available".
    // It sends no answer yet, since the second show is still open; a cancelled one answers false
    // at once and stays at one show.
    const Case cases[] = {
        {-23, {false}, 1, {"available"}},
        {-5602, {false}, 1, {"available"}},
        {-4205, {}, 2, {"available", "waited"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        world = std::make_unique<Engine::World>();
        rig = AdsRig{};
        results.clear();
        SetUpRig();
        std::vector<std::string> available;
        rig.Facade->OnAdAvailable.Add([&](const AdsManager::AdInfoPtr& info) { available.push_back(info->Availability); });
        ASSERT_EQ(AdsManager::ShowRewarded(requester, Record(), "revive"), EResultCode::OK);
        rig.Driver->FailDisplay(EAdType::REWARDED, c.code);
        EXPECT_EQ(results, c.answers);
        EXPECT_EQ(rig.Driver->RewardedShows, c.shows);
        EXPECT_EQ(available, c.availability);
    }
}

TEST_F(AdsManagerTest, ADisplayErrorOutsideAShownAdvertisementIsReportedUnderUnknown)
{
    SetUpRig();
    std::string placement;
    rig.Facade->OnAdDisplayError.Add(
        [&](const AdsManager::ServiceAd&, const AdsManager::ServiceError&, const AdsManager::AdInfoPtr& info) {
            placement = info->Placement;
        });
    // Nothing has been requested, so there is no current record to take the placement from.
    // Listeners still receive a usable info object instead of null.
    rig.Driver->FailDisplay(EAdType::REWARDED, -4205);
    EXPECT_EQ(placement, "unknown");
}

TEST_F(AdsManagerTest, ASecondRequestWhileOneIsShowingIsRefusedAndTheFirstRequesterIsAnswered)
{
    SetUpRig();
    Engine::GameObject* second = world->CreateGameObject("Second");
    std::vector<bool> secondResults;
    ASSERT_EQ(AdsManager::ShowRewarded(requester, Record(), "revive"), EResultCode::OK);
    // From here on the log holds only what the three refused requests write.
    log.Clear();
    EXPECT_EQ(AdsManager::ShowRewarded(second, [&](bool b) { secondResults.push_back(b); }, "lobby_skin"),
              EResultCode::ERROR);
    EXPECT_EQ(AdsManager::ShowInterForced(second, [&](bool b) { secondResults.push_back(b); }, "x"), EResultCode::ERROR);
    // The substitution is refused as a whole: it adds one log line, not one for each kind, and
    // does not try an interstitial instead.
    EXPECT_FALSE(AdsManager::ShowRewardedWithSubstitution(second, [&](bool b) { secondResults.push_back(b); }, "y"));
    EXPECT_EQ(log.Count("[Halvane] An advertisement is already showing; the request is refused"), 3u);
    rig.Driver->Finish(true);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(secondResults.empty());
    // Refused placements are not recorded.
    EXPECT_EQ(rig.Placements, std::vector<std::string>{"revive"});
}

TEST_F(AdsManagerTest, ASecondFinishReportLogsTheInstigatorLineAndChangesNothing)
{
    SetUpRig();
    int shown = 0;
    rig.Facade->OnAdShown.Add([&](const AdsManager::AdInfoPtr&) { ++shown; });
    ASSERT_EQ(AdsManager::ShowRewarded(requester, Record(), "revive"), EResultCode::OK);
    rig.Driver->Finish(false);
    // The first report used up the callback, so the second finds nobody to answer and logs the
    // same line as for a destroyed requester. OnAdShown must not fire again, or the view would be
    // counted twice.
    rig.Driver->Finish(false);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(log.Count("[Halvane] Ads Instigator was destroyed or nulled"), 1u);
}

TEST_F(AdsManagerTest, NothingLoadedStartsAConnectivityCheckThatMarksOnlyACurrentRecord)
{
    SetUpRig(false, false);
    int available = 0;
    rig.Facade->OnAdAvailable.Add([&](const AdsManager::AdInfoPtr&) { ++available; });
    // Neither kind is loaded, so the refusal sets off a connectivity check that ends within the
    // three frames below.
    EXPECT_FALSE(AdsManager::ShowRewardedWithSubstitution(requester, Record(), "revive"));
    Tick(3);
    EXPECT_EQ(available, 0) << "no record is current when the check ends";
    EXPECT_TRUE(rig.Facade->bHasInternet);

    // A check that ends while an advertisement is on screen marks that one.
    EXPECT_EQ(AdsManager::ShowRewarded(requester, Record(), "revive"), EResultCode::NOT_LOADED);
    // The check from the refused request is still running here. The interstitial goes on screen
    // before it ends and so becomes the current record that the check will mark.
    rig.Driver->bInterReady = true;
    ASSERT_EQ(AdsManager::ShowInterForced(requester, Record(), "revive_i"), EResultCode::OK);
    // Keeps hold of this very record, whatever the facade makes current later.
    const AdsManager::AdInfoPtr record = rig.Facade->CurrentAdInfo;
    Tick(3);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Availability, "not_available") << "the ping marks the record even on success";
    EXPECT_TRUE(record->HasInternet);
}

TEST_F(AdsManagerTest, TheBannerIsShownOnlyWhenAllowedAndOtherwiseHiddenAtBottomCentre)
{
    SetUpRig();
    AdsManager::ToggleBanner(true, AdsManager::EBannerPosition::TopLeft);
    rig.Facade->bCanShowBanner = false;
    AdsManager::ToggleBanner(true, AdsManager::EBannerPosition::TopLeft);
    // The scripted driver notes banner calls in the same list as keywords. The second call asked
    // for TopLeft as well, yet it is hidden at position 7: when banners are not allowed, the
    // requested position is ignored.
    EXPECT_EQ(rig.Driver->Keywords, (std::vector<std::string>{"banner:show:0", "banner:hide:7"}));
    EXPECT_FALSE(AdsManager::HasLoadedAd(EAdType::BANNER));
    EXPECT_TRUE(log.Contains("[Halvane] Can't use this for banners!"));
}

TEST_F(AdsManagerTest, AMediaSourceIsCleanedAndAnEmptyOneIsNotSent)
{
    SetUpRig();
    // Spaces inside the name go as well as those at the ends and the line breaks. The second call
    // has nothing left after cleaning, so no keyword is sent for it.
    AdsManager::AddMediaSource(" face book\r\n");
    AdsManager::AddMediaSource(" \n\r ");
    EXPECT_EQ(rig.Driver->Keywords, std::vector<std::string>{"media_source:facebook"});
}

TEST_F(AdsManagerTest, ASecondFacadeRemovesItselfAndTheFirstStays)
{
    SetUpRig();
    world->BeginBuild();
    world->CreateGameObject("AdsManager2")->AddComponent<AdsManager>();
    world->EndBuild();
    EXPECT_TRUE(log.Contains("[Halvane] Two AdsManagers at the same time!"));
    // Gives the removal of the second facade a frame to take effect before the instance is read.
    Tick(1);
    EXPECT_EQ(AdsManager::Instance(), rig.Facade);
}

} // namespace
