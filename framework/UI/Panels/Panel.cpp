/*
 * Guards the show and close requests with two animation flags and passes close progress to the
 * stored callbacks, if any.
 */
#include "framework/UI/Panels/Panel.h"

namespace Corvant
{

void Panel::InitCloseCallbacksInUIManager(CloseStartCallback OnCloseStart, CloseFinishCallback OnCloseFinish)
{
    PanelCloseStartCallback = std::move(OnCloseStart);
    PanelCloseFinishCallback = std::move(OnCloseFinish);
}

void Panel::Show()
{
    if (IsShowingAnim || IsClosingAnim)
        return;
    // Flags are set before the hook because a hook may finish at once, as BigPanel does without a
    // canvas group; setting them afterwards would leave the panel stuck in Showing.
    IsShowingAnim = true;
    IsPanelShown = true;
    OnShowStart();
}

void Panel::Close()
{
    if (IsShowingAnim || IsClosingAnim)
        return;
    IsClosingAnim = true;
    OnCloseStart();
}

void Panel::OnShowFinish()
{
    IsShowingAnim = false;
}

void Panel::OnCloseStart()
{
    if (PanelCloseStartCallback)
        PanelCloseStartCallback(this);
}

void Panel::OnCloseFinish()
{
    IsClosingAnim = false;
    IsPanelShown = false;
    if (PanelCloseFinishCallback)
        PanelCloseFinishCallback(this, IsDeleteOnClose());
}

} // namespace Corvant
