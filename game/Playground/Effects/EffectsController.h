#pragma once
// Each worm's container of timed effects, on the worm's root object. Effects are queued with
// ApplyEffect and activated at the container's next update; their durations count down every frame;
// a unique effect applied while one with its identifier runs extends that one instead; ticking
// effects get Tick once a second; expired effects are removed and undone in the frame they reach 0.
//
// Contract: inactive (no per-frame update, no tick routine) from creation until the first Revive;
// EndPlay (the worm's death) removes and undoes every running effect and stops the ticks, but keeps
// the queue, so effects applied to a dead worm start right after it comes back. EventOnNewEffect is
// raised for every activated effect, also for one whose duration is 0 (applied, never kept or
// undone), never for an extension. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Coroutine.h"
#include "engine/Core/Event.h"
#include "engine/Core/GameObject.h"

namespace Nemora
{

class Pawn;
class EffectBase;

class EffectsController : public Engine::Component
{
public:
    // (owner, effect) for every newly activated effect.
    Engine::Event<Pawn*, EffectBase*> EventOnNewEffect;
    Engine::Ref<Pawn> Owner;
    std::vector<std::shared_ptr<EffectBase>> AllEffects; // running, in activation order
    std::vector<std::shared_ptr<EffectBase>> ToAdd;      // queued, activated at the next update
    std::vector<std::shared_ptr<EffectBase>> ToRemove;   // removed at the end of the current update
    Engine::RoutineHandle TickCoroutineHandle;
    static constexpr float OneSec = 1.0f;
    bool bActive = false;
    bool bTicking = false; // a tick pass walks AllEffects; adding and removing wait

    void Awake() override;
    void Update() override;

    // Called once by the worm when play begins: empties the three lists.
    void BeginPlay(Pawn* OwnerToSet);
    // The worm is alive again: per-frame update on, tick routine (re)started.
    void Revive();
    // The worm died: every running effect removed and undone, ticks stopped, update off.
    void EndPlay();
    // Tells every running effect the worm died (none is left after EndPlay).
    void HandleDeath();
    // Queues an effect for the next update; nothing for none.
    void ApplyEffect(std::shared_ptr<EffectBase> EBase);
    // Marks the first running effect with this identifier for removal at the end of the next
    // update; queued effects are not looked at. Nothing for an empty identifier or none running.
    void RemoveEffect(const std::string& EffectUID);

private:
    void ProcessAddEffects();
    void UpdateEffects(float DeltaTime);
    void ProcessRemovingEffects();
    void AddEffect(const std::shared_ptr<EffectBase>& Effect);
    // True when the effect was merged into a running one of its identifier (and is dropped).
    bool ProcessUniqueEffect(const EffectBase& Effect);
    void ToggleTickCoroutine();
    Engine::Coroutine TickCoroutine();
};

} // namespace Nemora
