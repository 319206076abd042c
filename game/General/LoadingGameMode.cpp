/*
 * Runs the boot as a chain of steps in which each one starts the next, with state_ recording how
 * far it has got. LoadPlease hands over to the language service's event, OnLocaleInit to a
 * coroutine, and LoadingComplete to the curtain's callback. Update runs independently of the
 * chain, which steers the bar only by changing its aim value.
 */
#include "game/General/LoadingGameMode.h"

#include "engine/Core/Log.h"
#include "engine/Core/Math.h"
#include "engine/Core/Time.h"
#include "engine/UI/Slider.h"
#include "framework/General/Locale/Locale.h"
#include "game/General/NGame.h"
#include "game/General/NemoraNotifications.h"
#include "game/UI/Loading/UILoaderBetween.h"
#include "services/AnalyticsHelper/Analytics/AnalyticsManager.h"
#include "services/Ostrel/AdsManager.h"

namespace Nemora
{

void LoadingGameMode::LoadPlease()
{
    if (state_ != EBootState::NotStarted)
        return;
    state_ = EBootState::WaitingForLanguage;
    m_currentSliderAimValue = LanguageAim;
    NGame* game = NGame::Exist() ? NGame::I() : nullptr;
    Corvant::Locale* locale = game != nullptr ? game->Locale.Get() : nullptr;
    if (locale == nullptr)
    {
        Engine::Log::Error("The boot has no language service; it goes on without texts", gameObject().Name());
        // Called directly, since no event will come; localeSubscribed_ is still empty, so there is
        // nothing to unsubscribe.
        OnLocaleInit(false);
        return;
    }
    locale->Init();
    // The file is read a frame later at the soonest, so subscribing after Init misses nothing.
    locale->OnInitDone.Add(this, &LoadingGameMode::OnLocaleInit);
    localeSubscribed_ = locale;
}

void LoadingGameMode::OnLocaleInit(bool /*bSuccess*/)
{
    // A language file that failed to load does not stop the boot.
    if (Corvant::Locale* locale = localeSubscribed_.Get())
        locale->OnInitDone.Remove(this, &LoadingGameMode::OnLocaleInit);
    // Cleared so that OnDestroy does not try to remove the handler again.
    localeSubscribed_.Reset();
    NGame* game = NGame::Exist() ? NGame::I() : nullptr;
    if (NemoraNotifications* notifications = game != nullptr ? game->GameNotificationsManager.Get() : nullptr)
        if (!notifications->Initialized())
            notifications->Init();
    state_ = EBootState::WaitingForAdvertisements;
    StartCoroutine(AdsManagerInitRoutine());
}

Engine::Coroutine LoadingGameMode::AdsManagerInitRoutine()
{
    co_await Engine::WaitUntil([] { return Ostrel::AdsManager::Ready(); });
    // With the wrapper's default setting the advertisement driver started analytics when the
    // service came up; asking again would only log a second start as an error.
    HalvaneAnalytics::AnalyticsManager* analytics = HalvaneAnalytics::AnalyticsManager::Instance();
    if (!analytics->bInitialized)
        analytics->Init();
    m_currentSliderAimValue = 1.0f;
    LoadingComplete();
}

void LoadingGameMode::LoadingComplete()
{
    state_ = EBootState::CurtainFadingIn;
    // The callback may run after this component is gone, so it holds a Ref and tests it instead of
    // capturing a bare pointer.
    auto complete = [self = Engine::Ref<LoadingGameMode>(this)]
    {
        LoadingGameMode* mode = self.Get();
        if (mode == nullptr || mode->state_ != EBootState::CurtainFadingIn)
            return;
        // The state moves on before the event is raised, so a second run of the callback, even
        // from inside a handler, stops at the test above.
        mode->state_ = EBootState::HandedOff;
        mode->EventOnLoadingComplete.Raise();
    };
    if (UILoaderBetween* curtain = Loader.Get())
        curtain->Show(complete, false);
    else
        complete();
}

void LoadingGameMode::Update()
{
    Engine::UI::Slider* slider = m_loadingSlider.Get();
    if (slider == nullptr)
        return;
    const float value = slider->Value();
    // With the bar at 0, the aim at 0.35, a speed of 3 and a frame of 0.02 s, the factor is 0.06
    // and the bar moves to 0.021. The clamp makes a frame longer than a third of a second land on
    // the aim instead of overshooting it.
    slider->SetValueWithoutNotify(value +
                                  (m_currentSliderAimValue - value) *
                                      Engine::Math::Clamp01(Engine::Time::DeltaTime() * m_sliderSpeed));
}

void LoadingGameMode::OnDestroy()
{
    // Still set only if the object is destroyed while waiting for the language.
    if (Corvant::Locale* locale = localeSubscribed_.Get())
        locale->OnInitDone.Remove(this, &LoadingGameMode::OnLocaleInit);
}

} // namespace Nemora
