#pragma once
// The floating score numbers of the player's worm. It listens to the worm's score changes (only
// those of the player's worm, ID 0) and pops a pooled "DeltaScoreVisual" number at its own world
// position. A loss shows at once. Gains are summed: a gain arriving more than DelayBetween seconds
// after the last gain number is shown at once together with anything summed; otherwise a show runs
// DelayBetween seconds later (one per such gain; a run that finds nothing summed shows nothing).
// Each number takes the next of the visual's directions. Subscribed from BeginPlay until destroyed.
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"

namespace Nemora
{

class Pawn;

class PlayerDeltaScoreEffect : public Engine::Component
{
public:
    static constexpr const char* PoolTag = "DeltaScoreVisual";
    static constexpr const char* ShowInvokeName = "ShowDeltaScore";

    float DelayBetween = 0.2f;
    int LastDeltaScore = 0;
    float LastShownDeltaEffect = 0.0f;
    int DirectionIndex = 0;
    Engine::Ref<Pawn> MyWorm;

    PlayerDeltaScoreEffect();
    void OnDestroy() override;

    void BeginPlay(Pawn* MyWormToSet);
    void AddDeltaScore(int DeltaScore);

private:
    void ShowDeltaScore();
    void ShowByNumber(int Number);
    void MyWorm_EventOnScoreChange(Pawn* Who, int Prev, int Current, int DeltaScore);
};

} // namespace Nemora
