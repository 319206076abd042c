/*
 * Fits the arena's scene objects to Size, then answers questions about positions against the spawn
 * points. Init does the fitting at once, except for the background picture, whose load finishes in
 * a coroutine of its own. InitAvailablePoints fills the list of references that the later
 * questions read, so it has to run before them. Two separate cursors walk that list: GetSpawnPoint
 * moves one, GetRespawnPoint the other, and the second falls back on the first. References are
 * resolved at each use, because a point can be destroyed during the match.
 */
#include "game/Playground/PlaygroundEnvironment.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <spdlog/fmt/fmt.h>

#include "engine/Assets/Assets.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Core/World.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteRenderer.h"
#include "game/Configs/Configs.h"
#include "game/Configs/PlaygroundConfigSO.h"
#include "game/Playground/Pawn/Pawn.h"
#include "game/Playground/Player/PlayerController.h"
#include "game/Playground/Playground.h"
#include "game/Playground/PlaygroundState.h"

namespace Nemora
{

namespace
{

// The background picture arrives whenever its load completes; the match does not wait for it.
Engine::Coroutine LoadBackground(Engine::Ref<Engine::SpriteRenderer> Target, std::string Address)
{
    // Target and Address are taken by value because the coroutine outlives InitBG: a reference to
    // its local address would dangle after this suspension.
    std::shared_ptr<Engine::Sprite> sprite = co_await Engine::World::Current()->GetService<Engine::Assets>().LoadAsync<Engine::Sprite>(Address);
    // The renderer is looked up only now, after the wait, since it may have been destroyed while
    // the picture loaded.
    if (sprite)
        if (Engine::SpriteRenderer* bg = Target.Get())
            bg->SetSprite(std::move(sprite));
}

} // namespace

void PlaygroundEnvironment::Init()
{
    InitBG();
    ConfigureBorders();
    InitAvailablePoints();
}

void PlaygroundEnvironment::InitBG()
{
    Engine::SpriteRenderer* bg = BG.Get();
    if (bg == nullptr)
        return;
    // Sized before the configuration checks, so the background covers the arena even when no
    // picture can be chosen.
    bg->SetSize(Size);
    if (!Configs::Exist() || !Configs::I()->PlayConfig || Configs::I()->PlayConfig->AvailableBGs.empty())
        return;
    const std::vector<std::string>& bgs = Configs::I()->PlayConfig->AvailableBGs;
    // The integer Range must leave out its upper bound for this index to stay inside the list; the
    // emptiness check above keeps the range from being empty.
    const std::string& id = bgs[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(bgs.size())))];
    const std::string address = std::string(BGAtlasAddress) + "[T_BGTile_" + id + "]";
    // An unregistered picture is a failed load: the background keeps the sprite the scene gave it.
    if (!GetWorld().GetService<Engine::Assets>().Exists(address))
        return;
    StartCoroutine(LoadBackground(BG, address));
}

void PlaygroundEnvironment::ConfigureBorders()
{
    std::vector<Engine::GameObject*> borders;
    for (const auto& b : Borders)
        borders.push_back(b.Get());
    // The size test comes first, so begin() + 4 is a valid iterator when the search runs. One
    // missing border among the first four leaves all of them untouched; entries after the fourth
    // are ignored.
    if (borders.size() < 4 || std::find(borders.begin(), borders.begin() + 4, nullptr) != borders.begin() + 4)
    {
        Engine::Log::Error("Border objects are not set!", gameObject().Name());
        return;
    }
    const Engine::SpriteRenderer* first = borders[0]->GetComponent<Engine::SpriteRenderer>();
    // The thickness is the first border's own sprite height, read before the loop resizes it. The
    // loop writes the same value back, so a second run keeps it.
    const float t = first != nullptr ? first->Size().y : 1.0f;
    // The order of Borders matters: left, right, top, bottom. With Size 100 x 100 the first is 100
    // long at (-50, 0) and the third 100 long at (0, 50). Length is the local x size, so the side
    // borders must already be turned upright by the scene.
    const struct
    {
        float length;
        Engine::Vector3 position;
    } table[4] = {{Size.x, {-Size.x / 2.0f, 0.0f, 0.0f}},
                  {Size.x, {Size.x / 2.0f, 0.0f, 0.0f}},
                  {Size.y, {0.0f, Size.y / 2.0f, 0.0f}},
                  {Size.y, {0.0f, -Size.y / 2.0f, 0.0f}}};
    for (int i = 0; i < 4; ++i)
    {
        Engine::GameObject* border = borders[static_cast<std::size_t>(i)];
        const Engine::Vector2 size(table[i].length, t);
        if (auto* sprite = border->GetComponent<Engine::SpriteRenderer>())
            sprite->SetSize(size);
        // The collider gets the same size as the sprite, so the wall that is hit matches the wall
        // that is seen.
        if (auto* box = border->GetComponent<Engine::BoxCollider2D>())
            box->SetSize(size);
        border->transform().SetPosition(table[i].position);
    }
}

void PlaygroundEnvironment::InitAvailablePoints()
{
    Engine::GameObject* container = SpawnPoints.Get();
    if (container == nullptr)
        return;
    // Cleared first, so that a repeated Init does not list the points twice.
    AvailableSpawnPoints.clear();
    for (Engine::Transform* child : container->transform().Children())
        AvailableSpawnPoints.emplace_back(&child->gameObject());
    SpawnPointIndex = Engine::Random::Range(0, static_cast<int>(AvailableSpawnPoints.size()));
}

