#pragma once
// The event-analytics service as the analytics wrapper uses it: named events with parameter maps
// (kept in the order given), a flush of its buffer, advertisement revenue and user-profile
// attributes. A world service: GetService<IEventAnalyticsService>() makes the local recorder
// (LocalEventAnalytics) unless another was installed.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine
{

class World;

class IEventAnalyticsService
{
public:
    virtual ~IEventAnalyticsService() = default;
    static std::shared_ptr<IEventAnalyticsService> MakeService();
    virtual void Attach(World& /*World*/) {}

    virtual void ReportEvent(const std::string& Name, const nlohmann::ordered_json& Parameters) = 0;
    virtual void SendEventsBuffer() = 0;
    virtual void ReportRevenue(double Amount, const std::string& Currency) = 0;
    // One profile report made of text attribute updates (name, value), in order.
    virtual void ReportUserProfile(const std::vector<std::pair<std::string, std::string>>& Attributes) = 0;
};

} // namespace Engine
