/*
 * Fills in the waiting time, blocks input once the advertisement is asked for, and closes whatever
 * its result.
 */
#include "game/UI/Lobby/Shop/UIOpenBoxNowPanel.h"

#include "engine/UI/Label.h"
#include "framework/General/Locale/Locale.h"

namespace Nemora
{

void UIOpenBoxNowPanel::Init(int Slot, const std::string& TimeString)
{
    SlotIdx = Slot;
    Show();
    if (Engine::UI::Label* label = Description.Get())
    {
        std::string text = Corvant::Locale::GetText(DescriptionSid);
        // Only the first placeholder is replaced: "Wait {0}" with "05:00" gives "Wait 05:00". A
        // text without one is shown unchanged.
        if (const std::size_t at = text.find("{0}"); at != std::string::npos)
            text.replace(at, 3, TimeString);
        label->SetText(text);
    }
}

void UIOpenBoxNowPanel::OnWatchAdClick()
{
    SetInnerInput(false);
}

void UIOpenBoxNowPanel::OnAdDismissed()
{
    Close();
}

void UIOpenBoxNowPanel::OnFinishAds(bool)
{
    Close();
}

void UIOpenBoxNowPanel::OnShowStart()
{
    // Cleared at each show, so a popup shown again can finish its next close.
    bCloseFinished = false;
    Corvant::PopupPanel::OnShowStart();
}

void UIOpenBoxNowPanel::OnCloseFinish()
{
    if (bCloseFinished)
        return;
    bCloseFinished = true;
    Corvant::PopupPanel::OnCloseFinish();
}

} // namespace Nemora
