/*
 * Turns show requests into driver calls, and driver events back into answers. A request goes
 * through a static operation to the registered instance, whose checks run before the requester,
 * its callback and CurrentAdInfo are stored. That record doubles as the busy flag: it is set
 * before the driver is asked to show and cleared in OnFinishAds or OnInterDismissed, which also
 * answer the requester. A display error either shows again under the same record or cancels, and
 * the cancel comes back through those same two handlers. Awake must register the instance and find
 * the driver before initialization, which subscribes to the driver's events.
 */
#include "services/Ostrel/AdsManager.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Platform/IAdMediationService.h"
#include "engine/Platform/IConnectivityCheck.h"
#include "services/Ostrel/TermsAndATT.h"

namespace Ostrel
{

namespace
{
constexpr const char* NoManager = "[Halvane] Ads Manager doesn't exist!";
constexpr const char* NoDriver = "[Halvane] AdsManager has no mediation driver on its object!";
constexpr const char* AlreadyShowing = "[Halvane] An advertisement is already showing; the request is refused";
} // namespace

// ----- static operations -----

AdsManager* AdsManager::Live() { return Instance_.Get(); }

bool AdsManager::Exist() { return Live() != nullptr; }

AdsManager* AdsManager::Instance()
{
    if (AdsManager* live = Live())
        return live;
    Engine::Log::Error("[Halvane] AdsManager wasn't created yet!");
    Engine::World* world = Engine::World::Current();
    if (world == nullptr)
        return nullptr;
    Engine::GameObject* go = world->CreateGameObject("AdsManager");
    AdsManager* made = go->AddComponent<AdsManager>();
    // Awake registers the new component, so the registered one is preferred; made covers the case
    // where Awake has not run by now.
    return Instance_.Get() != nullptr ? Instance_.Get() : made;
}

bool AdsManager::Ready()
{
    AdsManager* m = Live();
    if (m == nullptr || !m->bReady_)
        return false;
    // bReady_ only says that InitMediationInternal got through; the service reports its start
    // separately, so the driver is asked as well.
    IMediationDriver* driver = m->Driver();
    return driver != nullptr && driver->bInitialized();
}

float AdsManager::CooldownLeft()
{
    AdsManager* m = Live();
    if (m == nullptr)
        return -1.0f;
    // With the last stamp at 100, a cooldown of 30 and the clock at 112 this gives 18; at 140 it
    // gives -10, so a negative value means the wait is over.
    return m->LastInterShown + static_cast<float>(m->CooldownBetweenInterstitials) - m->TimeSinceStart();
}

void AdsManager::Destroy(bool bImmediate)
{
    if (AdsManager* m = Live())
    {
        if (bImmediate)
            Engine::DestroyImmediate(&m->gameObject());
        else
            Engine::Destroy(&m->gameObject());
    }
    // Cleared here without waiting for OnDestroy, so Exist answers false as soon as this returns,
    // even when the object itself goes later.
    Instance_.Reset();
}

AdsManager::EResultCode AdsManager::ShowRewarded(Engine::GameObject* Requester, ResultCallback Callback,
                                                 const std::string& Placement)
{
    AdsManager* m = Live();
    if (m == nullptr)
    {
        Engine::Log::Error(NoManager);
        return EResultCode::ERROR;
    }
    return m->ShowRewardedInner(Requester, std::move(Callback), Placement);
}

AdsManager::EResultCode AdsManager::ShowInter(const std::string& Placement)
{
    return ShowInter(nullptr, nullptr, Placement);
}

AdsManager::EResultCode AdsManager::ShowInter(Engine::GameObject* Requester, ResultCallback Callback,
                                              const std::string& Placement)
{
    AdsManager* m = Live();
    if (m == nullptr)
    {
        Engine::Log::Error(NoManager);
        return EResultCode::ERROR;
    }
    return m->ShowInterInner(Requester, std::move(Callback), Placement, true);
}

AdsManager::EResultCode AdsManager::ShowInterForced(Engine::GameObject* Requester, ResultCallback Callback,
                                                    const std::string& Placement)
{
    AdsManager* m = Live();
    if (m == nullptr)
        return EResultCode::ERROR;
    return m->ShowInterInner(Requester, std::move(Callback), Placement, false);
}

bool AdsManager::ShowRewardedWithSubstitution(Engine::GameObject* Requester, ResultCallback Callback,
                                              const std::string& Placement)
{
    if (!Engine::IsAlive(Requester))
        return false;
    // Callback is passed as a copy because the fallback below may still need it; only the second
    // request may move it away.
    const EResultCode rewarded = ShowRewarded(Requester, Callback, Placement);
    if (rewarded == EResultCode::OK)
        return true;
    // Only a missing advertisement leads to the fallback, which skips the cooldown. The suffix
    // keeps the two apart in the records: "revive_hero" is reported as "revive_hero_i".
    if (rewarded == EResultCode::NOT_LOADED)
        return ShowInterForced(Requester, std::move(Callback), Placement + "_i") == EResultCode::OK;
    return false;
}

bool AdsManager::ShowInterWithSubstitution(Engine::GameObject* Requester, ResultCallback Callback,
                                           const std::string& Placement)
{
    const EResultCode inter = ShowInter(Requester, Callback, Placement);
    if (inter == EResultCode::OK)
        return true;
    // An interstitial held back by the cooldown is not replaced by a rewarded one; ON_COOLDOWN and
    // ERROR both end in false.
    if (inter == EResultCode::NOT_LOADED)
        return ShowRewarded(Requester, std::move(Callback), Placement + "_r") == EResultCode::OK;
    return false;
}

bool AdsManager::HasLoadedAd(EAdType Type)
{
    AdsManager* m = Live();
    if (m == nullptr)
        return false;
    IMediationDriver* driver = m->Driver();
    switch (Type)
    {
    case EAdType::REWARDED: return driver != nullptr && driver->IsReady(true);
    // A loaded interstitial still counts as absent during the cooldown, which matches what
    // ShowInter would answer.
    case EAdType::INTER: return driver != nullptr && driver->IsReady(false) && m->IsCooldownElapsed();
    case EAdType::BANNER: break;
    }
    Engine::Log::Error("[Halvane] Can't use this for banners!");
    return false;
}

void AdsManager::ToggleBanner(bool bShow, EBannerPosition Position)
{
    AdsManager* m = Live();
    if (m == nullptr)
    {
        Engine::Log::Error(NoManager);
        return;
    }
    IMediationDriver* driver = m->Driver();
    if (driver == nullptr)
    {
        Engine::Log::Error(NoDriver);
        return;
    }
    // With bCanShowBanner off, a request to show becomes a hide, so a banner already on screen is
    // taken down too.
    if (bShow && m->bCanShowBanner)
        driver->ShowBanner(true, Position);
    else
        driver->ShowBanner(false, EBannerPosition::BottomCenter);
}

int AdsManager::GetCooldownBetweenInters()
{
    AdsManager* m = Live();
    return m != nullptr ? m->CooldownBetweenInterstitials : 0;
}

void AdsManager::RestartInterstitialCooldown()
{
    if (AdsManager* m = Live())
        m->RestartInterCooldown();
}

void AdsManager::AddMediaSource(const std::string& Source)
{
    AdsManager* m = Live();
    if (m == nullptr)
        return;
    std::string cleaned = Source;
    // Blanks and line breaks are removed everywhere, not just at the ends: "my source\n" becomes
    // "mysource".
    std::erase_if(cleaned, [](char c) { return c == '\n' || c == ' ' || c == '\r'; });
    // An empty keyword would tell the service nothing and wipe a real one.
    if (cleaned.empty())
        return;
    if (IMediationDriver* driver = m->Driver())
        driver->TryAddKeyword("media_source", cleaned, true);
    else
        Engine::Log::Error(NoDriver);
}

bool AdsManager::IsGDPR()
{
    if (!Ready())
        return false;
    // Ready has just shown that the facade exists, so Live can be dereferenced here and in
    // ShowCMPFlow without another check.
    Engine::IAdMediationService& service = Live()->GetWorld().GetService<Engine::IAdMediationService>();
    return service.GetSdkConfiguration().ConsentFlowUserGeography == Engine::IAdMediationService::EConsentGeography::Gdpr;
}

void AdsManager::ShowCMPFlow()
{
    if (!Ready())
        return;
    Live()->GetWorld().GetService<Engine::IAdMediationService>().ShowCmpForExistingUser(
        [](const std::optional<std::string>& error) {
            if (error)
                Engine::Log::Error(*error);
        });
}

// ----- instance -----

float AdsManager::TimeSinceStart() const { return static_cast<float>(GetWorld().GetTime().time); }

IMediationDriver* AdsManager::Driver() const { return Mediation.Get(); }

void AdsManager::Awake()
{
    // A second facade destroys its own object and returns before it registers, looks for a driver
    // or starts anything, so the first one keeps its state and subscriptions.
    if (Live() != nullptr && !Instance_.Is(this))
    {
        Engine::Log::Error("[Halvane] Two AdsManagers at the same time!");
        Engine::Destroy(&gameObject());
        return;
    }
    Instance_ = Engine::Ref<AdsManager>(this);
    GetWorld().KeepAcrossScenes(&gameObject());
    Mediation = gameObject().GetComponent<IMediationDriver>();
    if (bInitializeOnStart)
        InitMediation();
}

void AdsManager::OnDestroy()
{
    Subscribe(false);
    if (TermsAndATT* terms = Terms.Get())
        terms->EventOnTermsAccepted.Remove(this, &AdsManager::TermsOnEventOnTermsAccepted);
    // Only the registered facade empties the slot. A duplicate being destroyed, or an old facade
    // going after its successor registered, must leave the current one in place.
    if (Instance_.Is(this) || Instance_ == Engine::Ref<AdsManager>(this))
        Instance_.Reset();
}

void AdsManager::InitMediation()
{
    if (bUseTermsAndATT)
        TermsAndATTRoutine();
    else
        InitMediationInternal();
}

void AdsManager::TermsAndATTRoutine()
{
    Terms = gameObject().GetComponent<TermsAndATT>();
    TermsAndATT* terms = Terms.Get();
    if (terms == nullptr)
    {
        // Initialization stops here: without the gate nobody raises the acceptance, so bReady_
        // stays false until InitMediationInternal is called some other way.
        Engine::Log::Error("[Halvane] The consent gate is on but there is no TermsAndATT on the AdsManager object!");
        return;
    }
    // The handler is added before BeginPlay so that an acceptance raised from inside that call is
    // still heard.
    terms->EventOnTermsAccepted.Add(this, &AdsManager::TermsOnEventOnTermsAccepted);
    terms->BeginPlay();
}

void AdsManager::TermsOnEventOnTermsAccepted() { InitMediationInternal(); }

void AdsManager::InitMediationInternal()
{
    // Dates the last interstitial one full cooldown back, so that the first one need not wait:
    // with 30 the stamp is -30, and at clock time 5 the difference is 35, which is past the limit.
    LastInterShown = -static_cast<float>(CooldownBetweenInterstitials);
    IMediationDriver* driver = Driver();
    if (driver == nullptr)
    {
        Engine::Log::Error(NoDriver);
        return;
    }
    driver->Init(CustomSettings);
    Subscribe(true);
    // Set before the event is raised, so handlers that read bReady already see true.
    bReady_ = true;
    OnAdsManagerInitialized.Raise();
}

void AdsManager::Subscribe(bool bOn)
{
    IMediationDriver* driver = Driver();
    // The flag makes repeated calls harmless: a second initialization does not add the handlers
    // twice, which would answer each driver event twice. A handler added below needs its matching
    // Remove in the other branch.
    if (driver == nullptr || bOn == bSubscribed_)
        return;
    bSubscribed_ = bOn;
    if (bOn)
    {
        driver->onFinishAdsEvent.Add(this, &AdsManager::OnFinishAds);
        driver->onAdLoadedEvent.Add(this, &AdsManager::OnAdLoaded);
        driver->onInterDismissedEvent.Add(this, &AdsManager::OnInterDismissed);
        driver->onErrorEvent.Add(this, &AdsManager::OnAdError);
        driver->onBannerLoadedEvent.Add(this, &AdsManager::OnBannerLoaded);
        driver->onBannerRevenueEvent.Add(this, &AdsManager::OnBannerRevenue);
    }
    else
    {
        driver->onFinishAdsEvent.Remove(this, &AdsManager::OnFinishAds);
        driver->onAdLoadedEvent.Remove(this, &AdsManager::OnAdLoaded);
        driver->onInterDismissedEvent.Remove(this, &AdsManager::OnInterDismissed);
        driver->onErrorEvent.Remove(this, &AdsManager::OnAdError);
        driver->onBannerLoadedEvent.Remove(this, &AdsManager::OnBannerLoaded);
        driver->onBannerRevenueEvent.Remove(this, &AdsManager::OnBannerRevenue);
    }
}

bool AdsManager::IsCooldownElapsed() const
{
    // The comparison is strict: with a cooldown of 30, exactly 30 seconds after the stamp is still
    // too early.
    return TimeSinceStart() - LastInterShown > static_cast<float>(CooldownBetweenInterstitials);
}

void AdsManager::RestartInterCooldown()
{
    // A cooldown below 1 counts as switched off and the stamp is left alone, so showing an
    // advertisement never delays the next interstitial.
    if (CooldownBetweenInterstitials >= 1)
        LastInterShown = TimeSinceStart();
}

void AdsManager::SetCallback(ResultCallback Callback, Engine::GameObject* Requester)
{
    CallbackPending = std::move(Callback);
    AdsInstigatorObj = Requester;
}

bool AdsManager::RefuseWhileShowing()
{
    // CurrentAdInfo is non-null from ShowAdInner until the advertisement ends, so a path that ends
    // one without clearing it would block every later request.
    if (!CurrentAdInfo)
        return false;
    Engine::Log::Error(AlreadyShowing);
    return true;
}

AdsManager::EResultCode AdsManager::ShowRewardedInner(Engine::GameObject* Requester, ResultCallback Callback,
                                                      const std::string& Placement)
{
    if (RefuseWhileShowing())
        return EResultCode::ERROR;
    IMediationDriver* driver = Driver();
    if (driver == nullptr)
    {
        Engine::Log::Error(NoDriver);
        return EResultCode::NOT_LOADED;
    }
    if (driver->IsReady(true))
    {
        SetCallback(std::move(Callback), Requester);
        ShowAdInner(EAdType::REWARDED, Placement);
        return EResultCode::OK;
    }
    // Nothing to show may mean there is no connection, so a check is started in the background.
    // The caller gets its answer now and does not wait for the result.
    StartCoroutine(Ping());
    return EResultCode::NOT_LOADED;
}

AdsManager::EResultCode AdsManager::ShowInterInner(Engine::GameObject* Requester, ResultCallback Callback,
                                                   const std::string& Placement, bool bCheckCooldown)
{
    // The cooldown is tested before the busy check, so a request made while both apply answers
    // ON_COOLDOWN and logs no error.
    if (bCheckCooldown && !IsCooldownElapsed())
        return EResultCode::ON_COOLDOWN;
    if (RefuseWhileShowing())
        return EResultCode::ERROR;
    IMediationDriver* driver = Driver();
    if (driver == nullptr)
    {
        Engine::Log::Error(NoDriver);
        return EResultCode::NOT_LOADED;
    }
    if (!driver->IsReady(false))
        return EResultCode::NOT_LOADED;
    SetCallback(std::move(Callback), Requester);
    ShowAdInner(EAdType::INTER, Placement);
    return EResultCode::OK;
}

void AdsManager::ShowAdInner(EAdType Type, const std::string& Placement)
{
    // The record must be in place before the events and the driver call: a handler that asks for
    // another advertisement is then refused, and a display error raised during the call finds its
    // record.
    CurrentAdInfo = std::make_shared<AdInfo>(Placement, Type, true, "available");
    const AdInfoPtr record = CurrentAdInfo;
    OnAdAvailable.Raise(record);
    OnAdStarted.Raise(record);
    // Looked up only after the events, since their handlers run foreign code and the driver may be
    // gone by then.
    IMediationDriver* driver = Driver();
    if (driver == nullptr)
        return;
    if (Type == EAdType::REWARDED)
        driver->ShowRewarded();
    else if (Type == EAdType::INTER)
        driver->ShowInterstitial();
}

void AdsManager::OnFinishAds(bool bIsFinished)
{
    // Read before the Reset below, which would make any requester look gone.
    const bool bRequesterAlive = AdsInstigatorObj.IsAlive();
    // The callback is moved to a local and the member emptied, so a request made from inside the
    // callback can store its own without it being overwritten or run twice.
    ResultCallback callback = std::move(CallbackPending);
    CallbackPending = nullptr;
    AdsInstigatorObj.Reset();
    const AdInfoPtr record = std::move(CurrentAdInfo);
    CurrentAdInfo.reset();
    if (record)
    {
        record->Availability = bIsFinished ? "watched" : "canceled";
        // A rewarded advertisement restarts the interstitial cooldown as well, so no interstitial
        // follows directly after it, except through ShowInterForced.
        RestartInterCooldown();
    }
    // The facade is idle again before the requester hears: its answer may ask for the next one.
    if (bRequesterAlive)
    {
        if (callback)
            callback(bIsFinished);
    }
    else
        Engine::Log::Error("[Halvane] Ads Instigator was destroyed or nulled");
    // Raised from the local copy, because the callback may already have put a new record in
    // CurrentAdInfo. Canceled advertisements are raised too; listeners tell them apart by
    // Availability.
    if (record)
        OnAdShown.Raise(record);
}

void AdsManager::OnInterDismissed()
{
    // The flag is read and cleared before the callback runs, so an interstitial started from that
    // callback is not taken for a cancelled one.
    const bool bShown = !bCancellingInter_;
    bCancellingInter_ = false;
    const bool bRequesterAlive = AdsInstigatorObj.IsAlive();
    ResultCallback callback = std::move(CallbackPending);
    CallbackPending = nullptr;
    AdsInstigatorObj.Reset();
    RestartInterCooldown();
    const AdInfoPtr record = std::move(CurrentAdInfo);
    CurrentAdInfo.reset();
    // No error is logged for a missing requester, since ShowInter with only a placement passes
    // none.
    if (bRequesterAlive && callback)
        callback(bShown);
    if (record)
        OnAdShown.Raise(record);
}

void AdsManager::OnAdError(const ServiceAd& Ad, const ServiceError& Error, EAdType Type)
{
    // An error with no advertisement running gets a stand-alone "unknown" record for the
    // listeners. It is not stored in CurrentAdInfo, so the retry conditions below fail and the
    // error ends in a cancel.
    const AdInfoPtr record = CurrentAdInfo ? CurrentAdInfo : std::make_shared<AdInfo>("unknown", Type, true, "available");
    OnAdDisplayError.Raise(Ad, Error, record);
    // These two codes rule out showing again at once; any other error, or one without details,
    // allows it.
    const bool bRetry = !(Error && (Error->Code == Engine::MediationErrorInfo::FullscreenAlreadyShowing ||
                                    Error->Code == Engine::MediationErrorInfo::ActivitiesDestroyedOnPause));
    if (Type == EAdType::REWARDED)
        ProccessRewardError(bRetry);
    else
        ProccessInterError(bRetry);
}

void AdsManager::ProccessRewardError(bool bRetry)
{
    IMediationDriver* driver = Driver();
    if (driver == nullptr)
        return;
    // A retry needs another loaded advertisement and a requester still waiting for its answer. The
    // same record is reused, so the placement carries over and the facade stays busy.
    if (bRetry && driver->IsReady(true) && CurrentAdInfo && CallbackPending)
    {
        CurrentAdInfo->Availability = "waited";
        OnAdAvailable.Raise(CurrentAdInfo);
        driver->ShowRewarded();
        return;
    }
    // The driver raises its finish event inside this call, so OnFinishAds has already cleared the
    // state and answered the requester false when it returns.
    driver->CancelRewardedAd();
}

void AdsManager::ProccessInterError(bool bRetry)
{
    IMediationDriver* driver = Driver();
    if (driver == nullptr)
        return;
    // Unlike the rewarded case, no callback is required, because an interstitial may be requested
    // without one.
    if (bRetry && driver->IsReady(false) && CurrentAdInfo)
    {
        CurrentAdInfo->Availability = "waited";
        OnAdAvailable.Raise(CurrentAdInfo);
        driver->ShowInterstitial();
        return;
    }
    // Nobody saw this one: the dismissal it comes back as answers the requester false.
    bCancellingInter_ = true;
    driver->CancelInterAd();
    // OnInterDismissed normally clears the flag during the call; this covers a cancel that raised
    // no dismissal, after which the next real one would be answered false.
    bCancellingInter_ = false;
}

void AdsManager::OnAdLoaded(bool bIsRewarded)
{
    if (bIsRewarded)
        OnNewRewardedLoaded.Raise();
}

void AdsManager::OnBannerLoaded(const std::string& /*Kind*/, const ServiceAd& /*Ad*/, const ServiceError& Error)
{
    // Banner records are never put in CurrentAdInfo, so a banner does not block full-screen
    // requests. The connection state is the one left by the last check.
    auto record = std::make_shared<AdInfo>("banner", EAdType::BANNER, bHasInternet, Error ? "not_available" : "available");
    OnAdAvailable.Raise(record);
    if (!Error && bCanShowBanner)
        OnAdStarted.Raise(record);
}

void AdsManager::OnBannerRevenue(const std::string& /*Kind*/, const Engine::MediationAdInfo& /*Ad*/)
{
    OnAdShown.Raise(std::make_shared<AdInfo>("banner", EAdType::BANNER, bHasInternet, "available"));
}

Engine::Coroutine AdsManager::Ping()
{
    struct Answer
    {
        bool bDone = false;
        bool bOk = false;
    };
    // Shared with the reply handler, so a reply that arrives after this routine has ended still
    // writes to live memory.
    auto answer = std::make_shared<Answer>();
    GetWorld().GetService<Engine::IConnectivityCheck>().Head(
        PingAddress, PingTimeoutSeconds, [answer](const Engine::IConnectivityCheck::Result& result) {
            answer->bDone = true;
            answer->bOk = !result.Failed();
        });
    // The frame keeps the answer alive while it waits; the predicate holds no count of its own, as a
    // counted copy inside the awaited temporary is not released reliably by every compiler.
    const Answer* waiting = answer.get();
    co_await Engine::WaitUntil([waiting] { return waiting->bDone; });
    if (!answer->bOk)
        Engine::Log::Warning("[Halvane] Some problem with connection.");
    OnPingComplete(answer->bOk);
}

void AdsManager::OnPingComplete(bool bResult)
{
    if (CurrentAdInfo)
    {
        CurrentAdInfo->Availability = "not_available";
        CurrentAdInfo->HasInternet = bResult;
        OnAdAvailable.Raise(CurrentAdInfo);
    }
    // Kept even when no advertisement is current, since later banner records copy it.
    bHasInternet = bResult;
}

} // namespace Ostrel
