/*
 * Turns one item into texts and an icon by comparing its type with the inventory constants. Each
 * branch writes only the parts it names, and the rest of the line keeps what it had.
 */
#include "game/UI/Lobby/UIRewardItem.h"

#include <string>

#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "framework/General/Locale/Locale.h"
#include "framework/Utils/ExtensionMethods.h"
#include "game/Configs/ConfigAssets.h"
#include "game/General/Constants/Constants.h"

namespace Nemora
{

void UIRewardItem::LoadIcon(const std::string& Address)
{
    // The load runs as a coroutine, so SetReward returns without waiting for the icon.
    if (MainImage)
        StartCoroutine(Corvant::ExtensionMethods::LoadSprite(MainImage, Address));
}

void UIRewardItem::SetText(const Engine::Ref<Engine::UI::Label>& Label, std::string Text)
{
    if (Engine::UI::Label* label = Label.Get())
        label->SetText(std::move(Text));
}

void UIRewardItem::SetReward(const Corvant::Item& Item)
{
    const std::string type = Item.Type.value_or("");
    const std::string uid = Item.UID.value_or("");
    if (type == Constants::Inv::Powerup)
    {
        // An identifier with no known implementation loads no icon, but the description below is
        // still set.
        if (const std::optional<std::string> impl = Constants::GetBoostImplUID(uid); impl && !impl->empty())
            LoadIcon(ConfigAssets::BoostIconAddress(*impl));
        // The identifier "SpeedUp" gives the text key "SID_POWERUP_SpeedUp".
        SetText(Description, Corvant::Locale::GetText(PowerupSidPrefix + uid));
    }
    else if (type == Constants::Inv::ResType)
    {
        SetText(Description, "");
        SetText(AmountText, std::to_string(Item.Amount));
    }
    else if (type == Constants::Inv::Skin || type == Constants::Inv::Face || type == Constants::Inv::Hat ||
             type == Constants::Inv::Hands)
    {
        // Both texts are emptied, so nothing from an earlier reward stays beside the cosmetic's
        // icon.
        SetText(Description, "");
        LoadIcon(ConfigAssets::CosmeticIconAddress(type, uid));
        SetText(AmountText, "");
    }
}

} // namespace Nemora
