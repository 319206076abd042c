/*
 * Builds the rival controller prefab as a callback that creates the object tree, then hands it to
 * the asset registry under the template's address. The callback adds the components first, wires
 * them into the controller next and fills in the authored boost values last. The two free
 * functions forward to the class, so a caller needs only the registry or the physics world.
 */
#include "game/Playground/AI/AITemplates.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Physics/Layers.h"
#include "engine/Physics/Physics2D.h"
#include "game/Playground/AI/AIBehaviourTree.h"
#include "game/Playground/AI/AIController.h"
#include "game/Playground/AI/AIPerception.h"

namespace Nemora
{

// Built on the first call and kept until the program ends, so the returned reference stays valid
// for callers.
const std::vector<std::string>& AITemplates::BoostsToUse()
{
    // Boosts that change only the rival itself; the freezes and the camera widening are left to
    // the player, whose match they would otherwise take over.
    static const std::vector<std::string> boosts{"SpeedUp", "PickupRadiusInc", "Invulnerability"};
    return boosts;
}

void AITemplates::ApplyAuthoredValues(AIController& Controller)
{
    // Stored as x = shortest and y = longest delay, here 8 and 20.
    Controller.UseBoostsDelayRange = Engine::Vector2(MinBoostDelay, MaxBoostDelay);
    Controller.AvailableBoostsToUse = BoostsToUse();
}

Engine::Prefab AITemplates::AIControllerTemplate()
{
    return Engine::Prefab{AIControllerAddress, "BP_AIController",
                          [](Engine::GameObject& root)
                          {
                              auto* controller = root.AddComponent<AIController>();
                              auto* tree = root.AddComponent<AIBehaviourTree>();

                              // The circle gets a child object of its own, so it can sit on the
                              // AIPerception layer while the root keeps its own layer.
                              Engine::GameObject* eyes =
                                  Engine::CreateGameObject("Perception", &root.transform());
                              eyes->SetLayer(Engine::Layers::NameToLayer("AIPerception"));
                              eyes->AddComponent<Engine::CircleCollider2D>()->SetRadius(PerceptionRadius);
                              auto* perception = eyes->AddComponent<AIPerception>();

                              controller->BTree = tree;
                              controller->Perception = perception;
                              ApplyAuthoredValues(*controller);
                          }};
}

void AITemplates::ConfigureCollisionLayers(Engine::Physics2D& Physics)
{
    // Touches these four pairs only; other pairs of the AIPerception layer keep the setting they
    // had.
    for (const char* seen : {"Borders", "WormBody", "WormHead", "Pickups"})
        Physics.SetLayerCollision("AIPerception", seen, true);
}

void RegisterAITemplates(Engine::Assets& assets)
{
    const Engine::Prefab p = AITemplates::AIControllerTemplate();
    assets.RegisterPrefab(p.address, p.name, p.build);
}

void ConfigureAICollisionLayers(Engine::Physics2D& Physics)
{
    AITemplates::ConfigureCollisionLayers(Physics);
}

} // namespace Nemora
