#include "game/Lobby/LobbyScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/Assets/Assets.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Material.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/UI/EventSystem.h"
#include "framework/UI/GeneralHelpers/DragRotateTag.h"
#include "framework/Utils/CameraBGPlane.h"
#include "game/Configs/ConfigAssets.h"
#include "game/Configs/Configs.h"
#include "game/General/Constants/Constants.h"
#include "game/Lobby/LobbyCameraFit.h"
#include "game/Lobby/LobbyGameMode.h"
#include "game/Lobby/LobbyPreviewDepth.h"
#include "game/Lobby/LobbyUnitVisual.h"
#include "game/Playground/Pawn/PawnTemplates.h"
#include "game/Playground/Pawn/PawnVisual.h"
#include "game/Playground/Pawn/PawnVisualHead.h"
#include "game/Playground/PlaygroundScene.h"
#include "game/UI/Loading/UILoaderBetween.h"
#include "game/UI/Lobby/LobbyPanelTemplates.h"
#include "game/UI/Lobby/LobbyScreen.h"
#include "game/UI/Lobby/LobbyTouchArea.h"
#include "game/UI/Lobby/LobbyWidgets.h"
#include "game/UI/Lobby/Shop/LobbyShopTemplates.h"
#include "game/UI/Lobby/Skins/UIAllSkinsLayout.h"
#include "game/UI/Lobby/UILobby.h"
#include "game/UI/Playground/PlaygroundHud.h"

