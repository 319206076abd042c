#pragma once
// A mediation driver a test scripts: it answers readiness as told, counts the shows, and lets the
// test report the ends (Finish, Dismiss) and errors as the real driver would. AdsRig puts one
// beside a facade on a scene object, as the boot scene does with the real driver.
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "services/Ostrel/AdsManager.h"
#include "services/Ostrel/IMediationDriver.h"
#include "services/Ostrel/MediationCustomSettings.h"

namespace OstrelTest
{

class ScriptedMediationDriver : public Ostrel::IMediationDriver
{
  public:
    bool bStarted = true; // the service reports its start at Init
    bool bRewardedReady = true;
    bool bInterReady = true;
    int Inits = 0;
    int RewardedShows = 0;
    int InterShows = 0;
    int RewardedCancels = 0;
    int InterCancels = 0;
    std::vector<std::string> Keywords;
    mutable int RewardedAsks = 0; // readiness questions about a rewarded advertisement

    void Init(const Ostrel::MediationCustomSettings&) override { ++Inits; }
    bool bInitialized() const override { return bStarted && Inits > 0; }
    bool IsReady(bool bRewarded) const override
    {
        RewardedAsks += bRewarded ? 1 : 0;
        return bInitialized() && (bRewarded ? bRewardedReady : bInterReady);
    }
    void ShowRewarded() override { ++RewardedShows; }
    bool ShowInterstitial() override
    {
        ++InterShows;
        return true;
    }
    void CancelRewardedAd() override
    {
        ++RewardedCancels;
        onFinishAdsEvent.Raise(false);
    }
    void CancelInterAd() override
    {
        ++InterCancels;
        onInterDismissedEvent.Raise();
    }
    void ShowBanner(bool bShow, EBannerPosition Position) override
    {
        Keywords.push_back(std::string("banner:") + (bShow ? "show:" : "hide:") +
                           std::to_string(static_cast<int>(Position)));
    }
    bool TryAddKeyword(const std::string& Keyword, const std::string& Value, bool) override
    {
        Keywords.push_back(Keyword + ":" + Value);
        return true;
    }

    void Finish(bool bWatched) { onFinishAdsEvent.Raise(bWatched); }
    void Dismiss() { onInterDismissedEvent.Raise(); }
    void FailDisplay(Ostrel::EAdType Type, int Code)
    {
        Engine::MediationErrorInfo error;
        error.Code = Code;
        error.Message = "display failed";
        onErrorEvent.Raise(Engine::MediationAdInfo{}, error, Type);
    }
};

// A facade with a scripted driver on one scene object, made the way a scene template makes it
// (both components exist before either wakes).
struct AdsRig
{
    Ostrel::AdsManager* Facade = nullptr;
    ScriptedMediationDriver* Driver = nullptr;
    std::vector<std::string> Placements; // every advertisement started, in order
    Engine::HandlerToken Token;

    void Install(Engine::World& World, bool bRewardedReady = true, bool bInterReady = true, int Cooldown = 30)
    {
        World.BeginBuild();
        Engine::GameObject* go = World.CreateGameObject("AdsManager");
        Driver = go->AddComponent<ScriptedMediationDriver>();
        Driver->bRewardedReady = bRewardedReady;
        Driver->bInterReady = bInterReady;
        Facade = go->AddComponent<Ostrel::AdsManager>();
        Facade->CooldownBetweenInterstitials = Cooldown;
        Facade->CustomSettings.SDKKey = "test-key";
        World.EndBuild();
        Token = Facade->OnAdStarted.Add([this](const Ostrel::AdsManager::AdInfoPtr& info) {
            if (info)
                Placements.push_back(info->Placement);
        });
    }
};

} // namespace OstrelTest
