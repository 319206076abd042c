#include "Playground/Pawn/PawnTemplates.h"

#include "Core/GameObject.h"
#include "Core/World.h"
#include "ObjectPool/PoolObject.h"
#include "Physics/Collider2D.h"
#include "Physics/Layers.h"
#include "Physics/Physics2D.h"
#include "Playground/Effects/EffectsController.h"
#include "Playground/Pawn/Move2D.h"
#include "Playground/Pawn/Pawn.h"
#include "Playground/Pawn/PawnBody.h"
#include "Playground/Pawn/PawnHead.h"
#include "Playground/Pawn/PawnTail.h"
#include "Playground/Pawn/PickupCatcher.h"
#include "Playground/Pawn/WormPlayerIndications.h"
#include "Playground/Player/PlayerController.h"
#include "Render/Material.h"
#include "Render/MeshRenderer.h"

namespace Nemora
{

namespace
{

std::shared_ptr<Engine::Material> WormMaterial()
{
    auto m = std::make_shared<Engine::Material>("M_Worm");
    m->SetColor("_AddColor", Engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    return m;
}

void AddVisual(Engine::GameObject& parent, const std::shared_ptr<Engine::Material>& material)
{
    Engine::GameObject* visual = Engine::CreateGameObject("Visual", &parent.transform());
    visual->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material);
}

template <class Part> void BuildSegment(Engine::GameObject& root)
{
    static const std::shared_ptr<Engine::Material> material = WormMaterial();
    root.SetLayer(Engine::Layers::NameToLayer("WormBody"));
    root.AddComponent<Corvant::PoolObject>();
    root.AddComponent<Engine::CircleCollider2D>()->SetRadius(PawnTemplates::SegmentRadius);
    root.AddComponent<Part>();
    AddVisual(root, material);
}

} // namespace

Engine::Prefab PawnTemplates::Worm()
{
    return Engine::Prefab{WormAddress, "BP_Worm", [](Engine::GameObject& root) {
                              Pawn* pawn = root.AddComponent<Pawn>();
                              root.AddComponent<EffectsController>();

                              Engine::GameObject* head = Engine::CreateGameObject("Head", &root.transform());
                              head->SetLayer(Engine::Layers::NameToLayer("WormHead"));
                              auto* headCollider = head->AddComponent<Engine::CircleCollider2D>();
                              headCollider->SetRadius(HeadRadius);
                              head->AddComponent<PawnHead>();
                              head->AddComponent<Move2D>();

                              Engine::GameObject* visual = Engine::CreateGameObject("HeadVisual", &head->transform());
                              visual->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(WormMaterial());

                              Engine::GameObject* catcher =
                                  Engine::CreateGameObject("PickupCatcher", &head->transform());
                              catcher->SetLayer(Engine::Layers::NameToLayer("PickupCatcher"));
                              catcher->AddComponent<Engine::CircleCollider2D>()->SetRadius(CatcherRadius);
                              catcher->AddComponent<PickupCatcher>();

                              Engine::CreateGameObject("PlayerIndications", &root.transform())
                                  ->AddComponent<WormPlayerIndications>();

                              pawn->IgnoreSelftBodyColliders.emplace_back(headCollider);
                          }};
}

Engine::Prefab PawnTemplates::Segment()
{
    return Engine::Prefab{"Assets/Nemora/Prefabs/Mirefield/BP_WormBody.prefab", "BP_WormBody",
                          [](Engine::GameObject& root) { BuildSegment<PawnBody>(root); }};
}

Engine::Prefab PawnTemplates::TailPart()
{
    return Engine::Prefab{"Assets/Nemora/Prefabs/Mirefield/BP_PawnTail.prefab", "BP_PawnTail",
                          [](Engine::GameObject& root) { BuildSegment<PawnTail>(root); }};
}

Engine::Prefab PawnTemplates::PlayerControllerTemplate()
{
    return Engine::Prefab{PlayerControllerAddress, "BP_PlayerController",
                          [](Engine::GameObject& root) { root.AddComponent<PlayerController>(); }};
}

void PawnTemplates::ConfigureCollisionLayers(Engine::Physics2D& Physics)
{
    Physics.SetLayerCollision("WormHead", "Borders", true);
    Physics.SetLayerCollision("WormHead", "WormBody", true);
    Physics.SetLayerCollision("WormHead", "Station", true);
    Physics.SetLayerCollision("PickupCatcher", "Pickups", true);
}

void RegisterPawnTemplates(Engine::Assets& assets)
{
    for (const Engine::Prefab& p : {PawnTemplates::Worm(), PawnTemplates::PlayerControllerTemplate()})
        assets.RegisterPrefab(p.address, p.name, p.build);
}

} // namespace Nemora
