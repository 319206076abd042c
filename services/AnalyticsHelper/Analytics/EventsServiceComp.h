#pragma once
// The event-analytics component of the analytics wrapper: sends the game's custom events and the
// advertisement events to the event-analytics service (the world's IEventAnalyticsService) with
// their parameters in a fixed order, and, when its settings say so, the load-latency events and
// the advertisement revenue it hears from the mediation service. Init takes the service's instance;
// an event sent before that is not reported (logged).
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Core/Component.h"
#include "engine/Platform/IAdMediationService.h"
#include "services/Ostrel/AdInfo.h"
#include "services/Ostrel/IMediationDriver.h"

namespace Engine
{
class IEventAnalyticsService;
}

namespace HalvaneAnalytics
{

class EventsServiceComp : public Engine::Component
{
  public:
    using AdInfoPtr = std::shared_ptr<Ostrel::AdInfo>;

    bool bSendAdRevenue = false;
    bool bSendLatencyEvents = false;
    bool bLogEventsOnDevice = false;

    void Init();
    void SendCustomEvent(const std::string& Name, const nlohmann::ordered_json& Parameters, bool bSendBufferNow);
    void VideoAdAvailable(const AdInfoPtr& Info);
    void VideoAdStarted(const AdInfoPtr& Info);
    void VideoAdWatched(const AdInfoPtr& Info);
    void VideoAdError(const Ostrel::IMediationDriver::ServiceAd& Ad, const Ostrel::IMediationDriver::ServiceError& Error,
                      const std::string& Placement);
    void RateUs(int Result);
    void ABTestInitMetricaAttributes(const std::string& Value);
    static nlohmann::ordered_json GetAdAttributes(const Ostrel::AdInfo& Info);
    static std::string GetLatencyRange(std::int64_t Milliseconds);
    bool HasService() const { return _eventsService != nullptr; }

    void OnDestroy() override;

  private:
    void Subscribe(bool bOn);
    void OnRevenuePaid(const std::string& Unit, const Engine::MediationAdInfo& Ad);
    void SendLatency(const char* Name, std::int64_t Milliseconds, const std::string& TestName, const char* AdType);
    void OnInterLoaded(const std::string& Unit, const Engine::MediationAdInfo& Ad);
    void OnRewardedLoaded(const std::string& Unit, const Engine::MediationAdInfo& Ad);
    void OnBannerLoaded(const std::string& Unit, const Engine::MediationAdInfo& Ad);
    void OnInterLoadFailed(const std::string& Unit, const Engine::MediationErrorInfo& Error);
    void OnRewardedLoadFailed(const std::string& Unit, const Engine::MediationErrorInfo& Error);
    void OnBannerLoadFailed(const std::string& Unit, const Engine::MediationErrorInfo& Error);

    // A world service, which outlives every component of its world.
    Engine::IEventAnalyticsService* _eventsService = nullptr;
    bool bRevenueSubscribed_ = false;
    bool bLatencySubscribed_ = false;
};

} // namespace HalvaneAnalytics
