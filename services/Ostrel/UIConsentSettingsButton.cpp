/*
 * Switches its object off when AdsManager reports no consent region; otherwise connects the click
 * to the consent flow. Awake must find the button before OnEnable uses it.
 */
#include "services/Ostrel/UIConsentSettingsButton.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "services/Ostrel/AdsManager.h"

namespace Brindlewar
{

void UIConsentSettingsButton::Awake() { m_button = gameObject().GetComponent<Engine::UI::Button>(); }

void UIConsentSettingsButton::OnEnable()
{
    const bool bShow = Ostrel::AdsManager::IsGDPR();
    if (!bShow)
    {
        gameObject().SetActive(false);
        return;
    }
    if (Engine::UI::Button* button = m_button.Get())
    {
        // Removed before adding, so repeated activation leaves one handler and a click opens the
        // flow once.
        button->EventOnClick.Remove(this, &UIConsentSettingsButton::OnConsentButtonClick);
        button->EventOnClick.Add(this, &UIConsentSettingsButton::OnConsentButtonClick);
    }
}

void UIConsentSettingsButton::OnConsentButtonClick() { Ostrel::AdsManager::ShowCMPFlow(); }

} // namespace Brindlewar
