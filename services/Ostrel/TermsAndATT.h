#pragma once
// The first-run terms consent the advertisement facade waits for when its consent gate is on: a
// component on the facade's scene object. BeginPlay raises EventOnTermsAccepted at once when the
// player accepted before (passing the stored consent to the mediation service first), otherwise
// shows the terms panel from its template under PanelParentCanvas (or the first canvas of the
// scene); accepting saves "UserAcceptTerms" = 1, tells the service, and raises the event.
// A missing template or no canvas for it is logged at error level and no panel shows: consent is
// then never given and the service never starts.
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"

namespace Engine
{
class Transform;
}

namespace Ostrel
{

class UITermsPanel;

class TermsAndATT : public Engine::Component
{
  public:
    static constexpr const char* TermsAcceptedKey = "UserAcceptTerms";

    Engine::Event<> EventOnTermsAccepted;
    // The panel's template, by address; empty when none is set.
    std::string TermsPanelPrefab;
    Engine::Ref<Engine::Transform> PanelParentCanvas;
    Engine::Ref<UITermsPanel> PanelInstance;

    void BeginPlay();
    void ShowTermsPanel();
    // Nothing on this platform.
    void ShowATTIOSDialog() {}
    // Whether the player accepted the terms before (the saved key).
    bool IsAccepted() const;
    void OnDestroy() override;

  private:
    void OnAccept();
    void Accept();
};

} // namespace Ostrel
