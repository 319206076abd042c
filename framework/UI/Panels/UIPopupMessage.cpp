/*
 * Pairs each show with one countdown coroutine, which calls Hide when it runs out.
 */
#include "framework/UI/Panels/UIPopupMessage.h"

#include "engine/Core/Time.h"
#include "engine/UI/Label.h"
#include "framework/General/Locale/Locale.h"
#include "framework/UI/GeneralHelpers/UIShowHideElement.h"

namespace Corvant
{

void UIPopupMessage::Show(std::string_view SID)
{
    // A countdown left from the previous show would hide the new message early.
    HideDelayCroutineHandle.Stop();
    if (Engine::UI::Label* label = Description.Get())
        label->SetText(Locale::GetText(SID));
    if (UIShowHideElement* she = SHE.Get())
        she->Show(true);
    HideDelayCroutineHandle = StartCoroutine(HideAfter(HideDelaySeconds));
}

void UIPopupMessage::Hide()
{
    HideDelayCroutineHandle.Stop();
    if (UIShowHideElement* she = SHE.Get())
        she->Hide(false);
}

Engine::Coroutine UIPopupMessage::HideAfter(float Delay)
{
    float remaining = Delay;
    // With frames of 0.5 s, 1.2 falls to 0.7, 0.2 and -0.3, so the hide comes on the third pass.
    while (remaining > 0.0f)
    {
        // The frame of the call counts towards the delay.
        remaining -= Engine::Time::UnscaledDeltaTime();
        if (remaining <= 0.0f)
            break;
        co_await Engine::WaitForNextFrame{};
    }
    Hide();
}

} // namespace Corvant
