/*
 * Plays an advertisement service without any network: calls are recorded, change the state of a
 * named unit, and post their outcome to a queue that the frame's input step drains. A full-screen
 * advertisement goes from Load to Show to Finish, with showingUnit_ marking the one on screen,
 * while a banner keeps its loaded state and its strip is rebuilt whenever its state changes.
 * Outcomes come from scripts queued by the caller first, and otherwise from the local settings.
 * Attach has to run before callbacks can arrive, since it is what hooks the queue into the frame.
 */
#include "engine/Platform/LocalAdMediation.h"

#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Platform/LocalServicesSettings.h"
#include "engine/Platform/SimulatedAdOverlay.h"

namespace Engine
{

namespace
{
constexpr const char* FormatBanner = "BANNER";
constexpr const char* FormatInter = "INTER";
constexpr const char* FormatRewarded = "REWARDED";
} // namespace

std::shared_ptr<IAdMediationService> IAdMediationService::MakeService()
{
    return std::make_shared<LocalAdMediation>();
}

LocalAdMediation::LocalAdMediation() = default;

LocalAdMediation::~LocalAdMediation() = default;

void LocalAdMediation::Attach(World& World)
{
    world_ = &World;
    const LocalServicesSettings& settings = LocalServicesSettings::Of(World);
    // Seeding here makes the fill draws in NextLoadOutcome repeat from run to run for the same
    // Seed and the same order of loads.
    random_.seed(settings.Seed);
    // A text other than "gdpr" or "other" counts as Unknown.
    geography_ = settings.Geography == "gdpr"    ? EConsentGeography::Gdpr
                 : settings.Geography == "other" ? EConsentGeography::Other
                                                 : EConsentGeography::Unknown;
    World.AddFrameWork(FrameStep::Input, [this] { queue_.Drain(Now()); });
}

void LocalAdMediation::Record(std::string Call) { calls_.push_back(std::move(Call)); }

std::size_t LocalAdMediation::CountCalls(const std::string& Call) const
{
    std::size_t n = 0;
    for (const std::string& c : calls_)
        n += c == Call ? 1 : 0;
    return n;
}

// Without a world the clock stands at 0.
double LocalAdMediation::Now() const { return world_ ? world_->GetTime().unscaledTime : 0.0; }

// A delay of 0 still does not call back at once: the callback waits for a drain, which keeps the
// service's promise that nothing is raised inside a call.
void LocalAdMediation::Post(double Delay, std::function<void()> Callback)
{
    queue_.Post(Now() + Delay, std::move(Callback));
}

void LocalAdMediation::SetSdkKey(const std::string& /*Key*/)
{
    // The key itself is a secret of the real service: it is never recorded or logged.
    Record("SetSdkKey");
}

void LocalAdMediation::InitializeSdk()
{
    Record("InitializeSdk");
    // The call is recorded even when it has no effect. A repeated request is dropped, so
    // OnSdkInitialized is raised at most once, and with bInitializes_ off the start is never
    // reported.
    if (bInitRequested_ || !bInitializes_)
        return;
    bInitRequested_ = true;
    const double delay = world_ ? LocalServicesSettings::Of(*world_).InitSeconds : 0.0;
    Post(delay, [this] {
        // Set before the event, because GetSdkConfiguration hides the geography until this flag is
        // on.
        bInitialized_ = true;
        OnSdkInitialized.Raise(GetSdkConfiguration());
    });
}

void LocalAdMediation::SetVerboseLogging(bool bOn) { Record(std::string("SetVerboseLogging(") + (bOn ? "true" : "false") + ")"); }

void LocalAdMediation::ShowMediationDebugger() { Record("ShowMediationDebugger"); }

void LocalAdMediation::SetTargetingKeywords(const std::vector<std::string>& Keywords)
{
    std::string call = "SetTargetingKeywords(";
    for (std::size_t i = 0; i < Keywords.size(); ++i)
        call += (i ? ", " : "") + Keywords[i];
    Record(call + ")");
    keywords_ = Keywords;
}

void LocalAdMediation::SetHasUserConsent(bool bConsent)
{
    Record(std::string("SetHasUserConsent(") + (bConsent ? "true" : "false") + ")");
    bConsent_ = bConsent;
}

IAdMediationService::SdkConfiguration LocalAdMediation::GetSdkConfiguration() const
{
    SdkConfiguration config;
    config.ConsentFlowUserGeography = bInitialized_ ? geography_ : EConsentGeography::Unknown;
    return config;
}

void LocalAdMediation::ShowCmpForExistingUser(std::function<void(const std::optional<std::string>&)> OnDone)
{
    Record("ShowCmpForExistingUser");
    // The error is copied now, so a later change to cmpError_ does not alter an answer already
    // under way.
    std::optional<std::string> error = cmpError_;
    Post(0.0, [OnDone = std::move(OnDone), error] {
        if (OnDone)
            OnDone(error);
    });
}

LocalAdMediation::Unit& LocalAdMediation::UnitOf(const std::string& Name, const char* Format)
{
    // Creates the unit on first use. ScriptLoads may have created it without a format, which is
    // filled in here; a format once set is kept.
    Unit& u = units_[Name];
    if (u.Format.empty())
        u.Format = Format;
    return u;
}

const LocalAdMediation::Unit* LocalAdMediation::FindUnit(const std::string& Name) const
{
    // Looks up without creating, so asking whether an unknown unit is ready answers false and
    // leaves units_ unchanged.
    auto it = units_.find(Name);
    return it == units_.end() ? nullptr : &it->second;
}

void LocalAdMediation::ScriptLoads(const std::string& Unit, std::vector<LoadOutcome> Outcomes)
{
    // Outcomes are appended to those still waiting, and each load that really starts uses up one.
    auto& script = units_[Unit].Script;
    script.insert(script.end(), Outcomes.begin(), Outcomes.end());
}

void LocalAdMediation::ScriptShows(std::vector<DisplayScript> Scripts)
{
    showScript_.insert(showScript_.end(), Scripts.begin(), Scripts.end());
}

LocalAdMediation::LoadOutcome LocalAdMediation::NextLoadOutcome(Unit& U)
{
    // A scripted outcome wins over the settings and does not touch the random generator.
    if (!U.Script.empty())
    {
        LoadOutcome next = U.Script.front();
        U.Script.pop_front();
        return next;
    }
    const LocalServicesSettings settings = world_ ? LocalServicesSettings::Of(*world_) : LocalServicesSettings{};
    LoadOutcome outcome;
    outcome.Seconds = settings.LoadSeconds;
    switch (settings.Ads)
    {
    case LocalServicesSettings::EAds::Fill:
        // The draw lies in [0, 1): with a FillRate of 0.25, a draw of 0.10 fills and 0.60 does
        // not, and a rate of 0 never fills. A rate of 1 or more skips the draw, so the generator
        // does not advance.
        outcome.bFill = settings.FillRate >= 1.0 ||
                        std::uniform_real_distribution<double>(0.0, 1.0)(random_) < settings.FillRate;
        // Set for a filled outcome too, where Load never reads it.
        outcome.ErrorCode = MediationErrorInfo::NoFill;
        break;
    case LocalServicesSettings::EAds::NoFill:
        outcome.bFill = false;
        outcome.ErrorCode = MediationErrorInfo::NoFill;
        break;
    case LocalServicesSettings::EAds::Fail:
        outcome.bFill = false;
        outcome.ErrorCode = MediationErrorInfo::NetworkError;
        break;
    }
    return outcome;
}

MediationErrorInfo LocalAdMediation::ErrorFor(int Code, double Seconds) const
{
    MediationErrorInfo error;
    error.Code = Code;
    switch (Code)
    {
    case MediationErrorInfo::NoFill: error.Message = "No fill"; break;
    case MediationErrorInfo::NetworkError: error.Message = "Network error"; break;
    case MediationErrorInfo::FullscreenAlreadyShowing: error.Message = "Another advertisement is showing"; break;
    case MediationErrorInfo::ActivitiesDestroyedOnPause: error.Message = "Activities are destroyed on pause"; break;
    default: error.Message = "Display failed"; break;
    }
    error.AdLoadFailureInfo = Code == MediationErrorInfo::NoFill ? "local-sim: no network filled" : "";
    error.WaterfallInfo.Name = "local-sim";
    error.WaterfallInfo.TestName = "local-sim-default";
    // Seconds become whole milliseconds by rounding, so 1.5 gives 1500.
    error.WaterfallInfo.LatencyMillis = static_cast<std::int64_t>(std::llround(Seconds * 1000.0));
    return error;
}

void LocalAdMediation::Load(const std::string& Name, const char* Format)
{
    Unit& u = UnitOf(Name, Format);
    // A unit that is loading or already holds an advertisement ignores the request: no second
    // event follows and no scripted outcome is used up.
    if (u.bLoading || u.bLoaded)
        return;
    u.bLoading = true;
    const LoadOutcome outcome = NextLoadOutcome(u);
    // Held as a std::string so that the comparisons in the callback compare text, not pointers.
    const std::string format = Format;
    Post(outcome.Seconds, [this, Name, format, outcome] {
        // The unit is looked up again by name when the callback runs, so no reference has to be
        // held across frames.
        Unit& unit = units_[Name];
        unit.bLoading = false;
        if (outcome.bFill)
        {
            unit.bLoaded = true;
            unit.Info = MediationAdInfo{};
            unit.Info.AdUnitIdentifier = Name;
            unit.Info.AdFormat = format;
            unit.Info.NetworkName = world_ ? LocalServicesSettings::Of(*world_).Network : "LocalSimNetwork";
            unit.Info.Revenue = world_ ? LocalServicesSettings::Of(*world_).Revenue : 0.0;
            unit.Info.WaterfallInfo.Name = "local-sim";
            unit.Info.WaterfallInfo.TestName = "local-sim-default";
            unit.Info.WaterfallInfo.LatencyMillis = static_cast<std::int64_t>(std::llround(outcome.Seconds * 1000.0));
            if (format == FormatInter)
                OnInterstitialLoaded.Raise(Name, unit.Info);
            else if (format == FormatRewarded)
                OnRewardedLoaded.Raise(Name, unit.Info);
            else
            {
                OnBannerLoaded.Raise(Name, unit.Info);
                // A banner that was told to show while still loading gets its strip here, as the
                // strip is only built for a loaded unit.
                RefreshBannerStrip(unit);
            }
            return;
        }
        const MediationErrorInfo error = ErrorFor(outcome.ErrorCode, outcome.Seconds);
        if (format == FormatInter)
            OnInterstitialLoadFailed.Raise(Name, error);
        else if (format == FormatRewarded)
            OnRewardedLoadFailed.Raise(Name, error);
        else
            OnBannerLoadFailed.Raise(Name, error);
    });
}

void LocalAdMediation::LoadInterstitial(const std::string& Unit)
{
    Record("LoadInterstitial(" + Unit + ")");
    Load(Unit, FormatInter);
}

void LocalAdMediation::LoadRewardedAd(const std::string& Unit)
{
    Record("LoadRewardedAd(" + Unit + ")");
    Load(Unit, FormatRewarded);
}

bool LocalAdMediation::IsInterstitialReady(const std::string& Unit) const
{
    const auto* u = FindUnit(Unit);
    return u != nullptr && u->bLoaded;
}

bool LocalAdMediation::IsRewardedAdReady(const std::string& Unit) const
{
    const auto* u = FindUnit(Unit);
    return u != nullptr && u->bLoaded;
}

void LocalAdMediation::ShowInterstitial(const std::string& Unit)
{
    Record("ShowInterstitial(" + Unit + ")");
    Show(Unit, false);
}

void LocalAdMediation::ShowRewardedAd(const std::string& Unit)
{
    Record("ShowRewardedAd(" + Unit + ")");
    Show(Unit, true);
}

void LocalAdMediation::RaiseDisplayFailed(const std::string& Name, bool bRewarded, const MediationErrorInfo& Error,
                                          const MediationAdInfo& Info)
{
    if (bRewarded)
        OnRewardedDisplayFailed.Raise(Name, Error, Info);
    else
        OnInterstitialDisplayFailed.Raise(Name, Error, Info);
}

void LocalAdMediation::RaiseRevenue(const std::string& Format, const std::string& Name, const MediationAdInfo& Info)
{
    if (Format == FormatInter)
        OnInterstitialRevenuePaid.Raise(Name, Info);
    else if (Format == FormatRewarded)
        OnRewardedRevenuePaid.Raise(Name, Info);
    else
        OnBannerRevenuePaid.Raise(Name, Info);
}

void LocalAdMediation::Show(const std::string& Name, bool bRewarded)
{
    Unit& u = UnitOf(Name, bRewarded ? FormatRewarded : FormatInter);
    // Copied so that the deferred events describe the advertisement as it was at this call, even
    // if the unit is loaded anew before they are raised.
    const MediationAdInfo info = u.Info;
    // Both refusals leave the unit's loaded state and the show scripts untouched, so a loaded
    // advertisement refused because another is showing can be shown later. When both reasons
    // apply, the one already showing is reported.
    if (!showingUnit_.empty() || !u.bLoaded)
    {
        const int code = !showingUnit_.empty() ? MediationErrorInfo::FullscreenAlreadyShowing
                                               : MediationErrorInfo::DisplayFailed;
        const MediationErrorInfo error = ErrorFor(code, 0.0);
        Post(0.0, [this, Name, bRewarded, error, info] { RaiseDisplayFailed(Name, bRewarded, error, info); });
        return;
    }
    DisplayScript script;
    script.Kind = bRewarded ? EDisplay::DisplayedRewardHidden : EDisplay::DisplayedHidden;
    script.Seconds = world_ ? LocalServicesSettings::Of(*world_).ShowSeconds : 5.0;
    if (!showScript_.empty())
    {
        // A script replaces the defaults whole, its kind as well as its duration.
        script = showScript_.front();
        showScript_.pop_front();
    }
    // Showing uses up the advertisement, also when the script makes the display fail; the unit
    // must be loaded again, and may be while this one is still on screen.
    u.bLoaded = false;
    if (script.Kind == EDisplay::DisplayFailed)
    {
        const MediationErrorInfo error = ErrorFor(script.ErrorCode, 0.0);
        Post(0.0, [this, Name, bRewarded, error, info] { RaiseDisplayFailed(Name, bRewarded, error, info); });
        return;
    }
    // From here until Finish clears the name, further shows are refused.
    showingUnit_ = Name;
    bShowingRewarded_ = bRewarded;
    bOverlayEarned_ = false;
    // Queued ahead of the closing callback, so even a display of 0 seconds reports displayed and
    // revenue before hidden: items due at the same moment run in the order they were posted.
    Post(0.0, [this, Name, bRewarded, info] {
        if (bRewarded)
            OnRewardedDisplayed.Raise(Name, info);
        else
            OnInterstitialDisplayed.Raise(Name, info);
        RaiseRevenue(info.AdFormat, Name, info);
    });
    // With the overlay, no timed end is posted; OverlayClosed brings about Finish instead. Past a
    // display failure, the script's kind is not consulted here: the reward depends on whether the
    // overlay reported completion.
    if (bOverlay_ && world_ != nullptr)
    {
        overlay_ = &SimulatedAdOverlay::Create(*world_, Name, bRewarded, script.Seconds,
                                               [this] { OverlayCompleted(); }, [this] { OverlayClosed(); })
                        ->gameObject();
        return;
    }
    // An interstitial never earns a reward, whatever the script says.
    const bool bReward = script.Kind != EDisplay::DisplayedHidden && bRewarded;
    Post(script.Seconds, [this, Name, bRewarded, bReward, kind = script.Kind] {
        Finish(Name, bRewarded, bReward, kind == EDisplay::DisplayedHiddenReward);
    });
}

void LocalAdMediation::Finish(const std::string& Name, bool bRewarded, bool bReward, bool bRewardAfterHide)
{
    const MediationAdInfo info = units_[Name].Info;
    // Cleared before the events are raised, so a handler of the hidden event can show the next
    // advertisement straight away without being refused.
    showingUnit_.clear();
    const Reward reward{"coins", 1};
    // The reward is raised on one side of the hidden event only: before it by default, or after it
    // for DisplayedHiddenReward, which lets a listener be tried with both orders.
    if (bReward && !bRewardAfterHide)
        OnRewardedReceivedReward.Raise(Name, reward, info);
    if (bRewarded)
        OnRewardedHidden.Raise(Name, info);
    else
        OnInterstitialHidden.Raise(Name, info);
    if (bReward && bRewardAfterHide)
        OnRewardedReceivedReward.Raise(Name, reward, info);
}

SimulatedAdOverlay* LocalAdMediation::Overlay() const
{
    // The overlay's object may be gone already, in which case the answer is null.
    GameObject* go = overlay_.Get();
    return go ? go->GetComponent<SimulatedAdOverlay>() : nullptr;
}

// Only notes that the reward was earned; it is paid out when the overlay closes.
void LocalAdMediation::OverlayCompleted() { bOverlayEarned_ = true; }

void LocalAdMediation::OverlayClosed()
{
    if (GameObject* go = overlay_.Get())
        Destroy(go);
    overlay_.Reset();
    // The name and flags are copied for the callback, while showingUnit_ itself stays set, so a
    // show requested before Finish runs is still refused.
    const std::string name = showingUnit_;
    const bool bRewarded = bShowingRewarded_;
    const bool bReward = bRewarded && bOverlayEarned_;
    // The service reports the close later, as it reports everything.
    Post(0.0, [this, name, bRewarded, bReward] { Finish(name, bRewarded, bReward, false); });
}

void LocalAdMediation::CreateBanner(const std::string& Unit, EBannerPosition Position)
{
    Record("CreateBanner(" + Unit + ", " + std::to_string(static_cast<int>(Position)) + ")");
    // The position is stored before the load starts, so the strip built when the load ends already
    // has it. Creating a banner does not make it visible; ShowBanner does.
    UnitOf(Unit, FormatBanner).Position = Position;
    Load(Unit, FormatBanner);
}

void LocalAdMediation::SetBannerBackgroundColor(const std::string& Unit, const Color& /*Background*/)
{
    Record("SetBannerBackgroundColor(" + Unit + ")");
}

void LocalAdMediation::UpdateBannerPosition(const std::string& Unit, EBannerPosition Position)
{
    Record("UpdateBannerPosition(" + Unit + ", " + std::to_string(static_cast<int>(Position)) + ")");
    auto& u = UnitOf(Unit, FormatBanner);
    u.Position = Position;
    RefreshBannerStrip(u);
}

void LocalAdMediation::ShowBanner(const std::string& Unit)
{
    Record("ShowBanner(" + Unit + ")");
    auto& u = UnitOf(Unit, FormatBanner);
    u.bBannerVisible = true;
    RefreshBannerStrip(u);
    // Revenue is posted only for a banner loaded by the time of this call, and each such call
    // posts its own. The event is not withdrawn if the banner is hidden in the meantime.
    if (u.bLoaded)
    {
        const MediationAdInfo info = u.Info;
        Post(world_ ? LocalServicesSettings::Of(*world_).ShowSeconds : 5.0,
             [this, Unit, info] { OnBannerRevenuePaid.Raise(Unit, info); });
    }
}

void LocalAdMediation::HideBanner(const std::string& Unit)
{
    Record("HideBanner(" + Unit + ")");
    auto& u = UnitOf(Unit, FormatBanner);
    u.bBannerVisible = false;
    RefreshBannerStrip(u);
}

bool LocalAdMediation::IsBannerVisible(const std::string& Unit) const
{
    const auto* u = FindUnit(Unit);
    // Being told to show is not enough: a banner still loading, or whose load failed, counts as
    // not visible.
    return u != nullptr && u->bBannerVisible && u->bLoaded;
}

void LocalAdMediation::RefreshBannerStrip(Unit& U)
{
    // The old strip goes first in every case, so a unit has at most one, and a changed position
    // takes effect by building a new one. Hiding a banner ends here too, as the condition below
    // then fails.
    if (GameObject* strip = U.BannerStrip.Get())
        Destroy(strip);
    U.BannerStrip.Reset();
    if (bOverlay_ && world_ != nullptr && U.bBannerVisible && U.bLoaded)
        U.BannerStrip = SimulatedAdOverlay::CreateBannerStrip(*world_, U.Info.AdUnitIdentifier,
                                                              static_cast<int>(U.Position));
}

} // namespace Engine
