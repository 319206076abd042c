/*
 * Each click either completes a pair or opens a new window, which Update counts down.
 */
#include "framework/UI/GeneralHelpers/DoubleClickListener.h"

#include "engine/Core/Time.h"

namespace Corvant
{

void DoubleClickListener::Update()
{
    if (ClickDelayRemained > 0.0f)
        ClickDelayRemained -= Engine::Time::DeltaTime();
}

void DoubleClickListener::OnPointerClick(Engine::UI::PointerEventData& /*eventData*/)
{
    Click();
}

void DoubleClickListener::Click()
{
    ++ClickCount;
    if (ClickCount > 1 && ClickDelayRemained > 0.0f)
    {
        EventDoubleClick.Raise();
        // With the default delay, clicks at 0, 0.3 and 0.5 s raise once; the third starts afresh.
        ClickDelayRemained = -1.0f;
        ClickCount = 0;
    }
    else
    {
        ClickDelayRemained = ClickDelay;
    }
}

} // namespace Corvant
