#pragma once
// The match screen's layout, built in code for the arena scene: a screen canvas scaled by the
// window's shorter side (a 720-unit-high landscape desktop window and a 720-unit-wide portrait
// phone window both see the same control sizes), with
//   the leaderboard in the top-left corner, the points goal at the top centre and the active
//   effects under it (where the eye rests);
//   the boosts bar up the right edge and the hold-to-speed button in the bottom-right corner
//   (under the right thumb); the on-screen joystick's zone over the lower-left quarter (the left
//   thumb), its base a ring and its handle a knob;
//   the start hint over the controls, so the first touch anywhere starts the worm;
//   the three match panels (revive offer, results, goal result) over the HUD, hidden until asked,
//   toasts sliding down from the top edge, and the scene's curtain last, over everything.
// Its pictures are drawn from recipes and registered under ArtPrefix once per world (sizes only
// until something can draw them).
#include <string>

namespace Engine
{
class Assets;
class World;
} // namespace Engine

namespace Nemora
{

class UIPlayground;

class PlaygroundHud
{
  public:
    static constexpr const char* ArtPrefix = "Assets/Nemora/Art/Playground/UI/";
    static constexpr float ReferenceSide = 720.0f;
    static constexpr int EffectSlots = 4;
    static constexpr const char* PopupMessageAddress = "Assets/Nemora/Prefabs/UI/UIPopupMessage.prefab";
    // The start hint's words: drag on the joystick or press W A S D.
    static constexpr const char* StartHintSid = "SID_START_HINT";

    static std::string ArtAddress(const std::string& Name) { return ArtPrefix + Name; }
    // Builds the screen canvas with the match screen and every HUD widget wired into it.
    static UIPlayground* Build(Engine::World& World);
    // Registers the HUD's pictures (with pixels or, for headless worlds, their sizes only).
    static void RegisterArt(Engine::World& World, bool bPixels);
    // Registers the object templates the screen instantiates (the match panels, the toast and the
    // curtain); those already registered are left alone.
    static void RegisterTemplates(Engine::Assets& Assets, bool bPixels);
};

// Shorthand for PlaygroundHud::Build.
inline UIPlayground* BuildHud(Engine::World& World)
{
    return PlaygroundHud::Build(World);
}

} // namespace Nemora
