/*
 * Writes one statistic to its label as a plain number or a duration, doing nothing without a
 * label.
 */
#include "game/UI/Lobby/UIStatElement.h"

#include <string>

#include "engine/UI/Label.h"
#include "framework/Utils/TimerFormat.h"

namespace Nemora
{

void UIStatElement::Init(int Amount)
{
    if (Engine::UI::Label* label = ScoreText.Get())
        label->SetText(bUseAsDate ? Corvant::TimerFormat::LongTime(Amount) : std::to_string(Amount));
}

} // namespace Nemora
