#pragma once
// The arena: its size (centred on the origin), the tiled background, the four borders sized and
// placed from the size, and the spawn points used at the start, for the player's revival (round
// robin from a random first point) and for a computer worm's return (a point far from the player).
// Contract: Init once, before any spawn point is asked for. With no spawn point at all both spawn
// questions answer the origin and log, rather than fail.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Assets/Assets.h"
#include "engine/Core/Component.h"
#include "engine/Core/Math.h"
#include "engine/Core/Object.h"

namespace Engine
{
class GameObject;
class SpriteRenderer;
class Mesh;
} // namespace Engine

namespace Nemora
{

class PlaygroundEnvironment : public Engine::Component
{
public:
    static constexpr const char* BGAtlasAddress = "Assets/Nemora/Art/Playground/BGs/T_BG_Atlas.spriteatlas";
    static constexpr float RespawnMinSqrDistance = 5625.0f; // 75 units

    Engine::Vector2 Size{100.0f, 100.0f};
    Engine::Ref<Engine::SpriteRenderer> BG;
    std::vector<Engine::Ref<Engine::GameObject>> Borders;
    Engine::Ref<Engine::GameObject> SpawnPoints; // its direct children are the spawn points
    int ObstaclesOnTheMap = 0;
    std::shared_ptr<Engine::Prefab> ObstaclePrefab;
    std::vector<std::shared_ptr<Engine::Mesh>> ObstaclesMeshes;
    Engine::Ref<Engine::GameObject> Obstacles;
    std::vector<Engine::Ref<Engine::GameObject>> AvailableSpawnPoints;
    int SpawnPointIndex = -1;
    int RespawnPointIndex = 0;

    // InitBG, ConfigureBorders, InitAvailablePoints, in this order.
    void Init();
    // The next spawn point in turn; a destroyed one is skipped (logged), and with none left the
    // origin is answered (logged).
    Engine::Vector3 GetSpawnPoint();
    // The next spawn point more than 75 units from the player's head, destroyed ones skipped;
    // GetSpawnPoint() when none qualifies.
    Engine::Vector3 GetRespawnPoint();
    Engine::Vector2 GetSize() const { return Size; }
    // Scatters ObstaclesOnTheMap obstacles inside the arena, pushed off spawn points.
    void SpawnObstacles();
    // The first spawn point within sqrt(SqrDistance) of Pos pushes it to 10 units from itself.
    std::pair<bool, Engine::Vector3> NearTheSpawnPoint(const Engine::Vector3& Pos, float SqrDistance) const;

private:
    void InitBG();
    void ConfigureBorders();
    void InitAvailablePoints();
    // The spawn point at Index, or null (logged) when its object has been destroyed.
    const Engine::GameObject* LivePoint(int Index) const;
};

} // namespace Nemora
