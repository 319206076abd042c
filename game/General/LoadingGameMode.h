#pragma once
// The boot scene's game mode: the start-up chain behind the loading screen, run once when the root
// game manager calls LoadPlease. In order: the progress bar aims at 0.35 and the root manager's
// language service starts (it reads its file a frame later); once it reports done, loaded or not,
// the game's notifications start and the mode waits, testing once a frame and with no time-out,
// until the advertisement service is ready (with the consent gate on, that includes the player's
// acceptance of the terms panel); then analytics is asked to start (only when the advertisement
// driver has not started it already), the bar aims at 1, the curtain fades in and, once it covers
// the screen, EventOnLoadingComplete is raised once.
//
// Every frame the bar moves towards its aim: value += (aim - value) * clamp01(dt * m_sliderSpeed),
// dt being the scaled frame time. The bar need not reach 1 before the curtain covers it.
//
// Contract: a second LoadPlease does nothing. A root manager without a language service is logged
// and boots on as a language file that failed; without notifications that step is skipped; a boot
// without a curtain raises its event at once. Main thread only.

#include "engine/Core/Component.h"
#include "engine/Core/Coroutine.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"

namespace Engine::UI
{
class Slider;
}

namespace Corvant
{
class Locale;
}

namespace Nemora
{

class UILoaderBetween;

class LoadingGameMode : public Engine::Component
{
  public:
    enum class EBootState
    {
        NotStarted,
        WaitingForLanguage,
        WaitingForAdvertisements,
        CurtainFadingIn,
        HandedOff
    };

    static constexpr float LanguageAim = 0.35f;

    Engine::Ref<UILoaderBetween> Loader;
    Engine::Ref<Engine::UI::Slider> m_loadingSlider;
    float m_currentSliderAimValue = 0.0f;
    float m_sliderSpeed = 3.0f;
    // Raised once when the boot chain has finished and the curtain covers the screen.
    Engine::Event<> EventOnLoadingComplete;

    void LoadPlease();
    void Update() override;
    void OnDestroy() override;

    EBootState State() const { return state_; }

  private:
    void OnLocaleInit(bool bSuccess);
    Engine::Coroutine AdsManagerInitRoutine();
    void LoadingComplete();

    EBootState state_ = EBootState::NotStarted;
    Engine::Ref<Corvant::Locale> localeSubscribed_;
};

} // namespace Nemora
