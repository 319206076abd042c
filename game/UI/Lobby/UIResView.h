#pragma once
// A small resource view: an icon and an amount ("x" before it on request), or a range "min - max",
// in a colour of the caller's.

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"
#include "engine/Render/Color.h"
#include "framework/General/Items/Item.h"

namespace Engine::UI
{
class Image;
class Label;
} // namespace Engine::UI

namespace Nemora
{

class UIResView : public Engine::Component
{
  public:
    Engine::Ref<Engine::UI::Image> ResImage;
    Engine::Ref<Engine::UI::Label> ResAmount;

    const Corvant::Item& GetItem() const { return Item; }
    // The item's amount, for an item with an identifier; the icon and the stored item stay.
    void SetBoth(const Corvant::Item& Item, bool bUseX);
    void SetAmount(int Amount, bool bUseX);
    void SetAmountRange(int Min, int Max);
    void SetTextColor(const Engine::Color& Color);

  private:
    Corvant::Item Item;
};

} // namespace Nemora
