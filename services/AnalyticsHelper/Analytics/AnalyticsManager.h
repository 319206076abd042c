#pragma once
// The analytics wrapper's manager: a component of the boot scene, kept across scene switches, with
// a static instance of its own; the event-analytics component (EventsServiceComp) and the
// attribution component (AttributionServiceComp) sit on the same scene object. At start it
// subscribes to the advertisement facade's events and forwards them, with the game's custom
// events, to the event-analytics component. Init starts both components once; a second call only
// logs. It offers the advertisement driver its start through AnalyticsStartHook.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "services/Ostrel/AdsManager.h"

namespace HalvaneAnalytics
{

class EventsServiceComp;
class AttributionServiceComp;

class AnalyticsManager : public Engine::Component
{
  public:
    using AdInfoPtr = Ostrel::AdsManager::AdInfoPtr;
    using ServiceAd = Ostrel::AdsManager::ServiceAd;
    using ServiceError = Ostrel::AdsManager::ServiceError;

    static constexpr const char* VERSION = "1.0.8";

    bool bUseAutoInit = true;
    bool bSubscribeOnStart = true;
    Engine::Ref<EventsServiceComp> EventsService;
    Engine::Ref<AttributionServiceComp> AttributionService;
    bool bInitialized = false;

    static bool Exist();
    // The registered manager; without one, logs "AnalyticsManager wasn't created yet!" and makes a
    // bare one (no service components) on a new scene object "AnalyticsManager".
    static AnalyticsManager* Instance();
    static void Destroy(bool bImmediate);

    // Parameters: a JSON object whose members keep their order; null counts as none.
    static void CustomEvent(const std::string& EventName, const nlohmann::ordered_json& Parameters, bool bSendBufferNow);
    static void OnAdAvailable(const AdInfoPtr& Info);
    static void OnAdStarted(const AdInfoPtr& Info);
    static void OnAdWatched(const AdInfoPtr& Info);
    static void OnAdError(const ServiceAd& Ad, const ServiceError& Error, const AdInfoPtr& Info);
    static void RateUs(int Result);
    static void ABTestGroup(const std::string& Group);

    void Init();
    void SubscribeToAdsManager();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    static AnalyticsManager* Live();
    // The event-analytics component, or null after logging why the event is dropped.
    static EventsServiceComp* Events();

    Engine::HandlerToken adToken_;
    Engine::Ref<Ostrel::AdsManager> subscribedTo_;
    static inline Engine::Ref<AnalyticsManager> Instance_;
};

} // namespace HalvaneAnalytics
