#pragma once
// A burst of reward icons flying to a target: one icon per unit of the item (at most 12) with the
// item's picture, or 10 soft-currency icons without an item. Icons come from the pool "UIResVFX"
// and the group itself lives in the pool "UIResVFXBunch"; the last icon that lands takes the group
// back. A burst with nothing to show (an amount of 0 or less, or no icon to be had from the pool)
// returns the group at once; icons the pool cannot give are skipped, and a pooled object that is
// no icon goes straight back. The group goes back once none of its icons flies any more (see
// UIResVFX for an icon that leaves before it lands).

#include <optional>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Math.h"
#include "framework/General/Items/Item.h"

namespace Corvant
{

class UIResVFXBunch : public Engine::Component
{
  public:
    static constexpr int MaxIcons = 12;
    static constexpr int DefaultIcons = 10;
    static constexpr const char* DefaultIconAddress = "Resource/SOFT.png";

    // Starts the whole effect and returns at once.
    void Init(const std::optional<Item>& RewardItem, Engine::GameObject* Destination,
              const Engine::Vector3& StartPosLocal, float Scale);

    // The picture address of an item: Type + "/" + UID + ".png".
    static std::string IconAddress(const Item& RewardItem);
};

} // namespace Corvant
