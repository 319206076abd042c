#pragma once
// The framework's full-screen panel: its canvas group fades in over 0.4 s (input off until the fade
// ends) and out over 0.4 s, both in scaled time. The object is neither deactivated nor destroyed at
// the end of a close; a panel stack told to delete it does that.

#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "framework/UI/Panels/Panel.h"

namespace Engine::UI
{
class Button;
class CanvasGroup;
class Image;
} // namespace Engine::UI

namespace Corvant
{

class BigPanel : public Panel
{
  public:
    static constexpr float FadeSeconds = 0.4f;

    Engine::Ref<Engine::UI::CanvasGroup> CGroup;
    Engine::Ref<Engine::UI::Image> Background;
    Engine::Ref<Engine::UI::Button> CloseButton;
    bool DeleteOnClose = false;

    bool IsDeleteOnClose() const override { return DeleteOnClose; }

    void Start() override;
    void OnDestroy() override;
    void OnShowStart() override;
    void OnShowFinish() override;
    void OnCloseStart() override;

  private:
    Engine::HandlerToken closeToken_;
};

} // namespace Corvant
