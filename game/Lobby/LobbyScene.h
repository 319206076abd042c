#pragma once
// The lobby scene "Lobby", built in code: the camera on a perspective lens over a gradient
// background, framing the preview worm for the window's shape; the preview worm (a head with its
// face, hat and hands and a curled body of segments, all sharing one lit material, on a soft
// shadow), turned by dragging and tapped through the screen's touch area; the lobby screen with its
// panels and curtain; the sound table; and the lobby's game mode wired to all of it. The
// configuration holder is placed when no scene has placed it yet.

#include <string>

namespace Engine
{
class World;
} // namespace Engine

namespace Nemora
{

struct GameSceneOptions;

class LobbyScene
{
  public:
    static constexpr const char* PreviewName = "LobbyUnit";
    static constexpr int BodySegments = 10;
    // The scene's sounds ("S_" + identifier) and music.
    static constexpr const char* SceneSounds[] = {"Click"};
    static constexpr const char* MusicClip = "Music_Loop";
    // The drag-to-rotate control's scene values: a press turns the worm after a short travel, and a
    // drag across a third of the screen turns it about a half turn.
    static constexpr float RotateThreshold = 0.1f;
    static constexpr float RotationSpeed = 60.0f;

    static void Build(Engine::World& World);
};

// Registers the scene and what it instantiates (the lobby's popups and pictures; pixels only for a
// world that draws).
void RegisterLobbyScene(Engine::World& World, const GameSceneOptions& Options);

} // namespace Nemora
