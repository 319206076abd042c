/*
 * Runs two separate offers side by side. For the deal, OpenPowerUpsBox draws an item and sets its
 * icon, and a purchase pays, grants and draws again. For the supply box, Index and bTracking say
 * which controller slot to follow, SupplyShopBox looks it up afresh, and UpdateProgress shows the
 * countdown or the advertisement offer. Start prepares both and then subscribes to the controller,
 * whose updates drive the supply side; OnDestroy unsubscribes.
 */
#include "game/UI/Lobby/Shop/UIHotDeals.h"

#include <string>

#include "engine/Assets/Assets.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Render/Sprite.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "framework/General/LootBoxes/FLootBox.h"
#include "framework/General/LootBoxes/FLootBoxStore.h"
#include "framework/General/LootBoxes/LootBoxController.h"
#include "framework/General/Sales/Gacha.h"
#include "framework/Utils/ExtensionMethods.h"
#include "game/Configs/ConfigAssets.h"
#include "game/Configs/Configs.h"
#include "game/General/Constants/Constants.h"
#include "game/General/Inventory.h"
#include "game/General/NGame.h"
#include "game/General/User.h"
#include "game/UI/Lobby/LobbyWidgets.h"
#include "game/UI/Lobby/Shop/BoxCountdown.h"
#include "game/UI/Lobby/Shop/LobbyShopTemplates.h"
#include "game/UI/Lobby/UILobby.h"

namespace Nemora
{

namespace
{
// Used for the deal and the price alike: type and UID must be present and not empty, and the
// amount at least 1. A price of 0 is therefore refused rather than treated as free.
bool IsValidItem(const std::optional<Corvant::Item>& Item)
{
    return Item && Item->Type && !Item->Type->empty() && Item->UID && !Item->UID->empty() && Item->Amount > 0;
}
} // namespace

void UIHotDeals::Start()
{
    // The slot search comes before the subscription, so OnUpdate never runs while Index still
    // awaits its result.
    InitAdsChest();
    InitPowerUpDeal();
    Subscribe(true);
}

void UIHotDeals::OnEnable()
{
    // OnDisable stops the countdown, so it has to be started again here. Before a box is tracked
    // this only hides both faces.
    UpdateProgress();
}

void UIHotDeals::OnDisable()
{
    StopAllCoroutines();
}

void UIHotDeals::OnDestroy()
{
    Subscribe(false);
}

const Corvant::FLootBox* UIHotDeals::SupplyShopBox() const
{
    const Corvant::LootBoxController* controller = LBController.Get();
    // Index starts at 0, a valid slot number, so bTracking is what tells a followed slot from the
    // default. The bounds are checked on each call because the row belongs to the controller.
    if (!bTracking || controller == nullptr || !controller->PlayerBoxes || Index < 0 ||
        static_cast<std::size_t>(Index) >= controller->PlayerBoxes->Slots.size())
        return nullptr;
    const std::optional<Corvant::FLootBox>& slot =
        controller->PlayerBoxes->Slots[static_cast<std::size_t>(Index)];
    // Points into the controller's own row, so callers fetch it again at each use instead of
    // keeping it.
    return slot ? &*slot : nullptr;
}

void UIHotDeals::InitAdsChest()
{
    const Corvant::LootBoxController* controller = LBController.Get();
    if (controller == nullptr || !controller->PlayerBoxes)
        return;
    const auto& slots = controller->PlayerBoxes->Slots;
    // The first match wins: with the supply box in slots 2 and 4, Index becomes 2. Without a
    // match, Index keeps its value and bTracking stays false, leaving it to OnUpdate to begin
    // following.
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i] && !Corvant::ExtensionMethods::IsEmpty(&*slots[i]) && *slots[i]->UID == SupplyBoxUID)
        {
            Index = static_cast<int>(i);
            bTracking = true;
            UpdateProgress();
            return;
        }
}

void UIHotDeals::InitPowerUpDeal()
{
    if (Corvant::Gacha* roller = Gacha.Get())
    {
        // The roller gets its table before the first draw below.
        if (Configs::Exist() && Configs::I()->HotDealsSettings)
            roller->Init(*Configs::I()->HotDealsSettings);
    }
    OpenPowerUpsBox();
    const Corvant::Item* price = Configs::GetPowerUpPrice();
    // The price is copied once at start and stays the same for later deals. Without one the label
    // is blank and HasValidDeal refuses the purchase.
    PowerupCost = price ? std::optional<Corvant::Item>(*price) : std::nullopt;
    if (Engine::UI::Label* label = PowerupPriceText.Get())
        label->SetText(PowerupCost ? std::to_string(PowerupCost->Amount) : "");
}

void UIHotDeals::OpenPowerUpsBox()
{
    const Corvant::Gacha* roller = Gacha.Get();
    if (roller == nullptr)
        return;
    const std::optional<std::vector<Corvant::Item>> drawn = roller->OpenBox(DealBoxUID, 1);
    // A failed or empty draw keeps the current deal together with its icon, so the two still
    // match.
    if (!drawn || drawn->empty())
        return;
    ActivePowerupDeal = drawn->front();
    ShowDealIcon();
}

