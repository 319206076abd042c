#include "Playground/HeadlessAutopilot.h"

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "Core/GameObject.h"
#include "Core/Random.h"
#include "Core/World.h"
#include "Playground/Pawn/Pawn.h"
#include "ObjectPool/PoolObject.h"
#include "ObjectPool/TheObjectPool.h"
#include "Playground/Pickups/PickupSpawner.h"
#include "Playground/Player/PlayerController.h"
#include "Playground/Playground.h"
#include "Playground/PlaygroundEnvironment.h"
#include "Playground/PlaygroundState.h"
#include "UI/Joystick.h"
#include "UI/RectTransform.h"

namespace Nemora
{

Engine::Vector2 HeadlessAutopilot::Steer(const Engine::Vector2& Head, const Engine::Vector2& Target,
                                         const Engine::Vector2& HalfSize, float Margin)
{
    Engine::Vector2 seek = Target - Head;
    const float len = glm::length(seek);
    seek = len > 1e-5f ? seek / len : Engine::Vector2(0.0f);
    // Each border within the margin pushes inwards, harder the closer it is.
    Engine::Vector2 avoid(0.0f);
    for (int axis = 0; axis < 2; ++axis)
    {
        const float toHigh = HalfSize[axis] - Head[axis];
        const float toLow = Head[axis] + HalfSize[axis];
        if (toHigh < Margin)
            avoid[axis] -= 3.0f * (1.0f - std::max(toHigh, 0.0f) / Margin);
        if (toLow < Margin)
            avoid[axis] += 3.0f * (1.0f - std::max(toLow, 0.0f) / Margin);
    }
    const Engine::Vector2 dir = seek + avoid;
    const float dlen = glm::length(dir);
    return dlen > 1e-5f ? dir / dlen : Engine::Vector2(0.0f);
}

void HeadlessAutopilot::InstallPanels(Playground& Game)
{
    Installed = Engine::Ref<Playground>(&Game);
    UIPlayground* ui = Game.PlaygroundUI.Get();
    if (ui == nullptr)
        return;
    // The revive offer waits for the autopilot's answer, as a panel waits for a tap.
    ui->RevivePanel = [self = Engine::Ref<HeadlessAutopilot>(this)](UIPlayground::ResultCallback OnResult) {
        HeadlessAutopilot* pilot = self.Get();
        if (pilot == nullptr)
            return false;
        pilot->PendingRevive = std::move(OnResult);
        pilot->ReviveDueIn = pilot->ReviveAnswerDelay;
        return true;
    };
}

void HeadlessAutopilot::AnswerRevive()
{
    UIPlayground::ResultCallback answer = std::move(PendingRevive);
    PendingRevive = nullptr;
    if (answer)
        answer(bAcceptRevive);
}

void HeadlessAutopilot::LiftFinger()
{
    if (!bFingerDown)
        return;
    Engine::InputState& input = GetWorld().GetInput();
    input.PointerUp(Engine::Vector2(0.0f));
    bFingerDown = false;
}

void HeadlessAutopilot::Update()
{
    if (!Playground::Exist())
        return;
    Playground* game = Playground::I();
    if (!Installed.Is(game))
        InstallPanels(*game);

    if (PendingRevive)
    {
        ReviveDueIn -= GetWorld().GetTime().deltaTime;
        if (ReviveDueIn <= 0.0f)
            AnswerRevive();
    }

    const PlaygroundState* state = game->NState.get();
    PlayerController* player = state != nullptr ? state->PController.Get() : nullptr;
    Pawn* worm = player != nullptr ? player->MyPawn.Get() : nullptr;
    Engine::UI::Joystick* stick = player != nullptr ? player->JInput.Get() : nullptr;
    if (state == nullptr || !state->bRunning || worm == nullptr || !worm->bAlive || stick == nullptr)
    {
        LiftFinger();
        return;
    }

    const Engine::Vector2 head = Engine::Math::XY(worm->POS());
    Engine::Vector2 target = Waypoint;
    float best = std::numeric_limits<float>::max();
    // The food pool's objects in use, not a search of every component: this runs each frame.
    const Corvant::TheObjectPool::GOPool* foodPool =
        Corvant::TheObjectPool::Exist() ? Corvant::TheObjectPool::I()->FindPool(PickupSpawner::FoodPoolTag) : nullptr;
    static const std::vector<Engine::Ref<Corvant::PoolObject>> none;
    for (const Engine::Ref<Corvant::PoolObject>& slot : foodPool != nullptr ? foodPool->ObjectsInUse : none)
    {
        const Corvant::PoolObject* food = slot.Get();
        if (food == nullptr || !food->gameObject().ActiveInHierarchy())
            continue;
        const Engine::Vector2 d = Engine::Math::XY(food->transform().Position()) - head;
        const float sq = glm::dot(d, d);
        if (sq < best)
        {
            best = sq;
            target = head + d;
        }
    }
    const Engine::Vector2 half = game->Env ? game->Env->Size * 0.5f : Engine::Vector2(50.0f);
    if (best == std::numeric_limits<float>::max() && glm::length(Waypoint - head) < 5.0f)
        Waypoint = Engine::Vector2(Engine::Random::Range(-half.x * 0.7f, half.x * 0.7f),
                                   Engine::Random::Range(-half.y * 0.7f, half.y * 0.7f));
    const Engine::Vector2 dir = Steer(head, target, half, BorderMargin);

    Engine::InputState& input = GetWorld().GetInput();
    const Engine::Rect baseRect = stick->Background().WorldRect();
    const Engine::Vector2 centre = baseRect.Center();
    if (bFingerDown && !stick->IsHeld())
        LiftFinger(); // the stick was released under the finger (the worm was held): press again
    if (!bFingerDown)
    {
        input.PointerDown(centre);
        bFingerDown = true;
    }
    input.PointerMove(centre + dir * (baseRect.width * 0.45f));
}

} // namespace Nemora
