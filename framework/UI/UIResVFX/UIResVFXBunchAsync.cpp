/*
 * Instantiates reward icons one at a time in a coroutine and launches each as soon as it exists.
 * Init only works out the count and starts the routine; MakeIcons then waits for an icon, places
 * it, starts it and remembers it. Whether the final icon will arrive is unknown until the loop
 * ends, so the duty to return the group is settled there.
 */
#include "framework/UI/UIResVFX/UIResVFXBunchAsync.h"

#include <algorithm>

#include "engine/Assets/Assets.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/UI/Image.h"
#include "framework/UI/UIResVFX/UIResVFXAsync.h"
#include "framework/UI/UIResVFX/UIResVFXBunch.h"
#include "framework/Utils/ExtensionMethods.h"

namespace Corvant
{

int UIResVFXBunchAsync::IconCount(const std::optional<Item>& RewardItem)
{
    if (!RewardItem)
        return UIResVFXBunch::DefaultIcons;
    // Turns an amount of -3 into 0 and 50 into 12.
    return std::clamp(RewardItem->Amount, 0, UIResVFXBunch::MaxIcons);
}

Engine::RoutineHandle UIResVFXBunchAsync::Init(const std::optional<Item>& RewardItem,
                                               const std::string& IconPath, Engine::GameObject* Destination,
                                               const Engine::Vector3& StartPos, float Scale)
{
    return StartCoroutine(MakeIcons(IconCount(RewardItem), IconPath,
                                    Engine::Ref<Engine::GameObject>(Destination), StartPos, Scale));
}

// The parameters are taken by value because the routine outlives the call to Init; the target is a
// Ref, read again for each icon, since it may be destroyed during a wait.
Engine::Coroutine UIResVFXBunchAsync::MakeIcons(int Count, std::string IconPath,
                                                Engine::Ref<Engine::GameObject> Destination,
                                                Engine::Vector3 StartPos, float Scale)
{
    Engine::Ref<UIResVFXAsync> lastStarted;
    bool bLastHasGroup = false;
    for (int i = 0; i < Count; ++i)
    {
        Engine::GameObject* go = co_await GetWorld().GetService<Engine::Assets>().InstantiateAsync(ResVFXAsyncAddressablePath);
        auto* icon = go ? go->GetComponent<UIResVFXAsync>() : nullptr;
        if (icon == nullptr)
        {
            if (go != nullptr)
                ExtensionMethods::CustomDestroy(go);
            continue;
        }
        icon->PlaceInGroup(*this, StartPos, true, Scale, IconPath);
        // Stays false when the final request fails: with Count 3 and icon 2 missing, the last
        // value comes from icon 1, where 2 == 3 is false.
        bLastHasGroup = i + 1 == Count;
        icon->SetDistort(i, Destination.Get(), bLastHasGroup ? &gameObject() : nullptr);
        lastStarted = Engine::Ref<UIResVFXAsync>(icon);
    }
    if (bLastHasGroup)
        co_return;
    // The last icon never came: the last one still flying takes the group back, or, with none in
    // the air, the group goes back now.
    if (UIResVFXAsync* flying = lastStarted.Get())
        flying->Bunch = Engine::Ref<Engine::GameObject>(&gameObject());
    else
        ExtensionMethods::CustomDestroy(&gameObject());
}

} // namespace Corvant
