#include "game/Playground/Pawn/WormPlayerIndications.h"

#include "engine/Core/Math.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "game/Playground/Pawn/Move2D.h"
#include "game/Playground/Pawn/Pawn.h"
#include "game/UI/Playground/PlayerDeltaScoreEffect.h"

namespace Nemora
{

void WormPlayerIndications::Awake()
{
    if (!PDeltaScore)
        PDeltaScore = GetComponentInChildren<PlayerDeltaScoreEffect>(true);
    if (!MoveArrow)
        if (Engine::Transform* arrow = transform().Find("MoveArrow"))
            MoveArrow = &arrow->gameObject();
}

void WormPlayerIndications::BeginPlay(bool bPlayer, Pawn* Worm)
{
    if (!bPlayer)
    {
        GetWorld().Destroy(&gameObject());
        return;
    }
    if (!Move && Worm != nullptr)
        Move = Worm->Move;
    if (PlayerDeltaScoreEffect* fx = PDeltaScore.Get())
        fx->BeginPlay(Worm);
}

void WormPlayerIndications::Update()
{
    Engine::GameObject* arrow = MoveArrow.Get();
    const Move2D* move = Move.Get();
    if (move == nullptr)
        return;
    // The marks sit beside the head in the worm object, so they are carried along with it and
    // grow with it; the arrow stays a fixed share of the worm's width ahead of the head.
    const Engine::Transform& head = move->transform();
    transform().SetPosition(head.Position());
    transform().SetLocalScale(head.LocalScale());
    if (arrow == nullptr)
        return;
    const Engine::Vector2 d = move->CurrentDirection;
    const bool bSteering = glm::dot(d, d) >= ZeroDirectionSqr;
    if (bSteering)
        transform().SetRotation(Engine::Math::EulerZ(move->InputDirAngle));
    arrow->SetActive(bSteering);
}

} // namespace Nemora
