#pragma once
// The head's movement: crawls forward along the head's up axis at Speed without ever stopping, and
// turns toward CurrentDirection at RotationSpeed (a fraction per second of the way there). The turn
// of a frame steers from the next frame on: the move uses the heading from before the turn. A zero
// direction keeps the heading. Holding a worm still means disabling this component.
#include "engine/Core/Component.h"
#include "engine/Core/Math.h"

namespace Nemora
{

class Move2D : public Engine::Component
{
public:
    Engine::Vector2 CurrentDirection{0.0f}; // set by the controller every frame
    float InputDirAngle = 0.0f;             // degrees: minus the heading of CurrentDirection
    float Speed = 10.0f;                    // world units per second; the worm sets scale x base speed
    float RotationSpeed = 1.0f;             // the worm sets it from its growth curve
    Engine::Vector2 CurrentMoveDirection{0.0f}; // the head's up axis after this frame's turn

    void Update() override;
};

} // namespace Nemora
