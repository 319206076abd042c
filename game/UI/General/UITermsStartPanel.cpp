/*
 * Adds one more click listener to the terms panel, for the terms button.
 */
#include "game/UI/General/UITermsStartPanel.h"

#include "engine/UI/Button.h"
#include "framework/Utils/Utils.h"

namespace Nemora
{

void UITermsStartPanel::Awake()
{
    // This override replaces the base start-up, so it has to call it.
    UITermsPanel::Awake();
    if (Engine::UI::Button* button = TermsPageButton.Get())
        button->EventOnClick.Add(this, &UITermsStartPanel::OnTermsClick);
}

void UITermsStartPanel::OnTermsClick() { Corvant::Utils::OpenTermsAndPrivacyUrl(); }

} // namespace Nemora
