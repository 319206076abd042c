#pragma once
// The worm's object templates, built in code: the worm itself, its pooled segment and tail, and the
// player's controller, with the collision pairs a worm needs. RegisterPawnTemplates puts the worm
// and the player's controller at the addresses the match set-up loads; the segment and tail
// templates are handed to the scene's pool under "BP_WormBody" and "BP_PawnTail".
#include <string>

#include "Assets/Assets.h"

namespace Engine
{
class Physics2D;
}

namespace Nemora
{

class PawnTemplates
{
public:
    static constexpr const char* WormAddress = "Assets/Nemora/Prefabs/Mirefield/BP_Worm.prefab";
    static constexpr const char* PlayerControllerAddress =
        "Assets/Nemora/Prefabs/Mirefield/BP_PlayerController.prefab";
    static constexpr float HeadRadius = 0.5f;
    static constexpr float CatcherRadius = 1.5f;
    static constexpr float SegmentRadius = 0.5f;

    // Root "BP_Worm" (Pawn, EffectsController) > "Head" (trigger circle on "WormHead", PawnHead,
    // Move2D) > "HeadVisual" (mesh renderer) and "PickupCatcher" (circle on "PickupCatcher"); and
    // "PlayerIndications". The head's collider is the first entry of the worm's own-collider list.
    static Engine::Prefab Worm();
    // A pooled segment on "WormBody": PoolObject, circle trigger, PawnBody, "Visual" mesh renderer.
    static Engine::Prefab Segment();
    static Engine::Prefab TailPart();
    static Engine::Prefab PlayerControllerTemplate();
    // Heads meet borders, bodies and the station; catchers meet pickups.
    static void ConfigureCollisionLayers(Engine::Physics2D& Physics);
};

void RegisterPawnTemplates(Engine::Assets& assets);

} // namespace Nemora
