#pragma once
// The local stand-in of the event-analytics service: records every call, in order, through the
// world's ServiceRecordLog (service "events"; kinds "event", "flush", "revenue", "profile"), so a
// test reads what was sent and a person reads analytics.jsonl. Nothing leaves the machine.
#include "engine/Platform/IEventAnalyticsService.h"

namespace Engine
{

class ServiceRecordLog;
class World;

class LocalEventAnalytics : public IEventAnalyticsService
{
public:
    void Attach(World& World) override;
    void ReportEvent(const std::string& Name, const nlohmann::ordered_json& Parameters) override;
    void SendEventsBuffer() override;
    void ReportRevenue(double Amount, const std::string& Currency) override;
    void ReportUserProfile(const std::vector<std::pair<std::string, std::string>>& Attributes) override;

private:
    void Append(const char* Kind, const nlohmann::ordered_json& Members);
    World* world_ = nullptr;
};

} // namespace Engine
