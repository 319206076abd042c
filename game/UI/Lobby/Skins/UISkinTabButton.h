#pragma once
// One tab of the cosmetics browser: a click raises EventOnButtonClick with the tab's identifier
// ("Skin", "Face", "Hat" or "Hands"; the default "skin" selects no grid). SetState shows it selected
// (scaled by m_selectedScale, background and icon in their element-0 colours) or not (scale 1,
// element-1 colours); a missing colour element paints fully transparent black.

#include <string>
#include <vector>

#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "engine/Render/Color.h"
#include "framework/UI/GeneralHelpers/UIButtonClick.h"

namespace Engine::UI
{
class Image;
}

namespace Nemora
{

class UISkinTabButton : public Corvant::UIButtonClick
{
  public:
    Engine::Event<const std::string&> EventOnButtonClick;
    std::string tabId = "skin";
    Engine::Ref<Engine::UI::Image> m_bg;
    Engine::Ref<Engine::UI::Image> m_icon;
    std::vector<Engine::Color> m_bgColors;
    std::vector<Engine::Color> m_iconColors;
    float m_selectedScale = 1.25f;

    void OnButtonClick() override;
    void SetState(bool a_active);
};

} // namespace Nemora
