#pragma once
// The game's full-screen panel: Open fades its background in over 0.5 s, Close fades it out over
// 0.3 s and then deactivates the panel; the content takes no input while either runs. Opening an
// open panel does nothing. It keeps clear of the panel protocol's show and close (no hooks, no
// callbacks). Dialog time: unscaled.

#include "engine/Core/Object.h"
#include "framework/UI/Panels/Panel.h"

namespace Engine::UI
{
class CanvasGroup;
}

namespace Nemora
{

class BigPanel : public Corvant::Panel
{
  public:
    static constexpr float OpenSeconds = 0.5f;
    static constexpr float CloseSeconds = 0.3f;

    Engine::Ref<Engine::UI::CanvasGroup> InnerCGroup;
    Engine::Ref<Engine::UI::CanvasGroup> BackgroundCGroup;
    bool IsOpened = false;

    void Open();
    void Close() override;

  private:
    void SetContentInput(bool bOn);
};

} // namespace Nemora
