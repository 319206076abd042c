/*
 * Runs a worm whose score, through the growth curves, decides its length, scale, speed and turning
 * rate. Awake finds the parts, BeginPlay ties in the controller and calls Revive; after that
 * EndPlay and Revive take turns, one detaching the part listeners and the other attaching them.
 * Contacts and pickups arrive through those listeners and raise events, start an effect or go to
 * UpdateScore, which adds pooled segments. Each segment follows the one before it. Lengths are
 * compared with LastPartIndex, which sits one below the number of segments.
 */
#include "game/Playground/Pawn/Pawn.h"

#include <algorithm>

#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Physics/Layers.h"
#include "engine/Physics/Physics2D.h"
#include "engine/Render/Material.h"
#include "engine/Tween/Tweens.h"
#include "framework/General/Audio/Audio.h"
#include "framework/ObjectPool/PoolExtensionMethods.h"
#include "framework/ObjectPool/TheObjectPool.h"
#include "game/Configs/Configs.h"
#include "game/Configs/EffectsConfigSO.h"
#include "game/Configs/ExtensionMethods.h"
#include "game/Configs/PawnSkin.h"
#include "game/Configs/PlaygroundConfigSO.h"
#include "game/Configs/WormPointsSO.h"
#include "game/General/NGame.h"
#include "game/Playground/Effects/EffectsController.h"
#include "game/Playground/Effects/EffectsFactory.h"
#include "game/Playground/Pawn/Move2D.h"
#include "game/Playground/Pawn/PawnBody.h"
#include "game/Playground/Pawn/PawnHead.h"
#include "game/Playground/Pawn/PawnTail.h"
#include "game/Playground/Pawn/PawnVisualHead.h"
#include "game/Playground/Pawn/PickupCatcher.h"
#include "game/Playground/Pawn/WormPlayerIndications.h"
#include "game/Playground/PawnController.h"
#include "game/Playground/Pickups/PickupBoost.h"
#include "game/Playground/Pickups/PickupFood.h"
#include "game/Playground/Player/PlayerController.h"

