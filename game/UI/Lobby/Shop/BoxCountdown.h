#pragma once
// The countdown of an opening loot box, shared by the hot-deals block and the box views: each pass,
// while the box is there and OPENING, the label shows the remaining time (its length less its
// elapsed count, in TimerFormat::ShortTime; 0 once the count has passed the length) and the routine
// waits 1 s of scaled time. A box that is gone, empty or in another state ends it without touching
// the label. It reads the elapsed count the loot-box controller's tick advances, never the clock.

#include <functional>

#include "engine/Core/Coroutine.h"
#include "engine/Core/Object.h"

namespace Engine::UI
{
class Label;
}

namespace Corvant
{
class FLootBox;
}

namespace Nemora
{

class BoxCountdown
{
  public:
    // The box as it is now (read afresh every pass; none when there is none).
    using BoxSource = std::function<const Corvant::FLootBox*()>;
    static Engine::Coroutine Run(BoxSource Box, Engine::Ref<Engine::UI::Label> Label);
    // The seconds the label shows for the box.
    static double Remaining(const Corvant::FLootBox& Box);
};

} // namespace Nemora