namespace Nemora
{

namespace
{

using Engine::Vector3;

// The worm lies curled on the ground: the head in front facing the camera, the body bending round
// behind it to the right, each piece this far from the one before (the pieces' radius is 0.5).
constexpr float CurlRadius = 1.6f;
constexpr float CurlStep = 0.3f; // radians between pieces along the curl
constexpr float RestHeight = 0.42f; // a piece's half height: it rests on the ground

// Piece i along the curl in the worm's own frame (x right, y forward, up is -z).
Vector3 CurlPoint(int i)
{
    const float a = CurlStep * static_cast<float>(i);
    return Vector3(CurlRadius - CurlRadius * std::cos(a), -CurlRadius * std::sin(a), 0.0f);
}

Vector3 CurlMiddle()
{
    Vector3 middle(0.0f);
    for (int i = 0; i <= LobbyScene::BodySegments; ++i)
        middle += CurlPoint(i);
    return middle / static_cast<float>(LobbyScene::BodySegments + 1);
}

// How far the worm reaches from its middle, whichever way it is turned: its farthest piece and that
// piece's own size, with a little room for a hat.
float PreviewRadius()
{
    float reach = 0.0f;
    for (int i = 0; i <= LobbyScene::BodySegments; ++i)
        reach = std::max(reach, glm::length(CurlPoint(i) - CurlMiddle()));
    return reach + 0.75f;
}

Engine::GameObject* BuildCamera(Engine::World& World, LobbyCameraFit*& Fit)
{
    Engine::GameObject* camGo = World.CreateGameObject("Main Camera");
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<Engine::Camera>();
    cam->SetOrthographic(false);
    cam->SetFieldOfView(30.0f);
    cam->SetClipPlanes(0.3f, 60.0f);
    // A sky over a warm horizon, darker at the top corners.
    auto gradient = std::make_shared<Engine::Material>("M_LobbyGradient");
    gradient->SetColor("_TopLeftColor", Engine::Colors::FromBytes(40, 74, 128));
    gradient->SetColor("_TopRightColor", Engine::Colors::FromBytes(58, 96, 150));
    gradient->SetColor("_BottomLeftColor", Engine::Colors::FromBytes(120, 178, 196));
    gradient->SetColor("_BottomRightColor", Engine::Colors::FromBytes(150, 196, 186));
    camGo->SetActive(false); // the plane is built when it wakes, with the lens set
    auto* background = camGo->AddComponent<Corvant::CameraBGPlane>();
    background->BGPlaneMat = gradient;
    Fit = camGo->AddComponent<LobbyCameraFit>();
    Fit->Cam = cam;
    Fit->Background = background;
    Fit->Target = Vector3(0.0f, 0.5f, 0.0f);
    camGo->SetActive(true);
    return camGo;
}

// One body segment of the preview: a mesh renderer with the worm's material and its visual.
PawnVisual* BuildSegment(Engine::GameObject& Model, int Index, const std::shared_ptr<Engine::Material>& Material)
{
    Engine::GameObject* go = Engine::CreateGameObject("Body" + std::to_string(Index), &Model.transform());
    auto* renderer = go->AddComponent<Engine::MeshRenderer>();
    renderer->SetSharedMaterial(Material);
    renderer->SetSortingOrder(PawnTemplates::BodyOrder);
    return go->AddComponent<PawnVisual>();
}

// The piece's turn about the worm's up axis that faces it along the curl, towards its front.
Engine::Quaternion Heading(int i)
{
    const Vector3 ahead = i == 0 ? CurlPoint(0) - CurlPoint(1) : CurlPoint(i - 1) - CurlPoint(i);
    // Forward is +y; the turn about the z axis that takes +y to `ahead`.
    return Engine::Math::EulerZ(std::atan2(-ahead.x, ahead.y) * Engine::Math::Rad2Deg);
}

LobbyUnitVisual* BuildPreview(Engine::World& World)
{
    Engine::GameObject* root = World.CreateGameObject(LobbyScene::PreviewName);
    auto* visual = root->AddComponent<LobbyUnitVisual>();
    auto* tag = root->AddComponent<Corvant::DragRotateTag>();
    tag->SetHeroVisual(root);
    tag->ROTATE_THRESHOLD = LobbyScene::RotateThreshold;
    tag->RotationSpeed = LobbyScene::RotationSpeed;
    auto* depth = root->AddComponent<LobbyPreviewDepth>();

    // The soft shadow on the ground, under the whole curl.
    Engine::GameObject* shadow = World.CreateGameObject("Shadow", &root->transform());
    shadow->transform().SetLocalRotation(Engine::Math::Euler(90.0f, 0.0f, 0.0f));
    shadow->transform().SetLocalPosition(Vector3(0.0f, 0.02f, 0.0f));
    auto* shadowSprite = shadow->AddComponent<Engine::SpriteRenderer>();
    shadowSprite->SetSprite(LobbyWidgets::Art("Shadow"));
    // The picture is 1.28 units wide at its own size; the shadow spans the curl.
    const float shadowSide = 2.0f * PreviewRadius() / 1.28f;
    shadow->transform().SetLocalScale(Vector3(shadowSide, shadowSide * 0.9f, 1.0f));
    shadowSprite->SetSortingOrder(LobbyPreviewDepth::BaseOrder - 50);

    // The worm's own frame (x right, y forward, up -z) stood on the ground facing the camera: its
    // right goes to the world's -x, its forward to -z, its up to +y. The curl's middle is the
    // root's origin, so a drag turns the worm about its middle.
    Engine::GameObject* model = World.CreateGameObject("Model", &root->transform());
    model->transform().SetLocalRotation(glm::angleAxis(Engine::Math::Pi, Vector3(0.0f, 1.0f, 0.0f)) *
                                        glm::angleAxis(0.5f * Engine::Math::Pi, Vector3(1.0f, 0.0f, 0.0f)));
    const Vector3 centre = Vector3(model->transform().LocalRotation() * CurlMiddle());
    model->transform().SetLocalPosition(Vector3(-centre.x, RestHeight, -centre.z));

    Engine::GameObject* headAnchor = World.CreateGameObject("Head", &model->transform());
    headAnchor->transform().SetLocalPosition(CurlPoint(0));
    headAnchor->transform().SetLocalRotation(Heading(0));
    Engine::GameObject* head = PawnTemplates::BuildHeadVisual(*headAnchor);
    auto* headVisual = head->GetComponent<PawnVisualHead>();
    visual->HeadVisual = headVisual;
    // One material for the whole worm: the head's (its visual wakes after the scene is built).
    const std::shared_ptr<Engine::Material> material = head->GetComponent<Engine::MeshRenderer>()->SharedMaterial();
    for (int i = 1; i <= LobbyScene::BodySegments; ++i)
    {
        PawnVisual* body = BuildSegment(*model, i, material);
        body->transform().SetLocalPosition(CurlPoint(i));
        body->transform().SetLocalRotation(Heading(i));
        visual->BodyVisuals.emplace_back(body);
    }
    depth->AddPiece(*head);
    for (const Engine::Ref<PawnVisual>& body : visual->BodyVisuals)
        depth->AddPiece(body->gameObject());
    return visual;
}

// The shop's cards, its loot boxes and the rating question.
void AddShop(Engine::World& World, UILobby& Screen, LobbyGameMode& Mode)
{
    LobbyShopTemplates::AddLobbyShop(World, Screen, Mode);
}

// The cosmetics browser's tile template.
void RegisterCosmeticsBrowser(Engine::Assets& Assets)
{
    UIAllSkinsLayout::Register(Assets);
}

} // namespace

void LobbyScene::Build(Engine::World& World)
{
    EnsureLanguageService(World);
    World.GetService<Engine::UI::EventSystem>(); // the UI step runs from the scene's first frame
    if (!Configs::Exist())
        World.GetService<Engine::Assets>().Instantiate(ConfigAssets::ConfigsPrefab, nullptr);

    LobbyCameraFit* fit = nullptr;
    BuildCamera(World, fit);
    LobbyUnitVisual* preview = BuildPreview(World);
    fit->Radius = PreviewRadius();
    fit->Fit();

    BuildSceneAudio(World, SceneSounds, MusicClip);
    const LobbyScreen::Parts screen = LobbyScreen::Build(World);
    if (screen.TouchArea != nullptr)
        screen.TouchArea->Target = preview->GetComponent<Corvant::DragRotateTag>();

    Engine::GameObject* modeGo = World.CreateGameObject("LobbyGameMode");
    auto* mode = modeGo->AddComponent<LobbyGameMode>();
    mode->UILobby = screen.Screen;
    mode->NicknameInput = screen.Screen->NameField;
    mode->UILoaderBetween = screen.Curtain;
    mode->LUVisual = preview;
    AddShop(World, *screen.Screen, *mode);
}

void RegisterLobbyScene(Engine::World& World, const GameSceneOptions& Options)
{
    // The curtain, the toast and the panels' pictures are the match screen's.
    PlaygroundHud::RegisterTemplates(World.GetService<Engine::Assets>(), !Options.bHeadless);
    LobbyPanelTemplates::Register(World.GetService<Engine::Assets>(), !Options.bHeadless);
    LobbyShopTemplates::Register(World.GetService<Engine::Assets>(), !Options.bHeadless);
    RegisterCosmeticsBrowser(World.GetService<Engine::Assets>());
    World.GetScenes().Register(Constants::Scenes::LOBBY, [](Engine::World& w) { LobbyScene::Build(w); });
}

} // namespace Nemora
