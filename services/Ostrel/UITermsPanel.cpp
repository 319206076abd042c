/*
 * Binds the panel's buttons in Awake and clears their click events in OnDestroy. Each button is
 * optional: an unset reference is skipped in both places.
 */
#include "services/Ostrel/UITermsPanel.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Platform/Application.h"
#include "engine/UI/Button.h"

namespace Ostrel
{

void UITermsPanel::Awake()
{
    if (Engine::UI::Button* accept = AcceptButton.Get())
        accept->EventOnClick.Add(this, &UITermsPanel::OnAcceptClick);
    if (Engine::UI::Button* privacy = PrivacyButton.Get())
        privacy->EventOnClick.Add(this, &UITermsPanel::OnPrivacyClick);
    if (Engine::UI::Button* terms = TermsButton.Get())
        terms->EventOnClick.Add(this, &UITermsPanel::OnPrivacyClick);
}

void UITermsPanel::Start() { transform().SetAsLastSibling(); }

void UITermsPanel::OnDestroy()
{
    // Clear takes no listener argument, so it empties the button's whole event, including
    // listeners added by other code.
    if (Engine::UI::Button* accept = AcceptButton.Get())
        accept->EventOnClick.Clear();
    if (Engine::UI::Button* privacy = PrivacyButton.Get())
        privacy->EventOnClick.Clear();
    if (Engine::UI::Button* terms = TermsButton.Get())
        terms->EventOnClick.Clear();
}

void UITermsPanel::OnAcceptClick()
{
    // Listeners run before Hide destroys the game object, so they can still use the panel while
    // handling the event.
    EventOnAcceptClick.Raise();
    Hide();
}

void UITermsPanel::OnPrivacyClick()
{
    if (!PrivacyLink.empty())
        GetWorld().GetService<Engine::Application>().OpenURL(PrivacyLink);
}

void UITermsPanel::Hide() { Engine::Destroy(&gameObject()); }

} // namespace Ostrel
