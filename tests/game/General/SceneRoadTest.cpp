/*
 * Tests how the headless autopilot gets from scene to scene. The first test builds a small lobby
 * canvas and checks that the play button is found by the handler bound to its click, and only
 * while it can be pressed. The second registers the real content and scenes, boots, and ticks
 * until a second match has loaded, recording each loaded scene on the way. It then checks the
 * match count, the shared sound and the player.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Assets/Assets.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "framework/General/Audio/Audio.h"
#include "game/GameContent.h"
#include "game/General/BootScene.h"
#include "game/General/NGame.h"
#include "game/General/User.h"
#include "game/Playground/HeadlessAutopilot.h"
#include "game/Playground/Player/PlayerController.h"
#include "game/Playground/Playground.h"
#include "game/Playground/PlaygroundScene.h"
#include "game/Playground/PlaygroundState.h"
#include "tests/engine/EngineTestUtil.h"

namespace
{

// What a lobby screen offers the autopilot: a play button bound to OnPlayClick, which starts the
// next match straight away, beside another button.
class StandInLobbyScreen : public Engine::Component
{
  public:
    int Plays = 0;
    void OnPlayClick()
    {
        ++Plays;
        GetWorld().GetScenes().Load(Nemora::Playground::SceneName);
    }
    void OnOtherClick() {}
};

// A screen with a play button and another, under the canvas; Play answers the play button.
struct LobbyCanvas
{
    StandInLobbyScreen* Screen = nullptr;
    Engine::UI::Button* Play = nullptr;
    Engine::UI::Button* Other = nullptr;

    static LobbyCanvas Build(Engine::World& World)
    {
        using Engine::UI::RectTransform;
        World.GetService<Engine::UI::EventSystem>();
        Engine::GameObject* canvasGo = World.CreateGameObject("LobbyCanvas");
        canvasGo->AddComponent<Engine::UI::CanvasScaler>()->SetReferenceResolution(
            Engine::Vector2(1280.0f, 720.0f));
        RectTransform& root = canvasGo->AddComponent<Engine::UI::Canvas>()->GetRectTransform();
        LobbyCanvas lobby;
        lobby.Screen = canvasGo->AddComponent<StandInLobbyScreen>();
        const auto button = [&](const char* name, Engine::Vector2 at, void (StandInLobbyScreen::*member)())
        {
            RectTransform& rect = RectTransform::Create(name, root);
            rect.Place(at, Engine::Vector2(300.0f, 100.0f));
            rect.gameObject().AddComponent<Engine::UI::Image>();
            auto* b = rect.gameObject().AddComponent<Engine::UI::Button>();
            // The click is bound as an object with a member function, not wrapped in a lambda,
            // because the search under test identifies the button by that member.
            b->EventOnClick.Add(lobby.Screen, member);
            return b;
        };
        // This button is made first and has a handler of the same type on the same screen. A
        // search that took the first button, or any handler of the screen, would return it instead
        // of the play button.
        lobby.Other = button("OtherButton", Engine::Vector2(0.25f, 0.5f), &StandInLobbyScreen::OnOtherClick);
        lobby.Play = button("PlayButton", Engine::Vector2(0.75f, 0.5f), &StandInLobbyScreen::OnPlayClick);
        return lobby;
    }
};

class SceneRoadTest : public EngineTest::WorldTest
{
};

TEST_F(SceneRoadTest, TheAutopilotFindsThePlayButtonByTheScreensHandlerOnItsClick)
{
    LobbyCanvas lobby = LobbyCanvas::Build(*world);
    Tick();
    const auto find = [&]
    {
        return Nemora::HeadlessAutopilot::ButtonBoundTo<StandInLobbyScreen>(*world,
                                                                            &StandInLobbyScreen::OnPlayClick);
    };
    EXPECT_EQ(find(), lobby.Play);
    lobby.Play->SetInteractable(false);
    EXPECT_EQ(find(), nullptr) << "a locked button is not tapped";
    // Each condition is undone before the next is tried, so every empty result has one cause.
    lobby.Play->SetInteractable(true);
    lobby.Play->gameObject().SetActive(false);
    EXPECT_EQ(find(), nullptr) << "nor a hidden one";
    lobby.Play->gameObject().SetActive(true);
    // The screen sits on the canvas object itself, so switching that off hides the play button's
    // parent as well, while the button's own active flag stays on.
    lobby.Screen->gameObject().SetActive(false);
    EXPECT_EQ(find(), nullptr) << "nor one of a screen that is not shown";
}

// The runner's road, as `nemora --headless --autopilot` takes it from the boot: the terms accepted,
// a first match, its results left for the lobby, play pressed there, and a second match.
TEST_F(SceneRoadTest, BootFirstMatchResultsLobbyAndTheNextMatch)
{
    world->GetService<Engine::Assets>().SetRoot(NEMORA_TEST_ASSETS_DIR);
    Nemora::RegisterGameContent(*world, Nemora::GameContentOptions{false, false});
    Nemora::GameSceneOptions options{true, true, false};
    options.bResultsToLobby = true;
    Nemora::RegisterGameScenes(*world, options);
    std::vector<std::string> scenes;
    // Stays at -1 if the lobby is never loaded, which cannot be mistaken for a count of zero
    // matches.
    int gamesInLobby = -1;
    // Added before the boot scene is loaded, so that "Boot" is the first name recorded.
    world->GetScenes().EventOnSceneLoaded.Add(
        [&](const std::string& scene)
        {
            scenes.push_back(scene);
            // The count is read at the moment the lobby loads. Read after the loop it would no
            // longer show that the first match was counted before the second began.
            if (scene == "Lobby")
                gamesInLobby = Nemora::NGame::GetStat("Games");
        });
    ASSERT_TRUE(world->LoadSceneNow(Nemora::BootScene::SceneName));
    const std::vector<std::string> road{"Boot", "Playground", "Lobby", "Playground"};
    // The loop ends as soon as four scenes have loaded. The limit of 64 * 600 = 38400 ticks keeps
    // a road that gets stuck from running forever, and the comparison below then shows how far it
    // came.
    for (int frame = 0; frame < 64 * 600 && scenes.size() < road.size(); ++frame)
        Tick();
    ASSERT_EQ(scenes, road);
    EXPECT_EQ(gamesInLobby, 1) << "the first match was counted on leaving its results";
    // Gives the second match 128 ticks to run before its sound, state and player are examined.
    Tick(64 * 2);
    ASSERT_NE(Corvant::Audio::I(), nullptr);
    EXPECT_EQ(Corvant::Audio::I(), Nemora::NGame::I()->Audio.Get()) << "the boot's sound plays the match";
    // Exactly one sound object in the world means that entering the arena twice neither added a
    // second nor lost the first.
    EXPECT_EQ(world->FindObjectsOfType<Corvant::Audio>(true).size(), 1u)
        << "the arena made no sound of its own";
    const auto* sounds = Corvant::Audio::I()->SoundTable();
    EXPECT_TRUE(sounds != nullptr && sounds->count("CollectSound") == 1)
        << "the arena's sounds were handed to it";
    // The next line goes through both the playground and its state, so either one missing must
    // stop the test here.
    ASSERT_TRUE(Nemora::Playground::Exist() && Nemora::Playground::I()->NState);
    Nemora::PlayerController* player = Nemora::Playground::I()->NState->PController.Get();
    ASSERT_NE(player, nullptr);
    // Covers the whole road from the boot, not only the last match.
    EXPECT_EQ(log.ErrorCount(), 0u);
}

} // namespace
