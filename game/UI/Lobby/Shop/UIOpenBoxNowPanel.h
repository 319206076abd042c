#pragma once
// The popup asking whether to open a loot box at once for a rewarded advertisement: it shows the
// time the box would still take. Once the advertisement is asked for, the popup takes no more
// input; whatever the advertisement's end, it closes. Nothing in the lobby opens it yet.
//
// Contract: its close ends once: the popup's close finish and the release of its instance happen
// exactly once, however often a close end is reported.

#include <string>

#include "engine/Core/Object.h"
#include "framework/UI/Panels/PopupPanel.h"

namespace Engine::UI
{
class Label;
}

namespace Nemora
{

class UIOpenBoxNowPanel : public Corvant::PopupPanel
{
  public:
    static constexpr const char* DescriptionSid = "SID_OPEN_BOX_NOW_DESC";

    Engine::Ref<Engine::UI::Label> Description;
    int SlotIdx = 0;

    void Init(int SlotIdx, const std::string& TimeString);
    void OnWatchAdClick();
    void OnAdDismissed();
    void OnFinishAds(bool bSuccess);

    void OnShowStart() override;
    void OnCloseFinish() override;

  private:
    bool bCloseFinished = false;
};

} // namespace Nemora
