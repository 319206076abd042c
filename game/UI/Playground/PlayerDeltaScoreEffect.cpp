/*
 * Turns the score changes of one worm into floating numbers. BeginPlay subscribes to the worm and
 * OnDestroy unsubscribes. Gains are summed and shown at most once per DelayBetween, at once or by
 * a delayed call, while other changes are shown immediately.
 */
#include "game/UI/Playground/PlayerDeltaScoreEffect.h"

#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "framework/ObjectPool/TheObjectPool.h"
#include "game/Playground/Pawn/Pawn.h"
#include "game/UI/Playground/DeltaScoreVisual.h"

namespace Nemora
{

PlayerDeltaScoreEffect::PlayerDeltaScoreEffect()
{
    RegisterInvoke(ShowInvokeName, [this] { ShowDeltaScore(); });
}

void PlayerDeltaScoreEffect::OnDestroy()
{
    if (Pawn* worm = MyWorm.Get())
        worm->EventOnScoreChange.Remove(this, &PlayerDeltaScoreEffect::MyWorm_EventOnScoreChange);
}

void PlayerDeltaScoreEffect::BeginPlay(Pawn* MyWormToSet)
{
    MyWorm = MyWormToSet;
    if (Pawn* worm = MyWorm.Get())
        worm->EventOnScoreChange.Add(this, &PlayerDeltaScoreEffect::MyWorm_EventOnScoreChange);
}

void PlayerDeltaScoreEffect::MyWorm_EventOnScoreChange(Pawn* Who, int /*Prev*/, int /*Current*/, int DeltaScore)
{
    // Only the worm with ID 0 gets numbers.
    if (Engine::IsAlive(Who) && Who->ID == 0)
        AddDeltaScore(DeltaScore);
}

void PlayerDeltaScoreEffect::AddDeltaScore(int DeltaScore)
{
    // Skips the sum: a loss of 5 while a gain of 7 waits shows at once and leaves the 7 waiting.
    if (DeltaScore <= 0)
    {
        ShowByNumber(DeltaScore);
        return;
    }
    LastDeltaScore += DeltaScore;
    if (Engine::Time::TimeSinceLevelLoad() - LastShownDeltaEffect > DelayBetween)
    {
        // The sum is shown now, so a call still waiting would have nothing to add.
        CancelInvoke(ShowInvokeName);
        ShowDeltaScore();
    }
    else
        Invoke(ShowInvokeName, DelayBetween);
}

void PlayerDeltaScoreEffect::ShowDeltaScore()
{
    // A delayed call may find the sum already shown.
    if (LastDeltaScore == 0)
        return;
    ShowByNumber(LastDeltaScore);
    LastShownDeltaEffect = Engine::Time::TimeSinceLevelLoad();
    LastDeltaScore = 0;
}

void PlayerDeltaScoreEffect::ShowByNumber(int Number)
{
    Engine::GameObject* go = Corvant::TheObjectPool::Get(PoolTag, true);
    DeltaScoreVisual* visual = go != nullptr ? go->GetComponent<DeltaScoreVisual>() : nullptr;
    if (visual == nullptr)
    {
        // The number is lost, not deferred: a late number would no longer match the moment.
        Engine::Log::Warning("No score number to show: the pool gave none", gameObject().Name());
        return;
    }
    go->transform().SetPosition(transform().Position());
    visual->Show(static_cast<float>(Number), DirectionIndex);
    // Advances only after a number was shown, so successive numbers fan out without gaps;
    // Direction wraps the growing index.
    ++DirectionIndex;
}

} // namespace Nemora
