#pragma once
// A worm in the arena, on the root of the worm template: head, pooled body segments, optional tail.
// Its score sets its size through the growth curves (segment count, one uniform scale that also
// sets speed and spacing, turning rate). Food grows it, boosts start effects, the head's contacts
// kill it (a border, another worm's body) or report the station.
//
// Life: created -> BeginPlay (by its controller) -> alive; EndPlay -> dead: hidden (root, segments
// and head collider inactive, movement off) but keeping its segments, resized to the score it
// leaves with; Revive -> alive again where its head stands. A living worm never shrinks.
// Invariants: LastPartIndex == Body.size() - 1 once play began; every listed segment has a Parent.
// Main thread only; deaths and score changes run synchronously inside the trigger callback.
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Math.h"
#include "engine/Render/Color.h"

namespace Engine
{
class Collider2D;
class Material;
class Transform;
} // namespace Engine

namespace Nemora
{

class Move2D;
class PawnBody;
class PawnTail;
class PawnHead;
class PickupCatcher;
class PickupItem;
class WormPlayerIndications;
class EffectsController;
class PawnController;
class WormPointsSO;
struct PawnSkin;

class Pawn : public Engine::Component
{
public:
    // Who, Prev, Current, DeltaScore (the requested change, also when the floor at 0 cut it).
    Engine::Event<Pawn*, int, int, int> EventOnScoreChange;
    Engine::Event<Pawn*> EventOnWormDead;
    Engine::Event<Pawn*> EventOnStation;

    float BaseSpeed = 5.0f;
    float BodyPartParentOffsetCoef = 0.25f;
    int BodyPartColliderEnableDivider = 5; // positive; checked at creation
    float BodyFollowSpeed = 5.0f;
    int RotationMagicNumber = 5; // at least 2, so segment 0's turning share 1/(n-1) is finite
    bool bHasTail = false;
    bool bIgnoreSelfBodyCollider = true;
    float RotationSpeedCoef = 1.0f;
    Engine::Ref<Move2D> Move;
    int ID = 0; // 0 is the player's worm
    bool bAlive = false;
    std::vector<Engine::Ref<Engine::Collider2D>> IgnoreSelftBodyColliders;
    bool bUpdateScaleVFXInProgress = false;
    Engine::Vector3 HeadPunchVFX{0.15f, 0.15f, 0.15f};
    Engine::Vector3 BodyPunchVFX{0.5f, 0.5f, 0.5f};
    Engine::Ref<EffectsController> Effects;
    Engine::Ref<PawnController> Controller;
    Engine::Ref<PawnHead> Head;
    std::vector<Engine::Ref<PawnBody>> Body;
    Engine::Ref<PawnTail> Tail;
    Engine::Ref<PickupCatcher> PCatcher;
    Engine::Ref<WormPlayerIndications> PIndications;
    std::shared_ptr<PawnSkin> CurrentSkin;
    std::shared_ptr<Engine::Material> CurrentMaterial;
    int InitialSize = 0;
    int LastPartIndex = 0;
    // The worm's own score: it sets the worm's length, size, speed and turning rate and, for the
    // player's worm, the camera's lens. A death resets it to the score the worm leaves with. Not the
    // controller's CummulativeWormScore, which the leaderboard and the results show.
    int CurrentScore = 0;
    float CurrentScale = 0.5f;
    int BordersLayerIndex = -1;
    int WormBodyLayerIndex = -1;
    int StationLayerIndex = -1;

    static constexpr int DefaultColliderEnableDivider = 5;
    static constexpr int DefaultRotationMagicNumber = 5;

    void Awake() override;
    void Update() override;

    // Properties.
    Engine::Vector3 POS() const;
    void SetPOS(const Engine::Vector3& Pos);
    Engine::Transform* TRANS() const;
    PickupCatcher* PickCatcher() const { return PCatcher.Get(); }
    int Score() const { return CurrentScore; }
    PawnController* CTR() const { return Controller.Get(); }

    void BeginPlay(PawnController* ControllerToSet);
    void Revive();
    void EndPlay(int LeaveScores);
    void UpdateScore(int DeltaScore);
    void ApplyEffect(const std::string& EffectUID);
    void SpeedMF(float MF);
    void UpdateIgnoreColliders(Engine::Collider2D* C, bool bAdd);
    std::vector<Engine::Vector2> GenerateFootprint() const;
    // Dresses head, segments and tail with the skin and the head's material instance. A missing or
    // invalid skin (no identifier, head or body mesh) keeps the current look and logs an error.
    // Then the head visual shows the face (the first face for an unknown identifier), the hat and
    // the hands (hidden for an empty or unknown identifier).
    void SetSkin(std::shared_ptr<PawnSkin> NewSkin, const std::string& a_face, const std::string& a_hat,
                 const std::string& a_hands);

    // The whole worm's tint ("_AddColor" of CurrentMaterial, at rest (0, 0, 0, 1)). Continuous
    // (bOneTime false): eases towards Color for Time seconds, back for Time seconds, and again,
    // until StopBlink; a second continuous blink while one runs does nothing. One-time: towards and
    // back once; a second one while it runs is logged and ignored. Nothing without a material.
    void Blink(const Engine::Color& Color, float Time, bool bOneTime);
    // Ends a continuous blink (a one-time blink runs on) and always puts the tint at rest.
    void StopBlink();
    bool IsBlinking() const { return bBlinking && BlinkCoroutineHandle.IsRunning(); }
    bool IsOneTimeBlinking() const { return OneTimeBlinkCoroutineHandle.IsRunning(); }

    static constexpr const char* AddColorProperty = "_AddColor";
    static Engine::Color RestAddColor() { return Engine::Color(0.0f, 0.0f, 0.0f, 1.0f); }

private:
    const WormPointsSO& Curves() const;
    void AddNewBodyPart();
    void UpdateScale();
    void UpdateRotationSpeed();
    void AdjustLength(int n);
    void RemoveBodyParts(int Amount);
    void ReleaseBodyPart(PawnBody& Part);
    void IgnoreBodyCollider(Engine::Collider2D* C, bool bIgnore);
    void BodyCollidersProcess();
    void ToggleHeadCollider(bool bOn);
    bool ColliderEnabledAt(int Index) const { return Index % BodyPartColliderEnableDivider == 0; }
    void ListenToParts(bool bListen);
    void PlaySound(const char* Id) const;
    void SizePart(PawnBody& Part) const;

    Engine::Coroutine BlinkRoutine(Engine::Color Color, float Time, int Loops);

    Engine::RoutineHandle BlinkCoroutineHandle;
    Engine::RoutineHandle OneTimeBlinkCoroutineHandle;
    bool bBlinking = false;

    void Head_EventOnTriggerEnter(Engine::Collider2D* Collision);
    void PickCatcher_EventOnItemCatch(PickupItem* Item);
};

} // namespace Nemora
