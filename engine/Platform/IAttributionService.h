#pragma once
// The attribution service as the analytics wrapper uses it: debug logging, start with a developer
// key and a receiver of conversion reports, consent-data collection, its advertisement-revenue
// module, revenue and event logging, its own log line, and turning a report's text into a map.
// A world service: GetService<IAttributionService>() makes the local stand-in (LocalAttribution)
// unless another was installed.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Engine
{

class IConversionListener;
class World;

class IAttributionService
{
public:
    virtual ~IAttributionService() = default;
    static std::shared_ptr<IAttributionService> MakeService();
    virtual void Attach(World& /*World*/) {}

    virtual void SetIsDebug(bool bOn) = 0;
    virtual void InitSDK(const std::string& DevKey, const std::string& AppId, IConversionListener* Listener) = 0;
    virtual void RemoveListener(IConversionListener* Listener) = 0;
    virtual void EnableTCFDataCollection(bool bOn) = 0;
    virtual void StartSDK() = 0;
    virtual void StartAdRevenue() = 0;
    virtual void SetAdRevenueDebug(bool bOn) = 0;
    virtual void LogAdRevenue(const std::string& MonetizationNetwork, const std::string& MediationNetwork,
                              double Revenue, const std::string& Currency,
                              const std::map<std::string, std::string>& Parameters) = 0;
    virtual void SendEvent(const std::string& Name, const std::map<std::string, std::string>& Values) = 0;
    virtual void Log(const std::string& Tag, const std::string& Text) = 0;
    // The report's text as a JSON object; none when it is not one (never throws).
    virtual std::optional<nlohmann::json> CallbackStringToMap(const std::string& Text) const = 0;
};

} // namespace Engine
