#include "game/UI/Lobby/Shop/BoxCountdown.h"

#include <algorithm>

#include "engine/UI/Label.h"
#include "framework/General/LootBoxes/FLootBox.h"
#include "framework/Utils/ExtensionMethods.h"
#include "framework/Utils/TimerFormat.h"

namespace Nemora
{

double BoxCountdown::Remaining(const Corvant::FLootBox& Box)
{
    if (!Box.OpenConditions)
        return 0.0;
    // A count past the length (the tick has not turned it ready yet) shows 0, and the routine
    // still waits its second each pass.
    return std::max(0.0, static_cast<double>(Box.OpenConditions->MaxAmount) - Box.OpenConditions->Amount);
}

Engine::Coroutine BoxCountdown::Run(BoxSource Box, Engine::Ref<Engine::UI::Label> Label)
{
    while (true)
    {
        const Corvant::FLootBox* box = Box ? Box() : nullptr;
        if (Corvant::ExtensionMethods::IsEmpty(box) || box->State != Corvant::FLootBox::EState::OPENING)
            co_return;
        if (Engine::UI::Label* label = Label.Get())
            label->SetText(Corvant::TimerFormat::ShortTime(Remaining(*box)));
        co_await Engine::WaitForSeconds{1.0f};
    }
}

} // namespace Nemora
