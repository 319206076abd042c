/*
 * Assembles the boot scene: a canvas with the loading screen and a hidden curtain, then the
 * long-lived service objects, and last the game mode that drives the loading. The visible parts
 * come first because the later objects rely on them: the advertisement object needs a canvas when
 * it wakes, and the mode is handed the bar and the curtain. The service objects are created only
 * where none exists, so building the scene again reuses them. Register merely stores the builder
 * under the scene's name.
 */
#include "game/General/BootScene.h"

#include "engine/Assets/Assets.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Render/Color.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Slider.h"
#include "framework/General/Audio/Audio.h"
#include "framework/General/Locale/Locale.h"
#include "framework/General/Locale/LocaleText.h"
#include "game/General/LoadingGameMode.h"
#include "game/General/NGame.h"
#include "game/General/NemoraNotifications.h"
#include "game/General/ServiceObjects.h"
#include "game/Playground/PlaygroundScene.h"
#include "game/UI/Loading/UILoaderBetween.h"
#include "game/UI/Loading/UILoaderBetweenTemplate.h"
#include "services/AnalyticsHelper/Analytics/AnalyticsManager.h"
#include "services/Ostrel/AdsManager.h"

namespace Nemora
{

namespace
{
using Engine::Vector2;
using Engine::UI::RectTransform;

const Engine::Color Backdrop = Engine::Colors::FromBytes(14, 32, 44);
const Engine::Color TitleInk = Engine::Colors::FromBytes(255, 204, 77);
const Engine::Color TextInk = Engine::Colors::FromBytes(200, 214, 224);
const Engine::Color Track = Engine::Colors::FromBytes(38, 62, 78);
const Engine::Color Fill = Engine::Colors::FromBytes(122, 214, 106);

// Creates a centred label as a child of the given parent and returns it, so that callers can add
// what is special to one text, such as bold type or a translation. It takes no pointer hits, so it
// cannot cover a control beneath it.
Engine::UI::Label& Text(RectTransform& parent, const char* name, const char* text, Vector2 anchor,
                        Vector2 size, Vector2 offset, float fontSize, const Engine::Color& ink)
{
    RectTransform& rect = RectTransform::Create(name, parent);
    rect.Place(anchor, size, offset);
    auto* label = rect.gameObject().AddComponent<Engine::UI::Label>();
    label->SetFontSize(fontSize);
    label->SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
    label->SetColor(ink);
    label->SetRaycastTarget(false);
    label->SetText(text);
    return *label;
}

// The loading screen under the canvas: the backdrop, the game's name high up, and the bar with its
// "loading" line low down, both clear of the terms panel's card in the middle. Answers the bar.
Engine::UI::Slider* BuildLoadingScreen(RectTransform& root)
{
    // Children are added from back to front: the backdrop sits on the screen object itself, and
    // the title, the loading line and the bar are its children.
    RectTransform& screen = RectTransform::Create("LoadingScreen", root);
    screen.Stretch();
    auto* backdrop = screen.gameObject().AddComponent<Engine::UI::Image>();
    backdrop->SetColor(Backdrop);
    backdrop->SetRaycastTarget(false);

    Engine::UI::Label& title = Text(screen, "Title", "NEMORA", Vector2(0.5f, 1.0f), Vector2(900.0f, 110.0f),
                                    Vector2(0.0f, -16.0f), 92.0f, TitleInk);
    title.SetBold(true);

    Engine::UI::Label& loading = Text(screen, "LoadingText", "SID_UI_LOADING", Vector2(0.5f, 0.0f),
                                      Vector2(720.0f, 36.0f), Vector2(0.0f, 74.0f), 28.0f, TextInk);
    // The label starts out holding the translation key itself as its text. This component carries
    // the same key and a pointer to the label, so the two literals must be changed together.
    auto* localised = loading.gameObject().AddComponent<Corvant::LocaleText>();
    localised->Sid = "SID_UI_LOADING";
    localised->SetLabel(&loading);

    RectTransform& barRect = RectTransform::Create("LoadingBar", screen);
    barRect.Place(Vector2(0.5f, 0.0f), Vector2(BootScene::ReferenceWidth * 0.6f, 26.0f),
                  Vector2(0.0f, 36.0f));
    auto* track = barRect.gameObject().AddComponent<Engine::UI::Image>();
    track->SetColor(Track);
    track->SetRaycastTarget(false);
    // The fill sits in an area inset by 4 units on each side, so the track shows as a frame around
    // it. With a bar 26 units high, the fill is 18 high.
    RectTransform& fillArea = RectTransform::Create("FillArea", barRect);
    fillArea.Stretch();
    fillArea.SetOffsetMin(Vector2(4.0f, 4.0f));
    fillArea.SetOffsetMax(Vector2(-4.0f, -4.0f));
    RectTransform& fillRect = RectTransform::Create("Fill", fillArea);
    fillRect.Stretch();
    auto* fill = fillRect.gameObject().AddComponent<Engine::UI::Image>();
    fill->SetColor(Fill);
    fill->SetRaycastTarget(false);
    auto* bar = barRect.gameObject().AddComponent<Engine::UI::Slider>();
    // The slider has to be told which rectangle is its fill; the track and the fill area are plain
    // decoration to it.
    bar->SetFillRect(&fillRect);
    // Starts the bar at zero without raising a change event, since this is set-up and not
    // progress.
    bar->SetValueWithoutNotify(0.0f);
    // The bar shows progress; nobody drags it, and it keeps its colours rather than a locked tint.
    bar->SetInteractable(false);
    bar->SetTintEnabled(false);
    return bar;
}

// The root game manager as the boot holds it, with its language service, notifications and sound.
void BuildRootManager(Engine::World& World)
{
    NGame* game = NGame::CreateWithProfile(World);
    Engine::GameObject& go = game->gameObject();
    auto* locale = go.AddComponent<Corvant::Locale>();
    // The loading line is created before this service, so it could not be translated when it was
    // built. That is why texts already waiting are dealt with here.
    LocaliseWaitingTextsWhenReady(*locale);
    game->Locale = locale;
    game->GameNotificationsManager = go.AddComponent<NemoraNotifications>();
    // Sound is built under the root manager's transform, which ties it to that object's place in
    // the hierarchy and not to the boot canvas.
    game->Audio = BuildAudioService(World, &go.transform());
}
} // namespace

void BootScene::Build(Engine::World& World)
{
    World.GetService<Engine::UI::EventSystem>();
    Engine::Assets& assets = World.GetService<Engine::Assets>();
    // A curtain template that is already registered is kept; registering here covers a world that
    // was not given one beforehand.
    if (!assets.Exists(UILoaderBetweenTemplate::Address))
        UILoaderBetweenTemplate::Register(assets);

    // The canvas first: the consent gate shows its panel on the scene's first canvas as soon as
    // the advertisement object wakes.
    Engine::GameObject* canvasGo = World.CreateGameObject("BootCanvas");
    auto* scaler = canvasGo->AddComponent<Engine::UI::CanvasScaler>();
    scaler->SetReferenceResolution(Vector2(ReferenceWidth, ReferenceHeight));
    scaler->SetMatchMode(Engine::UI::ScreenMatchMode::Expand);
    auto* canvas = canvasGo->AddComponent<Engine::UI::Canvas>();
    RectTransform& root = canvas->GetRectTransform();
    Engine::UI::Slider* bar = BuildLoadingScreen(root);
    Engine::GameObject* curtainGo = assets.Instantiate(UILoaderBetweenTemplate::Address, &root.transform());
    // If the template cannot be instantiated, the curtain stays null and the boot carries on, so
    // the game mode may receive a null Loader.
    UILoaderBetween* curtain = curtainGo != nullptr ? curtainGo->GetComponent<UILoaderBetween>() : nullptr;
    // Up only once the boot has finished: until then a person sees the loading screen.
    if (curtainGo != nullptr)
        curtainGo->SetActive(false);

    // Each of the three objects is tested separately, so a world that already holds some of them
    // gets only the rest. An existing root manager also keeps its own language service,
    // notifications and sound, because those are attached only when it is built here.
    if (!NGame::Exist())
        BuildRootManager(World);
    if (!HalvaneAnalytics::AnalyticsManager::Exist())
        ServiceObjects::BuildAnalytics(World);
    if (!Ostrel::AdsManager::Exist())
        ServiceObjects::BuildAdvertisements(World, true);

    // Both fields are assigned after AddComponent returns, so code of the mode that runs inside
    // that call finds them not yet set. The mode only borrows the two pointers; the objects belong
    // to the canvas hierarchy.
    auto* mode = World.CreateGameObject("LoadingGameMode")->AddComponent<LoadingGameMode>();
    mode->Loader = curtain;
    mode->m_loadingSlider = bar;
}

void BootScene::Register(Engine::World& World)
{
    // The callback captures nothing and builds into the world it is handed, so it does not depend
    // on the reference passed to Register staying valid.
    World.GetScenes().Register(SceneName, [](Engine::World& w) { Build(w); });
}

} // namespace Nemora
