#pragma once
// The game's composition root: what the game loads by address, wired into a world once at start-up,
// before the first scene loads. It registers the language files, the configuration records and
// cosmetics with their art, the worm and controller templates, the match screen's panels, toast and
// curtain, and the synthesised sounds. The executable calls it, and so do the tests, checkers and
// benchmarks that run the game's scenes. Headless runs make metadata only (sizes and lengths), the
// window makes pixels and samples. The scenes are registered after it by RegisterGameScenes
// (game/Playground/PlaygroundScene.h), which adds what the arena alone loads: its pickup and rival
// templates, the scream clips and the arena art.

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

} // namespace Nemora