// The type decides first. A power-up with a boost mapping gets that boost's icon, one without gets
// the shop's Boost picture; a resource gets the coin, a skin, face, hat or hands its own cosmetic
// icon, and a missing or other type the Gift picture.
std::string UIHotDeals::DealIconAddress(const Corvant::Item& Deal)
{
    const std::string type = Deal.Type.value_or("");
    const std::string uid = Deal.UID.value_or("");
    if (type == Constants::Inv::Powerup)
    {
        if (const std::optional<std::string> impl = Constants::GetBoostImplUID(uid); impl && !impl->empty())
            return ConfigAssets::BoostIconAddress(*impl);
        return LobbyShopTemplates::ArtAddress("Boost");
    }
    if (type == Constants::Inv::ResType)
        return std::string(LobbyWidgets::ArtPrefix) + "Coin.png";
    if (type == Constants::Inv::Skin || type == Constants::Inv::Face || type == Constants::Inv::Hat ||
        type == Constants::Inv::Hands)
        return ConfigAssets::CosmeticIconAddress(type, uid);
    return LobbyShopTemplates::ArtAddress("Gift");
}

void UIHotDeals::ShowDealIcon()
{
    Engine::UI::Image* image = PowerupImage.Get();
    if (image == nullptr || !ActivePowerupDeal)
        return;
    // The generated art is in memory: set at once, so no frame shows the new deal under the old
    // icon. An icon that is missing shows none rather than the previous deal's.
    Engine::Assets& assets = GetWorld().GetService<Engine::Assets>();
    const std::string address = DealIconAddress(*ActivePowerupDeal);
    image->SetSprite(assets.Exists(address) ? assets.Load<Engine::Sprite>(address) : nullptr);
}

bool UIHotDeals::HasValidDeal() const
{
    return IsValidItem(ActivePowerupDeal) && IsValidItem(PowerupCost);
}

void UIHotDeals::OnBuyPowerupClick()
{
    if (!HasValidDeal())
        return;
    User* user = NGame::GetUser();
    if (user == nullptr || !user->Inv)
        return;
    Corvant::Item remained;
    // Payment is the last step that can refuse, so it comes before anything is granted.
    if (!user->Inv->PayItem(*PowerupCost, remained))
        return;
    // A copy, so the grant and the popup name the same item even if ActivePowerupDeal changes in
    // between.
    const Corvant::Item sold = *ActivePowerupDeal;
    user->Inv->Add(sold, true);
    if (UILobby* screen = UILobby::Current())
        screen->ShowNewRewardPanel({sold});
    // Drawn last, because it replaces the deal that was just sold.
    OpenPowerUpsBox();
}

void UIHotDeals::Subscribe(bool bSub)
{
    Corvant::LootBoxController* controller = LBController.Get();
    // The flag makes repeated calls harmless: a second Subscribe(true) adds no second handler, and
    // Subscribe(false) without an earlier subscription does nothing. With no controller the flag
    // stays as it was.
    if (controller == nullptr || bSub == bSubscribed)
        return;
    if (bSub)
        controller->EventOnUpdate.Add(this, &UIHotDeals::OnUpdate);
    else
        controller->EventOnUpdate.Remove(this, &UIHotDeals::OnUpdate);
    bSubscribed = bSub;
}

void UIHotDeals::OnUpdate(Corvant::FLootBoxStore& PlayerBoxes)
{
    if (Index < 0 || static_cast<std::size_t>(Index) >= PlayerBoxes.Slots.size() ||
        !PlayerBoxes.Slots[static_cast<std::size_t>(Index)])
        return;
    // Set before UpdateProgress, which finds no box through SupplyShopBox while this is false.
    bTracking = true;
    // A hidden widget only notes the tracking; OnEnable redraws it when it is shown.
    if (gameObject().ActiveInHierarchy())
        UpdateProgress();
}

void UIHotDeals::UpdateProgress()
{
    // Both faces go off first, so a missing box or any state other than ready or opening shows
    // neither.
    if (Engine::GameObject* go = UnlockLabel.Get())
        go->SetActive(false);
    if (Engine::GameObject* go = CanWatchAdsGO.Get())
        go->SetActive(false);
    // Each controller update comes through here, so without this stop the countdowns would pile up
    // on one label.
    StopAllCoroutines();
    const Corvant::FLootBox* box = SupplyShopBox();
    if (box == nullptr)
        return;
    if (box->State == Corvant::FLootBox::EState::READY_TO_OPEN)
    {
        if (Engine::GameObject* go = CanWatchAdsGO.Get())
            go->SetActive(true);
    }
    else if (box->State == Corvant::FLootBox::EState::OPENING)
    {
        if (Engine::GameObject* go = UnlockLabel.Get())
            go->SetActive(true);
        // The countdown asks for the box through the widget each time, so it follows the
        // controller's live slot and gets null once the widget is gone or the slot is empty.
        const Engine::Ref<UIHotDeals> self(this);
        StartCoroutine(BoxCountdown::Run(
            [self]() -> const Corvant::FLootBox*
            {
                const UIHotDeals* widget = self.Get();
                return widget ? widget->SupplyShopBox() : nullptr;
            },
            BoxTimerText));
    }
}

std::optional<std::uint64_t> UIHotDeals::SupplyOfferTicket() const
{
    const Corvant::FLootBox* box = SupplyShopBox();
    if (box == nullptr || box->State != Corvant::FLootBox::EState::READY_TO_OPEN)
        return std::nullopt;
    // The ticket is the box's time label, not its slot number. If the label goes from 500 to 900
    // while an advertisement runs, the tickets differ and ShopAdButton drops the result.
    return static_cast<std::uint64_t>(box->TimeLabel.Ticks);
}

void UIHotDeals::OnFinishAds(bool bSuccess)
{
    // A failed advertisement changes nothing, so a ready box stays on offer.
    if (!bSuccess)
        return;
    if (Corvant::LootBoxController* controller = LBController.Get())
        controller->OpenSlot(Index);
}

} // namespace Nemora
