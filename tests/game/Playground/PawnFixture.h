#pragma once
// A small arena for worm tests: a configuration holder with straight-line growth curves, a scene
// pool of segments and tails, the worm's collision pairs, and helpers to spawn a worm bound to a
// controller. Curves (score s): length s / 10 (halves to even), scale 0.5 + s / 100, turning rate
// 1 + s / 10.
#include <memory>
#include <vector>

#include "engine/Core/World.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Physics/Layers.h"
#include "engine/Physics/Physics2D.h"
#include "framework/ObjectPool/TheObjectPool.h"
#include "game/Configs/Configs.h"
#include "game/Configs/PlaygroundConfigSO.h"
#include "game/Configs/WormPointsSO.h"
#include "game/Playground/Pawn/Move2D.h"
#include "game/Playground/Pawn/Pawn.h"
#include "game/Playground/Pawn/PawnBody.h"
#include "game/Playground/Pawn/PawnHead.h"
#include "game/Playground/Pawn/PawnTemplates.h"
#include "game/Playground/PawnController.h"
#include "tests/engine/EngineTestUtil.h"

namespace NemoraTest
{

// Straight line through (0, a) and (100, b).
inline Nemora::AnimationCurve Line(float a, float b)
{
    const float slope = (b - a) / 100.0f;
    return Nemora::AnimationCurve({{0.0f, a, slope, slope}, {100.0f, b, slope, slope}});
}

// Installs the arena pieces into the world the fixture made.
inline void BuildArena(Engine::World& world, int initialWormLength,
                       std::vector<Corvant::TheObjectPool::Pool> extraPools = {})
{
    Nemora::PawnTemplates::ConfigureCollisionLayers(world.GetService<Engine::Physics2D>());
    world.BeginBuild();
    Nemora::Configs* configs = world.CreateGameObject("Configs")->AddComponent<Nemora::Configs>();
    configs->PlayConfig = std::make_shared<Nemora::PlaygroundConfigSO>();
    configs->PlayConfig->InitialWormLength = initialWormLength;
    auto curves = std::make_shared<Nemora::WormPointsSO>();
    curves->Length = Line(0.0f, 10.0f);
    curves->Scale = Line(0.5f, 1.5f);
    curves->RotationSpeed = Line(1.0f, 11.0f);
    configs->PlayConfig->WormPointsConfig = curves;
    using Policy = Corvant::TheObjectPool::Pool::ResizePolicy;
    auto* pool = world.CreateGameObject("ScenePool")->AddComponent<Corvant::TheObjectPool>();
    pool->Pools = {{"BP_WormBody", {Nemora::PawnTemplates::Segment()}, 16, Policy::GROW},
                   {"BP_PawnTail", {Nemora::PawnTemplates::TailPart()}, 2, Policy::LIMIT}};
    for (Corvant::TheObjectPool::Pool& extra : extraPools)
        pool->Pools.push_back(std::move(extra));
    world.EndBuild();
}

// A worm from the template at Pos, possessed by Controller (BeginPlay done).
inline Nemora::Pawn* SpawnWorm(Engine::World& world, Nemora::PawnController& controller, int id,
                               Engine::Vector3 pos = Engine::Vector3(0.0f))
{
    Engine::GameObject* go = world.Instantiate(Nemora::PawnTemplates::Worm());
    go->transform().SetPosition(pos);
    auto* pawn = go->GetComponent<Nemora::Pawn>();
    pawn->ID = id;
    controller.BeginPlay(pawn);
    return pawn;
}

class PawnTest : public EngineTest::WorldTest
{
protected:
    void Arena(int initialWormLength) { BuildArena(*world, initialWormLength); }

    template <class C = Nemora::PawnController> C* MakeController(const char* name = "Controller")
    {
        return world->CreateGameObject(name)->AddComponent<C>();
    }
    Nemora::Pawn* Worm(Nemora::PawnController& c, int id = 1, Engine::Vector3 pos = Engine::Vector3(0.0f))
    {
        return SpawnWorm(*world, c, id, pos);
    }
    static int Segments(const Nemora::Pawn& p) { return static_cast<int>(p.Body.size()); }
    // A static trigger box on a named layer.
    Engine::GameObject* Block(const char* layer, Engine::Vector3 pos)
    {
        Engine::GameObject* go = world->CreateGameObject(layer);
        go->SetLayer(Engine::Layers::NameToLayer(layer));
        go->transform().SetPosition(pos);
        go->AddComponent<Engine::BoxCollider2D>()->SetSize(Engine::Vector2(1.0f));
        return go;
    }
};

} // namespace NemoraTest
