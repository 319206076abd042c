#pragma once
// The attribution component of the analytics wrapper: starts the attribution service (the world's
// IAttributionService) with its developer key and itself as the receiver of conversion reports,
// starts its revenue module, logs every advertisement revenue the mediation service reports (in
// "USD"), and hands the install's media source to the advertisement facade as a targeting keyword.
// A conversion report that does not parse, or whose "media_source" is not a text, counts as
// "Organic" (logged). The developer key is never logged.
#include <map>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Platform/IConversionListener.h"
#include "engine/Platform/MediationAdInfo.h"

namespace HalvaneAnalytics
{

class AttributionServiceComp : public Engine::Component, public Engine::IConversionListener
{
  public:
    // The attribution service's name for the mediation service the revenue comes through.
    static constexpr const char* MediationNetworkId = "mediation_service";

    std::string DevKey;
    std::string AppID_IOs;
    bool bIsDebug = false;

    void Init();
    void onConversionDataSuccess(const std::string& Data) override;
    void onConversionDataFail(const std::string& Error) override;
    void onAppOpenAttribution(const std::string& Data) override;
    void onAppOpenAttributionFailure(const std::string& Error) override;
    void SetAdRevenue(const std::string& AdUnit, const Engine::MediationAdInfo& Ad);
    void OnRewardedShown(const std::string& Placement);
    void OnInterShown();
    void GameStart();
    void GameEnd(int Place, int Kills);

    void OnDestroy() override;

  private:
    bool bStarted_ = false;
};

} // namespace HalvaneAnalytics
