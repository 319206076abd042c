#pragma once
// One slot of the boosts bar: a power-up's icon and amount. A tap during a match spends one item
// of the player's stock and applies the power-up's effect to the player's worm; without a root
// game manager (the arena started alone) it applies the effect and spends nothing. A slot whose
// amount reaches 0 stops reacting for the rest of the scene, whatever is granted later; a slot on
// a lobby screen only shows the stock. The tap is bound to the button on the slot's object.
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"
#include "framework/General/Items/Item.h"

namespace Engine::UI
{
class Button;
class Image;
class Label;
} // namespace Engine::UI

namespace Nemora
{

class UIBoostView : public Engine::Component
{
  public:
    Engine::Ref<Engine::UI::Image> MainImage;
    Engine::Ref<Engine::UI::Label> AmountLabel;
    Corvant::Item Boost;

    // The power-up's identifier; empty before Init.
    std::string UID() const { return Boost.UID.value_or(std::string()); }
    // Whether Init gave the slot an item.
    bool IsBound() const { return bBound; }

    void Awake() override;
    void OnDestroy() override;

    void Init(const Corvant::Item& NewBoost);
    void CheckAmount();
    void OnBoostClick();
    void PlaygroundApplyBoost(const std::string& BoostUID);
    void UpdateItem(const Corvant::Item& NewItem);

  private:
    Engine::UI::Button* SlotButton() const;
    bool bBound = false;
};

} // namespace Nemora
