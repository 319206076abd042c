#pragma once
// The game's first-run terms panel: the wrapper's terms panel (accept, privacy) with a further
// button that opens the maker's privacy-policy page from the framework's settings.
#include "engine/Core/Object.h"
#include "services/Ostrel/UITermsPanel.h"

namespace Nemora
{

class UITermsStartPanel : public Ostrel::UITermsPanel
{
  public:
    // Bound to the panel's terms button by its template.
    Engine::Ref<Engine::UI::Button> TermsPageButton;

    void Awake() override;
    void OnTermsClick();
};

} // namespace Nemora
