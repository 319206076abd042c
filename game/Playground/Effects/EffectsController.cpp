/*
 * Takes queued effects through activation, countdown and removal in a fixed order at each update,
 * while a separate coroutine delivers the slower ticks. ApplyEffect and RemoveEffect only fill
 * queues; ProcessAddEffects and ProcessRemovingEffects carry the requests out, and both back off
 * while bTicking is set. BeginPlay supplies the owner handed to activations, so it belongs before
 * the first Revive, which switches the work on until EndPlay.
 */
#include "game/Playground/Effects/EffectsController.h"

#include <algorithm>

#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "game/Playground/Effects/EffectBase.h"
#include "game/Playground/Pawn/Pawn.h"

namespace Nemora
{

void EffectsController::Awake() { SetEnabled(bActive); }

void EffectsController::Update()
{
    if (!bActive)
        return;
    // Adding comes before the countdown, so a new effect already loses this frame's time. One of
    // 0.01 s met by a 0.016 s frame is activated and undone within a single update.
    ProcessAddEffects();
    UpdateEffects(Engine::Time::DeltaTime());
    ProcessRemovingEffects();
}

void EffectsController::BeginPlay(Pawn* OwnerToSet)
{
    Owner = OwnerToSet;
    AllEffects.clear();
    ToAdd.clear();
    ToRemove.clear();
}

void EffectsController::Revive()
{
    bActive = true;
    SetEnabled(true);
    // A routine left from an earlier life is stopped and its handle cleared first; otherwise
    // ToggleTickCoroutine would find it running, log an error and start nothing.
    if (TickCoroutineHandle.IsRunning())
        StopCoroutine(TickCoroutineHandle);
    TickCoroutineHandle = Engine::RoutineHandle();
    ToggleTickCoroutine();
}

void EffectsController::EndPlay()
{
    // Cleared before the toggle below, which reads this flag to decide between starting and
    // stopping.
    bActive = false;
    SetEnabled(false);
    ToggleTickCoroutine();
    // Every running effect, once: a removal already pending for one of them is covered by this.
    ToRemove = AllEffects;
    ProcessRemovingEffects();
}

void EffectsController::HandleDeath()
{
    // Walks a copy, so an effect may change the running list from OnPawnDead.
    for (const std::shared_ptr<EffectBase>& e : std::vector<std::shared_ptr<EffectBase>>(AllEffects))
        e->OnPawnDead();
}

void EffectsController::ApplyEffect(std::shared_ptr<EffectBase> EBase)
{
    if (EBase)
        ToAdd.push_back(std::move(EBase));
}

void EffectsController::RemoveEffect(const std::string& EffectUID)
{
    if (EffectUID.empty())
        return;
    auto it = std::find_if(AllEffects.begin(), AllEffects.end(),
                           [&](const std::shared_ptr<EffectBase>& e) { return e->UID() == EffectUID; });
    if (it != AllEffects.end())
        ToRemove.push_back(*it);
}

void EffectsController::ProcessAddEffects()
{
    if (bTicking)
        return;
    // Over a copy: an activation that queues more effects here leaves them for the next update.
    const std::vector<std::shared_ptr<EffectBase>> batch = ToAdd;
    for (const std::shared_ptr<EffectBase>& e : batch)
    {
        AddEffect(e);
        // Searched for afresh, because the activation may have grown or emptied the queue and so
        // invalidated earlier iterators.
        if (auto it = std::find(ToAdd.begin(), ToAdd.end(), e); it != ToAdd.end())
            ToAdd.erase(it);
    }
}

void EffectsController::UpdateEffects(float DeltaTime)
{
    for (const std::shared_ptr<EffectBase>& e : AllEffects)
    {
        e->Update(DeltaTime);
        // Expired effects are only marked here, as erasing them would break the loop over
        // AllEffects.
        if (e->DurationLeft <= 0.0f)
            ToRemove.push_back(e);
    }
}

void EffectsController::ProcessRemovingEffects()
{
    if (bTicking)
        return;
    // Taken out as a whole, so removals requested from within OnRemove gather in the emptied list
    // and wait for the next pass.
    const std::vector<std::shared_ptr<EffectBase>> batch = std::move(ToRemove);
    ToRemove.clear();
    for (const std::shared_ptr<EffectBase>& e : batch)
    {
        // An effect can be queued twice, by RemoveEffect and by expiry in the same frame. The
        // first entry erases and undoes it; the second finds nothing and only logs, so the undo is
        // not repeated.
        if (auto it = std::find(AllEffects.begin(), AllEffects.end(), e); it != AllEffects.end())
        {
            AllEffects.erase(it);
            e->OnRemove();
        }
        else
        {
            Engine::Log::Error("Unable to remove Effect: " + e->UID() + " no such effect is present!",
                               gameObject().Name());
        }
    }
}

void EffectsController::AddEffect(const std::shared_ptr<EffectBase>& Effect)
{
    // Merging is tried before Activate, so an extended effect does not apply its change a second
    // time.
    if (ProcessUniqueEffect(*Effect))
        return;
    Pawn* owner = Owner.Get();
    Effect->Activate(owner);
    if (Effect->DurationLeft > 0.0f)
    {
        AllEffects.push_back(Effect);
        Effect->OnAdd(owner);
    }
    // Raised after the effect has joined the list, so listeners can already find a kept effect in
    // AllEffects.
    EventOnNewEffect.Raise(owner, Effect.get());
}

// An extension adds the new row's full duration to both values: with 3 of 10 s left, another 10 s
// gives 13 left of 20 overall.
bool EffectsController::ProcessUniqueEffect(const EffectBase& Effect)
{
    if (Effect.Data == nullptr || !Effect.Data->bUnique)
        return false;
    auto it = std::find_if(AllEffects.begin(), AllEffects.end(),
                           [&](const std::shared_ptr<EffectBase>& e) { return e->UID() == Effect.UID(); });
    if (it == AllEffects.end())
        return false;
    (*it)->DurationLeft += Effect.Data->Duration;
    (*it)->OverallDuration += Effect.Data->Duration;
    return true;
}

void EffectsController::ToggleTickCoroutine()
{
    if (bActive)
    {
        if (TickCoroutineHandle.IsRunning())
        {
            Engine::Log::Error("Unable to Run! Tick Coroutine is already running!", gameObject().Name());
            return;
        }
        TickCoroutineHandle = StartCoroutine(TickCoroutine());
    }
    else if (TickCoroutineHandle.IsRunning())
    {
        StopCoroutine(TickCoroutineHandle);
    }
    else
    {
        Engine::Log::Error("Unable to stop! Coroutine is not running!", gameObject().Name());
    }
}

Engine::Coroutine EffectsController::TickCoroutine()
{
    while (true)
    {
        if (!bActive)
        {
            TickCoroutineHandle = Engine::RoutineHandle();
            bTicking = false;
            co_return;
        }
        // While this is set, additions and removals are held back; the pass below also walks a
        // copy of the list. A dead or missing owner skips the ticks but keeps the routine going.
        bTicking = true;
        Pawn* owner = Owner.Get();
        if (owner != nullptr && owner->bAlive)
            for (const std::shared_ptr<EffectBase>& e : std::vector<std::shared_ptr<EffectBase>>(AllEffects))
                if (e->bTicking)
                    e->Tick();
        bTicking = false;
        co_await Engine::WaitForSeconds(OneSec);
    }
}

} // namespace Nemora
