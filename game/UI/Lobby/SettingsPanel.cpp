/*
 * Keeps four on/off switches in step with the settings behind them and opens two links. Init shows
 * the popup and draws each switch from its current state; a click reads that state, writes the
 * opposite and redraws its own pair. The state is not cached in the panel, so a change made
 * elsewhere shows at the next Init or click.
 */
#include "game/UI/Lobby/SettingsPanel.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "framework/General/Audio/Audio.h"
#include "framework/General/Persistence/Settings.h"
#include "framework/Utils/Utils.h"
#include "game/General/NGame.h"
#include "game/UI/Lobby/UILobby.h"
#include "services/Ostrel/ServicesSettingsFile.h"

namespace Nemora
{

bool SettingsPanel::IsVibroOn()
{
    if (NGame::Exist())
        return NGame::I()->bHapticOn;
    return Corvant::Settings::HapticOnOff.Get() == 1;
}

bool SettingsPanel::IsMusicOn()
{
    // The component's volume wins over the stored one while it exists. Any volume above 0 counts
    // as on: at 0.3 a click gives 0 and the next click gives 1, not 0.3 again.
    const Corvant::Audio* audio = Corvant::Audio::I();
    return (audio != nullptr ? audio->BGMusicVolume() : Corvant::Settings::BGMusicVolume.Get()) > 0.0f;
}

bool SettingsPanel::IsSoundFXOn()
{
    const Corvant::Audio* audio = Corvant::Audio::I();
    return (audio != nullptr ? audio->SFXVolume() : Corvant::Settings::SFXVolume.Get()) > 0.0f;
}

bool SettingsPanel::IsScreamOn()
{
    return Corvant::Settings::ScreamOnOff.Get() == 1;
}

void SettingsPanel::SetOnOff(bool bOn, Engine::GameObject* On, Engine::GameObject* Off)
{
    // Either half of a pair may be null and is then skipped.
    if (Off != nullptr)
        Off->SetActive(!bOn);
    if (On != nullptr)
        On->SetActive(bOn);
}

void SettingsPanel::ShowSwitches()
{
    SetOnOff(IsVibroOn(), VibroOn.Get(), VibroOff.Get());
    SetOnOff(IsMusicOn(), MusicOn.Get(), MusicOff.Get());
    SetOnOff(IsSoundFXOn(), SoundFXOn.Get(), SoundFXOff.Get());
    SetOnOff(IsScreamOn(), ScreamFXOn.Get(), ScreamFXOff.Get());
}

void SettingsPanel::Init()
{
    Show();
    ShowSwitches();
}

void SettingsPanel::OnVibroClick()
{
    // Worked out once, before any write, so that the manager, the store and the icons all get the
    // same value.
    const bool bOn = !IsVibroOn();
    if (NGame::Exist())
        NGame::I()->bHapticOn = bOn;
    Corvant::Settings::HapticOnOff.Set(bOn ? 1 : 0);
    SetOnOff(bOn, VibroOn.Get(), VibroOff.Get());
}

namespace
{
// A volume through the sound component, or straight into the store when there is none.
void SetVolume(void (Corvant::Audio::*Set)(float), const Corvant::Settings::Entry<float>& Stored, float Value)
{
    if (Corvant::Audio* audio = Corvant::Audio::I())
        (audio->*Set)(Value);
    else
        Stored.Set(Value);
}
} // namespace

void SettingsPanel::OnMusicClick()
{
    SetVolume(&Corvant::Audio::SetMusicVolume, Corvant::Settings::BGMusicVolume, IsMusicOn() ? 0.0f : 1.0f);
    // Read again after the write, so the icons show the volume as it now stands and not the one
    // asked for.
    SetOnOff(IsMusicOn(), MusicOn.Get(), MusicOff.Get());
}

void SettingsPanel::OnSoundFXClick()
{
    SetVolume(&Corvant::Audio::SetSFXVolume, Corvant::Settings::SFXVolume, IsSoundFXOn() ? 0.0f : 1.0f);
    SetOnOff(IsSoundFXOn(), SoundFXOn.Get(), SoundFXOff.Get());
}

void SettingsPanel::OnScreamClick()
{
    Corvant::Settings::ScreamOnOff.Set(IsScreamOn() ? 0 : 1);
    SetOnOff(IsScreamOn(), ScreamFXOn.Get(), ScreamFXOff.Get());
}

void SettingsPanel::OpenLink(const char* Which)
{
    const std::string address = Ostrel::ServicesSettingsFile::Link(GetWorld(), Which);
    // A link with no address makes the click do nothing.
    if (!address.empty())
        Corvant::Utils::OpenURL(address);
}

void SettingsPanel::OnPrivacyClick()
{
    OpenLink(PrivacyLink);
}

void SettingsPanel::OnTermsClick()
{
    OpenLink(TermsLink);
}

void SettingsPanel::OnShowStart()
{
    // The instance can be kept for another show; with the flag left set, its next close would
    // return early and never finish.
    bCloseFinished = false;
    Corvant::PopupPanel::OnShowStart();
}

void SettingsPanel::OnCloseFinish()
{
    if (bCloseFinished)
        return;
    bCloseFinished = true;
    Corvant::PopupPanel::OnCloseFinish();
    // The base released the instance (or kept it for another show); the screen only forgets it.
    if (UILobby* screen = UILobby::Current(); screen != nullptr && DeleteOnClose)
        screen->Despawn(this);
}

} // namespace Nemora
