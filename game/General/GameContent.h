#pragma once
// Registers everything the game loads by address: the language files, the configuration records
// and cosmetics, the worm and controller templates, the match screen's panels, toast and curtain,
// and the synthesised sounds. Called once per
// world at start-up, before the first scene loads. Headless runs make metadata only (sizes and
// lengths), the window makes pixels and samples.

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
