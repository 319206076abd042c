#pragma once
// A small arena for effect tests: the worm arena of PawnFixture plus an effect table, pools of the
// effect visuals (each a bare pooled object with a Follower) and, on request, a bare match. Rows: "SpeedUp" x2 for 4 s,
// "PickupRadiusInc" x2 for 4 s, "CameraFOVInc" x2 for 4 s, "Invulnerability" for 2 s (unique),
// "Freeze" for 3 s, "FreezeAll" for 5 s, "Unique10" (speed x2, unique) for 10 s; all durations are
// whole seconds, so with frames of 1/64 s every count is exact.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/ObjectPool/PoolObject.h"
#include "game/Configs/EffectsConfigSO.h"
#include "game/Playground/Camera/PlaygroundCameraController.h"
#include "game/Playground/Effects/EffectBase.h"
#include "game/Playground/Effects/EffectsController.h"
#include "game/Playground/Effects/Follower.h"
#include "game/Playground/Playground.h"
#include "game/Playground/PlaygroundState.h"
#include "tests/game/Playground/PawnFixture.h"

namespace NemoraTest
{

inline std::shared_ptr<Nemora::FEffect> Row(std::string uid, std::string impl, float duration, bool unique,
                                            std::vector<float> fvals = {}, bool ticking = false)
{
    auto r = std::make_shared<Nemora::FEffect>();
    r->UID = std::move(uid);
    r->ImplUID = std::move(impl);
    r->Duration = duration;
    r->bUnique = unique;
    r->FVals = std::move(fvals);
    r->bTicking = ticking;
    return r;
}

inline Engine::Prefab VfxTemplate(const std::string& tag)
{
    return Engine::Prefab{"", tag, [](Engine::GameObject& root) {
                              root.AddComponent<Corvant::PoolObject>();
                              root.AddComponent<Nemora::Follower>();
                          }};
}

inline const std::vector<std::string>& VfxTags()
{
    static const std::vector<std::string> tags{"VFX_SPEED_MF", "VFX_PICKUP_RADIUS", "VFX_INVULNERABILITY",
                                               "VFX_FREEZE", "VFX_FREEZE_ALL"};
    return tags;
}

class EffectsTest : public PawnTest
{
protected:
    // The arena with the table and the visual pools (each grows, so every application gets one).
    void EffectsArena(int initialWormLength = 0)
    {
        Arena(initialWormLength);
        using Nemora::EffectsConfigSO;
        auto table = std::make_shared<EffectsConfigSO>();
        table->Data = {Row("SpeedUp", EffectsConfigSO::SPEED_MF, 4.0f, false, {2.0f}),
                       Row("PickupRadiusInc", EffectsConfigSO::PICKUP_RADIUS_MF, 4.0f, false, {2.0f}),
                       Row("CameraFOVInc", EffectsConfigSO::CAM_FOV_MF, 4.0f, false, {2.0f}),
                       Row("Invulnerability", EffectsConfigSO::INVULNERABILITY, 2.0f, true),
                       Row("Freeze", EffectsConfigSO::FREEZE, 3.0f, false),
                       Row("FreezeAll", EffectsConfigSO::FREEZE_ALL_EXCEPT, 5.0f, false),
                       Row("Unique10", EffectsConfigSO::SPEED_MF, 10.0f, true, {2.0f})};
        table->OnEnable();
        Nemora::Configs::I()->AllEffects = table;
        Corvant::TheObjectPool* pool = Corvant::TheObjectPool::I();
        for (const std::string& tag : VfxTags())
            pool->RuntimeAdd(VfxTemplate(tag), 2, Corvant::TheObjectPool::Pool::ResizePolicy::GROW);
    }

    // The arena with one worm, possessed by Ctrl.
    Nemora::Pawn* ArenaWithWorm(int id = 1)
    {
        EffectsArena();
        Ctrl = MakeController();
        return Worm(*Ctrl, id);
    }

    // A match that holds these controllers (in this order) and a camera, and runs nothing itself:
    // its component is switched off before its start, so the set-up never runs.
    Nemora::Playground* Match(const std::vector<Nemora::PawnController*>& controllers)
    {
        auto* pg = world->CreateGameObject("Playground")->AddComponent<Nemora::Playground>();
        pg->SetEnabled(false);
        pg->NState = std::make_shared<Nemora::PlaygroundState>();
        for (Nemora::PawnController* c : controllers)
            pg->NState->AddController(c);
        pg->CamController = world->CreateGameObject("Camera")->AddComponent<Nemora::PlaygroundCameraController>();
        return pg;
    }

    // Visuals of a tag handed out and not yet returned.
    static int InUse(const std::string& tag)
    {
        const auto* p = Corvant::TheObjectPool::I()->FindPool(tag);
        if (p == nullptr)
            return -1;
        return static_cast<int>(std::count_if(p->ObjectsInUse.begin(), p->ObjectsInUse.end(),
                                              [](const Engine::Ref<Corvant::PoolObject>& r) { return r.IsAlive(); }));
    }

    static std::vector<Nemora::EffectBase*> Running(const Nemora::Pawn& p, const std::string& uid)
    {
        std::vector<Nemora::EffectBase*> out;
        for (const auto& e : p.Effects->AllEffects)
            if (e->UID() == uid)
                out.push_back(e.get());
        return out;
    }

    // Counts the container's new-effect events by identifier.
    void CountEvents(Nemora::Pawn& p)
    {
        p.Effects->EventOnNewEffect.Add([this](Nemora::Pawn*, Nemora::EffectBase* e) { events.push_back(e->UID()); });
    }
    int Events(const std::string& uid) const { return static_cast<int>(std::count(events.begin(), events.end(), uid)); }

    // Frames of 1/64 s for a whole number of seconds.
    void TickSeconds(float seconds) { Tick(static_cast<int>(seconds * 64.0f)); }

    // Whether the container logged a removal or tick-routine error.
    bool EffectErrors() const
    {
        return log.ContainsSubstring("Unable to remove Effect") || log.ContainsSubstring("Coroutine is");
    }

    Nemora::PawnController* Ctrl = nullptr;
    std::vector<std::string> events;
};

} // namespace NemoraTest
