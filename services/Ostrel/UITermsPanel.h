#pragma once
// The terms panel: accept, privacy and (optional) terms buttons. On creation it binds them;
// accepting raises EventOnAcceptClick and hides (destroys) the panel; privacy and terms open
// PrivacyLink through the platform when it is set. At start it puts itself last among its
// siblings, so it is drawn above the rest of its canvas.
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"

namespace Engine::UI
{
class Button;
}

namespace Ostrel
{

class UITermsPanel : public Engine::Component
{
  public:
    Engine::Event<> EventOnAcceptClick;
    Engine::Ref<Engine::UI::Button> AcceptButton;
    Engine::Ref<Engine::UI::Button> PrivacyButton;
    Engine::Ref<Engine::UI::Button> TermsButton;
    std::string PrivacyLink;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    virtual void OnAcceptClick();
    virtual void OnPrivacyClick();
    virtual void Hide();
};

} // namespace Ostrel
