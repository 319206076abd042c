/*
 * Averages the frame rate over an interval instead of showing each frame's own rate, using
 * unscaled time so that slow motion does not distort it.
 */
#include "framework/UI/GeneralHelpers/FPSDisplay.h"

#include <spdlog/fmt/fmt.h>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Render/Color.h"
#include "engine/UI/Label.h"

namespace Corvant
{

void FPSDisplay::Start()
{
    TextLabel = GetComponent<Engine::UI::Label>();
}

void FPSDisplay::Update()
{
    if (ElapsedTime < MeasureInterval)
    {
        ElapsedTime += Engine::Time::UnscaledDeltaTime();
        ++FramesCount;
        return;
    }
    // ElapsedTime has reached MeasureInterval here, so a positive interval keeps the divisor above
    // zero; 31 frames in 0.51 s show as 60.
    const int fps = static_cast<int>(static_cast<float>(FramesCount) / ElapsedTime);
    if (Engine::UI::Label* label = TextLabel.Get())
    {
        label->SetText(fmt::format("{0} FPS", fps));
        if (fps > 24)
            label->SetColor(Engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
        else if (fps >= 15)
            label->SetColor(Engine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f));
        else
            label->SetColor(Engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    }
    ElapsedTime = 0.0f;
    FramesCount = 0;
}

} // namespace Corvant
