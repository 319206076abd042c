#pragma once
// A frame-rate label: frames are counted over MeasureInterval seconds of unscaled time, then the
// label on the same object shows "<fps> FPS" (frames over the measured time, cut to an integer) in
// green above 24, yellow from 15 to 24 and red below 15, and the count starts again (the frame that
// shows it is not counted).

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"

namespace Engine::UI
{
class Label;
}

namespace Corvant
{

class FPSDisplay : public Engine::Component
{
  public:
    Engine::Ref<Engine::UI::Label> TextLabel;
    float MeasureInterval = 0.5f;
    float ElapsedTime = 0.0f;
    int FramesCount = 0;

    void Start() override;
    void Update() override;
};

} // namespace Corvant
