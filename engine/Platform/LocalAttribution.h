#pragma once
// The local stand-in of the attribution service. Its calls are recorded through the world's
// ServiceRecordLog (service "attribution"); the developer key is never recorded or logged. After
// StartSDK it delivers one conversion report to its receiver, ConversionSeconds later on the
// frame clock, as LocalServicesSettings' Conversion says: a payload with "media_source"
// (MediaSource), one without it (organic), text that is not JSON, one whose "media_source" is a
// number, or a failure. Delivered by the frame's input step; a receiver removed before then hears
// nothing.
#include <optional>

#include "engine/Platform/DeferredCallbacks.h"
#include "engine/Platform/IAttributionService.h"
#include "engine/Platform/LocalServicesSettings.h"

namespace Engine
{

class LocalAttribution : public IAttributionService
{
public:
    void Attach(World& World) override;
    void SetIsDebug(bool bOn) override;
    void InitSDK(const std::string& DevKey, const std::string& AppId, IConversionListener* Listener) override;
    void RemoveListener(IConversionListener* Listener) override;
    void EnableTCFDataCollection(bool bOn) override;
    void StartSDK() override;
    void StartAdRevenue() override;
    void SetAdRevenueDebug(bool bOn) override;
    void LogAdRevenue(const std::string& MonetizationNetwork, const std::string& MediationNetwork, double Revenue,
                      const std::string& Currency, const std::map<std::string, std::string>& Parameters) override;
    void SendEvent(const std::string& Name, const std::map<std::string, std::string>& Values) override;
    void Log(const std::string& Tag, const std::string& Text) override;
    std::optional<nlohmann::json> CallbackStringToMap(const std::string& Text) const override;

    // The conversion report of this run (the settings' Conversion unless a test set another).
    void SetConversion(LocalServicesSettings::EConversion Conversion) { conversion_ = Conversion; }
    bool IsStarted() const { return bStarted_; }

private:
    void Append(const char* Kind, const nlohmann::ordered_json& Members);
    World* world_ = nullptr;
    DeferredCallbacks queue_;
    IConversionListener* listener_ = nullptr;
    std::optional<LocalServicesSettings::EConversion> conversion_;
    bool bStarted_ = false;
};

} // namespace Engine
