/*
 * Registers three lobby scenes that share one pattern: dress the profile, build the lobby, then
 * add a director component that plays the finger. The directors act from Update, compare the time
 * since the level loaded with fixed moments, and feed pointer events into the world's InputState.
 * Their flags are set once and not cleared, so no gesture repeats within a scene.
 */
#include "showcase/LobbyShotsScene.h"

#include <cmath>
#include <memory>
#include <optional>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/UI/Button.h"
#include "framework/General/Items/Item.h"
#include "framework/General/Persistence/Persistence.h"
#include "framework/General/RateUs/RateUsController.h"
#include "game/General/Inventory.h"
#include "game/General/NGame.h"
#include "game/General/User.h"
#include "game/Lobby/LobbyGameMode.h"
#include "game/Lobby/LobbyScene.h"
#include "game/Lobby/LobbyUnitVisual.h"
#include "game/UI/Lobby/LobbyScreen.h"
#include "game/UI/Lobby/SettingsPanel.h"
#include "game/UI/Lobby/UILobby.h"
#include "showcase/ScriptedTap.h"

namespace Showcase
{

namespace
{

// The root game manager with the look owned and equipped (and, for the statistics, a played
// profile). Made here when no start-up made one.
void DressedProfile(Engine::World& World, bool bPlayed)
{
    Nemora::NGame* game = Nemora::NGame::Exist() ? Nemora::NGame::I() : nullptr;
    if (game == nullptr)
    {
        game = Nemora::NGame::CreateWithProfile(World);
        game->LoadProfile();
    }
    Nemora::User* user = game->User.Get();
    // Without a user, its data or its inventory the profile stays undressed and the scene is still
    // built.
    if (user == nullptr || !user->Data || !user->Inv)
        return;
    // One of each item is added to the inventory. The leading std::pair fixes the element type,
    // which lets the later entries be bare braces.
    for (const auto& [type, uid] : {std::pair{"Skin", LookSkin}, {"Face", LookFace}, {"Hat", LookHat}, {"Hands", LookHands}})
        user->Inv->Add(Corvant::Item(type, uid, 1), true);
    Nemora::FUser& profile = *user->Data;
    // The equipped ids are the constants just added to the inventory, so what is worn is also
    // owned; change both together.
    profile.ActiveSkin = LookSkin;
    profile.activeFace = LookFace;
    profile.activeHat = LookHat;
    profile.activeHands = LookHands;
    if (bPlayed)
    {
        profile.Name = StatsName;
        profile.StatsData.Update("Games", StatsGames, true);
        profile.StatsData.Update("BestScore", StatsBestScore, true);
        profile.StatsData.Update("BestTime", StatsBestTime, true);
        profile.StatsData.Update("TotalPlayTime", StatsPlayTime, true);
        // A player of many matches has long answered the rating question.
        Corvant::Persistence::SaveEncrypted<int>(Corvant::RateUsController::RateUsResultSaveKey, 1);
    }
    user->Save();
}

// A finger that presses on the preview's head and drags it to the right.
class TurnDirector : public Engine::Component
{
  public:
    // Moves through three states: waiting, finger down (bDown_), finger lifted (bUp_). The press
    // returns at once, so the first move or release comes in a later update.
    void Update() override
    {
        const float t = Engine::Time::TimeSinceLevelLoad();
        Engine::InputState& input = GetWorld().GetService<Engine::InputState>();
        if (!bDown_ && t >= TurnAt)
        {
            const std::optional<Engine::Vector2> head = LobbyPreviewHeadOnScreen();
            // While the head has no screen position bDown_ stays false, so the press is tried
            // again on the next update.
            if (!head)
                return;
            start_ = *head;
            input.PointerDown(start_);
            bDown_ = true;
            return;
        }
        if (!bDown_ || bUp_)
            return;
        // Progress counts from TurnAt, not from the actual press, so a late press joins the drag
        // part way. At t = 1.05 k is 0.25 / 0.5 = 0.5 and the finger is 210 pixels to the right;
        // from 1.3 on k is held at 1.
        const float k = std::min(1.0f, (t - TurnAt) / TurnSeconds);
        const Engine::Vector2 p = start_ + Engine::Vector2(TurnDragPixels * k, 0.0f);
        if (k < 1.0f)
        {
            input.PointerMove(p);
            return;
        }
        // The clamp makes the release land exactly TurnDragPixels from the start, however long the
        // last frame took.
        input.PointerUp(p);
        bUp_ = true;
    }

  private:
    // Where the finger went down; each offset is measured from here, so frame steps add up no
    // error.
    Engine::Vector2 start_{0.0f};
    bool bDown_ = false;
    bool bUp_ = false;
};

// A finger that taps a button of the screen at a moment, and then, for the settings, a switch.
class TapDirector : public Engine::Component
{
  public:
    // Name of the object to tap, looked up at the moment of the tap; the scene builder sets it
    // right after adding the component.
    const char* Button = nullptr;
    bool bThenMusic = false;

    void Update() override
    {
        const float t = Engine::Time::TimeSinceLevelLoad();
        Engine::InputState& input = GetWorld().GetService<Engine::InputState>();
        // Comes before both presses, so a press made in this update meets LiftPending in the next
        // one at the earliest.
        tap_.LiftPending(input);
        if (!bTapped_ && t >= PanelTapAt)
        {
            if (Engine::GameObject* go = GetWorld().FindByName(Button))
                tap_.Press(input, CentreOf(*go));
            // Set even when the object was not found: the tap gets a single try, unlike the press
            // in TurnDirector.
            bTapped_ = true;
        }
        // The switch is looked up only now, 0.8 seconds after the panel tap (1.6 against 0.8),
        // which gives the popup time to open.
        if (bThenMusic && !bSwitched_ && t >= SwitchTapAt)
        {
            if (Engine::GameObject* go = GetWorld().FindByName("MusicSwitch"))
                tap_.Press(input, CentreOf(*go));
            bSwitched_ = true;
        }
    }

  private:
    ScriptedTap tap_;
    bool bTapped_ = false;
    bool bSwitched_ = false;
};

} // namespace

void RegisterLobbyShotsScenes(Engine::World& World)
{
    World.GetScenes().Register(LobbyTurnedSceneName, [](Engine::World& w) {
        DressedProfile(w, false);
        Nemora::LobbyScene::Build(w);
        w.CreateGameObject("TurnDirector")->AddComponent<TurnDirector>();
    });
    World.GetScenes().Register(LobbySettingsSceneName, [](Engine::World& w) {
        DressedProfile(w, false);
        Nemora::LobbyScene::Build(w);
        auto* director = w.CreateGameObject("TapDirector")->AddComponent<TapDirector>();
        director->Button = Nemora::LobbyScreen::SettingsButtonName;
        director->bThenMusic = true;
    });
    World.GetScenes().Register(LobbyStatsSceneName, [](Engine::World& w) {
        DressedProfile(w, true);
        Nemora::LobbyScene::Build(w);
        // bThenMusic keeps its default of false, so after the statistics button no second tap
        // follows.
        w.CreateGameObject("TapDirector")->AddComponent<TapDirector>()->Button = Nemora::LobbyScreen::StatsButtonName;
    });
}

} // namespace Showcase
