#pragma once
// The worm's object templates, built in code: the worm itself, its pooled segment and tail, and the
// player's controller, with the collision pairs a worm needs. RegisterPawnTemplates puts the worm
// and the player's controller at the addresses the match set-up loads; the segment and tail
// templates are handed to the scene's pool under "BP_WormBody" and "BP_PawnTail".
#include <string>

#include "engine/Assets/Assets.h"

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
    // Drawing order among the world's items: pickups and the ground below (0), then segments
    // (the tail under them), heads with their face, mouth, hands and hat, the direction arrow.
    static constexpr int BodyOrder = 10;
    static constexpr int HeadOrder = 20;
    static constexpr int ArrowOrder = 30;
    static constexpr float ArrowDistance = 2.2f; // world units ahead of the head, at scale 1
    static constexpr float MouthTweenSeconds = 0.12f;

    // Root "BP_Worm" (Pawn, EffectsController) > "Head" (trigger circle on "WormHead", PawnHead,
    // Move2D) > "HeadVisual" (mesh renderer, PawnVisualHead, animator with "bOpenMouth"; children
    // "Face", "Mouth", "Hands", "Hat") and "PickupCatcher" (circle on "PickupCatcher"); and
    // "PlayerIndications" (WormPlayerIndications) > "MoveArrow" and "DeltaScore"
    // (PlayerDeltaScoreEffect). The head's collider is the first entry of the worm's own-collider
    // list.
    static Engine::Prefab Worm();
    // The head's visual under the head object: "HeadVisual" (mesh renderer, PawnVisualHead, animator
    // with "bOpenMouth") with "Face", "Mouth", "Hands" and "Hat" above it; the worm and the lobby's
    // preview share it.
    static Engine::GameObject* BuildHeadVisual(Engine::GameObject& Head);
    // A pooled segment on "WormBody": PoolObject, circle trigger, PawnBody, "Visual" (mesh renderer, PawnVisual).
    static Engine::Prefab Segment();
    static Engine::Prefab TailPart();
    static Engine::Prefab PlayerControllerTemplate();
    // Heads meet borders, bodies and the station; catchers meet pickups.
    static void ConfigureCollisionLayers(Engine::Physics2D& Physics);
};

void RegisterPawnTemplates(Engine::Assets& assets);

} // namespace Nemora
