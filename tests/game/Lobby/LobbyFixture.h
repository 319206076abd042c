#pragma once
// The "Lobby" scene as the game builds it (shipped configuration and cosmetics art, metadata only),
// on a root game manager whose profile holds what the test gives it, with a stand-in cosmetics
// panel that counts what the screen asks of it. Ticked through its first frame.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Assets/Assets.h"
#include "engine/Audio/AudioSystem.h"
#include "engine/Audio/NullAudioBackend.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/UI/Button.h"
#include "engine/UI/InputField.h"
#include "engine/UI/RectTransform.h"
#include "framework/General/Items/ItemStore.h"
#include "game/GameContent.h"
#include "game/General/NGame.h"
#include "game/General/User.h"
#include "game/Lobby/LobbyGameMode.h"
#include "game/Lobby/LobbyScene.h"
#include "game/Lobby/LobbyUnitVisual.h"
#include "game/Playground/Pawn/PawnVisualHead.h"
#include "game/Playground/PlaygroundScene.h"
#include "game/UI/Loading/UILoaderBetween.h"
#include "game/UI/Lobby/LobbyScreen.h"
#include "game/UI/Lobby/Skins/IAllSkinsPanel.h"
#include "game/UI/Lobby/UILobby.h"
#include "tests/game/General/ProfileFixture.h"

namespace NemoraTest
{

// Stands in for the cosmetics panel: writes the screen's calls into a journal that outlives it.
class CountingSkinsPanel : public Engine::Component, public Nemora::IAllSkinsPanel
{
  public:
    explicit CountingSkinsPanel(std::shared_ptr<std::vector<std::string>> Journal) : calls(std::move(Journal)) {}
    void BeginPlay() override { calls->push_back("BeginPlay"); }
    void Toggle(bool bShow) override { calls->push_back(bShow ? "Show" : "Hide"); }
    void OnLobbyDestroyed() override { calls->push_back("Destroyed"); }

    std::shared_ptr<std::vector<std::string>> calls;
};

class LobbyTest : public GameTest::ProfileTest
{
  protected:
    static constexpr float Step = 1.0f / 64.0f;

    // The content, the scenes and a root manager with a profile owning Store's items (plus a new
    // profile named Name with the equipped look given), then the lobby's first frame.
    void Open(std::shared_ptr<Corvant::ItemStore> Store = nullptr, const std::string& Name = "Player",
              std::optional<std::string> Skin = "1", std::optional<std::string> Face = std::nullopt,
              std::optional<std::string> Hat = std::nullopt, std::optional<std::string> Hands = std::nullopt)
    {
        world->GetService<Engine::InputState>().SetScreenSize(ScreenSize);
        world->GetService<Engine::Assets>().SetRoot(NEMORA_TEST_ASSETS_DIR);
        Nemora::RegisterGameContent(*world, Nemora::GameContentOptions{false, false});
        Nemora::GameSceneOptions options;
        options.bHeadless = true;
        Nemora::RegisterGameScenes(*world, options);
        if (!Store)
        {
            Store = std::make_shared<Corvant::ItemStore>();
            Store->Add(Corvant::Item("Skin", "1", 1));
            Store->Add(Corvant::Item("Resource", "SOFT", 250));
        }
        Nemora::User& user = GameTest::StandInRootManager(*world, Store, Name);
        user.Data->ActiveSkin = Skin;
        user.Data->activeFace = Face;
        user.Data->activeHat = Hat;
        user.Data->activeHands = Hands;
        ASSERT_TRUE(world->LoadSceneNow("Lobby"));
        Screen().AllSkins = world->CreateGameObject("SkinsPanel")->AddComponent<CountingSkinsPanel>(skinCalls);
        if (BeforeStart)
            BeforeStart();
        Tick();
    }

    Nemora::User& Profile() { return *Nemora::NGame::GetUser(); }
    Nemora::LobbyGameMode& Mode() { return *Nemora::LobbyGameMode::I(); }
    Nemora::UILobby& Screen() { return *Mode().UILobby.Get(); }
    Nemora::LobbyUnitVisual& Preview() { return *Mode().LUVisual.Get(); }
    Nemora::PawnVisualHead& Head() { return *Preview().HeadVisual.Get(); }
    Engine::UI::InputField& NameField() { return *Screen().NameField.Get(); }

    // The mesh a part of the head shows ("<none>" when hidden or empty); "" names the head itself.
    std::string HeadPart(const char* Part)
    {
        Engine::MeshRenderer* r = nullptr;
        if (std::string(Part).empty())
            r = Head().meshRenderer.Get();
        else if (Engine::Transform* t = Head().transform().Find(Part))
            r = t->gameObject().ActiveSelf() ? t->gameObject().GetComponent<Engine::MeshRenderer>() : nullptr;
        return r != nullptr && r->GetMesh() ? r->GetMesh()->name : "<none>";
    }
    std::string FaceShown()
    {
        const std::shared_ptr<Engine::Texture> face = Head().FaceMaterial()->GetTexture("_Face");
        return face ? face->Name() : "<none>";
    }
    std::string BodyMesh(std::size_t i)
    {
        Engine::MeshRenderer* r = Preview().BodyVisuals.at(i)->meshRenderer.Get();
        return r != nullptr && r->GetMesh() ? r->GetMesh()->name : "<none>";
    }

    // The preview root's middle on the screen.
    Engine::Vector2 PreviewOnScreen()
    {
        const Engine::Vector3 p =
            Engine::Camera::Main()->WorldToScreenPoint(Preview().HeadVisual->transform().Position());
        return Engine::Vector2(p.x, p.y);
    }
    // A finger's tap at a screen point: down, a frame, up, a frame.
    void TapAt(Engine::Vector2 At)
    {
        world->GetService<Engine::InputState>().PointerDown(At);
        Tick();
        world->GetService<Engine::InputState>().PointerUp(At);
        Tick();
    }
    void Tap(const Engine::UI::Button* Button)
    {
        ASSERT_NE(Button, nullptr);
        TapAt(Engine::UI::RectTransform::Of(Button->gameObject()).WorldRect().Center());
    }
    Engine::UI::Button* ButtonNamed(const char* Name)
    {
        Engine::GameObject* go = world->FindByName(Name);
        return go != nullptr ? go->GetComponent<Engine::UI::Button>() : nullptr;
    }
    void TickSeconds(float Seconds) { Tick(static_cast<int>(std::lround(Seconds / Step))); }
    Engine::NullAudioBackend& Recorder() { return *world->GetService<Engine::AudioSystem>().Recorder(); }
    int Plays(const std::string& Clip)
    {
        int n = 0;
        for (const auto& r : Recorder().Plays())
            n += r.clip == Clip ? 1 : 0;
        return n;
    }

    Engine::Vector2 ScreenSize{1280.0f, 720.0f};
    // What the screen asked of its cosmetics panel, in order; how often it asked one thing.
    int SkinCalls(const std::string& Call) const
    {
        return static_cast<int>(std::count(skinCalls->begin(), skinCalls->end(), Call));
    }

    std::function<void()> BeforeStart;
    std::shared_ptr<std::vector<std::string>> skinCalls = std::make_shared<std::vector<std::string>>();
};

} // namespace NemoraTest