// Index must already be within the list; only the object's survival is checked here.
const Engine::GameObject* PlaygroundEnvironment::LivePoint(int Index) const
{
    const Engine::GameObject* point = AvailableSpawnPoints[static_cast<std::size_t>(Index)].Get();
    // A destroyed point would read as the origin, the middle of the arena.
    if (point == nullptr)
        Engine::Log::Error(fmt::format("The spawn point {} was destroyed: skipped", Index),
                           gameObject().Name());
    return point;
}

Engine::Vector3 PlaygroundEnvironment::GetSpawnPoint()
{
    const int count = static_cast<int>(AvailableSpawnPoints.size());
    for (int tried = 0; tried < count; ++tried)
    {
        // Wraps any cursor value into 0..count-1, negative ones included: with 8 points, -1 gives
        // (-1 + 8) % 8 = 7, and 8 gives 0. The loop bound keeps count above zero here.
        const int index = ((SpawnPointIndex % count) + count) % count;
        SpawnPointIndex = index + 1;
        if (const Engine::GameObject* point = LivePoint(index))
            return point->transform().Position();
    }
    Engine::Log::Error("No spawn points: spawning at the origin", gameObject().Name());
    return Engine::Vector3(0.0f);
}

Engine::Vector3 PlaygroundEnvironment::GetRespawnPoint()
{
    Engine::Vector3 p(0.0f);
    if (Playground::Exist())
        if (const PlaygroundState* state = Playground::I()->NState.get())
            if (const PlayerController* player = state->PController.Get())
                if (const Pawn* worm = player->MyPawn.Get())
                    p = worm->POS();
    const int count = static_cast<int>(AvailableSpawnPoints.size());
    // A position at the origin stands for "no player found", so distance has no meaning and the
    // ordinary turn is used.
    if (glm::dot(p, p) < 1e-10f || count == 0)
        return GetSpawnPoint();
    for (int i = 0; i < count; ++i)
    {
        // Advanced before the test, so the search resumes after the point answered last time and
        // looks at each point at most once per call.
        RespawnPointIndex = (RespawnPointIndex + 1) % count;
        const Engine::GameObject* live = LivePoint(RespawnPointIndex);
        if (live == nullptr)
            continue;
        const Engine::Vector3 point = live->transform().Position();
        const Engine::Vector3 d = point - p;
        // Squared lengths are compared to spare the root. The test is strict: a player at (30, 0)
        // and a point at (-45, 0) are exactly 75 apart, 5625 is not more than 5625, and the point
        // is passed over.
        if (glm::dot(d, d) > RespawnMinSqrDistance)
            return point;
    }
    return GetSpawnPoint();
}

std::pair<bool, Engine::Vector3> PlaygroundEnvironment::NearTheSpawnPoint(const Engine::Vector3& Pos,
                                                                         float SqrDistance) const
{
    for (const auto& ref : AvailableSpawnPoints)
    {
        const Engine::GameObject* point = ref.Get();
        if (point == nullptr)
            continue;
        const Engine::Vector3 sp = point->transform().Position();
        const Engine::Vector3 d = Pos - sp;
        // The first match in list order wins, not the nearest. For a point at (20, 0), Pos (23, 0)
        // and SqrDistance 25, 9 < 25 holds and the answer is (30, 0).
        if (glm::dot(d, d) < SqrDistance)
        {
            const float len = glm::length(d);
            // Pos on top of the point gives no direction to push along, and dividing by a zero
            // length would give NaN.
            return {true, len <= 1e-5f ? sp : sp + 10.0f * (d / len)};
        }
    }
    return {false, Pos};
}

void PlaygroundEnvironment::SpawnObstacles()
{
    if (ObstaclePrefab == nullptr)
        return;
    Engine::GameObject* parent = Obstacles.Get();
    for (int i = 0; i < ObstaclesOnTheMap; ++i)
    {
        const float x = Engine::Random::Range(-Size.x / 2.0f, Size.x / 2.0f);
        const float y = Engine::Random::Range(-Size.y / 2.0f, Size.y / 2.0f);
        Engine::GameObject* obstacle =
            GetWorld().Instantiate(*ObstaclePrefab, parent != nullptr ? &parent->transform() : nullptr);
        if (obstacle == nullptr)
            continue;
        if (auto* holder = obstacle->GetComponentInChildren<Engine::MeshRenderer>(true);
            holder != nullptr && !ObstaclesMeshes.empty())
            holder->SetMesh(ObstaclesMeshes[static_cast<std::size_t>(
                Engine::Random::Range(0, static_cast<int>(ObstaclesMeshes.size())))]);
        obstacle->transform().SetLocalScale(Engine::Vector3(Engine::Random::Range(2.5f, 4.5f)));
        // 25 is a squared distance, so obstacles closer than 5 units to a spawn point are moved.
        Engine::Vector3 pos = NearTheSpawnPoint(Engine::Vector3(x, y, 0.0f), 25.0f).second;
        // A pushed position inherits the spawn point's z, so it is put back on the arena plane.
        pos.z = 0.0f;
        obstacle->transform().SetPosition(pos);
    }
}

} // namespace Nemora
