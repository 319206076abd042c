/*
 * Writes amounts, ranges and a colour to one label, and each setter does nothing while that label
 * is unset.
 */
#include "game/UI/Lobby/UIResView.h"

#include <string>

#include "engine/UI/Label.h"

namespace Nemora
{

void UIResView::SetBoth(const Corvant::Item& Shown, bool bUseX)
{
    // A missing or empty identifier leaves the previous text standing.
    if (Shown.UID && !Shown.UID->empty())
        SetAmount(Shown.Amount, bUseX);
}

void UIResView::SetAmount(int Amount, bool bUseX)
{
    // An amount of 5 reads "x5" with bUseX and "5" without.
    if (Engine::UI::Label* label = ResAmount.Get())
        label->SetText((bUseX ? "x" : "") + std::to_string(Amount));
}

void UIResView::SetAmountRange(int Min, int Max)
{
    if (Engine::UI::Label* label = ResAmount.Get())
        label->SetText(std::to_string(Min) + " - " + std::to_string(Max));
}

void UIResView::SetTextColor(const Engine::Color& Color)
{
    if (Engine::UI::Label* label = ResAmount.Get())
        label->SetColor(Color);
}

} // namespace Nemora