namespace Nemora
{

namespace
{
constexpr const char* BodyPoolTag = "BP_WormBody";
constexpr const char* TailPoolTag = "BP_PawnTail";
} // namespace

// A missing part is logged and left null, which is why the other methods test each reference
// before use.
void Pawn::Awake()
{
    BordersLayerIndex = Engine::Layers::NameToLayer("Borders");
    WormBodyLayerIndex = Engine::Layers::NameToLayer("WormBody");
    StationLayerIndex = Engine::Layers::NameToLayer("Station");

    const std::string& name = gameObject().Name();
    // ColliderEnabledAt takes an index modulo this number, so 0 would divide by zero there.
    if (BodyPartColliderEnableDivider <= 0)
    {
        Engine::Log::Errorf("BodyPartColliderEnableDivider must be positive, was {}; using {}",
                            BodyPartColliderEnableDivider, DefaultColliderEnableDivider);
        BodyPartColliderEnableDivider = DefaultColliderEnableDivider;
    }
    // Segment i turns with 1 / (RotationMagicNumber + i - 1): below 2 segment 0 would divide by 0.
    if (RotationMagicNumber < 2)
    {
        Engine::Log::Errorf("RotationMagicNumber must be at least 2, was {}; using {}", RotationMagicNumber,
                            DefaultRotationMagicNumber);
        RotationMagicNumber = DefaultRotationMagicNumber;
    }

    Head = GetComponentInChildren<PawnHead>(true);
    if (!Head)
        Engine::Log::Error("Unable to find HEAD Component for the Worm!", name);
    Move = GetComponentInChildren<Move2D>(true);
    if (!Move)
        Engine::Log::Error("Unable to find MOVE Component for the Worm!", name);
    PCatcher = GetComponentInChildren<PickupCatcher>(true);
    if (!PCatcher)
        Engine::Log::Error("Unable to find Pickup Catcher Component for the Worm!", name);
    PIndications = GetComponentInChildren<WormPlayerIndications>(true);
    if (!PIndications)
        Engine::Log::Error("Unable to find WormPlayerIndications Component for the Worm!", name);
    Effects = GetComponent<EffectsController>();
    if (!Effects)
        Engine::Log::Error("Unable to find Effects Component for the Worm!", name);

    // The head starts at the worm's start scale and speed, so a first scale update that finds the
    // curve's value equal to CurrentScale (and so changes nothing) leaves a consistent worm.
    if (Move)
        Move->Speed = CurrentScale * BaseSpeed;
    if (Head)
        Head->transform().SetLocalScale(Engine::Vector3(CurrentScale));
}

// At 60 frames per second and a BodyFollowSpeed of 5, f is about 0.083, so a segment closes
// roughly 8% of its gap per frame.
void Pawn::Update()
{
    // Each segment follows the one in front of it, head first, so a whole worm moves in one pass.
    const float f = Engine::Time::DeltaTime() * BodyFollowSpeed;
    for (const Engine::Ref<PawnBody>& part : Body)
        if (PawnBody* p = part.Get())
            p->UpdateBody(f);
    if (PawnTail* t = Tail.Get())
        t->UpdateBody(f);
}

Engine::Vector3 Pawn::POS() const
{
    const PawnHead* h = Head.Get();
    return h != nullptr ? h->transform().Position() : Engine::Vector3(0.0f);
}

void Pawn::SetPOS(const Engine::Vector3& Pos)
{
    if (PawnHead* h = Head.Get())
        h->transform().SetPosition(Pos);
}

Engine::Transform* Pawn::TRANS() const
{
    const PawnHead* h = Head.Get();
    return h != nullptr ? &h->transform() : nullptr;
}

const WormPointsSO& Pawn::Curves() const
{
    // The arena makes sure of the configuration holder before any worm exists; I() answers one.
    static const WormPointsSO safe;
    Configs* configs = Configs::I();
    if (configs == nullptr || !configs->PlayConfig || !configs->PlayConfig->WormPointsConfig)
        return safe;
    return *configs->PlayConfig->WormPointsConfig;
}

void Pawn::BeginPlay(PawnController* ControllerToSet)
{
    Controller = ControllerToSet;
    InitialSize = ControllerToSet != nullptr ? ControllerToSet->GetInitialSize() : 0;
    if (WormPlayerIndications* ind = PIndications.Get())
        ind->BeginPlay(dynamic_cast<PlayerController*>(ControllerToSet) != nullptr, this);
    if (EffectsController* fx = Effects.Get())
        fx->BeginPlay(this);
    if (Body.empty())
    {
        Body.clear();
        // An empty body has its last index at -1. The field starts at 0, which would make Revive
        // build one segment too few.
        LastPartIndex = -1;
    }
    Revive();
}

// The order matters: the tail's collider is listed before segments are built, so that theirs can
// be paired with it, and bAlive is set last. Refusing a living worm keeps the listeners from being
// attached twice in one life.
void Pawn::Revive()
{
    if (bAlive)
    {
        Engine::Log::Error("Unable to revive! Worm is still alive!", gameObject().Name());
        return;
    }
    if (bHasTail)
    {
        if (!Tail)
        {
            if (Engine::GameObject* go = Corvant::TheObjectPool::Get(TailPoolTag, true))
            {
                Tail = go->GetComponent<PawnTail>();
                if (!Tail)
                {
                    Engine::Log::Error("Unable to init pawn tail!", gameObject().Name());
                    Corvant::PoolExtensionMethods::PoolDestroy(go);
                }
            }
        }
        if (PawnTail* tail = Tail.Get())
        {
            tail->transform().SetPosition(POS());
            if (Engine::Collider2D* c = tail->MyCollider.Get())
            {
                c->SetEnabled(true);
                UpdateIgnoreColliders(c, true);
            }
            SizePart(*tail);
            if (CurrentSkin)
                tail->SetNewSkin(*CurrentSkin, CurrentMaterial);
        }
    }
    // InitialSize is compared with an index, so a worm starts with one segment more than the
    // number: from LastPartIndex -1 and InitialSize 5 the loop adds 6, ending at index 5. A longer
    // body kept from the last life adds none.
    if (InitialSize > 0 && LastPartIndex < InitialSize)
    {
        const int toAdd = InitialSize - LastPartIndex;
        for (int i = 0; i < toAdd; ++i)
            AddNewBodyPart();
    }
    BodyCollidersProcess();
    ListenToParts(true);
    if (Move2D* m = Move.Get())
        m->SetEnabled(true);
    gameObject().SetActive(true);
    if (EffectsController* fx = Effects.Get())
        fx->Revive();
    if (PawnTail* tail = Tail.Get(); tail != nullptr && !Body.empty())
        tail->Parent = &Body.back()->gameObject();
    UpdateScale();
    UpdateRotationSpeed();
    // For worm 0 this also plays the pickup sound and haptic, as for a collected boost.
    ApplyEffect("Invulnerability");
    ToggleHeadCollider(true);
    for (const Engine::Ref<PawnBody>& part : Body)
        if (PawnBody* p = part.Get())
            p->gameObject().SetActive(true);
    bAlive = true;
}

// Takes the worm out of play but leaves it ready for Revive. The listeners go before the tail and
// the head's collider, and the score drops to LeaveScores before the resize, which reads length,
// scale and turning rate from it.
void Pawn::EndPlay(int LeaveScores)
{
    StopBlink();
    if (EffectsController* fx = Effects.Get())
        fx->EndPlay();
    ListenToParts(false);
    CurrentScore = LeaveScores;
    for (const Engine::Ref<PawnBody>& part : Body)
        if (PawnBody* p = part.Get())
            Engine::Tweens::Kill(p->transform());
    if (EffectsController* fx = Effects.Get())
        fx->HandleDeath();
    // The tail's collider leaves the ignore list before its object returns to the pool; otherwise
    // the list would keep a collider that another worm may take.
    if (PawnTail* tail = Tail.Get())
    {
        if (Engine::Collider2D* c = tail->MyCollider.Get())
        {
            UpdateIgnoreColliders(c, false);
            c->SetEnabled(false);
        }
        tail->Parent.Reset();
        Corvant::PoolExtensionMethods::PoolDestroy(&tail->gameObject());
    }
    Tail.Reset();
    ToggleHeadCollider(false);
    bAlive = false;
    gameObject().SetActive(false);
    if (Move2D* m = Move.Get())
        m->SetEnabled(false);
    AdjustLength(Curves().GetLength(CurrentScore));
    UpdateScale();
    UpdateRotationSpeed();
    // Comes after the resize, so that segments added by AdjustLength are hidden too.
    for (const Engine::Ref<PawnBody>& part : Body)
        if (PawnBody* p = part.Get())
            p->gameObject().SetActive(false);
}

// Grows the worm when the curve asks for a higher last index. A loss keeps segments and scale as
// they are, while the turning rate follows every change.
void Pawn::UpdateScore(int DeltaScore)
{
    if (DeltaScore == 0)
        return;
    const int prev = CurrentScore;
    const int current = std::max(prev + DeltaScore, 0);
    CurrentScore = current;
    // Listeners run with the score already changed but the body not yet grown. The length below is
    // read from CurrentScore, not from current, so a score that a listener changes counts.
    EventOnScoreChange.Raise(this, prev, current, DeltaScore);

    const int length = Curves().GetLength(CurrentScore);
    if (LastPartIndex < length)
    {
        // With LastPartIndex 5 and a curve length of 7, two segments are added. The count is fixed
        // before the loop, so a pool that gives nothing leaves the worm short but cannot keep the
        // loop running.
        const int toAdd = length - LastPartIndex;
        for (int i = 0; i < toAdd; ++i)
            AddNewBodyPart();
        UpdateScale();
        if (ID == 0)
            PlaySound("PowerUpPickup");
    }
    UpdateRotationSpeed();
}

// Needed for parts fresh from the pool, because UpdateScale returns early on an unchanged scale
// and would not reach them.
void Pawn::SizePart(PawnBody& Part) const
{
    Part.transform().SetLocalScale(Engine::Vector3(CurrentScale));
    Part.ParentOffset = CurrentScale * BodyPartParentOffsetCoef;
}

// Appends a segment at the end of the chain, placed on its parent so that it slides out as the
// worm crawls on. When the pool gives nothing usable, the worm stays as it was.
void Pawn::AddNewBodyPart()
{
    Engine::GameObject* go = Corvant::TheObjectPool::Get(BodyPoolTag, true);
    if (go == nullptr)
        return;
    PawnBody* part = go->GetComponent<PawnBody>();
    if (part == nullptr)
    {
        Corvant::PoolExtensionMethods::PoolDestroy(go);
        return;
    }
    if (CurrentSkin)
        part->SetNewSkin(*CurrentSkin, CurrentMaterial);
    SizePart(*part);
    // LastPartIndex is still the previous index here. With a RotationMagicNumber of 5 the first
    // segment gets 1 / (5 - 1) = 0.25, the second 0.2 and the third about 0.167, so turns soften
    // towards the end.
    part->RotationCoef = 1.0f / static_cast<float>(RotationMagicNumber + LastPartIndex);
    Engine::GameObject* parent = Body.empty() ? (Head ? &Head->gameObject() : nullptr) : &Body.back()->gameObject();
    part->Parent = parent;
    if (parent != nullptr)
        part->transform().SetPosition(parent->transform().Position());
    Body.emplace_back(part);
    ++LastPartIndex;
    if (Engine::Collider2D* c = part->MyCollider.Get())
    {
        // With a divider of 5, segments 0, 5, 10 and so on get a live collider and those between
        // do not.
        c->SetEnabled(ColliderEnabledAt(LastPartIndex));
        if (bIgnoreSelfBodyCollider)
            IgnoreBodyCollider(c, true);
    }
    if (PawnTail* tail = Tail.Get())
        tail->Parent = go;
}

// Changes size, speed and spacing together, since a partial update would open gaps or overlaps
// between the parts. An unchanged scale ends the call with no punch or haptic.
void Pawn::UpdateScale()
{
    const float s = Curves().GetScale(CurrentScore);
    if (s == CurrentScale)
        return;
    const Engine::Vector3 scale(s);
    if (PawnHead* h = Head.Get())
        h->transform().SetLocalScale(scale);
    if (Move2D* m = Move.Get())
        m->Speed = s * BaseSpeed;
    for (const Engine::Ref<PawnBody>& part : Body)
        if (PawnBody* p = part.Get())
        {
            p->transform().SetLocalScale(scale);
            p->ParentOffset = s * BodyPartParentOffsetCoef;
        }
    if (PawnTail* t = Tail.Get(); bHasTail && t != nullptr)
    {
        t->transform().SetLocalScale(scale);
        t->ParentOffset = s * BodyPartParentOffsetCoef;
    }
    CurrentScale = s;

    if (!bUpdateScaleVFXInProgress)
    {
        bUpdateScaleVFXInProgress = true;
        // The completion handlers may fire after the worm or the part is gone, so they hold Refs
        // and test both. They read CurrentScale only then, so a scale set in the meantime wins.
        const Engine::Ref<Pawn> self(this);
        if (PawnHead* h = Head.Get())
        {
            Engine::Tweens::Kill(h->transform());
            const Engine::Ref<PawnHead> head(h);
            Engine::Tweens::PunchScale(h->transform(), HeadPunchVFX, 0.5f, 1, 1.0f).OnComplete([self, head] {
                Pawn* p = self.Get();
                if (PawnHead* hh = head.Get(); p != nullptr && hh != nullptr)
                    hh->transform().SetLocalScale(Engine::Vector3(p->CurrentScale));
            });
        }
        for (std::size_t i = 0; i < Body.size(); ++i)
        {
            PawnBody* part = Body[i].Get();
            if (part == nullptr)
                continue;
            Engine::Transform& pt = part->transform();
            Engine::Tweens::Kill(pt);
            const Engine::Ref<PawnBody> segment(part);
            // The delay sends the punch down the body as a wave: segment 0 starts at once, segment
            // 10 a second later.
            Engine::Tweens::PunchScale(pt, BodyPunchVFX, 0.25f, 1, 1.0f)
                .SetDelay(static_cast<float>(i) * 0.1f)
                .OnComplete([self, segment] {
                    Pawn* p = self.Get();
                    if (PawnBody* b = segment.Get(); p != nullptr && b != nullptr)
                        b->transform().SetLocalScale(Engine::Vector3(p->CurrentScale));
                });
        }
        bUpdateScaleVFXInProgress = false;
    }
    if (ID == 0)
        NGame::PlayHapticPositive();
}

void Pawn::UpdateRotationSpeed()
{
    if (Move2D* m = Move.Get())
        m->RotationSpeed = Curves().GetRotationSpeed(CurrentScore) * RotationSpeedCoef;
}

// n is the wanted last index, not a count: with LastPartIndex 20 and n 8, twelve segments go and
// nine remain.
void Pawn::AdjustLength(int n)
{
    if (LastPartIndex >= n)
    {
        RemoveBodyParts(LastPartIndex - n);
        return;
    }
    const int toAdd = n - LastPartIndex;
    for (int i = 0; i < toAdd; ++i)
        AddNewBodyPart();
}

// Takes segments off the end, but a result of InitialSize or fewer releases the whole body, which
// Revive then rebuilds. With InitialSize 5, removing 12 of 21 keeps 9, while removing 16 would
// leave 5 and so clears everything.
void Pawn::RemoveBodyParts(int Amount)
{
    if (Amount <= 0)
        return;
    const int count = static_cast<int>(Body.size());
    const int keep = count - Amount;
    if (keep > InitialSize)
    {
        for (int i = count - 1; i >= keep; --i)
            if (PawnBody* p = Body[static_cast<std::size_t>(i)].Get())
                ReleaseBodyPart(*p);
        Body.resize(static_cast<std::size_t>(keep));
        LastPartIndex -= Amount;
    }
    else
    {
        for (const Engine::Ref<PawnBody>& part : Body)
            if (PawnBody* p = part.Get())
                ReleaseBodyPart(*p);
        Body.clear();
        LastPartIndex = -1;
    }
}

// Undoes the pairing and parent set by AddNewBodyPart, so that the pooled object does not carry
// them into its next use.
void Pawn::ReleaseBodyPart(PawnBody& Part)
{
    if (bIgnoreSelfBodyCollider)
        IgnoreBodyCollider(Part.MyCollider.Get(), false);
    Part.Parent.Reset();
    Corvant::PoolExtensionMethods::PoolDestroy(&Part.gameObject());
}

// Sets the pairs of one collider with the listed ones. They matter because the head reports death
// for any contact on the WormBody layer, without asking whose segment it is.
void Pawn::IgnoreBodyCollider(Engine::Collider2D* C, bool bIgnore)
{
    if (C == nullptr)
        return;
    Engine::Physics2D& physics = GetWorld().GetService<Engine::Physics2D>();
    for (const Engine::Ref<Engine::Collider2D>& listed : IgnoreSelftBodyColliders)
        if (Engine::Collider2D* l = listed.Get(); l != nullptr && l != C)
            physics.IgnoreCollision(*l, *C, bIgnore);
}

// Adding pairs C only with colliders already listed; segments are paired from their own side, in
// AddNewBodyPart and BodyCollidersProcess.
void Pawn::UpdateIgnoreColliders(Engine::Collider2D* C, bool bAdd)
{
    if (C == nullptr)
        return;
    auto it = std::find_if(IgnoreSelftBodyColliders.begin(), IgnoreSelftBodyColliders.end(),
                           [C](const Engine::Ref<Engine::Collider2D>& r) { return r.Is(C); });
    const bool listed = it != IgnoreSelftBodyColliders.end();
    if (bAdd)
    {
        if (listed)
        {
            Engine::Log::Error("Already contains collider: " + C->gameObject().Name(), gameObject().Name());
            return;
        }
        IgnoreBodyCollider(C, true);
        IgnoreSelftBodyColliders.emplace_back(C);
        return;
    }
    if (!listed)
    {
        Engine::Log::Error("There is no collideer in the list: " + C->gameObject().Name(), gameObject().Name());
        return;
    }
    IgnoreSelftBodyColliders.erase(it);
    IgnoreBodyCollider(C, false);
}

// Gathers the body on the head, from where it unrolls as the worm crawls, and sets colliders and
// ignored pairs afresh for the new life.
void Pawn::BodyCollidersProcess()
{
    const Engine::Vector3 headPos = POS();
    for (std::size_t i = 0; i < Body.size(); ++i)
    {
        PawnBody* part = Body[i].Get();
        if (part == nullptr)
            continue;
        part->transform().SetPosition(headPos);
        if (Engine::Collider2D* c = part->MyCollider.Get())
        {
            c->SetEnabled(ColliderEnabledAt(static_cast<int>(i)));
            if (bIgnoreSelfBodyCollider)
                IgnoreBodyCollider(c, true);
        }
    }
    ToggleHeadCollider(true);
}

// Switching on first renews the ignored pairs of the segments; switching off leaves the pairs
// alone.
void Pawn::ToggleHeadCollider(bool bOn)
{
    if (bOn)
        for (const Engine::Ref<PawnBody>& part : Body)
            if (PawnBody* p = part.Get())
                IgnoreBodyCollider(p->MyCollider.Get(), true);
    if (PawnHead* h = Head.Get())
        if (Engine::Collider2D* c = h->MyCollider.Get())
            c->SetEnabled(bOn);
}

void Pawn::ListenToParts(bool bListen)
{
    if (PickupCatcher* catcher = PCatcher.Get())
    {
        if (bListen)
            catcher->EventOnItemCatch.Add(this, &Pawn::PickCatcher_EventOnItemCatch);
        else
            catcher->EventOnItemCatch.Remove(this, &Pawn::PickCatcher_EventOnItemCatch);
    }
    if (PawnHead* h = Head.Get())
    {
        if (bListen)
            h->EventOnTriggerEnter.Add(this, &Pawn::Head_EventOnTriggerEnter);
        else
            h->EventOnTriggerEnter.Remove(this, &Pawn::Head_EventOnTriggerEnter);
    }
}

// Raising the event is the last step, since a listener may end the worm's life while this handler
// is still running.
void Pawn::Head_EventOnTriggerEnter(Engine::Collider2D* Collision)
{
    if (!Engine::IsAlive(Collision))
        return;
    const int layer = Collision->gameObject().Layer();
    if (layer == BordersLayerIndex || layer == WormBodyLayerIndex)
        EventOnWormDead.Raise(this);
    else if (layer == StationLayerIndex)
        EventOnStation.Raise(this);
}

void Pawn::PickCatcher_EventOnItemCatch(PickupItem* Item)
{
    if (!Engine::IsAlive(Item))
        return;
    switch (Item->Type())
    {
    case PickupItem::EType::POWERUP:
        if (auto* boost = dynamic_cast<PickupBoost*>(Item))
            ApplyEffect(boost->EffectUID);
        break;
    case PickupItem::EType::FOOD:
        if (auto* food = dynamic_cast<PickupFood*>(Item))
            UpdateScore(food->ScoreAmount);
        if (ID == 0)
            PlaySound("CollectSound");
        break;
    case PickupItem::EType::OTHER:
        break;
    }
}

void Pawn::ApplyEffect(const std::string& EffectUID)
{
    // The cues depend on the UID alone and play before the lookup, so they do not tell whether an
    // effect was found.
    if (ID == 0 && !EffectUID.empty() && EffectUID != "SpeedUpButton")
    {
        PlaySound("PowerUpPickup");
        NGame::PlayHapticPositive();
    }
    Configs* configs = Configs::I();
    std::shared_ptr<const FEffect> row =
        configs != nullptr && configs->AllEffects ? configs->AllEffects->Get(EffectUID) : nullptr;
    std::shared_ptr<EffectBase> effect = EffectsFactory::GetImplementation(row.get());
    if (EffectsController* fx = Effects.Get())
        fx->ApplyEffect(std::move(effect));
}

// Multiplies BaseSpeed for good, so a caller undoes a factor with its reciprocal: 2, then 0.5. The
// test also turns away NaN, and a zero let through would stick, since no later factor could raise
// the product again.
void Pawn::SpeedMF(float MF)
{
    if (!(MF > 0.0f))
        return;
    BaseSpeed *= MF;
    if (Move2D* m = Move.Get())
        m->Speed = BaseSpeed * Curves().GetScale(CurrentScore);
    if (PawnHead* h = Head.Get())
        if (PawnVisualHead* v = h->Visual.Get())
            v->ToggleOpenMouth(MF > 1.0f);
}

// Lists the head first, then the segments in order. The tail is left out and dead references are
// skipped, so there may be fewer points than Body.size() + 1.
std::vector<Engine::Vector2> Pawn::GenerateFootprint() const
{
    std::vector<Engine::Vector2> out;
    out.reserve(Body.size() + 1);
    out.push_back(Engine::Math::XY(POS()));
    for (const Engine::Ref<PawnBody>& part : Body)
        if (const PawnBody* p = part.Get())
            out.push_back(p->transform().Position2D());
    return out;
}

void Pawn::SetSkin(std::shared_ptr<PawnSkin> NewSkin, const std::string& a_face, const std::string& a_hat,
                   const std::string& a_hands)
{
    if (!ExtensionMethods::IsValid(NewSkin.get()))
    {
        Engine::Log::Error("Unable to set skin: the skin is missing or invalid; the worm keeps its look",
                           gameObject().Name());
        return;
    }
    PawnHead* h = Head.Get();
    std::shared_ptr<Engine::Material> m = h != nullptr ? h->MATERIAL() : nullptr;
    // Kept along with the skin so that segments and a tail added later get the same look. Sharing
    // one material also lets a blink tint the whole worm with a single SetColor.
    CurrentMaterial = m;
    CurrentSkin = NewSkin;
    if (h != nullptr)
    {
        h->SetNewSkin(*NewSkin, m);
        if (PawnVisualHead* v = h->Visual.Get())
        {
            v->SetNewFace(ExtensionMethods::FaceACTR(a_face));
            v->SetNewHat(ExtensionMethods::HatMesh(a_hat));
            v->SetNewHands(ExtensionMethods::HandsMesh(a_hands));
        }
    }
    for (const Engine::Ref<PawnBody>& part : Body)
        if (PawnBody* p = part.Get())
            p->SetNewSkin(*NewSkin, m);
    if (PawnTail* t = Tail.Get(); bHasTail && t != nullptr)
        t->SetNewSkin(*NewSkin, m);
}

void Pawn::PlaySound(const char* Id) const
{
    if (Corvant::Audio* audio = Corvant::Audio::I())
        audio->PlaySound(Id, -1, Corvant::Audio::ESFXType::INGAME);
}

void Pawn::Blink(const Engine::Color& Color, float Time, bool bOneTime)
{
    if (!CurrentMaterial)
        return;
    if (bOneTime)
    {
        if (OneTimeBlinkCoroutineHandle.IsRunning())
        {
            Engine::Log::Error("One tim eblink i snot null!", gameObject().Name());
            return;
        }
        // Two flips make one blink, so a Time of 0.2 lasts about 0.4 seconds.
        OneTimeBlinkCoroutineHandle = StartCoroutine(BlinkRoutine(Color, Time, 2));
        return;
    }
    // The handle is asked too: a deactivation ends the routine without clearing the flag.
    if (IsBlinking())
        return;
    // Raised before the routine starts, because a continuous BlinkRoutine ends as soon as it finds
    // the flag down.
    bBlinking = true;
    BlinkCoroutineHandle = StartCoroutine(BlinkRoutine(Color, Time, 0));
}

void Pawn::StopBlink()
{
    if (bBlinking)
    {
        bBlinking = false;
        BlinkCoroutineHandle.Stop();
    }
    if (CurrentMaterial)
        CurrentMaterial->SetColor(AddColorProperty, RestAddColor());
}

// Loops 0: continuous, until bBlinking drops; otherwise every flip uses one loop up.
Engine::Coroutine Pawn::BlinkRoutine(Engine::Color Color, float Time, int Loops)
{
    // Read once at the start: Loops is counted down below, and a one-time blink that reaches 0
    // must not pass for a continuous one.
    const bool bContinuous = Loops == 0;
    bool bAdd = true;
    float startTime = Engine::Time::TimeSinceLevelLoad();
    while (true)
    {
        const float now = Engine::Time::TimeSinceLevelLoad();
        float elapsed = now - startTime;
        if (elapsed > Time)
        {
            bAdd = !bAdd;
            startTime = now;
            elapsed = 0.0f;
            if (!bContinuous && --Loops <= 0)
                break;
        }
        if (bContinuous && !bBlinking)
            break;
        if (!CurrentMaterial)
            co_return;
        const Engine::Color target = bAdd ? Color : RestAddColor();
        // A period of 0 settles on the target at once instead of dividing by zero.
        const float k = Time > 0.0f ? std::clamp(elapsed / Time, 0.0f, 1.0f) : 1.0f;
        // Each step starts from the present tint, not from the phase's first, so the easing runs
        // ahead of linear: from 0 towards 1, a k of 0.5 gives 0.5, and a following k of 0.75 gives
        // 0.875.
        const Engine::Color current = CurrentMaterial->GetColor(AddColorProperty);
        CurrentMaterial->SetColor(AddColorProperty, current + (target - current) * k);
        co_await Engine::WaitForNextFrame{};
    }
    if (CurrentMaterial)
        CurrentMaterial->SetColor(AddColorProperty, RestAddColor());
}

} // namespace Nemora
