#pragma once
// The consent settings button: shown only to a player in the consent region (asked when it is
// activated; false until the advertisement service is ready), where a click opens the service's
// consent-management flow.
#include "engine/Core/Component.h"
#include "engine/Core/Object.h"

namespace Engine::UI
{
class Button;
}

namespace Brindlewar
{

class UIConsentSettingsButton : public Engine::Component
{
  public:
    Engine::Ref<Engine::UI::Button> m_button;

    void Awake() override;
    void OnEnable() override;
    void OnConsentButtonClick();
};

} // namespace Brindlewar
