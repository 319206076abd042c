#pragma once
// One line of the statistics popup: its value as a number, or (bUseAsDate) as a duration in day,
// hour, minute and second groups with the language's unit letters. The statistic it shows is the
// one whose key is its object's name.

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"

namespace Engine::UI
{
class Label;
}

namespace Nemora
{

class UIStatElement : public Engine::Component
{
  public:
    Engine::Ref<Engine::UI::Label> ScoreText;
    bool bUseAsDate = false;

    void Init(int Amount);
};

} // namespace Nemora
