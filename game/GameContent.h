#pragma once

#include <string>
// The game's composition root: what the game loads by address, wired into a world once at start-up,
// before the first scene loads. It registers the language files, the configuration records and
// cosmetics with their art, the worm and controller templates, the match screen's panels, toast and
// curtain, and the synthesised sounds. The executable calls it, and so do the tests, checkers and
// benchmarks that run the game's scenes. Headless runs make metadata only (sizes and lengths), the
// window makes pixels and samples. The scenes are registered after it by RegisterGameScenes
// (game/Playground/PlaygroundScene.h), which adds what the arena alone loads: its pickup and rival
// templates, the scream clips and the arena art.
//
// A run that starts in the arena rather than at the boot ("Boot", where the game starts) gets what
// the boot would have handed it from StartRootManager: the root game manager and the player's
// profile loaded from the world's preferences store, so such a run keeps what the matches give. The
// executable calls it before the first scene loads, and so do the checkers that replay what it
// shows.

namespace Engine
{
class World;
}

namespace Nemora
{

struct GameContentOptions
{
    bool generatePixels = true;
    bool generateSamples = true;
};

void RegisterGameContent(Engine::World& world, const GameContentOptions& options = {});

// For the arena ("Playground") or the lobby ("Lobby") as the start scene: the root game manager
// with its User, the profile loaded (first-run defaults on a fresh store) and saved, and the service
// wrappers' objects as the boot holds them (the advertisement object with its consent step off, the
// analytics object). Any other start scene (the showcases) runs without a root manager, as the arena started
// alone does. True when it started one.
bool StartRootManager(Engine::World& world, const std::string& startScene);

} // namespace Nemora
