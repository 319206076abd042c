#pragma once
// Dresses the arena scene's plain objects with their look, while the scene is being built: the
// background's tile and the borders' stripes; the food (a colour per piece from a candy palette,
// a soft glow under it, a pop when it appears and a slow breath) and the four boost pickups (their
// boost's icon over a halo of its colour); the five effect visuals (speed trail, pickup-radius
// ring, invulnerability shield, freeze frost, freeze-all wave); and two burst pools of its own:
// the worm-destroyed burst and the win burst. And the on-screen stick's two round pictures.
//
// Contract: DressPools runs after the pool entries are set and before the pool manager initialises
// (the scene builder's body): it wraps the builders of the entries it knows (leaving the others
// alone) and adds the burst entries when missing. Pictures come from ArenaArt's addresses; one
// that is not registered (a test world without the art) is simply left out. Nothing here draws on
// the world's random source, so a match plays the same with or without its look.
#include <string>

#include "engine/Assets/Assets.h"
#include "engine/Render/Color.h"

namespace Corvant
{
class TheObjectPool;
}

namespace Nemora
{

class PlaygroundEnvironment;

class ArenaLook
{
  public:
    static constexpr const char* WormDestroyTag = "VFX_WormDestroy";
    static constexpr float WormDestroySeconds = 0.6f;
    static constexpr float WinSeconds = 1.6f;
    static constexpr int BackgroundLayer = -2;
    static constexpr int BorderLayer = -1;
    static constexpr int OverWormsLayer = 1;

    static void DressEnvironment(PlaygroundEnvironment& Env);
    static void DressPools(Corvant::TheObjectPool& Pool);

    // The food palette's colour for the Index-th piece made.
    static Engine::Color FoodColour(int Index);
    // A boost's colour by its effect identifier (white for one it does not know).
    static Engine::Color BoostColour(const std::string& EffectUID);

    static Engine::Prefab WormDestroyBurst();
    static Engine::Prefab WinBurst();
};

} // namespace Nemora
