#pragma once
// The lobby's hot-deals block: a power-up deal drawn from the hot-deals table's box
// "PricedPowerUps" and sold for the general configuration's price (a new deal is drawn after each
// purchase), and the supply box "SUPPLY_SHOP" of the loot-box controller, showing its countdown
// while it opens and, once ready, the offer to open it for a rewarded advertisement.
//
// Contract: a purchase is refused, taking nothing, while there is no valid deal or price (none
// drawn, no identifier, no amount) or the player cannot pay. The icon always belongs to the deal
// on offer: its boost icon, or for a deal without one its type's icon, never the previous deal's.
// The supply box is read from the controller's slot Index at every use (the controller's tick
// advances it in place); it is found at start (the first "SUPPLY_SHOP" slot) or, failing that,
// followed at slot Index (0) from the controller's first update. SupplyOfferTicket names the ready
// box on offer, so a late advertisement result for another box, or for no box, can be dropped.
// Main thread only.

#include <cstdint>
#include <optional>

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"
#include "framework/General/Items/Item.h"

namespace Engine
{
class GameObject;
namespace UI
{
class Image;
class Label;
} // namespace UI
} // namespace Engine

namespace Corvant
{
class FLootBox;
class FLootBoxStore;
class Gacha;
class LootBoxController;
} // namespace Corvant

namespace Nemora
{

class UIHotDeals : public Engine::Component
{
  public:
    static constexpr const char* SupplyBoxUID = "SUPPLY_SHOP";
    static constexpr const char* DealBoxUID = "PricedPowerUps";

    Engine::Ref<Corvant::Gacha> Gacha;
    Engine::Ref<Engine::UI::Image> PowerupImage;
    Engine::Ref<Engine::UI::Label> PowerupPriceText;
    Engine::Ref<Engine::GameObject> CanWatchAdsGO;
    Engine::Ref<Engine::GameObject> UnlockLabel;
    Engine::Ref<Engine::UI::Label> BoxTimerText;
    std::optional<Corvant::Item> ActivePowerupDeal;
    std::optional<Corvant::Item> PowerupCost;
    Engine::Ref<Corvant::LootBoxController> LBController;
    int Index = 0;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The tracked supply box as it is in the controller's row now; none until one is tracked.
    const Corvant::FLootBox* SupplyShopBox() const;

    void OnBuyPowerupClick();
    // The result of the supply box's rewarded advertisement: on success the box is opened.
    void OnFinishAds(bool bSuccess);
    void OnAdDismissed() {}
    void OnAdBoxClick() {}

    // The ready supply box on offer (its timer's start), or none when no box is ready.
    std::optional<std::uint64_t> SupplyOfferTicket() const;
    // The icon address shown for a deal: its boost icon, else its type's icon.
    static std::string DealIconAddress(const Corvant::Item& Deal);
    bool HasValidDeal() const;

  private:
    void InitAdsChest();
    void InitPowerUpDeal();
    void OpenPowerUpsBox();
    void Subscribe(bool bSub);
    void OnUpdate(Corvant::FLootBoxStore& PlayerBoxes);
    void UpdateProgress();
    void ShowDealIcon();

    bool bTracking = false;
    bool bSubscribed = false;
};

} // namespace Nemora
