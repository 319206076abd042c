#pragma once
// A small arena for pickup tests: the worm arena of PawnFixture plus small limited pickup pools
// (food, one boost kind), the pickup collision pairs, a still player head (its Move2D disabled so
// the test sets the heading) and the spawner from its template with deterministic ranges: no ring,
// empty batches, no boosts, zero scatter and turn, until a test sets its own.
#include <vector>

#include "engine/Physics/Collider2D.h"
#include "engine/Physics/Physics2D.h"
#include "framework/ObjectPool/TheObjectPool.h"
#include "game/Playground/Effects/Follower.h"
#include "game/Playground/Pawn/Move2D.h"
#include "game/Playground/Pawn/PickupCatcher.h"
#include "game/Playground/Pickups/PickupBoost.h"
#include "game/Playground/Pickups/PickupFood.h"
#include "game/Playground/Pickups/PickupSpawner.h"
#include "game/Playground/Pickups/PickupTemplates.h"
#include "tests/game/Playground/PawnFixture.h"

namespace NemoraTest
{

class PickupTest : public PawnTest
{
protected:
    static constexpr const char* BoostTag = "Pickup_Boost_SpeedUp";

    void SetUp() override
    {
        Arena(0);
        Nemora::PickupTemplates::ConfigureCollisionLayers(world->GetService<Engine::Physics2D>());
        pool = world->FindObjectOfType<Corvant::TheObjectPool>();
        using Policy = Corvant::TheObjectPool::Pool::ResizePolicy;
        pool->RuntimeAdd(Nemora::PickupTemplates::Food(), foodPoolSize, Policy::LIMIT);
        pool->RuntimeAdd(Nemora::PickupTemplates::Boost(Nemora::PickupTemplates::BoostKinds().front()), 4,
                         Policy::LIMIT);
        Engine::GameObject* headObject = world->CreateGameObject("Head");
        head = headObject->AddComponent<Nemora::Move2D>();
        head->SetEnabled(false);
        spawner = world->Instantiate(Nemora::PickupTemplates::Spawner())->GetComponent<Nemora::PickupSpawner>();
        spawner->InitialFoodAmountAround = {0, 0};
        spawner->SpawnAheadAmount = {0, 0};
        spawner->SpawnAheadRadiusFraction = {0.5f, 0.5f};
        spawner->BatchScatterRadius = {0.0f, 0.0f};
        spawner->SpawnAheadScatterAngle = {0, 0};
        spawner->AvailableBoostPickups.clear();
    }

    // BeginPlay with aim 20 (circle radius 10, centre 4 above the head) in a 100 x 100 arena, then
    // the follower on the head, as the match does.
    void Begin(Engine::Vector2 heading = {0.0f, 1.0f}, Engine::Vector2 headPos = {0.0f, 0.0f})
    {
        head->CurrentMoveDirection = heading;
        head->transform().SetPosition(Engine::Vector3(headPos, 0.0f));
        spawner->BeginPlay(head, 20.0f, Engine::Vector2(100.0f));
        spawner->InitFollowerComp(&head->transform());
    }

    template <class T = Nemora::PickupItem> std::vector<T*> Shown() const
    {
        std::vector<T*> out;
        for (T* p : world->FindObjectsOfType<T>(true))
            if (p->gameObject().ActiveInHierarchy())
                out.push_back(p);
        return out;
    }
    int ShownFood() const { return static_cast<int>(Shown<Nemora::PickupFood>().size()); }
    int ShownBoosts() const { return static_cast<int>(Shown<Nemora::PickupBoost>().size()); }

    // A food handed out of its pool at Pos and shown, as the spawner does.
    Nemora::PickupFood* Food(Engine::Vector2 pos)
    {
        Engine::GameObject* go = Corvant::TheObjectPool::Get("Pickup_Food", Engine::Vector3(pos, 0.0f),
                                                             Engine::Quaternion(1, 0, 0, 0), true);
        auto* food = go != nullptr ? go->GetComponent<Nemora::PickupFood>() : nullptr;
        if (food != nullptr)
            food->Show();
        return food;
    }

    // A bare catcher circle at Pos that counts its catches.
    Nemora::PickupCatcher* Catcher(Engine::Vector2 pos, int* catches)
    {
        Engine::GameObject* go = world->CreateGameObject("Catcher");
        go->SetLayer(Engine::Layers::NameToLayer("PickupCatcher"));
        go->transform().SetPosition(Engine::Vector3(pos, 0.0f));
        go->AddComponent<Engine::CircleCollider2D>()->SetRadius(1.0f);
        auto* catcher = go->AddComponent<Nemora::PickupCatcher>();
        catcher->EventOnItemCatch.Add([catches](Nemora::PickupItem*) { ++*catches; });
        return catcher;
    }

    int foodPoolSize = 64;
    Corvant::TheObjectPool* pool = nullptr;
    Nemora::Move2D* head = nullptr;
    Nemora::PickupSpawner* spawner = nullptr;
};

} // namespace NemoraTest
