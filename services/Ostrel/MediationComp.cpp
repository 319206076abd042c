/*
 * Drives one advertisement service for the facade. Init stores the settings, starts the SDK and
 * sends the keywords. The rest waits for OnMediationInitialized, which subscribes to and requests
 * each unit kind that is switched on and only then sets bInitialized_, the flag the show and ready
 * calls check. Service callbacks are turned into driver events, and a closed or failed full-screen
 * unit is loaded again. ShowedInfo and bAwaitingLateReward_ together decide how a rewarded view
 * ends, so the callbacks that touch them depend on their order.
 */
#include "services/Ostrel/MediationComp.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Platform/Application.h"
#include "services/Ostrel/AnalyticsStartHook.h"

namespace Ostrel
{

namespace
{
using ServiceT = Engine::IAdMediationService;
}

// Invoke and CancelInvoke find these functions by text, so each name must match the string used at
// the call, for example in OnRewardedAdHidden.
MediationComp::MediationComp()
{
    RegisterInvoke("LoadInterstitial", [this] { LoadInterstitial(); });
    RegisterInvoke("LoadRewardedAd", [this] { LoadRewardedAd(); });
    RegisterInvoke("ReportClosedWithoutReward", [this] { ReportClosedWithoutReward(); });
}

// Looked up on each call; the driver keeps no pointer to the service.
Engine::IAdMediationService& MediationComp::Service() const
{
    return GetWorld().GetService<Engine::IAdMediationService>();
}

void MediationComp::Debug(const std::string& Line) const
{
    if (bShowDebug)
        Engine::Log::Info(Line);
}

// Settings are replaced even when the key is empty, but then nothing is started. A repeated call
// runs the SDK start and the keywords again without adding the start handler twice.
void MediationComp::Init(const MediationCustomSettings& NewSettings)
{
    Settings = NewSettings;
    if (Settings.SDKKey.empty())
    {
        Engine::Log::Error("[Halvane] Cant init SDK with a null SDK key!");
        return;
    }
    // Subscribed before InitSDK, so a start reported during the InitializeSdk call still reaches
    // the driver.
    if (!bStarted_)
        Service().OnSdkInitialized.Add(this, &MediationComp::OnMediationInitialized);
    bStarted_ = true;
    InitSDK();
    // Both keywords are added without force, so the single ApplyKeywords below sends them
    // together.
    TryAddKeyword("tier", GetUpperLowerTierKeyword(), false);
    std::string version = Engine::Application::Version();
    // Dots are dropped from the version: "1.4.2" becomes "142", sent as "app_version:142".
    // Versions "1.12" and "11.2" therefore give the same keyword.
    std::erase(version, '.');
    TryAddKeyword("app_version", version, false);
    ApplyKeywords();
}

// The key is set first because the initialisation that follows needs it.
void MediationComp::InitSDK()
{
    Engine::IAdMediationService& service = Service();
    service.SetSdkKey(Settings.SDKKey);
    service.InitializeSdk();
    service.SetVerboseLogging(bShowDebug);
}

std::string MediationComp::GetUpperLowerTierKeyword() const
{
    return Engine::DeviceFactsTier::Of(GetWorld().GetService<Engine::Application>().Facts());
}

// Keeps one entry per keyword. Returns false only when the same non-empty value is already stored,
// and then nothing is sent even with bForce. Otherwise the value is stored, and bForce decides
// whether the list goes out now or waits for the next ApplyKeywords. Adding "tier" as "upper"
// twice gives true, then false; "lower" after that gives true and keeps its place in the list.
bool MediationComp::TryAddKeyword(const std::string& Keyword, const std::string& Value, bool bForce)
{
    for (auto& [key, stored] : Keywords)
    {
        if (key != Keyword)
            continue;
        // An empty stored value is replaced where it stands, so the first-added order holds.
        if (!stored.empty() && stored == Value)
            return false;
        stored = Value;
        if (bForce)
            ApplyKeywords();
        return true;
    }
    Keywords.emplace_back(Keyword, Value);
    if (bForce)
        ApplyKeywords();
    return true;
}

// Sends the whole list each time, every entry as "key:value". The service's list is set to empty
// first and then to the new one.
void MediationComp::ApplyKeywords()
{
    std::vector<std::string> list;
    list.reserve(Keywords.size());
    for (const auto& [key, value] : Keywords)
    {
        list.push_back(key + ":" + value);
        Debug("Keyword recorded: " + list.back());
    }
    Service().SetTargetingKeywords({});
    Service().SetTargetingKeywords(list);
}

// Runs when the service reports its start. bInitialized_ is set last, so during the first start a
// handler of OnBannerInitialized still sees bInitialized() as false and a ShowBanner call from it
// does nothing.
void MediationComp::OnMediationInitialized(const ServiceT::SdkConfiguration& /*Config*/)
{
    if (Settings.bShowMediationDebugger)
        Service().ShowMediationDebugger();
    if (Settings.bUseBanners)
        InitializeBannerAds();
    if (Settings.bUseRewardeds)
        InitializeRewardedAds();
    if (Settings.bUseInters)
        InitializeInterstitialAds();
    Engine::Log::Info("[Halvane] The mediation service is initialized");
    AnalyticsStartHook& hook = AnalyticsStartHook::Of(GetWorld());
    // Both functions of the hook may be unset, so each is tested before it is called. A missing
    // AutoInit is passed over silently; a missing or false Exists is logged as an error.
    if (hook.Exists && hook.Exists())
    {
        if (hook.AutoInit)
            hook.AutoInit();
    }
    else
        Engine::Log::Error("[Halvane] Error in initializing Analytics! It doesn't exist on Scene!");
    bInitialized_ = true;
}

void MediationComp::InitializeBannerAds()
{
    ServiceT& service = Service();
    // The flag keeps a second start report from adding the handlers again, which would raise each
    // banner event twice. The handlers are in place before CreateBanner, so an early load result
    // is not missed.
    if (!bBannerSubscribed_)
    {
        service.OnBannerLoaded.Add(this, &MediationComp::OnBannerAdLoaded);
        service.OnBannerLoadFailed.Add(this, &MediationComp::OnBannerAdLoadFailed);
        service.OnBannerRevenuePaid.Add(this, &MediationComp::OnBannerAdRevenuePaid);
        bBannerSubscribed_ = true;
    }
    if (Settings.BannerID.empty())
        Engine::Log::Error("[Halvane] Banner ID in Settings is Empty!");
    else
        BannerID = Settings.BannerID;
    service.CreateBanner(BannerID, ServiceT::EBannerPosition::BottomCenter);
    service.SetBannerBackgroundColor(BannerID, Settings.BannerBackground);
    OnBannerInitialized.Raise();
}

void MediationComp::InitializeRewardedAds()
{
    ServiceT& service = Service();
    // Subscribed once, and before the first load, so its result finds the handlers in place.
    if (!bRewardedSubscribed_)
    {
        service.OnRewardedLoaded.Add(this, &MediationComp::OnRewardedAdLoaded);
        service.OnRewardedLoadFailed.Add(this, &MediationComp::OnRewardedAdLoadFailed);
        service.OnRewardedDisplayed.Add(this, &MediationComp::OnRewardedAdDisplayed);
        service.OnRewardedHidden.Add(this, &MediationComp::OnRewardedAdHidden);
        service.OnRewardedDisplayFailed.Add(this, &MediationComp::OnRewardedAdFailedToDisplay);
        service.OnRewardedReceivedReward.Add(this, &MediationComp::OnRewardedAdReceivedReward);
        bRewardedSubscribed_ = true;
    }
    LoadRewardedAd();
}

void MediationComp::InitializeInterstitialAds()
{
    ServiceT& service = Service();
    if (!bInterSubscribed_)
    {
        service.OnInterstitialLoaded.Add(this, &MediationComp::OnInterstitialLoaded);
        service.OnInterstitialLoadFailed.Add(this, &MediationComp::OnInterstitialLoadFailed);
        service.OnInterstitialHidden.Add(this, &MediationComp::OnInterstitialHidden);
        service.OnInterstitialDisplayFailed.Add(this, &MediationComp::OnInterstitialDisplayFailed);
        bInterSubscribed_ = true;
    }
    LoadInterstitial();
}

// Also the target of the delayed retry. The identifier is taken from Settings on the first call
// only, so later loads use the same unit and an empty setting is logged once, not on each retry.
void MediationComp::LoadInterstitial()
{
    if (isFirstLoad_inter)
    {
        isFirstLoad_inter = false;
        if (Settings.InterstitialID.empty())
            Engine::Log::Error("[Halvane] Interstitial ID in Settings is Empty!");
        else
            InterstitialID = Settings.InterstitialID;
    }
    Service().LoadInterstitial(InterstitialID);
}

// Works as LoadInterstitial does, with its own first-load flag, so the two kinds take their
// identifiers independently.
void MediationComp::LoadRewardedAd()
{
    if (isFirstLoad_rew)
    {
        isFirstLoad_rew = false;
        if (Settings.RewardedID.empty())
            Engine::Log::Error("[Halvane] Rewarded ID in Settings is Empty!");
        else
            RewardedID = Settings.RewardedID;
    }
    Service().LoadRewardedAd(RewardedID);
}

// False until the start is reported, whatever the service would answer.
bool MediationComp::IsReady(bool bRewarded) const
{
    if (!bInitialized_)
        return false;
    return bRewarded ? Service().IsRewardedAdReady(RewardedID) : Service().IsInterstitialReady(InterstitialID);
}

// Does nothing when no advertisement is ready and tells the caller nothing; ask IsReady first.
// ShowInterstitial reports the same case by returning false.
void MediationComp::ShowRewarded()
{
    if (bInitialized_ && Service().IsRewardedAdReady(RewardedID))
        Service().ShowRewardedAd(RewardedID);
}

bool MediationComp::ShowInterstitial()
{
    if (!bInitialized_ || !Service().IsInterstitialReady(InterstitialID))
        return false;
    Service().ShowInterstitial(InterstitialID);
    return true;
}

// Reports the view as ended without a reward. The flag and the timer are cleared first, so a
// pending grace period cannot report a second false.
void MediationComp::CancelRewardedAd()
{
    bAwaitingLateReward_ = false;
    CancelInvoke("ReportClosedWithoutReward");
    ShowedInfo.reset();
    onFinishAdsEvent.Raise(false);
}

void MediationComp::CancelInterAd() { onInterDismissedEvent.Raise(); }

// Ignored until the start is reported; the request is not kept for later. The position is updated
// before showing, so the banner appears where the caller asked.
void MediationComp::ShowBanner(bool bShow, EBannerPosition Position)
{
    if (!bInitialized_)
        return;
    if (bShow)
    {
        Service().UpdateBannerPosition(BannerID, Position);
        Service().ShowBanner(BannerID);
    }
    else
        Service().HideBanner(BannerID);
}

// ----- service callbacks -----

// The debug lines name the kind of the unit, never its identifier: identifiers are settings that
// are not logged.
void MediationComp::OnBannerAdLoaded(const std::string& Unit, const Engine::MediationAdInfo& Ad)
{
    Debug("OnBannerAdLoadedEvent invoked. " + Ad.AdFormat + ", " + Ad.NetworkName);
    // One event carries both outcomes: here the advertisement is set and the error empty, in
    // OnBannerAdLoadFailed the other way round.
    onBannerLoadedEvent.Raise(Unit, Ad, std::nullopt);
}

void MediationComp::OnBannerAdLoadFailed(const std::string& Unit, const Engine::MediationErrorInfo& Error)
{
    Debug("OnBannerAdLoadFailedEvent invoked. BANNER, " + Error.Message);
    onBannerLoadedEvent.Raise(Unit, std::nullopt, Error);
}

void MediationComp::OnBannerAdRevenuePaid(const std::string& Unit, const Engine::MediationAdInfo& Ad)
{
    Debug("OnBannerAdRevenuePaidEvent invoked. " + Ad.AdFormat + ", " + Ad.NetworkName);
    onBannerRevenueEvent.Raise(Unit, Ad);
}

void MediationComp::OnInterstitialLoaded(const std::string& /*Unit*/, const Engine::MediationAdInfo& /*Ad*/)
{
    onAdLoadedEvent.Raise(false);
}

void MediationComp::OnInterstitialLoadFailed(const std::string& /*Unit*/, const Engine::MediationErrorInfo& /*Error*/)
{
    // The retry is delayed, not immediate, so a lasting failure does not become a tight loop of
    // requests.
    Invoke("LoadInterstitial", ReloadDelaySeconds);
    Engine::Log::Warning("OnInterstitialFailedEvent");
}

void MediationComp::OnInterstitialDisplayFailed(const std::string& /*Unit*/, const Engine::MediationErrorInfo& Error,
                                                const Engine::MediationAdInfo& Ad)
{
    Debug("OnInterstitialFailedToDisplayEvent invoked");
    LoadInterstitial();
    onErrorEvent.Raise(Ad, Error, EAdType::INTER);
    Engine::Log::Warning("InterstitialFailedToDisplayEvent");
}

void MediationComp::OnInterstitialHidden(const std::string& /*Unit*/, const Engine::MediationAdInfo& /*Ad*/)
{
    Debug("OnInterstitialDismissedEvent invoked");
    // The next interstitial is requested before the event is raised, so the load is already under
    // way when the handlers run.
    LoadInterstitial();
    onInterDismissedEvent.Raise();
}

void MediationComp::OnRewardedAdLoaded(const std::string& /*Unit*/, const Engine::MediationAdInfo& Ad)
{
    Debug("OnRewardedAdLoadedEvent invoked");
    onAdLoadedEvent.Raise(true);
    ShowedInfo = Ad;
}

void MediationComp::OnRewardedAdLoadFailed(const std::string& /*Unit*/, const Engine::MediationErrorInfo& /*Error*/)
{
    Debug("OnRewardedAdLoadFailedEvent invoked");
    Invoke("LoadRewardedAd", ReloadDelaySeconds);
}

void MediationComp::OnRewardedAdDisplayed(const std::string& /*Unit*/, const Engine::MediationAdInfo& Ad)
{
    Debug("OnRewardedAdDisplayedEvent invoked");
    // A filled ShowedInfo means the end of this view is not yet reported. It is emptied by the
    // reward, the close, a display failure or CancelRewardedAd.
    ShowedInfo = Ad;
}

void MediationComp::OnRewardedAdFailedToDisplay(const std::string& /*Unit*/, const Engine::MediationErrorInfo& Error,
                                                const Engine::MediationAdInfo& Ad)
{
    Debug("OnRewardedAdFailedToDisplayEvent invoked");
    onErrorEvent.Raise(Ad, Error, EAdType::REWARDED);
    // Emptied before the reload because OnRewardedAdLoaded fills it again; the other order could
    // wipe the new advertisement's entry.
    ShowedInfo.reset();
    LoadRewardedAd();
}

// Handles both orders of reward and close. Reward first: ShowedInfo is emptied and true is raised,
// so the close finds nothing to report. Close first: OnRewardedAdHidden has set
// bAwaitingLateReward_, and a reward 0.2 s later cancels the 0.5 s timer and raises true.
void MediationComp::OnRewardedAdReceivedReward(const std::string& /*Unit*/,
                                               const Engine::IAdMediationService::Reward& /*Reward*/,
                                               const Engine::MediationAdInfo& /*Ad*/)
{
    Debug("OnRewardedAdReceivedRewardEvent invoked");
    // Tested before ShowedInfo, since the reload started at the close may already have filled that
    // with the next advertisement, which must keep it.
    if (bAwaitingLateReward_)
    {
        // The close came first; this reward belongs to the advertisement that was watched.
        bAwaitingLateReward_ = false;
        CancelInvoke("ReportClosedWithoutReward");
        onFinishAdsEvent.Raise(true);
        return;
    }
    if (!ShowedInfo)
        return; // already reported
    ShowedInfo.reset();
    onFinishAdsEvent.Raise(true);
}

void MediationComp::OnRewardedAdHidden(const std::string& /*Unit*/, const Engine::MediationAdInfo& /*Ad*/)
{
    Debug("OnRewardedAdDismissedEvent invoked");
    // Empty here when the reward has already been reported, so no timer is started.
    if (ShowedInfo)
    {
        // No reward yet: the service may still report it just after the close.
        ShowedInfo.reset();
        bAwaitingLateReward_ = true;
        Invoke("ReportClosedWithoutReward", RewardGraceSeconds);
    }
    LoadRewardedAd();
}

// Runs when the grace period ends with no reward. The flag is tested again so that a view already
// settled is not reported twice.
void MediationComp::ReportClosedWithoutReward()
{
    if (!bAwaitingLateReward_)
        return;
    bAwaitingLateReward_ = false;
    onFinishAdsEvent.Raise(false);
}

// Removes the handlers of every unit kind, whatever the settings switched on. It returns early
// when the driver's world is not the current one or the service is gone, since there is then
// nothing to remove them from.
void MediationComp::UnsubscribeAll()
{
    Engine::World* world = Engine::World::Current();
    if (world == nullptr || world != &GetWorld())
        return;
    ServiceT* service = world->FindService<Engine::IAdMediationService>();
    if (service == nullptr)
        return;
    service->OnSdkInitialized.Remove(this, &MediationComp::OnMediationInitialized);
    service->OnBannerLoaded.Remove(this, &MediationComp::OnBannerAdLoaded);
    service->OnBannerLoadFailed.Remove(this, &MediationComp::OnBannerAdLoadFailed);
    service->OnBannerRevenuePaid.Remove(this, &MediationComp::OnBannerAdRevenuePaid);
    service->OnInterstitialLoaded.Remove(this, &MediationComp::OnInterstitialLoaded);
    service->OnInterstitialLoadFailed.Remove(this, &MediationComp::OnInterstitialLoadFailed);
    service->OnInterstitialHidden.Remove(this, &MediationComp::OnInterstitialHidden);
    service->OnInterstitialDisplayFailed.Remove(this, &MediationComp::OnInterstitialDisplayFailed);
    service->OnRewardedLoaded.Remove(this, &MediationComp::OnRewardedAdLoaded);
    service->OnRewardedLoadFailed.Remove(this, &MediationComp::OnRewardedAdLoadFailed);
    service->OnRewardedDisplayed.Remove(this, &MediationComp::OnRewardedAdDisplayed);
    service->OnRewardedHidden.Remove(this, &MediationComp::OnRewardedAdHidden);
    service->OnRewardedDisplayFailed.Remove(this, &MediationComp::OnRewardedAdFailedToDisplay);
    service->OnRewardedReceivedReward.Remove(this, &MediationComp::OnRewardedAdReceivedReward);
}

void MediationComp::OnDestroy() { UnsubscribeAll(); }

} // namespace Ostrel
