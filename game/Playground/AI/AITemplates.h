#pragma once
// The computer-driven worm's controller template, built in code, with its authored values and the
// collision pairs its perception circle needs. RegisterAITemplates puts "BP_AIController" at the
// address the match set-up loads; ConfigureAICollisionLayers switches on perception against
// borders, bodies, heads and pickups (call it once with the worm's own pairs).
#include <string>
#include <vector>

#include "engine/Assets/Assets.h"
#include "engine/Core/Math.h"

namespace Engine
{
class Physics2D;
}

namespace Nemora
{

class AIController;

class AITemplates
{
  public:
    static constexpr const char* AIControllerAddress =
        "Assets/Nemora/Prefabs/Mirefield/BP_AIController.prefab";
    // World radius of the perception circle (its object is never scaled).
    static constexpr float PerceptionRadius = 10.0f;
    static constexpr float MinBoostDelay = 8.0f;
    static constexpr float MaxBoostDelay = 20.0f;
    static const std::vector<std::string>& BoostsToUse();

    // Root "BP_AIController" (AIController, AIBehaviourTree) > "Perception" (circle trigger on
    // "AIPerception", AIPerception), with the controller's references wired.
    static Engine::Prefab AIControllerTemplate();
    // The scene values the template gives a controller.
    static void ApplyAuthoredValues(AIController& Controller);
    static void ConfigureCollisionLayers(Engine::Physics2D& Physics);
};

void RegisterAITemplates(Engine::Assets& assets);
void ConfigureAICollisionLayers(Engine::Physics2D& Physics);

} // namespace Nemora
