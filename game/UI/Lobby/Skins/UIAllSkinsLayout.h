#pragma once
// The cosmetics browser's layout, built in code for the lobby screen: a card docked on the left of
// the screen (the preview worm's head, where a face, hat or hands is tried on, stays in view beside
// it, and so do the play button and the currency) with its title, the close button, a row of
// four tabs (each showing its kind's first item) and, under them, the four scrolling grids of
// tiles, four to a row. The card slides in from the left edge and out again; it is built hidden.
// The tile template (UISkinView: a card-coloured button with the icon and, along its bottom, the
// gold advertisement button) is registered at TileAddress.

#include "engine/Core/Math.h"

namespace Engine
{
class Assets;
class GameObject;
namespace UI
{
class RectTransform;
}
} // namespace Engine

namespace Nemora
{

class UIAllSkins;

class UIAllSkinsLayout
{
  public:
    static constexpr const char* TileAddress = "Assets/Nemora/Prefabs/UI/Lobby/UISkinView.prefab";
    static constexpr const char* PanelName = "UIAllSkins";
    static constexpr const char* CloseButtonName = "CloseAllSkinsButton";
    static constexpr const char* AdButtonName = "AdButton";
    static constexpr const char* IconName = "Icon";
    static constexpr const char* TitleSid = "SID_UI_WARDROBE";
    static constexpr const char* UnlockSid = "SID_UI_UNLOCK";
    static constexpr float PanelWidth = 464.0f;
    static constexpr float Margin = 16.0f;
    static constexpr float Cell = 98.0f;
    static constexpr int Columns = 4;
    static constexpr float SlideSeconds = 0.3f;

    // The tab button's name for a tab identifier ("Tab" + identifier) and a grid's ("Grid" + id).
    static const char* TabPrefix() { return "Tab"; }
    static const char* GridPrefix() { return "Grid"; }

    // The browser under the screen's root, hidden, wired to its parts; its tiles come at BeginPlay.
    static UIAllSkins* Build(Engine::UI::RectTransform& Screen);
    static void Register(Engine::Assets& Assets);
    static void BuildTile(Engine::GameObject& Root);
};

} // namespace Nemora
