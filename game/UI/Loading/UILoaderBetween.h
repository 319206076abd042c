#pragma once
// The full-screen curtain over every scene switch. The leaving scene fades it in and switches from
// its callback; the arriving scene fades it out once it is ready. Fades last timeToShowHide seconds
// of scaled time (0.5 s when the scene leaves it unset). A fade begun while the other one still
// runs cancels it and calls the cancelled fade's callback (or an overlay's action not yet run) at
// once; a fade that callback asks for is cancelled the same way. So every callback handed to the
// curtain is called exactly once, whoever waits on it (a scene switch above all) is never left
// hanging, and the curtain ends as the last request asked.

#include <functional>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Coroutine.h"
#include "engine/Core/Object.h"

namespace Engine::UI
{
class CanvasGroup;
class Image;
} // namespace Engine::UI

namespace Nemora
{

class UILoaderBetween : public Engine::Component
{
  public:
    using FinishCallback = std::function<void()>;
    static constexpr float DefaultTimeToShowHide = 0.5f;

    float timeToShowHide = -1.0f; // negative: unset
    std::vector<Engine::Ref<Engine::UI::Image>> LoaderBcgrImages;
    Engine::Ref<Engine::UI::CanvasGroup> CanvasGroup;
    Engine::Ref<Engine::GameObject> UIWaitForPlayersText;
    Engine::Ref<Engine::GameObject> NormalObject;
    Engine::Ref<Engine::GameObject> HintObject;

    // Draws above the rest of its canvas.
    void Awake() override;

    // Curtain in; OnShown once it is opaque. The curtain then stays up.
    void Show(FinishCallback OnShown, bool bHint);
    // Curtain out; OnHidden once it is clear and deactivated.
    void Hide(FinishCallback OnHidden, bool bHint);
    // Curtain in, then ActionBetween, then curtain out.
    void ShowHideOverlay(FinishCallback ActionBetween, bool bHint);
    void EnableFakeText();
    // Resolves an unset fade time to the default.
    void SetTimeToShowHide();

    // Whether a fade runs.
    bool IsFading() const { return routine_.IsRunning(); }

  private:
    void Begin(bool bHint);
    // Cancels a running fade, and any fade its callback asks for; each callback is called at once.
    void CancelRunning();
    void KillFades();
    Engine::Coroutine CurtainIn();
    Engine::Coroutine CurtainOut();
    Engine::Coroutine ShowRoutine(FinishCallback OnShown);
    Engine::Coroutine HideRoutine(FinishCallback OnHidden);
    Engine::Coroutine OverlayRoutine(FinishCallback ActionBetween);

    Engine::RoutineHandle routine_;
    FinishCallback pending_;
};

} // namespace Nemora
