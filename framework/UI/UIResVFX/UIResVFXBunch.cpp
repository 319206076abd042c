/*
 * Takes reward icons from the pool, places them under this group and starts their flights. It
 * collects first and launches second, because only the finished list tells which icon is last and
 * must carry the group back.
 */
#include "framework/UI/UIResVFX/UIResVFXBunch.h"

#include <algorithm>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/UI/Image.h"
#include "framework/General/Constants.h"
#include "framework/ObjectPool/TheObjectPool.h"
#include "framework/UI/UIResVFX/UIResVFX.h"
#include "framework/Utils/ExtensionMethods.h"

namespace Corvant
{

std::string UIResVFXBunch::IconAddress(const Item& RewardItem)
{
    return RewardItem.Type.value_or("") + "/" + RewardItem.UID.value_or("") + ".png";
}

void UIResVFXBunch::Init(const std::optional<Item>& RewardItem, Engine::GameObject* Destination,
                         const Engine::Vector3& StartPosLocal, float Scale)
{
    int count = DefaultIcons;
    std::string address = DefaultIconAddress;
    if (RewardItem)
    {
        // A negative Amount passes through here; the loop then runs zero times and the empty list
        // sends the group back.
        count = std::min(RewardItem->Amount, MaxIcons);
        address = IconAddress(*RewardItem);
    }

    std::vector<UIResVFX*> icons;
    for (int i = 0; i < count; ++i)
    {
        Engine::GameObject* go = TheObjectPool::Get(Constants::VFX::SoftVFX, false);
        UIResVFX* icon = go ? go->GetComponent<UIResVFX>() : nullptr;
        if (icon == nullptr)
        {
            // An object that cannot fly would never land and go back by itself.
            if (go != nullptr)
                ExtensionMethods::CustomDestroy(go);
            continue;
        }
        icon->PlaceInGroup(*this, StartPosLocal, false, Scale, address);
        icons.push_back(icon);
    }

    if (icons.empty())
    {
        ExtensionMethods::CustomDestroy(&gameObject());
        return;
    }
    // Indexes count the icons obtained, not those asked for: with 10 wanted and 8 given they run
    // from 0 to 7, so the start delays have no gap and icon 7 gets the group.
    for (std::size_t i = 0; i < icons.size(); ++i)
        icons[i]->SetDistort(static_cast<int>(i), Destination,
                             i + 1 == icons.size() ? &gameObject() : nullptr);
}

} // namespace Corvant
