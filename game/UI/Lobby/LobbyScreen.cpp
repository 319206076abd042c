/*
 * Builds the lobby as a tree of rects under one canvas and ties its widgets to the UILobby
 * component that sits on the canvas object. Control runs through Build, which calls the small
 * builders above it, stores the components UILobby needs and subscribes the UILobby methods that
 * the events run. Creation order matters, because later siblings draw over earlier ones: touch
 * area, cards and buttons, cosmetics browser, panels' layer, curtain. Moving a step in Build
 * therefore changes what covers what, and what gets a press first.
 */
#include "game/UI/Lobby/LobbyScreen.h"

#include <cmath>

#include "engine/Assets/Assets.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/UI/Animator.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/Image.h"
#include "engine/UI/InputField.h"
#include "engine/UI/Label.h"
#include "engine/UI/RectTransform.h"
#include "framework/UI/Panels/UIPopUps.h"
#include "game/Lobby/EnableAnimatorWithDelay.h"
#include "game/UI/Loading/UILoaderBetween.h"
#include "game/UI/Loading/UILoaderBetweenTemplate.h"
#include "game/UI/Lobby/LobbyPanelTemplates.h"
#include "game/UI/Lobby/LobbyTouchArea.h"
#include "game/UI/Lobby/LobbyWidgets.h"
#include "game/UI/Lobby/Skins/UIAllSkins.h"
#include "game/UI/Lobby/Skins/UIAllSkinsLayout.h"
#include "game/UI/Lobby/UILobby.h"
#include "game/UI/Lobby/UIResources.h"
#include "game/UI/Lobby/UIUserStatsPanel.h"
#include "game/UI/Playground/PlaygroundHud.h"

