/*
 * Boots the game headlessly, frame by frame, and checks how the loading mode gets from its scene
 * to the first play scene. Most tests load the boot scene into a prepared world, tick until a play
 * scene's name lands in a shared list, then inspect that list, the root manager and the stored
 * preferences. Tables of cases rebuild the world between rows, so no row sees what an earlier one
 * left in it. One test leaves the boot scene out and drives the loading bar alone. The last test
 * carries a profile across several worlds through a directory on disk.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/Assets/Assets.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/Platform/Application.h"
#include "engine/Platform/LocalServicesSettings.h"
#include "engine/Prefs/Prefs.h"
#include "engine/UI/Button.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Slider.h"
#include "framework/General/Audio/Audio.h"
#include "framework/General/Locale/Locale.h"
#include "game/General/BootScene.h"
#include "game/General/LoadingGameMode.h"
#include "game/General/NGame.h"
#include "game/General/NemoraNotifications.h"
#include "game/General/User.h"
#include "game/UI/General/TermsPanelTemplate.h"
#include "game/UI/Loading/UILoaderBetween.h"
#include "services/AnalyticsHelper/Analytics/AnalyticsManager.h"
#include "services/Ostrel/AdsManager.h"
#include "services/Ostrel/UITermsPanel.h"
#include "tests/game/General/ProfileFixture.h"

namespace
{
using Nemora::LoadingGameMode;
using State = Nemora::LoadingGameMode::EBootState;

// The boot scene in a world of its own, handing off to two play scenes that only record that they
// were loaded.
class BootTest : public GameTest::ProfileTest
{
  protected:
    // The base fixture has already built its world when this body runs, so the scenes are
    // registered before a test body loads one.
    BootTest() { Prepare(*world); }

    // Services and scene registrations belong to one world, so each replacement world has to pass
    // through here before its boot scene is loaded.
    void Prepare(Engine::World& World)
    {
        World.GetService<Engine::Assets>().SetRoot(NEMORA_TEST_ASSETS_DIR);
        Corvant::Locale::RegisterBuiltInLanguageFiles(World.GetService<Engine::Assets>());
        Nemora::BootScene::Register(World);
        for (const char* scene : {"Playground", "Lobby"})
            World.GetScenes().Register(scene, [this, scene](Engine::World&) { loads.push_back(scene); });
    }

    // Writes the same value that accepting on the panel leaves behind, so the boot finds consent
    // given and does not wait for a tap.
    void AcceptedTermsBefore() { prefs().SetInt("UserAcceptTerms", 1); }
    // A new world for the next case of a table, its terms accepted before, nothing loaded yet.
    void FreshWorldAcceptedTerms(Engine::WorldOptions Options = {})
    {
        // Assigning the new world directly would build it while the old one still lived, because
        // make_unique runs before the old pointer is released. Accessors such as NGame::I() take
        // no world, so two at once could be confused.
        world.reset();
        world = std::make_unique<Engine::World>(std::move(Options));
        loads.clear();
        Prepare(*world);
        AcceptedTermsBefore();
    }
    LoadingGameMode* Mode() { return world->FindObjectOfType<LoadingGameMode>(true); }
    // Dereferences without a check, so call it only once a loaded boot scene has created the root
    // manager.
    Nemora::NGame& Root() { return *Nemora::NGame::I(); }

    // Ticks until Done holds (checked after each frame), at most MaxFrames; the frames ticked.
    int TickUntil(const std::function<bool()>& Done, int MaxFrames)
    {
        // Done is also checked before the first frame, so a condition that already holds gives 0.
        // A result of MaxFrames can mean either a timeout or success on the last frame, which is
        // why callers check the outcome itself afterwards.
        int frames = 0;
        while (frames < MaxFrames && !Done())
        {
            Tick();
            ++frames;
        }
        return frames;
    }

    // A press and, a frame later, a release at the button's centre, as a finger taps it.
    void Tap(const Engine::UI::Button& Button)
    {
        // Measured once, before the press, so that press and release land on the same point even
        // if the layout moves in between.
        const Engine::Vector2 at = Engine::UI::RectTransform::Of(Button.gameObject()).WorldRect().Center();
        Engine::InputState& input = world->GetService<Engine::InputState>();
        input.PointerDown(at);
        Tick();
        input.PointerUp(at);
        Tick();
    }

    // Play scenes in the order they were loaded. Empty means the boot has not handed off yet,
    // which the tests use as their stop condition.
    std::vector<std::string> loads;
};

// The frame of each step of the boot, as a player would see the screen and the services change.
struct Milestones
{
    // Frames are counted from 1, so -1 can stand for "not seen yet".
    int loadPlease = -1, languageReady = -1, notifications = -1, advertisements = -1, analytics = -1,
        aimAtOne = -1, curtainUp = -1, handedOff = -1, profileLoaded = -1, sound = -1, playSceneLoaded = -1;
    // The states in the order they were seen, without consecutive repeats.
    std::vector<State> states;
};

// Notes the first frame at which each condition holds, then mostly compares those frames with one
// another, since the start-up delay moves the later ones.
TEST_F(BootTest, TheChainRunsInItsOrderAndHandsOffOnceTheCurtainCoversTheScreen)
{
    // The advertisement service starting before the language file is read, at the same time, and
    // long after: the boot still takes its steps in order.
    for (const double initSeconds : {0.0, 0.25, 2.0})
    {
        SCOPED_TRACE(initSeconds);
        FreshWorldAcceptedTerms();
        // Set after the world is rebuilt, because the settings belong to that world, and before
        // the scene that depends on them is loaded.
        Engine::LocalServicesSettings::Of(*world).InitSeconds = initSeconds;
        ASSERT_TRUE(world->LoadSceneNow(Nemora::BootScene::SceneName));
        LoadingGameMode* mode = Mode();
        ASSERT_NE(mode, nullptr);
        ASSERT_NE(mode->Loader.Get(), nullptr);
        EXPECT_FALSE(mode->Loader->gameObject().ActiveSelf())
            << "the loading screen shows until the boot ends";
        Nemora::NGame& root = Root();
        ASSERT_TRUE(root.Locale && root.GameNotificationsManager && root.Audio && root.User);
        EXPECT_TRUE(root.gameObject().IsKeptAcrossScenes());

        Milestones m;
        // Keeps the first frame only: a condition that holds in frames 2, 3 and 4 is recorded as
        // 2, and the later calls change nothing.
        const auto mark = [](int& at, bool now, int frame)
        {
            if (at < 0 && now)
                at = frame;
        };
        int frame = 0;
        // Raised inside the frame whose end switches the scene, and the boot mode with it.
        mode->EventOnLoadingComplete.Add(
            [&]
            {
                // The frame counter is captured by reference, so this stores the frame being
                // ticked and not the 0 it held when the handler was added.
                m.handedOff = frame;
                m.states.push_back(State::HandedOff);
            });
        // Turns false once the mode is destroyed, whereas the raw pointer would dangle. The loop
        // tests it before each use of the mode.
        const Engine::Ref<LoadingGameMode> boot(mode);
        // 384 frames are six seconds at 64 frames a second, well beyond the slowest case of two
        // seconds' start-up plus the fade.
        for (frame = 1; frame <= 64 * 6 && loads.empty(); ++frame)
        {
            Tick();
            // These three come before the check on the mode, because they first hold in the
            // hand-off frame, at whose end the mode is gone. They read just the root manager and
            // the list, which outlive it.
            mark(m.profileLoaded, root.User->Data.has_value(), frame);
            mark(m.sound, Corvant::Audio::I() == root.Audio.Get(), frame);
            mark(m.playSceneLoaded, !loads.empty(), frame);
            if (!boot)
                break;
            // A state lasting many frames is added once. HandedOff comes from the event handler,
            // as the loop may never get to read it from the mode.
            if (m.states.empty() || m.states.back() != mode->State())
                m.states.push_back(mode->State());
            mark(m.loadPlease, mode->State() != State::NotStarted, frame);
            mark(m.languageReady, Corvant::Locale::I() != nullptr, frame);
            mark(m.notifications, root.GameNotificationsManager->Initialized(), frame);
            mark(m.advertisements, Ostrel::AdsManager::Ready(), frame);
            // Exist() is asked first, so Instance() is not dereferenced before the manager has
            // been created.
            mark(m.analytics,
                 HalvaneAnalytics::AnalyticsManager::Exist() &&
                     HalvaneAnalytics::AnalyticsManager::Instance()->bInitialized,
                 frame);
            // Looks at the aim rather than the slider's value, which only eases towards it over
            // later frames.
            mark(m.aimAtOne, mode->m_currentSliderAimValue == 1.0f, frame);
            mark(m.curtainUp, mode->Loader->gameObject().ActiveSelf(), frame);
            if (m.handedOff < 0)
            {
                ASSERT_FALSE(Stored("UserData")) << "nothing is saved before the hand-off";
            }
        }
        const std::vector<State> order{State::WaitingForLanguage, State::WaitingForAdvertisements,
                                       State::CurtainFadingIn, State::HandedOff};
        EXPECT_EQ(m.states, order);
        EXPECT_TRUE(world->GetService<Engine::Application>().KeepScreenAwake());
        EXPECT_EQ(m.loadPlease, 1) << "the root manager starts the boot at its start";
        EXPECT_EQ(m.languageReady, m.loadPlease + 1) << "the language file is read a frame later";
        EXPECT_EQ(m.notifications, m.languageReady) << "the notifications start with the texts";
        EXPECT_GE(m.aimAtOne, m.languageReady);
        EXPECT_GE(m.aimAtOne, m.advertisements) << "the bar fills only once the service is ready";
        EXPECT_LE(m.analytics, m.aimAtOne) << "analytics starts before the bar aims at 1";
        EXPECT_EQ(m.curtainUp, m.aimAtOne);
        // Half a second at 64 frames a second is 32 frames, with one frame of slack either way.
        EXPECT_NEAR(m.handedOff - m.curtainUp, 32, 1) << "the curtain's half second of fade-in";
        EXPECT_EQ(m.profileLoaded, m.handedOff);
        EXPECT_EQ(m.sound, m.handedOff);
        EXPECT_EQ(m.playSceneLoaded, m.handedOff)
            << "the first scene loads at the end of the hand-off's frame";
        EXPECT_EQ(loads, std::vector<std::string>{"Playground"})
            << "a first launch goes straight into a match";
        EXPECT_TRUE(Stored("UserData")) << "the profile is saved at boot";
        EXPECT_TRUE(Nemora::NGame::Exist() && root.User->Data) << "the root manager and its profile stay";
        EXPECT_EQ(log.ErrorCount(), 0u) << "analytics is not asked to start twice";
    }
}

TEST_F(BootTest, AFirstRunWaitsOnTheTermsWithoutATimeOutAndGoesOnOnceThePlayerAccepts)
{
    ASSERT_TRUE(world->LoadSceneNow(Nemora::BootScene::SceneName));
    // A full minute, 3840 frames, so a timeout of any shorter length would show up as a changed
    // state or a loaded scene.
    Tick(64 * 60);
    LoadingGameMode* mode = Mode();
    EXPECT_EQ(mode->State(), State::WaitingForAdvertisements);
    EXPECT_EQ(mode->m_currentSliderAimValue, LoadingGameMode::LanguageAim);
    // The aim is compared exactly, but the value approaches it by a fraction of the gap per frame
    // and may stop a little short.
    EXPECT_NEAR(mode->m_loadingSlider->Value(), LoadingGameMode::LanguageAim, 1e-4f);
    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(world->GetScenes().ActiveSceneName(), Nemora::BootScene::SceneName);
    EXPECT_EQ(log.ErrorCount(), 0u);
    const Ostrel::UITermsPanel* terms = world->FindObjectOfType<Ostrel::UITermsPanel>();
    ASSERT_NE(terms, nullptr) << "the terms panel is on the loading screen";
    ASSERT_NE(terms->AcceptButton.Get(), nullptr);

    Tap(*terms->AcceptButton);
    TickUntil([&] { return !loads.empty(); }, 64 * 3);
    EXPECT_EQ(loads, std::vector<std::string>{"Playground"});
    EXPECT_EQ(prefs().GetInt("UserAcceptTerms", 0), 1);
}

TEST_F(BootTest, TheAdvertisementStandInStartsWhateverItsLoadsDoSoTheBootGoesOn)
{
    using Ads = Engine::LocalServicesSettings::EAds;
    for (const Ads ads : {Ads::Fill, Ads::NoFill, Ads::Fail})
    {
        SCOPED_TRACE(static_cast<int>(ads));
        FreshWorldAcceptedTerms();
        Engine::LocalServicesSettings::Of(*world).Ads = ads;
        ASSERT_TRUE(world->LoadSceneNow(Nemora::BootScene::SceneName));
        // Gives up after 192 frames. The list is then still empty and the comparison below fails,
        // so a stalled boot cannot hang the test.
        TickUntil([&] { return !loads.empty(); }, 64 * 3);
        EXPECT_EQ(loads, std::vector<std::string>{"Playground"});
    }
}

TEST_F(BootTest, AConsentPanelThatCannotBeShownIsLoggedAndTheBootWaitsOnItsBar)
{
    // A template at the terms panel's address that holds no terms panel.
    world->GetService<Engine::Assets>().RegisterPrefab(Nemora::TermsPanelTemplate::Address, "NotATermsPanel",
                                                       [](Engine::GameObject&) {});
    // The scene is loaded after the empty template is registered, so the boot meets that template
    // when it asks for consent.
    ASSERT_TRUE(world->LoadSceneNow(Nemora::BootScene::SceneName));
    Tick(64 * 10);
    EXPECT_TRUE(
        log.Contains("Ostrel: The Terms panel template has no terms panel; consent cannot be asked!"));
    // Exactly one error after 640 frames also shows that the failure is not logged again on each
    // frame of the wait.
    EXPECT_EQ(log.ErrorCount(), 1u);
    EXPECT_EQ(Mode()->State(), State::WaitingForAdvertisements);
    EXPECT_TRUE(loads.empty());
}

TEST_F(BootTest, TheBarEasesTowardsItsAimByTheFrameTimeTimesItsSpeedClampedToTheWholeGap)
{
    struct Case
    {
        float from, aim, speed, dt;
    };
    const Case cases[] = {
        {0.0f, 0.35f, 3.0f, 1.0f / 64.0f}, // 3/64 of the gap
        {0.2f, 1.0f, 3.0f, 1.0f / 64.0f},
        {0.2f, 1.0f, 3.0f, 0.25f},   // three quarters of the gap in one long frame
        {0.2f, 1.0f, 8.0f, 0.25f},   // 2 of the gap clamps to the whole of it: at the aim, not beyond
        {0.9f, 0.35f, 3.0f, 0.125f}, // an aim below the value pulls it down
        {0.5f, 0.5f, 3.0f, 1.0f / 64.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.from << " -> " << c.aim << " speed " << c.speed << " dt " << c.dt);
        world.reset();
        // Not passed through Prepare: a slider and a mode are enough here, and no scene or asset
        // is loaded.
        world = std::make_unique<Engine::World>();
        Engine::GameObject* go = world->CreateGameObject("Bar");
        auto* bar = go->AddComponent<Engine::UI::Slider>();
        bar->SetValueWithoutNotify(c.from);
        auto* mode = world->CreateGameObject("Mode")->AddComponent<LoadingGameMode>();
        // Wires by hand the fields the easing step reads, before the first tick uses them.
        mode->m_loadingSlider = bar;
        mode->m_currentSliderAimValue = c.aim;
        mode->m_sliderSpeed = c.speed;
        Tick(1, c.dt);
        // From 0.2 to 1 at speed 3 and 0.25 s the share is 0.75, giving 0.2 + 0.8 * 0.75 = 0.8. At
        // speed 8 the share of 2 is cut to 1, giving 1. From 0.9 down to 0.35 the share is 0.375,
        // giving 0.69375.
        const float expected = c.from + (c.aim - c.from) * std::min(1.0f, c.dt * c.speed);
        EXPECT_NEAR(bar->Value(), expected, 1e-6f);
        float previousGap = std::fabs(c.aim - bar->Value());
        Tick(1, c.dt);
        // The absolute gap covers bars moving up and down alike. Equality is allowed because a bar
        // already at its aim stays there.
        EXPECT_LE(std::fabs(c.aim - bar->Value()), previousGap) << "never past the aim";
    }
}

TEST_F(BootTest, TheFirstSceneIsTheArenaUntilAGameIsCountedThenTheLobby)
{
    struct Case
    {
        int games; // -1: no profile saved yet
        const char* scene;
    };
    const Case cases[] = {{-1, "Playground"}, {0, "Playground"}, {1, "Lobby"}, {12, "Lobby"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.games);
        FreshWorldAcceptedTerms();
        if (c.games >= 0)
        {
            // A temporary root manager writes the profile to storage. It is destroyed before the
            // boot scene loads, so the count must reach the boot through the save and not through
            // a surviving object.
            Nemora::User& user = GameTest::StandInRootManager(*world);
            // The last argument makes this set the count instead of adding to it.
            user.UpdateStat("Games", c.games, true);
            user.Save();
            Nemora::NGame::Destroy(true);
        }
        ASSERT_TRUE(world->LoadSceneNow(Nemora::BootScene::SceneName));
        TickUntil([&] { return !loads.empty(); }, 64 * 3);
        EXPECT_EQ(loads, std::vector<std::string>{c.scene});
        // With no saved profile the count reads 0, hence the -1 row is raised to 0.
        EXPECT_EQ(Nemora::NGame::GetStat("Games"), std::max(c.games, 0));
    }
}

TEST_F(BootTest, APlayerWhoQuitsDuringTheFirstMatchIsSentIntoAMatchAgain)
{
    // The seed and the fixture's address go into the name to keep concurrent runs out of each
    // other's directory.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("nemora-boot-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::remove_all(dir);
    // One launch: the boot on the data directory, then (when asked) a finished match.
    const auto launch = [&](bool bFinishTheMatch)
    {
        Engine::WorldOptions o;
        // Each launch opens the same directory, which is all that links one world to the next. The
        // preferences must be in the options before the world is built from them.
        o.prefs = std::make_unique<Engine::Prefs>(dir);
        FreshWorldAcceptedTerms(std::move(o));
        EXPECT_TRUE(world->LoadSceneNow(Nemora::BootScene::SceneName));
        TickUntil([&] { return !loads.empty(); }, 64 * 3);
        if (bFinishTheMatch)
            Nemora::NGame::GetUser()->GameOver_UpdateStats(120, 40);
        // The scene was chosen before the match was finished, so a finished match shows up in the
        // next launch's result. An empty string means that nothing loaded.
        return loads.empty() ? std::string() : loads.front();
    };
    EXPECT_EQ(launch(false), "Playground");
    EXPECT_EQ(launch(false), "Playground") << "the first match was left unfinished";
    EXPECT_EQ(launch(true), "Playground");
    EXPECT_EQ(launch(false), "Lobby") << "one game has been counted";
    // The world owns the preferences opened on this directory, so it goes before the directory is
    // deleted.
    world.reset();
    std::filesystem::remove_all(dir);
}

} // namespace
