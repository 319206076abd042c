/*
 * Describes each pickup object and the spawner as a prefab whose build function assembles
 * components on an empty root, then hands those prefabs to the asset registry and the scene's
 * pools. Food and boosts share one body builder and one set of materials and meshes per world.
 * BoostKinds is the single table behind registration, pool entries and the spawner's list of tags,
 * so a row added there reaches all three and the spawner does not ask for a boost without a pool
 * entry.
 */
#include "game/Playground/Pickups/PickupTemplates.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Physics/Layers.h"
#include "engine/Physics/Physics2D.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshRenderer.h"
#include "framework/ObjectPool/PoolObject.h"
#include "framework/ObjectPool/TheObjectPool.h"
#include "game/General/Constants/Constants.h"
#include "game/Playground/Effects/Follower.h"
#include "game/Playground/Pickups/PickupBoost.h"
#include "game/Playground/Pickups/PickupFood.h"
#include "game/Playground/Pickups/PickupSpawner.h"

namespace Nemora
{

namespace
{

std::shared_ptr<Engine::Material> SolidMaterial(const char* name, const Engine::Color& colour)
{
    auto m = std::make_shared<Engine::Material>(name);
    m->SetMainColor(colour);
    return m;
}

// Puts the trigger on the root and the mesh on a child. The renderer is returned because
// PickupFood needs it to swap meshes at each Show.
Engine::MeshRenderer* BuildPickupBody(Engine::GameObject& root, const std::shared_ptr<Engine::Material>& material,
                                      std::shared_ptr<Engine::Mesh> mesh)
{
    // This layer name must match the pair enabled in ConfigureCollisionLayers, or the spawner's
    // circle would not notice the pickup leaving.
    root.SetLayer(Engine::Layers::NameToLayer("Pickups"));
    root.AddComponent<Corvant::PoolObject>();
    root.AddComponent<Engine::CircleCollider2D>()->SetRadius(PickupTemplates::PickupRadius);
    Engine::GameObject* visual = Engine::CreateGameObject("Visual", &root.transform());
    auto* renderer = visual->AddComponent<Engine::MeshRenderer>();
    renderer->SetSharedMaterial(material);
    renderer->SetMesh(std::move(mesh));
    return renderer;
}

// What every pickup of a world shares, made once per world (a world service).
struct PickupLooks
{
    // One material serves all food in the world, so changing its colour at run time recolours
    // every piece.
    std::shared_ptr<Engine::Material> FoodMaterial = SolidMaterial("M_Food", Engine::Color(1.0f, 0.8f, 0.2f, 1.0f));
    // All three meshes use PickupRadius, so whichever one PickupFood::Show picks still fits the
    // trigger.
    std::vector<std::shared_ptr<Engine::Mesh>> FoodMeshes = {Engine::Mesh::UvSphere(PickupTemplates::PickupRadius, 4, 6),
                                                             Engine::Mesh::UvSphere(PickupTemplates::PickupRadius, 6, 8),
                                                             Engine::Mesh::UvSphere(PickupTemplates::PickupRadius, 8, 12)};
    std::shared_ptr<Engine::Material> BoostMaterial = SolidMaterial("M_Boost", Engine::Color(0.3f, 0.9f, 1.0f, 1.0f));
    std::shared_ptr<Engine::Mesh> BoostMesh = Engine::Mesh::UvSphere(PickupTemplates::PickupRadius, 8, 12);
};

} // namespace

const std::vector<PickupTemplates::BoostKind>& PickupTemplates::BoostKinds()
{
    // Built on the first call and kept for the rest of the program, so callers may hold the
    // reference. Rows store bare pointers, so the strings they name must live as long.
    static const std::vector<BoostKind> kinds = {
        {Constants::PickUps::SpeedBoost, Constants::Boosts::SPEED_UP},
        {Constants::PickUps::PickupRadius, Constants::Boosts::PICKUP_RADIUS},
        {Constants::PickUps::CameraFOV, Constants::Boosts::CAM_FOV},
        {Constants::PickUps::Invulnerability, Constants::Boosts::INVULNERABILITY},
    };
    return kinds;
}

std::string PickupTemplates::AddressOf(const std::string& Name)
{
    // AddressOf("PickupSpawner") yields the same path as SpawnerAddress, which spells the folder
    // out separately; a change of folder has to be made in both.
    return "Assets/Nemora/Prefabs/Mirefield/" + Name + ".prefab";
}

Engine::Prefab PickupTemplates::Food()
{
    return Engine::Prefab{AddressOf(Constants::PickUps::PickupFood), Constants::PickUps::PickupFood,
                          [](Engine::GameObject& root) {
                              const PickupLooks& looks = root.GetWorld().GetService<PickupLooks>();
                              const auto& meshes = looks.FoodMeshes;
                              // The first mesh is only a starting value until Show picks one at
                              // random.
                              Engine::MeshRenderer* renderer = BuildPickupBody(root, looks.FoodMaterial, meshes.front());
                              auto* food = root.AddComponent<PickupFood>();
                              food->MFilter = renderer;
                              food->PossibleMeshes = meshes;
                              // Replaces the component's default of 10 points with 20.
                              food->ScoreAmount = FoodScoreAmount;
                          }};
}

Engine::Prefab PickupTemplates::Boost(const BoostKind& Kind)
{
    // Copied into a string that the build function owns, since that function can run long after
    // the Kind reference has gone.
    const std::string effect = Kind.EffectUID;
    return Engine::Prefab{AddressOf(Kind.Tag), Kind.Tag, [effect](Engine::GameObject& root) {
                              const PickupLooks& looks = root.GetWorld().GetService<PickupLooks>();
                              BuildPickupBody(root, looks.BoostMaterial, looks.BoostMesh);
                              root.AddComponent<PickupBoost>()->EffectUID = effect;
                          }};
}

void PickupTemplates::ApplyAuthoredValues(PickupSpawner& Spawner)
{
    // Whole-number ranges leave out their upper end: this gives 30 to 40 ring attempts, and the
    // angles below run from -45 to 45 degrees.
    Spawner.InitialFoodAmountAround = {30, 41};
    Spawner.SpawnAheadScatterAngle = {-45, 46};
    // Fractions under 1 keep the drop spot inside the circle.
    Spawner.SpawnAheadRadiusFraction = {0.6f, 0.9f};
    // Two to four food a batch, two batches a second: enough ahead of a worm that keeps going.
    Spawner.SpawnAheadAmount = {2, 5};
    Spawner.BatchScatterRadius = {1.0f, 3.0f};
    // Clearing first keeps a second call from listing each tag twice.
    Spawner.AvailableBoostPickups.clear();
    for (const BoostKind& kind : BoostKinds())
        Spawner.AvailableBoostPickups.emplace_back(kind.Tag);
}

Engine::Prefab PickupTemplates::Spawner()
{
    return Engine::Prefab{SpawnerAddress, "PickupSpawner", [](Engine::GameObject& root) {
                              root.SetLayer(Engine::Layers::NameToLayer("PickupSpawner"));
                              // Added ahead of PickupSpawner, whose Awake looks for this collider.
                              // Its radius is set later, by SetNewRadius during BeginPlay.
                              root.AddComponent<Engine::CircleCollider2D>();
                              ApplyAuthoredValues(*root.AddComponent<PickupSpawner>());
                              root.AddComponent<Follower>();
                          }};
}

void PickupTemplates::ConfigureCollisionLayers(Engine::Physics2D& Physics)
{
    // OnTriggerExit2D depends on this pair; without it, pickups left behind would never be moved
    // ahead of the player.
    Physics.SetLayerCollision("PickupSpawner", "Pickups", true);
}

void RegisterPickupTemplates(Engine::Assets& assets)
{
    std::vector<Engine::Prefab> all = {PickupTemplates::Food(), PickupTemplates::Spawner()};
    for (const PickupTemplates::BoostKind& kind : PickupTemplates::BoostKinds())
        all.push_back(PickupTemplates::Boost(kind));
    for (const Engine::Prefab& p : all)
        assets.RegisterPrefab(p.address, p.name, p.build);
}

void AddPickupPools(Corvant::TheObjectPool& pool)
{
    using Policy = Corvant::TheObjectPool::Pool::ResizePolicy;
    // The pools hold 600 food and 4 x 8 = 32 boosts. The spawner has no entry, as it is a scene
    // object and not a pooled one.
    pool.Add(PickupTemplates::Food(), PickupTemplates::FoodPoolSize, Policy::LIMIT);
    for (const PickupTemplates::BoostKind& kind : PickupTemplates::BoostKinds())
        pool.Add(PickupTemplates::Boost(kind), PickupTemplates::BoostPoolSize, Policy::LIMIT);
}

} // namespace Nemora
