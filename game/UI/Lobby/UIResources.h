#pragma once
// The lobby's soft-currency counter. It shows the inventory's "SOFT" from its start and follows its
// changes: a spend, or any instant change, shows at once; a gain that is not instant waits for the
// reward flight to land, which reports it through UpdateRessAfterVFX.

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "framework/General/Items/Item.h"

namespace Engine::UI
{
class Image;
class Label;
} // namespace Engine::UI

namespace Nemora
{

class UIResources : public Engine::Component
{
  public:
    Engine::Ref<Engine::UI::Label> SoftAmountLabel;
    Engine::Ref<Engine::UI::Image> SoftImage;

    int Soft() const { return soft; }

    void Start() override;
    void OnDestroy() override;
    // Soft becomes Delta (bSetAsValue) or Soft + Delta, and the label shows it.
    void UpdateRessAfterVFX(int Delta, bool bSetAsValue);

  private:
    void OnResChange(Corvant::Item& Current, int Delta, bool bInstant);
    void ShowSoft(int Amount);

    int soft = 0;
    Engine::HandlerToken subscription;
};

} // namespace Nemora
