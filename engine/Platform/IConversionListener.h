#pragma once
// The receiver of the attribution service's conversion and app-open reports (each a text payload).
// The service calls it on the main thread, in a frame after its start; a receiver that goes away
// first unregisters through IAttributionService::RemoveListener.
#include <string>

namespace Engine
{

class IConversionListener
{
public:
    virtual ~IConversionListener() = default;
    virtual void onConversionDataSuccess(const std::string& Data) = 0;
    virtual void onConversionDataFail(const std::string& Error) = 0;
    virtual void onAppOpenAttribution(const std::string& Data) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& Error) = 0;
};

} // namespace Engine
