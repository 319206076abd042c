#pragma once
// The root game manager: the one object that lives for the whole run, kept across scene switches,
// holding the profile component User and references to the language service, the game's
// notifications and the sound service. At its start it keeps the screen awake and, when the scene
// holds the boot's game mode, hands it the start-up chain; once the boot has finished behind the
// curtain it loads the profile (first-run defaults on a fresh store), saves it, starts the sound,
// reads the vibration switch and loads the first scene: the arena when the statistic "Games" is 0
// or less (a first launch, or a first match that was never finished), otherwise the lobby.
//
// Its static shortcuts are how the rest of the game saves the profile, tests ownership, reads
// statistics, vibrates and shows advertisements; each that needs the manager tests that it exists
// and answers a neutral value (nothing, false, 0) otherwise, so the arena also runs started alone.
//
// ShowAD, the game's one entry for advertisements, needs only the advertisement wrapper: it asks
// for a rewarded advertisement (with its interstitial substitute) or an interstitial and answers
// whether one is being shown; a rewarded request that finds nothing shows the toast "SID_NO_ADS"
// on the current scene's screen (the lobby's, else the arena's) and answers false, and its
// callback is never called.
//
// Contract: the manager's object carries its User (CreateWithProfile builds it so, as the boot
// scene does); LoadProfile is the profile step of the boot's hand-off, also run at start-up by a
// run that begins in the arena. Main thread only.

#include <functional>
#include <string>

#include "engine/Core/Object.h"
#include "framework/General/AManager.h"
#include "framework/General/Items/Item.h"
#include "services/Ostrel/AdsManager.h"

namespace Engine
{
class GameObject;
class World;
} // namespace Engine

namespace Corvant
{
class Audio;
class Locale;
} // namespace Corvant

namespace Nemora
{

class LoadingGameMode;
class NemoraNotifications;
class User;

class NGame : public Corvant::AManager<NGame>
{
  public:
    // The profile component (on this manager's object).
    Engine::Ref<Nemora::User> User;
    // Set in the boot scene; each kept across scenes with the manager.
    Engine::Ref<Corvant::Locale> Locale;
    Engine::Ref<NemoraNotifications> GameNotificationsManager;
    Engine::Ref<Corvant::Audio> Audio;
    // The arena's level index for this run; not saved.
    int CurrentLevelIndex = 1;
    // The vibration switch, read from "HapticOnOffKey" when the profile is loaded.
    bool bHapticOn = true;

    // Keeps the screen awake and starts the boot when the scene has its game mode.
    void Start() override;
    void OnDestroy() override;

    // Load a play scene by name, replacing the current one; both reset the bigger-start coefficient.
    // A world without the lobby scene (one that registers the arena alone) plays the arena instead of
    // the lobby (logged as a warning).
    void LoadLobby();
    void LoadPlayground();

    // The boot's profile step: User.BeginPlay, the whole profile saved, the vibration switch read.
    void LoadProfile();
    // The boot's last step: the arena when "Games" is 0 or less, otherwise the lobby.
    void LoadFirstScene();

    // Saves the whole profile when the manager has its User; nothing otherwise.
    static void Save();
    // The inventory holds at least 1 of the item's type and identifier (its own amount is not used);
    // false without the manager, its User or an inventory.
    static bool Has(const Corvant::Item& a_item);
    // User.GetStat; 0 without the manager or its User.
    static int GetStat(const std::string& Key);
    // The light-impact vibration, when the vibration switch is on; nothing without the manager.
    static void PlayHapticPositive();
    static bool ShowAD(Ostrel::AdsManager::EAdType a_type, Engine::GameObject* a_go,
                       std::function<void(bool)> a_resultCallback, const std::string& a_placement);
    // The root manager's profile component; none without the manager or its User.
    static Nemora::User* GetUser();

    // The root manager's object as the boot scene holds it: an NGame with its User, kept across
    // scenes; nothing is loaded yet. Answers the registered manager (an existing one when there was).
    static NGame* CreateWithProfile(Engine::World& World);

  protected:
    bool DontDOnLoad() const override { return true; }

  private:
    static void ShowNoAdAvailablePopup();
    // The boot hand-off, once the boot mode's curtain covers the screen.
    void OnLoadingComplete();

    Engine::Ref<LoadingGameMode> Boot;
};

} // namespace Nemora
