#pragma once
// The settings popup: four switches (vibration, music, sound effects, boost scream), each shown by
// a pair of objects of which exactly one is active, and the privacy and terms links. A click takes
// effect and is stored at once: vibration on the root game manager and under "HapticOnOffKey"
// (1 on, 0 off), music and effects as their volumes (1 or 0) through the sound component, the
// scream under "EnableDisableScreamKey" (1 on, 0 off). The links open the addresses of the services
// settings ("Privacy", "Terms") in the system's browser.
//
// Contract: spawned by address by the lobby screen, which Inits it. Its close ends once, however
// many of its fades end: the instance is released and the screen forgets it, once.

#include "engine/Core/Object.h"
#include "framework/UI/Panels/PopupPanel.h"

namespace Engine
{
class GameObject;
}

namespace Nemora
{

class SettingsPanel : public Corvant::PopupPanel
{
  public:
    static constexpr const char* PrivacyLink = "Privacy";
    static constexpr const char* TermsLink = "Terms";

    Engine::Ref<Engine::GameObject> VibroOn;
    Engine::Ref<Engine::GameObject> VibroOff;
    Engine::Ref<Engine::GameObject> MusicOn;
    Engine::Ref<Engine::GameObject> MusicOff;
    Engine::Ref<Engine::GameObject> SoundFXOn;
    Engine::Ref<Engine::GameObject> SoundFXOff;
    Engine::Ref<Engine::GameObject> ScreamFXOn;
    Engine::Ref<Engine::GameObject> ScreamFXOff;

    // Shows the popup and the four switches as they stand.
    void Init();
    void OnVibroClick();
    void OnMusicClick();
    void OnSoundFXClick();
    void OnScreamClick();
    void OnPrivacyClick();
    void OnTermsClick();

    // The switches as they stand: vibration from the root game manager (the stored switch without
    // one), music and effects from their volumes, the scream from its stored switch.
    static bool IsVibroOn();
    static bool IsMusicOn();
    static bool IsSoundFXOn();
    static bool IsScreamOn();

    void OnShowStart() override;
    void OnCloseFinish() override;

  private:
    static void SetOnOff(bool bOn, Engine::GameObject* On, Engine::GameObject* Off);
    void ShowSwitches();
    void OpenLink(const char* Which);

    bool bCloseFinished = false;
};

} // namespace Nemora
