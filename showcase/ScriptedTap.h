#pragma once
// The scripted finger of the screenshot scenes: a tap presses now and lifts in the caller's next
// frame, as a player's quick tap reaches the event system. Also where such a finger aims: the centre
// of a UI object, and the lobby's preview worm's head on the screen.
// Contract: Press while a press is still down moves it (the lift goes where the last press was).
#include <optional>

#include "engine/Core/Math.h"

namespace Engine
{
class GameObject;
class InputState;
} // namespace Engine

namespace Showcase
{

class ScriptedTap
{
  public:
    void Press(Engine::InputState& Input, Engine::Vector2 At);
    // Lifts the press made in an earlier frame; true when there was one to lift.
    bool LiftPending(Engine::InputState& Input);

  private:
    Engine::Vector2 at_{0.0f};
    bool bDown_ = false;
};

// The centre of a UI object's rectangle on the screen.
Engine::Vector2 CentreOf(Engine::GameObject& Go);

// Where the lobby's preview worm's head is on the main camera's screen; none without a lobby,
// preview, head or camera.
std::optional<Engine::Vector2> LobbyPreviewHeadOnScreen();

} // namespace Showcase
