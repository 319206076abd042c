#pragma once
// The reward popup: shows the first item of a reward (further items are not shown) with a light
// vibration. Its close fades the popup's own canvas group out over 0.6 s (unscaled) beside the
// popup's own close, and ends once, whichever fade ends first: the popup's close finish, the
// instance released by address, the lobby screen forgets it, all once.

#include <vector>

#include "engine/Core/Object.h"
#include "framework/General/Items/Item.h"
#include "framework/UI/Panels/PopupPanel.h"

namespace Nemora
{

class UIRewardItem;

class NewRewardPanel : public Corvant::PopupPanel
{
  public:
    static constexpr float FadeOutSeconds = 0.6f;

    Engine::Ref<Nemora::UIRewardItem> UIRewardItem;

    void Init(const std::vector<Corvant::Item>& Rewards);

    void OnShowStart() override;
    void OnCloseStart() override;
    void OnCloseFinish() override;

  private:
    bool bCloseFinished = false;
};

} // namespace Nemora
