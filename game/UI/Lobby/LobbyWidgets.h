#pragma once
// The pieces the lobby's screen and popups are built from, in code: rects placed at an anchor,
// pictures from the generated art, labels (plain text; localised ones follow the language), pill
// and round buttons with the press animation and the click sound, and the two-state switch. The
// lobby's own pictures are registered under ArtPrefix; the panels' card, pill and disc are the
// match panels' ("Assets/Nemora/Art/UI/Panels/").

#include <memory>
#include <string>

#include "engine/Core/Math.h"
#include "engine/Render/Color.h"

namespace Engine
{
class Assets;
class GameObject;
class Sprite;
namespace UI
{
class Button;
class Image;
class Label;
class RectTransform;
} // namespace UI
} // namespace Engine

namespace Corvant
{
class PopupPanel;
}

namespace Nemora
{

class LobbyWidgets
{
  public:
    static constexpr const char* ArtPrefix = "Assets/Nemora/Art/UI/Lobby/";

    // The palette: dark cards with light text, one accent per role.
    static const Engine::Color CardColor;
    static const Engine::Color WellColor;
    static const Engine::Color TextColor;
    static const Engine::Color MutedColor;
    static const Engine::Color InkColor;
    static const Engine::Color PlayColor;
    static const Engine::Color GoldColor;
    static const Engine::Color OnColor;
    static const Engine::Color OffColor;
    static const Engine::Color LinkColor;

    // "Card", "Pill", "Disc", "Check", "Cross" of the panels, or a lobby picture ("Gear", "Chart",
    // "Coin", "PlayArrow", "Shadow", "Sky").
    static std::shared_ptr<Engine::Sprite> Art(const std::string& Name);
    // Registers the lobby's own pictures (sizes only without pixels).
    static void RegisterArt(Engine::Assets& Assets, bool bPixels);

    static Engine::UI::RectTransform& Child(Engine::UI::RectTransform& Parent, const std::string& Name,
                                            Engine::Vector2 Anchor, Engine::Vector2 Size,
                                            Engine::Vector2 Offset = Engine::Vector2(0.0f));
    static Engine::UI::Image& Picture(Engine::UI::RectTransform& Rect, const std::string& Art,
                                      const Engine::Color& Tint, bool bRaycast = false);
    // A label of fixed text (rich text off: what it shows is what it holds).
    static Engine::UI::Label& Text(Engine::UI::RectTransform& Rect, float Size, const Engine::Color& Tint,
                                   bool bBold = false);
    // A label showing the localised text of Sid.
    static Engine::UI::Label& Caption(Engine::UI::RectTransform& Rect, const std::string& Sid, float Size,
                                      const Engine::Color& Tint, bool bBold = false);
    // A pill button with a localised caption, pressed with the framework's press animation and the
    // interface click.
    static Engine::UI::Button& PillButton(Engine::UI::RectTransform& Parent, const std::string& Name,
                                          const std::string& Sid, Engine::Vector2 Anchor, Engine::Vector2 Size,
                                          Engine::Vector2 Offset, const Engine::Color& Tint, float FontSize = 28.0f);
    // A round button showing a lobby picture.
    static Engine::UI::Button& RoundButton(Engine::UI::RectTransform& Parent, const std::string& Name,
                                           const std::string& Icon, Engine::Vector2 Anchor, float Size,
                                           Engine::Vector2 Offset);
    // A switch: a button with an "On" and an "Off" face (a pill of each colour with its word);
    // the caller shows one of them.
    struct Switch
    {
        Engine::UI::Button* Button = nullptr;
        Engine::GameObject* On = nullptr;
        Engine::GameObject* Off = nullptr;
    };
    static Switch MakeSwitch(Engine::UI::RectTransform& Parent, const std::string& Name, Engine::Vector2 Anchor,
                             Engine::Vector2 Offset);
    // The frame of a lobby popup: the root over its whole canvas, the dimming background (the
    // popup's), the card of Size that punches in (its scalable rect, with the canvas group that
    // takes no input while the popup animates) and the localised title at its top, TitleMargin
    // narrower than the card. Returns the card.
    struct PopupLook
    {
        Engine::Color Card;
        float TitleSize = 38.0f;
        float TitleHeight = 60.0f;
        float TitleMargin = 48.0f;
    };
    static Engine::UI::RectTransform& PopupFrame(Engine::GameObject& Root, Corvant::PopupPanel& Popup,
                                                 Engine::Vector2 Size, bool bDeleteOnClose,
                                                 const std::string& TitleSid, const PopupLook& Look);
};

} // namespace Nemora
