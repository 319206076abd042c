#pragma once
// The reward group that makes its icons by address: the same count as UIResVFXBunch (none for an
// amount of 0 or less, at most 12, 10 without an item), icons instantiated one after another from
// ResVFXAsyncAddressablePath under the group, each placed at a world position, given the caller's
// picture and started as it arrives. An icon that does not arrive is skipped; the group goes back
// with the last icon that flies, or at once when none does. The making stops when the group goes.

#include <optional>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Coroutine.h"
#include "engine/Core/Math.h"
#include "framework/General/Items/Item.h"

namespace Corvant
{

class UIResVFXBunchAsync : public Engine::Component
{
  public:
    std::string ResVFXAsyncAddressablePath;

    // Starts making the icons; the handle runs until the last one has been made (not landed).
    Engine::RoutineHandle Init(const std::optional<Item>& RewardItem, const std::string& IconPath,
                               Engine::GameObject* Destination, const Engine::Vector3& StartPos, float Scale);

    // The number of icons for an item (none: the default burst).
    static int IconCount(const std::optional<Item>& RewardItem);

  private:
    Engine::Coroutine MakeIcons(int Count, std::string IconPath, Engine::Ref<Engine::GameObject> Destination,
                                Engine::Vector3 StartPos, float Scale);
};

} // namespace Corvant
