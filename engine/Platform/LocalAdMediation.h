#pragma once
// The local stand-in of the advertisement-mediation service. It behaves as the real one does, on
// the engine's unscaled frame clock: it starts after LocalServicesSettings' InitSeconds (or never,
// when so set), fills or fails each load after LoadSeconds, and plays each shown advertisement by
// a display script. Every callback is queued and delivered by the frame's input step, never inside
// the call that caused it; every call is recorded for assertions (Calls()).
//
// Loads: per unit, a scripted queue of outcomes (ScriptLoads) is used first; after it the run's
// default (Ads: fill, nofill or fail; a fill happens with FillRate, drawn from the settings' Seed on
// the stand-in's own generator, never the world's).
// Shows: a scripted queue of display scripts (ScriptShows) first, then the default (displayed,
// reward, hidden for a rewarded advertisement; displayed, hidden for an interstitial), each lasting
// ShowSeconds. Showing while another advertisement is up fails with code -23; showing a unit that
// has nothing loaded fails with the display-failed code.
// In the window (SetPresentsOverlay) a shown advertisement is a modal overlay labelled as
// simulated, with a countdown and a close button, that swallows the game's pointer and keys: a
// rewarded one grants its reward when the countdown ends and reports hidden when closed; closed
// early, it grants nothing. A scripted display failure still fails without an overlay. A shown
// banner is a strip at its anchor.
#include <cstdint>
#include <deque>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/Core/Object.h"
#include "engine/Platform/DeferredCallbacks.h"
#include "engine/Platform/IAdMediationService.h"

namespace Engine
{

class GameObject;
class SimulatedAdOverlay;

class LocalAdMediation : public IAdMediationService
{
public:
    struct LoadOutcome
    {
        bool bFill = true;
        double Seconds = 1.0;
        int ErrorCode = MediationErrorInfo::NoFill; // when it does not fill
    };
    enum class EDisplay
    {
        DisplayedRewardHidden,
        DisplayedHidden,
        DisplayedHiddenReward,
        DisplayFailed
    };
    struct DisplayScript
    {
        EDisplay Kind = EDisplay::DisplayedRewardHidden;
        double Seconds = 5.0; // from displayed to the end
        int ErrorCode = MediationErrorInfo::DisplayFailed; // DisplayFailed only
    };

    LocalAdMediation();
    ~LocalAdMediation() override;

    void Attach(World& World) override;

    void SetSdkKey(const std::string& Key) override;
    void InitializeSdk() override;
    void SetVerboseLogging(bool bOn) override;
    void ShowMediationDebugger() override;
    void SetTargetingKeywords(const std::vector<std::string>& Keywords) override;
    void SetHasUserConsent(bool bConsent) override;
    SdkConfiguration GetSdkConfiguration() const override;
    void ShowCmpForExistingUser(std::function<void(const std::optional<std::string>&)> OnDone) override;
    void CreateBanner(const std::string& Unit, EBannerPosition Position) override;
    void SetBannerBackgroundColor(const std::string& Unit, const Color& Background) override;
    void UpdateBannerPosition(const std::string& Unit, EBannerPosition Position) override;
    void ShowBanner(const std::string& Unit) override;
    void HideBanner(const std::string& Unit) override;
    void LoadInterstitial(const std::string& Unit) override;
    bool IsInterstitialReady(const std::string& Unit) const override;
    void ShowInterstitial(const std::string& Unit) override;
    void LoadRewardedAd(const std::string& Unit) override;
    bool IsRewardedAdReady(const std::string& Unit) const override;
    void ShowRewardedAd(const std::string& Unit) override;

    // ----- the test and start-up API -----
    // Each call as "Name" or "Name(arg, ...)", in order.
    const std::vector<std::string>& Calls() const { return calls_; }
    std::size_t CountCalls(const std::string& Call) const;
    void ScriptLoads(const std::string& Unit, std::vector<LoadOutcome> Outcomes);
    void ScriptShows(std::vector<DisplayScript> Scripts);
    // Whether the service ever reports its start: always, unless a test scripts a service that
    // never does (no setting of a run can).
    void SetInitializes(bool bOn) { bInitializes_ = bOn; }
    void SetGeography(EConsentGeography Geography) { geography_ = Geography; }
    void SetCmpError(std::optional<std::string> Error) { cmpError_ = std::move(Error); }
    void SetPresentsOverlay(bool bOn) { bOverlay_ = bOn; }
    bool IsInitialized() const { return bInitialized_; }
    bool IsShowingFullscreen() const { return !showingUnit_.empty(); }
    bool HasUserConsent() const { return bConsent_; }
    bool IsBannerVisible(const std::string& Unit) const;
    const std::vector<std::string>& Keywords() const { return keywords_; }
    // The overlay on screen, or null.
    SimulatedAdOverlay* Overlay() const;
    // Called by the overlay: the countdown ended (a rewarded advertisement earns its reward).
    void OverlayCompleted();
    // Called by the overlay: the player closed it.
    void OverlayClosed();

private:
    struct Unit
    {
        std::string Format;
        bool bLoading = false;
        bool bLoaded = false;
        MediationAdInfo Info;
        std::deque<LoadOutcome> Script;
        bool bBannerVisible = false;
        EBannerPosition Position = EBannerPosition::BottomCenter;
        Ref<GameObject> BannerStrip;
    };

    void Record(std::string Call);
    double Now() const;
    void Post(double Delay, std::function<void()> Callback);
    Unit& UnitOf(const std::string& Name, const char* Format);
    const Unit* FindUnit(const std::string& Name) const;
    void Load(const std::string& Name, const char* Format);
    LoadOutcome NextLoadOutcome(Unit& U);
    void Show(const std::string& Name, bool bRewarded);
    void Finish(const std::string& Name, bool bRewarded, bool bReward, bool bRewardAfterHide);
    MediationErrorInfo ErrorFor(int Code, double Seconds) const;
    void RaiseDisplayFailed(const std::string& Name, bool bRewarded, const MediationErrorInfo& Error,
                            const MediationAdInfo& Info);
    void RaiseRevenue(const std::string& Format, const std::string& Name, const MediationAdInfo& Info);
    void RefreshBannerStrip(Unit& U);

    World* world_ = nullptr;
    DeferredCallbacks queue_;
    std::vector<std::string> calls_;
    std::map<std::string, Unit> units_;
    std::deque<DisplayScript> showScript_;
    std::mt19937_64 random_;
    std::vector<std::string> keywords_;
    bool bInitializes_ = true;
    bool bInitialized_ = false;
    bool bInitRequested_ = false;
    bool bConsent_ = false;
    bool bOverlay_ = false;
    EConsentGeography geography_ = EConsentGeography::Other;
    std::optional<std::string> cmpError_;
    std::string showingUnit_;
    bool bShowingRewarded_ = false;
    bool bOverlayEarned_ = false;
    Ref<GameObject> overlay_;
};

} // namespace Engine
