#pragma once
// The advertisement service driver: starts the mediation service from its settings, sets the
// targeting keywords, creates and loads the banner, rewarded and interstitial units the settings
// ask for, retries a failed load every 3 s for as long as it fails, and turns the service's
// callbacks into the driver events the facade handles. Talks to the service through the world's
// IAdMediationService; starts analytics, when the service reports its start, through the
// AnalyticsStartHook.
//
// A rewarded advertisement reports its end once (onFinishAdsEvent): true when its reward is
// reported, whether before or after the close; false when it was closed and no reward followed
// within RewardGraceSeconds. On destruction it leaves every service callback, so none reaches a
// destroyed driver.
#include <string>
#include <utility>
#include <vector>

#include "engine/Platform/DeviceFactsTier.h"
#include "services/Ostrel/IMediationDriver.h"
#include "services/Ostrel/MediationCustomSettings.h"

namespace Ostrel
{

class MediationComp : public IMediationDriver
{
  public:
    static constexpr float ReloadDelaySeconds = 3.0f;
    static constexpr float RewardGraceSeconds = 0.5f;

    std::optional<Engine::MediationAdInfo> ShowedInfo;
    MediationCustomSettings Settings;
    std::string RewardedID = "empty";
    std::string BannerID = "empty";
    std::string InterstitialID = "empty";
    bool bShowDebug = false;
    // The targeting keywords in the order they were first added.
    std::vector<std::pair<std::string, std::string>> Keywords;
    bool isFirstLoad_inter = true;
    bool isFirstLoad_rew = true;

    MediationComp();

    void Init(const MediationCustomSettings& NewSettings) override;
    bool bInitialized() const override { return bInitialized_; }
    bool IsReady(bool bRewarded) const override;
    void ShowRewarded() override;
    bool ShowInterstitial() override;
    void CancelRewardedAd() override;
    void CancelInterAd() override;
    void ShowBanner(bool bShow, EBannerPosition Position) override;
    bool TryAddKeyword(const std::string& Keyword, const std::string& Value, bool bForce) override;

    // "upper" or "lower" for the device (see the tier rule in DeviceFactsTier).
    std::string GetUpperLowerTierKeyword() const;
    void ApplyKeywords();
    void LoadInterstitial();
    void LoadRewardedAd();
    void OnDestroy() override;

  private:
    Engine::IAdMediationService& Service() const;
    void Debug(const std::string& Line) const;
    void InitSDK();
    void OnMediationInitialized(const Engine::IAdMediationService::SdkConfiguration& Config);
    void InitializeBannerAds();
    void InitializeRewardedAds();
    void InitializeInterstitialAds();
    void UnsubscribeAll();
    void ReportClosedWithoutReward();

    void OnBannerAdLoaded(const std::string& Unit, const Engine::MediationAdInfo& Ad);
    void OnBannerAdLoadFailed(const std::string& Unit, const Engine::MediationErrorInfo& Error);
    void OnBannerAdRevenuePaid(const std::string& Unit, const Engine::MediationAdInfo& Ad);
    void OnInterstitialLoaded(const std::string& Unit, const Engine::MediationAdInfo& Ad);
    void OnInterstitialLoadFailed(const std::string& Unit, const Engine::MediationErrorInfo& Error);
    void OnInterstitialDisplayFailed(const std::string& Unit, const Engine::MediationErrorInfo& Error,
                                     const Engine::MediationAdInfo& Ad);
    void OnInterstitialHidden(const std::string& Unit, const Engine::MediationAdInfo& Ad);
    void OnRewardedAdLoaded(const std::string& Unit, const Engine::MediationAdInfo& Ad);
    void OnRewardedAdLoadFailed(const std::string& Unit, const Engine::MediationErrorInfo& Error);
    void OnRewardedAdDisplayed(const std::string& Unit, const Engine::MediationAdInfo& Ad);
    void OnRewardedAdFailedToDisplay(const std::string& Unit, const Engine::MediationErrorInfo& Error,
                                     const Engine::MediationAdInfo& Ad);
    void OnRewardedAdReceivedReward(const std::string& Unit, const Engine::IAdMediationService::Reward& Reward,
                                    const Engine::MediationAdInfo& Ad);
    void OnRewardedAdHidden(const std::string& Unit, const Engine::MediationAdInfo& Ad);

    bool bInitialized_ = false;
    bool bStarted_ = false;
    bool bBannerSubscribed_ = false;
    bool bRewardedSubscribed_ = false;
    bool bInterSubscribed_ = false;
    bool bAwaitingLateReward_ = false;
};

} // namespace Ostrel
