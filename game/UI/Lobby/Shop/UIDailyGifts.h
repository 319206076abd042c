#pragma once
// The lobby's daily-gifts block: for a rewarded advertisement, a longer worm at the start of the
// next match (LobbyGameMode::IncreaseLength), and two box views. Once an advertisement for the gift
// has ended, successful or not, the offer is hidden for the rest of the lobby visit.
//
// Contract: OnFinishAds(true) grants the longer start once; OfferTicket names the open offer (none
// once it is hidden), so a second or late result is dropped by the wiring. OnUpdate sorts the
// controller's slots into the box views when something hands it a row (nothing in the lobby
// subscribes it). Main thread only.

#include <cstdint>
#include <optional>

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"

namespace Engine
{
class GameObject;
}

namespace Corvant
{
class FLootBoxStore;
class LootBoxController;
} // namespace Corvant

namespace Nemora
{

class UIBoxView;

class UIDailyGifts : public Engine::Component
{
  public:
    Engine::Ref<UIBoxView> SupplyBoxView;
    Engine::Ref<UIBoxView> RewardBoxView;
    Engine::Ref<Engine::GameObject> LengthButton;
    Engine::Ref<Corvant::LootBoxController> LootBoxController;

    void OnDestroy() override;

    // The result of the longer-start advertisement.
    void OnFinishAds(bool bSuccess);
    void OnAdDismissed();
    void OnGetLengthClick() {}
    // The open offer; none once it is hidden.
    std::optional<std::uint64_t> OfferTicket() const;
    void OnUpdate(Corvant::FLootBoxStore& PlayerBoxes);
};

} // namespace Nemora
