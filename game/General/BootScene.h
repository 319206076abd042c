#pragma once
// The boot scene "Boot", built in code, where the game starts: the loading screen (the game's name,
// a "loading" line and the progress bar, drawn on a canvas of its own, with the curtain, hidden
// until the boot has finished, above it); the root game manager with the profile, the language
// service, the game's notifications and the sound service, all kept across scenes; the
// advertisement object with its driver and the terms consent gate on, and the analytics object;
// and the boot's game mode with its bar and curtain. The consent panel shows over the loading
// screen on a first run. A service that already exists when the scene is built (made by a test, or
// kept from an earlier scene) is not made twice.

namespace Engine
{
class World;
} // namespace Engine

namespace Nemora
{

class BootScene
{
  public:
    static constexpr const char* SceneName = "Boot";
    // The loading screen's reference resolution.
    static constexpr float ReferenceWidth = 1280.0f;
    static constexpr float ReferenceHeight = 720.0f;

    // Builds the boot's objects into the world (the scene builder's body).
    static void Build(Engine::World& World);
    static void Register(Engine::World& World);
};

} // namespace Nemora
