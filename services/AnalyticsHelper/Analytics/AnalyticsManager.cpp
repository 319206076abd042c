/*
 * Passes the game's analytics calls and the advertisement facade's events to the event-analytics
 * component, through static methods that look up the one registered manager. Awake registers the
 * instance and fills the start hook, Start subscribes to the facade, and Init fetches the two
 * service components from its own scene object and starts them. While EventsService is empty, an
 * event ends in Events() with a logged error. OnDestroy takes back the subscriptions, the
 * registration and the hook.
 */
#include "services/AnalyticsHelper/Analytics/AnalyticsManager.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "services/AnalyticsHelper/Analytics/AttributionServiceComp.h"
#include "services/AnalyticsHelper/Analytics/EventsServiceComp.h"
#include "services/Ostrel/AnalyticsStartHook.h"

namespace HalvaneAnalytics
{

AnalyticsManager* AnalyticsManager::Live() { return Instance_.Get(); }

bool AnalyticsManager::Exist() { return Live() != nullptr; }

AnalyticsManager* AnalyticsManager::Instance()
{
    if (AnalyticsManager* live = Live())
        return live;
    Engine::Log::Error("AnalyticsManager wasn't created yet!");
    Engine::World* world = Engine::World::Current();
    if (world == nullptr)
        return nullptr;
    AnalyticsManager* made = world->CreateGameObject("AnalyticsManager")->AddComponent<AnalyticsManager>();
    // Awake is what sets Instance_, so if nothing is registered at this point the new component
    // itself is returned.
    return Live() != nullptr ? Live() : made;
}

void AnalyticsManager::Destroy(bool bImmediate)
{
    if (AnalyticsManager* m = Live())
    {
        if (bImmediate)
            Engine::DestroyImmediate(&m->gameObject());
        else
            Engine::Destroy(&m->gameObject());
    }
    // Clearing the reference here makes Exist() false as soon as this method returns, whether or
    // not the object's OnDestroy has run by then.
    Instance_.Reset();
}

EventsServiceComp* AnalyticsManager::Events()
{
    AnalyticsManager* m = Live();
    if (m == nullptr)
    {
        Engine::Log::Error("[Halvane] Analytics Manager doesn't exist!");
        return nullptr;
    }
    EventsServiceComp* events = m->EventsService.Get();
    if (events == nullptr)
        Engine::Log::Error("[Halvane] Events service was not initialized!");
    return events;
}

void AnalyticsManager::CustomEvent(const std::string& EventName, const nlohmann::ordered_json& Parameters,
                                   bool bSendBufferNow)
{
    if (EventsServiceComp* events = Events())
        events->SendCustomEvent(EventName, Parameters, bSendBufferNow);
}

void AnalyticsManager::OnAdAvailable(const AdInfoPtr& Info)
{
    if (EventsServiceComp* events = Events())
        events->VideoAdAvailable(Info);
}

void AnalyticsManager::OnAdStarted(const AdInfoPtr& Info)
{
    if (EventsServiceComp* events = Events())
        events->VideoAdStarted(Info);
}

void AnalyticsManager::OnAdWatched(const AdInfoPtr& Info)
{
    if (EventsServiceComp* events = Events())
        events->VideoAdWatched(Info);
}

void AnalyticsManager::OnAdError(const ServiceAd& Ad, const ServiceError& Error, const AdInfoPtr& Info)
{
    // Unlike the other advertisement events, an error is reported even without an info record; its
    // placement then reads "unknown".
    if (EventsServiceComp* events = Events())
        events->VideoAdError(Ad, Error, Info ? Info->Placement : std::string("unknown"));
}

void AnalyticsManager::RateUs(int Result)
{
    if (EventsServiceComp* events = Events())
        events->RateUs(Result);
}

void AnalyticsManager::ABTestGroup(const std::string& Group)
{
    if (EventsServiceComp* events = Events())
        events->ABTestInitMetricaAttributes(Group);
}

void AnalyticsManager::Awake()
{
    if (Live() != nullptr && !Instance_.Is(this))
    {
        Engine::Log::Error("Already have Analytics on scene!");
        // A second manager gives up its whole scene object and returns before it touches Instance_
        // or the hook, so the first one stays in charge.
        Engine::Destroy(&gameObject());
        return;
    }
    Instance_ = Engine::Ref<AnalyticsManager>(this);
    GetWorld().KeepAcrossScenes(&gameObject());
    Ostrel::AnalyticsStartHook& hook = Ostrel::AnalyticsStartHook::Of(GetWorld());
    // Both callbacks capture nothing and look the manager up when they are called, so the hook
    // holds no pointer to this component. bUseAutoInit is also read at that moment, not now.
    hook.Exists = [] { return AnalyticsManager::Exist(); };
    hook.AutoInit = [] {
        if (AnalyticsManager* m = Live(); m != nullptr && m->bUseAutoInit)
            m->Init();
    };
}

void AnalyticsManager::Start()
{
    if (bSubscribeOnStart)
        SubscribeToAdsManager();
}

void AnalyticsManager::SubscribeToAdsManager()
{
    Ostrel::AdsManager* ads = GetWorld().FindObjectOfType<Ostrel::AdsManager>(true);
    // A repeated call for the same facade adds no second set of handlers. When no facade is found
    // nothing is recorded, so a later call can still subscribe.
    if (ads == nullptr || subscribedTo_.Is(ads))
        return;
    // The first Add yields the token and the other three reuse it, which lets OnDestroy remove all
    // four handlers with one value.
    adToken_ = ads->OnAdAvailable.Add([](const AdInfoPtr& info) { OnAdAvailable(info); });
    // The facade's "shown" event is what counts as watched: it ends up as "video_ads_watch".
    ads->OnAdShown.Add(adToken_, [](const AdInfoPtr& info) { OnAdWatched(info); });
    ads->OnAdDisplayError.Add(adToken_, [](const ServiceAd& ad, const ServiceError& error, const AdInfoPtr& info) {
        OnAdError(ad, error, info);
    });
    ads->OnAdStarted.Add(adToken_, [](const AdInfoPtr& info) { OnAdStarted(info); });
    subscribedTo_ = ads;
}

void AnalyticsManager::Init()
{
    if (bInitialized)
    {
        Engine::Log::Error("[Halvane] Analytics is trying to initialize for the second time. Check if there is a logic error!");
        return;
    }
    // The lookup covers this scene object only, so a bare manager made by Instance() finds neither
    // component and logs both errors.
    EventsService = gameObject().GetComponent<EventsServiceComp>();
    if (EventsServiceComp* events = EventsService.Get())
    {
        events->Init();
        Engine::Log::Info("[Halvane] Events service initialized");
    }
    else
        Engine::Log::Error("[Halvane] Events service is not initialized!");
    AttributionService = gameObject().GetComponent<AttributionServiceComp>();
    if (AttributionServiceComp* attribution = AttributionService.Get())
    {
        attribution->Init();
        Engine::Log::Info("[Halvane] Attribution service initialized");
    }
    else
        Engine::Log::Error("[Halvane] Attribution service is not initialized!");
    // Set whichever components were found, so a later call logs and returns without looking for
    // them again.
    bInitialized = true;
}

void AnalyticsManager::OnDestroy()
{
    if (Ostrel::AdsManager* ads = subscribedTo_.Get())
    {
        ads->OnAdAvailable.Remove(adToken_);
        ads->OnAdShown.Remove(adToken_);
        ads->OnAdDisplayError.Remove(adToken_);
        ads->OnAdStarted.Remove(adToken_);
    }
    // A rejected second manager also passes through here; the comparison keeps it from clearing
    // the first one's registration and hook.
    if (Instance_ == Engine::Ref<AnalyticsManager>(this))
    {
        Instance_.Reset();
        if (Engine::World* world = Engine::World::Current(); world == &GetWorld())
        {
            Ostrel::AnalyticsStartHook& hook = Ostrel::AnalyticsStartHook::Of(*world);
            hook.Exists = nullptr;
            hook.AutoInit = nullptr;
        }
    }
}

} // namespace HalvaneAnalytics
