#pragma once
// The cosmetics browser as a player sees it, for its screenshot tests:
//   "LobbySkins" + tab ("LobbySkinsSkin", "LobbySkinsFace", "LobbySkinsHat", "LobbySkinsHands"):
//       the "Lobby" scene on a root game manager whose profile owns the Owned items and wears
//       skin 9, face 3, hat 3 and hands 2; at SkinsOpenAt seconds a finger taps the preview worm,
//       which opens the browser, at SkinsTabTapAt it taps the tab and at SkinsPreviewTapAt the tile
//       of the tab's SkinsPreview item (not owned: the worm tries it on); the browser stays open.
//   "LobbySkinsAll": every one of the 56 cosmetics side by side, each in a browser tile (all owned,
//       so no tile carries the advertisement button), AllColumns to a row in catalogue order
//       (skins, faces, hats, hands), on the browser's card.
// The checkers replay the same scenes.
#include <string>
#include <utility>

namespace Engine
{
class World;
}

namespace Showcase
{
inline constexpr const char* LobbySkinsScenePrefix = "LobbySkins";
inline constexpr const char* LobbySkinsAllSceneName = "LobbySkinsAll";
inline constexpr float SkinsOpenAt = 0.8f;
inline constexpr float SkinsTabTapAt = 1.5f;
inline constexpr float SkinsPreviewTapAt = 2.0f;
inline constexpr int AllColumns = 8;
inline constexpr float AllCell = 92.0f;
inline constexpr float AllSpacing = 6.0f;

// What the browser scenes' profile owns, besides what it wears.
inline constexpr std::pair<const char*, const char*> SkinsOwned[] = {
    {"Skin", "1"}, {"Skin", "4"}, {"Skin", "9"}, {"Face", "1"}, {"Face", "3"}, {"Hat", "3"}, {"Hands", "2"}};

// The item each tab's scene tries on the worm: red ones, on a purple worm in a gold crown and white
// gloves.
inline constexpr std::pair<const char*, const char*> SkinsPreview[] = {
    {"Skin", "13"}, {"Face", "4"}, {"Hat", "5"}, {"Hands", "4"}};

// After the game's scenes are registered (they build on the lobby scene and its tile template).
void RegisterLobbySkinsShotsScenes(Engine::World& World);
} // namespace Showcase
