#pragma once
// The cosmetics browser's close button: a click hides the running lobby's cosmetics panel (which
// puts the equipped look back on the preview worm); outside a lobby it does nothing.

#include "framework/UI/GeneralHelpers/UIButtonClick.h"

namespace Nemora
{

class UICloseAllSkinsButton : public Corvant::UIButtonClick
{
  public:
    void OnButtonClick() override;
};

} // namespace Nemora
