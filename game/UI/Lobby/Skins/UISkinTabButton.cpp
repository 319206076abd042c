/*
 * Forwards a click as an event carrying the tab's identifier and leaves its own look alone;
 * whoever handles the selection calls SetState on the tabs.
 */
#include "game/UI/Lobby/Skins/UISkinTabButton.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/Image.h"

namespace Nemora
{

namespace
{
// Checking the index here lets a tab with short or empty colour lists be painted without reading
// past their end.
Engine::Color ColorAt(const std::vector<Engine::Color>& Colors, std::size_t Index)
{
    return Index < Colors.size() ? Colors[Index] : Engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
}
} // namespace

void UISkinTabButton::OnButtonClick()
{
    if (!EventOnButtonClick.Empty())
        EventOnButtonClick.Raise(tabId);
}

void UISkinTabButton::SetState(bool a_active)
{
    transform().SetLocalScale(Engine::Vector3(1.0f) * (a_active ? m_selectedScale : 1.0f));
    const std::size_t index = a_active ? 0 : 1;
    if (Engine::UI::Image* bg = m_bg.Get())
        bg->SetColor(ColorAt(m_bgColors, index));
    if (Engine::UI::Image* icon = m_icon.Get())
        icon->SetColor(ColorAt(m_iconColors, index));
}

} // namespace Nemora