namespace Nemora
{

namespace
{

using Engine::Vector2;
using Engine::UI::RectTransform;
using W = LobbyWidgets;

// Anchors are fractions of the parent with y pointing up, so offsets from a top corner go inwards
// with a negative y: (16, -16) from TopLeft is 16 right and 16 down.
const Vector2 TopLeft(0.0f, 1.0f);
const Vector2 TopRight(1.0f, 1.0f);

// The nickname card: its caption and the field, whose text shows as typed (no markup).
Engine::UI::InputField* BuildNameCard(RectTransform& Screen)
{
    RectTransform& card = W::Child(Screen, "NicknameCard", TopLeft, Vector2(330.0f, 112.0f), Vector2(16.0f, -16.0f));
    W::Picture(card, "Card", W::CardColor);
    RectTransform& caption = W::Child(card, "Caption", TopLeft, Vector2(290.0f, 30.0f), Vector2(22.0f, -10.0f));
    W::Caption(caption, "SID_UI_NICKNAME", 20.0f, W::MutedColor).SetAlignment(Engine::UI::TextAnchor::MiddleLeft);
    RectTransform& fieldRect =
        W::Child(card, LobbyScreen::NameFieldName, Vector2(0.5f, 0.0f), Vector2(298.0f, 56.0f), Vector2(0.0f, 16.0f));
    W::Picture(fieldRect, "Pill", W::WellColor, true);
    auto* field = fieldRect.gameObject().AddComponent<Engine::UI::InputField>();
    // 262 inside a field 298 wide leaves 18 free on both sides, which keeps the text off the
    // pill's rounded ends. The placeholder has the same box, so the hint stands where the typed
    // text will.
    RectTransform& textRect = W::Child(fieldRect, "Text", Vector2(0.5f), Vector2(262.0f, 48.0f));
    Engine::UI::Label& text = W::Text(textRect, 28.0f, W::TextColor, true);
    // Text and Caption centre their labels, so left alignment has to be set again after them.
    text.SetAlignment(Engine::UI::TextAnchor::MiddleLeft);
    RectTransform& hintRect = W::Child(fieldRect, "Placeholder", Vector2(0.5f), Vector2(262.0f, 48.0f));
    Engine::UI::Label& hint = W::Caption(hintRect, "SID_UI_NICKNAME_HINT", 22.0f, W::MutedColor);
    hint.SetAlignment(Engine::UI::TextAnchor::MiddleLeft);
    field->SetTextComponent(&text);
    field->SetPlaceholder(&hint);
    // Room for a longest name and a little more; the rule decides at the end of editing.
    field->SetCharacterLimit(20);
    return field;
}

// The coin and the amount share the pill's 196 units without overlapping: the coin takes 6 to 56
// from the left, and the amount, 126 wide and 14 in from the right, begins at 196 - 14 - 126 = 56.
// Widening either means widening the pill.
UIResources* BuildCurrency(RectTransform& Screen)
{
    RectTransform& pill = W::Child(Screen, "UIResources", TopRight, Vector2(196.0f, 60.0f), Vector2(-16.0f, -16.0f));
    W::Picture(pill, "Pill", W::CardColor);
    auto* counter = pill.gameObject().AddComponent<UIResources>();
    RectTransform& coin = W::Child(pill, "SoftImage", Vector2(0.0f, 0.5f), Vector2(50.0f), Vector2(6.0f, 0.0f));
    counter->SoftImage = &W::Picture(coin, "Coin", Engine::Colors::White);
    RectTransform& amount = W::Child(pill, "SoftAmount", Vector2(1.0f, 0.5f), Vector2(126.0f, 48.0f), Vector2(-14.0f, 0.0f));
    counter->SoftAmountLabel = &W::Text(amount, 30.0f, W::GoldColor, true);
    counter->SoftAmountLabel->SetText("0");
    return counter;
}

// The play button, with its word and arrow pulsing once the lobby has settled.
Engine::UI::Button& BuildPlayButton(RectTransform& Screen)
{
    Engine::UI::Button& button = W::PillButton(Screen, LobbyScreen::PlayButtonName, "SID_UI_PLAY", Vector2(0.5f, 0.0f),
                                               Vector2(320.0f, 104.0f), Vector2(0.0f, 40.0f), W::PlayColor, 46.0f);
    RectTransform& rect = RectTransform::Of(button.gameObject());
    RectTransform& arrow = W::Child(rect, "Arrow", Vector2(1.0f, 0.5f), Vector2(44.0f), Vector2(-30.0f, 0.0f));
    W::Picture(arrow, "PlayArrow", W::InkColor);
    // Found by the name PillButton gives its caption. The caption's box there is 320 - 28 = 292
    // wide and would run on beneath the arrow, so it is narrowed and moved left. With no such
    // child, the whole button pulses instead.
    Engine::Transform* label = rect.transform().Find("Label");
    // The word keeps clear of the arrow.
    if (label != nullptr)
        RectTransform::Of(label->gameObject()).Place(Vector2(0.5f), Vector2(220.0f, 104.0f), Vector2(-22.0f, 0.0f));
    Engine::GameObject& content = label != nullptr ? label->gameObject() : rect.gameObject();
    content.SetActive(false); // the animator waits for its delay from its creation
    // The object stays off until both components are added and the pulse state and the delay are
    // filled in, so switching it on again finds them complete.
    auto* animator = content.AddComponent<Engine::UI::Animator>();
    const Engine::Ref<Engine::GameObject> pulse(&content);
    // The scale follows one sine wave: 1 at t = 0, 1.05 at 0.25, 0.95 at 0.75 and 1 again at 1, so
    // repeats join without a jump. The callback holds a Ref and does nothing once the object is
    // gone.
    animator->AddState("Pulse", 1.4f,
                       {{}, {}, [pulse](float t) {
                            if (Engine::GameObject* go = pulse.Get())
                                go->transform().SetLocalScale(
                                    Engine::Vector3(1.0f + 0.05f * std::sin(2.0f * Engine::Math::Pi * t)));
                        }});
    content.AddComponent<EnableAnimatorWithDelay>()->DelayInSeconds = LobbyScreen::PlayPulseDelay;
    content.SetActive(true);
    return button;
}

// The cosmetics browser, over the screen's widgets and under its popups, hidden until the preview
// worm is tapped.
void BuildCosmeticsBrowser(RectTransform& Screen, UILobby& Lobby)
{
    Engine::Component* browser = UIAllSkinsLayout::Build(Screen);
    Lobby.AllSkins = browser;
}

} // namespace

// Needs the Assets service in World, with the curtain's template already registered. Curtain stays
// null in the result if that template cannot be instantiated. TouchArea comes back without a
// Target, so presses on it have no effect until one is set.
LobbyScreen::Parts LobbyScreen::Build(Engine::World& World)
{
    Engine::Assets& assets = World.GetService<Engine::Assets>();
    Engine::GameObject* canvasGo = World.CreateGameObject(CanvasName);
    auto* scaler = canvasGo->AddComponent<Engine::UI::CanvasScaler>();
    // The reference is a square, so with Expand the shorter side sets the scale: a 1280x720 window
    // gives scale 1 and a canvas of 1280x720, a 1080x2400 one gives 1.5 and a canvas of 720x1600.
    scaler->SetReferenceResolution(Vector2(ReferenceSide, ReferenceSide));
    scaler->SetMatchMode(Engine::UI::ScreenMatchMode::Expand);
    auto* canvas = canvasGo->AddComponent<Engine::UI::Canvas>();
    auto* screen = canvasGo->AddComponent<UILobby>();
    RectTransform& root = canvas->GetRectTransform();

    RectTransform& touch = RectTransform::Create(TouchAreaName, root);
    touch.Stretch();
    // Fully transparent, the image draws nothing but still gives the pointer something to hit over
    // the whole screen.
    touch.gameObject().AddComponent<Engine::UI::Image>()->SetAlpha(0.0f);
    Parts parts;
    parts.Screen = screen;
    parts.TouchArea = touch.gameObject().AddComponent<LobbyTouchArea>();

    Engine::UI::InputField* field = BuildNameCard(root);
    screen->NameField = field;
    // The Ref lets the field outlive the screen: an edit that ends after UILobby is gone is
    // ignored. The typed string is not passed on, so NameField must be set for the handler to have
    // a source for it.
    field->EventOnEndEdit.Add([self = Engine::Ref<UILobby>(screen)](const std::string&) {
        if (UILobby* lobby = self.Get())
            lobby->OnEndEditName();
    });
    screen->UIResources = BuildCurrency(root);
    // The two round buttons sit under the counter, which ends 16 + 60 = 76 below the top, so y =
    // -92 leaves a gap of 16. Statistics covers 16 to 92 from the right edge and settings starts
    // at 108, again 16 apart.
    Engine::UI::Button& settings =
        W::RoundButton(root, SettingsButtonName, "Gear", TopRight, 76.0f, Vector2(-108.0f, -92.0f));
    settings.EventOnClick.Add(screen, &UILobby::ShowSettingsPanel);
    Engine::UI::Button& stats = W::RoundButton(root, StatsButtonName, "Chart", TopRight, 76.0f, Vector2(-16.0f, -92.0f));
    stats.EventOnClick.Add(screen, &UILobby::ShowUserStatsPanel);
    Engine::UI::Button& play = BuildPlayButton(root);
    play.EventOnClick.Add(screen, &UILobby::OnPlayClick);
    screen->PlayButton = &play;
    BuildCosmeticsBrowser(root, *screen);

    RectTransform& panels = RectTransform::Create("UIPanels", root);
    panels.Stretch();
    screen->UIPanels = &panels.gameObject();
    // The refs take addresses, not objects: the settings and reward templates must be registered
    // through LobbyPanelTemplates::Register before these popups are asked for. The statistics
    // popup below is built at once.
    screen->SettingsPanelRef = LobbyPanelTemplates::SettingsPanelAddress;
    screen->NewRewardPanelRef = LobbyPanelTemplates::NewRewardPanelAddress;
    screen->UIPopupMessageRef = PlaygroundHud::PopupMessageAddress;
    screen->UIUserStatsPanel = LobbyPanelTemplates::BuildStatsPanel(panels.gameObject());
    auto* toasts = panels.gameObject().AddComponent<Corvant::UIPopUps>();
    toasts->InfoPanelRef = PlaygroundHud::PopupMessageAddress;
    screen->MessagePopups = toasts;

    // Instantiated last so that it becomes the top sibling; anything added to the root after this
    // would show over the curtain.
    if (Engine::GameObject* curtain = assets.Instantiate(UILoaderBetweenTemplate::Address, &root.transform()))
        parts.Curtain = curtain->GetComponent<UILoaderBetween>();
    return parts;
}

} // namespace Nemora
