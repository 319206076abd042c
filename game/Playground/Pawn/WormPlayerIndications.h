#pragma once
// The player's marks inside every worm object: the direction arrow that shows where the stick
// points and the floating score numbers. The worm calls BeginPlay at the start of play; on any worm
// but the player's the indications object destroys itself, so computer worms carry neither.
// Every frame with a non-zero input direction the object turns to the input angle; the arrow is
// shown exactly while the direction is not zero, and the object keeps its last heading meanwhile.
// The object is carried with the head (position and scale) every frame.
// Scene values left unset are found on creation: the arrow as the child "MoveArrow", the numbers
// among the children.
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"

namespace Nemora
{

class Pawn;
class Move2D;
class PlayerDeltaScoreEffect;

class WormPlayerIndications : public Engine::Component
{
public:
    static constexpr float ZeroDirectionSqr = 1e-10f;

    Engine::Ref<PlayerDeltaScoreEffect> PDeltaScore;
    Engine::Ref<Engine::GameObject> MoveArrow;
    Engine::Ref<Move2D> Move;

    void Awake() override;
    void Update() override;

    void BeginPlay(bool bPlayer, Pawn* Worm);
};

} // namespace Nemora
