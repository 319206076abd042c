#pragma once
// One line of a reward: the icon, a description and the amount, by the item's type. A power-up
// shows its boost icon and its localised name ("SID_POWERUP_" + identifier); the soft currency its
// amount; a cosmetic its icon from the kind's atlas; any other type changes nothing. Icons load in
// a routine of this component.

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"
#include "framework/General/Items/Item.h"

namespace Engine::UI
{
class Image;
class Label;
} // namespace Engine::UI

namespace Nemora
{

class UIRewardItem : public Engine::Component
{
  public:
    static constexpr const char* PowerupSidPrefix = "SID_POWERUP_";

    Engine::Ref<Engine::UI::Image> MainImage;
    Engine::Ref<Engine::UI::Label> Description;
    Engine::Ref<Engine::UI::Label> AmountText;

    void SetReward(const Corvant::Item& Item);

  private:
    void LoadIcon(const std::string& Address);
    void SetText(const Engine::Ref<Engine::UI::Label>& Label, std::string Text);
};

} // namespace Nemora
