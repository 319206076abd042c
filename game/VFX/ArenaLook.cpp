/*
 * Builds the arena's looks in code. DressPools wraps the pool's prefab builders so that food,
 * boosts and effects get their sprites, shapes and pulses after their own parts, and adds the worm
 * and win bursts when the pool has none; DressEnvironment dresses the background and borders. The
 * looks are applied when a builder runs, so DressPools has to come before the pool makes its
 * objects. Pictures come through ArenaPicture, which may give null; the part is then left out or
 * drawn in a plainer form.
 */
#include "game/VFX/ArenaLook.h"

#include <array>
#include <functional>
#include <map>
#include <memory>

#include "engine/Assets/Assets.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Render/Material.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/ShapeRenderer.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "framework/ObjectPool/PoolObject.h"
#include "framework/ObjectPool/TheObjectPool.h"
#include "game/Configs/ConfigAssets.h"
#include "game/General/Constants/Constants.h"
#include "game/Playground/Pickups/PickupTemplates.h"
#include "game/Playground/PlaygroundEnvironment.h"
#include "game/VFX/ArenaArt.h"
#include "game/VFX/BurstLook.h"
#include "game/VFX/PulseLook.h"
#include "game/VFX/RadiusRingLook.h"
#include "game/VFX/TrailLook.h"

namespace Nemora
{

namespace
{

using Engine::Color;

std::shared_ptr<Engine::Sprite> LoadPicture(const std::string& Address)
{
    Engine::World* world = Engine::World::Current();
    // Existence is asked before loading, so a picture that was not registered gives null, which
    // callers treat as "leave this part out".
    if (world == nullptr || !world->GetService<Engine::Assets>().Exists(Address))
        return nullptr;
    return world->GetService<Engine::Assets>().Load<Engine::Sprite>(Address);
}

std::shared_ptr<Engine::Sprite> ArenaPicture(const char* Name)
{
    return LoadPicture(ArenaArt::AddressOf(Name));
}

Engine::SpriteRenderer* AddSprite(Engine::GameObject& Parent, const char* Name,
                                  std::shared_ptr<Engine::Sprite> Picture, const Color& Colour, int Layer,
                                  int Order, float Scale)
{
    // Made as a child of the dressed object, so it moves and scales with it; Scale applies on top
    // of the parent's.
    Engine::GameObject* go = Engine::CreateGameObject(Name, &Parent.transform());
    go->transform().SetLocalScale(Engine::Vector3(Scale));
    auto* sprite = go->AddComponent<Engine::SpriteRenderer>();
    sprite->SetSprite(std::move(Picture));
    sprite->SetColor(Colour);
    sprite->SetSortingLayer(Layer);
    sprite->SetSortingOrder(Order);
    return sprite;
}

Engine::ShapeRenderer* AddShape(Engine::GameObject& Parent, const char* Name, Engine::ShapeKind Kind,
                                const Color& Colour, float Radius, int Layer, int Order)
{
    Engine::GameObject* go = Engine::CreateGameObject(Name, &Parent.transform());
    auto* shape = go->AddComponent<Engine::ShapeRenderer>();
    shape->SetShape(Kind);
    shape->SetColor(Colour);
    shape->SetRadius(Radius);
    // A default edge for every shape; a caller may set another afterwards, as the shield's bubble
    // does.
    shape->SetSoftness(0.06f);
    shape->SetSortingLayer(Layer);
    shape->SetSortingOrder(Order);
    return shape;
}

// Upright sprites breathe in opacity only: one drawn at a new size every frame would be resampled
// every frame.
PulseLook* Pulse(Engine::GameObject& Go, float Pop, float Period, float Phase, float ScaleAmplitude,
                 float AlphaMin = 1.0f, float AlphaMax = 1.0f, float Spin = 0.0f)
{
    auto* p = Go.AddComponent<PulseLook>();
    p->PopSeconds = Pop;
    p->Period = Period;
    p->Phase = Phase;
    p->ScaleAmplitude = ScaleAmplitude;
    p->AlphaMin = AlphaMin;
    p->AlphaMax = AlphaMax;
    p->SpinDegreesPerSecond = Spin;
    return p;
}

Engine::MeshRenderer* PickupBody(Engine::GameObject& Root)
{
    Engine::Transform* visual = Root.transform().Find("Visual");
    // Null both without a "Visual" child and when it has no mesh; the callers then skip the body
    // but still add their sprites.
    return visual != nullptr ? visual->gameObject().GetComponent<Engine::MeshRenderer>() : nullptr;
}

const std::array<Color, 6>& FoodPalette()
{
    // A function-local static is built on first use, so it does not depend on the order in which
    // other static objects are set up.
    static const std::array<Color, 6> palette = {
        Engine::Colors::FromHex("#FFD54F"), Engine::Colors::FromHex("#FF8A65"),
        Engine::Colors::FromHex("#F06292"), Engine::Colors::FromHex("#BA68C8"),
        Engine::Colors::FromHex("#4FC3F7"), Engine::Colors::FromHex("#AED581")};
    return palette;
}

// One shared material per palette colour, per world (a world service): the food stays one material
// per colour, not per piece.
struct FoodMaterials
{
    // Has to be as long as FoodPalette, because FoodMaterial wraps the index by this array's size
    // and then uses it on the palette.
    std::array<std::shared_ptr<Engine::Material>, 6> materials;
};

std::shared_ptr<Engine::Material> FoodMaterial(Engine::World& World, int Index)
{
    auto& materials = World.GetService<FoodMaterials>().materials;
    const std::size_t i = static_cast<std::size_t>(Index) % materials.size();
    // Made on first request and then shared: piece 8 uses entry 2, the same material as piece 2,
    // so a change to it shows on both.
    if (!materials[i])
    {
        materials[i] = std::make_shared<Engine::Material>("M_Food_" + std::to_string(i));
        materials[i]->SetMainColor(FoodPalette()[i]);
    }
    return materials[i];
}

void DressFood(Engine::GameObject& Root, int Index)
{
    // Seven phases against six colours keep pieces of one colour from pulsing in step: piece 9 has
    // colour 3 and phase 2/7, and the pairing repeats only after 42 pieces.
    const float phase = static_cast<float>(Index % 7) / 7.0f;
    if (Engine::MeshRenderer* body = PickupBody(Root))
    {
        body->SetSharedMaterial(FoodMaterial(Root.GetWorld(), Index));
        // Smaller than its catch circle: the glow round it makes up the size.
        body->transform().SetLocalScale(Engine::Vector3(0.55f));
        Pulse(body->gameObject(), 0.3f, 1.4f, phase, 0.08f);
    }
    if (auto glow = ArenaPicture(ArenaArt::Glow))
    {
        Engine::SpriteRenderer* halo = AddSprite(
            Root, "Glow", glow, Engine::Colors::WithAlpha(ArenaLook::FoodColour(Index), 0.6f), 0, -2, 0.95f);
        // Same period and phase as the body, so the glow brightens in time with its swelling; the
        // glow itself changes opacity and not scale.
        Pulse(halo->gameObject(), 0.3f, 1.4f, phase, 0.0f, 0.55f, 1.0f);
    }
}

void DressBoost(Engine::GameObject& Root, const std::string& EffectUID)
{
    const Color colour = ArenaLook::BoostColour(EffectUID);
    if (Engine::MeshRenderer* body = PickupBody(Root))
    {
        // Each boost object gets a material of its own, unlike the food's shared ones.
        auto material = std::make_shared<Engine::Material>("M_Boost_" + EffectUID);
        material->SetMainColor(colour);
        body->SetSharedMaterial(std::move(material));
    }
    if (auto glow = ArenaPicture(ArenaArt::Glow))
        Pulse(AddSprite(Root, "Halo", glow, Engine::Colors::WithAlpha(colour, 0.85f), 0, -2, 2.2f)
                  ->gameObject(),
              0.35f, 1.0f, 0.0f, 0.0f, 0.5f, 1.0f);
    // The boost's own icon, as the boosts bar shows it: what it does, at a glance.
    const std::optional<std::string> impl = Constants::GetBoostImplUID(EffectUID);
    // An effect without an implementation identifier, or one whose icon does not exist, simply
    // goes without the icon.
    if (auto icon = impl ? LoadPicture(ConfigAssets::BoostIconAddress(*impl)) : nullptr)
    {
        // Fits the icon to a width of 0.6: one 1.2 wide gets scale 0.5. The lower bound avoids
        // dividing by a zero width.
        const float scale = 0.6f / std::max(icon->Size().x, 1e-3f);
        Pulse(AddSprite(Root, "Icon", icon, Engine::Colors::White, 0, 2, scale)->gameObject(), 0.35f, 1.0f,
              0.25f, 0.0f);
    }
    // Order 3 puts the sparkle over the icon at 2 and the halo at -2. It turns 90 degrees a
    // second, a full turn in 4 s, and sits off centre towards the upper right.
    if (auto sparkle = ArenaPicture(ArenaArt::Sparkle))
        Pulse(AddSprite(Root, "Sparkle", sparkle, Engine::Colors::WithAlpha(Engine::Colors::White, 0.9f), 0,
                        3, 0.35f)
                  ->gameObject(),
              0.35f, 0.8f, 0.0f, 0.4f, 0.0f, 1.0f, 90.0f)
            ->transform()
            .SetLocalPosition(Engine::Vector3(0.22f, 0.22f, 0.0f));
}

void DressSpeedTrail(Engine::GameObject& Root)
{
    Root.AddComponent<TrailLook>();
}

void DressPickupRadius(Engine::GameObject& Root)
{
    Root.AddComponent<RadiusRingLook>()->Colour =
        Engine::Colors::WithAlpha(ArenaLook::BoostColour(Constants::Boosts::PICKUP_RADIUS), 0.7f);
}

void DressShield(Engine::GameObject& Root)
{
    const Color violet = ArenaLook::BoostColour(Constants::Boosts::INVULNERABILITY);
    Engine::ShapeRenderer* bubble =
        AddShape(Root, "Bubble", Engine::ShapeKind::Circle, Engine::Colors::WithAlpha(violet, 0.3f), 0.95f,
                 ArenaLook::OverWormsLayer, 0);
    bubble->SetSoftness(0.25f);
    // Bubble and rim share radius, period, phase and scale amplitude, so they swell as one;
    // changing one alone would pull the rim off the bubble's edge.
    Pulse(bubble->gameObject(), 0.25f, 0.9f, 0.0f, 0.04f, 0.6f, 1.0f);
    Engine::ShapeRenderer* rim = AddShape(Root, "Rim", Engine::ShapeKind::Ring,
                                          Engine::Colors::WithAlpha(Engine::Colors::FromHex("#D1C4E9"), 0.9f),
                                          0.95f, ArenaLook::OverWormsLayer, 1);
    rim->SetThickness(0.09f);
    Pulse(rim->gameObject(), 0.25f, 0.9f, 0.0f, 0.04f, 0.5f, 1.0f);
}

void DressFrost(Engine::GameObject& Root)
{
    if (auto frost = ArenaPicture(ArenaArt::Frost))
        Pulse(AddSprite(Root, "Frost", frost, Engine::Colors::White, ArenaLook::OverWormsLayer, 0, 2.0f)
                  ->gameObject(),
              0.3f, 1.5f, 0.0f, 0.05f, 0.65f, 0.95f, 25.0f);
}

void DressFreezeAllWave(Engine::GameObject& Root)
{
    auto* wave = Root.AddComponent<BurstLook>();
    // The wave repeats, unlike the bursts from BurstPrefab, and no pool lifetime is set on it
    // here.
    wave->bLoop = true;
    wave->Count = 10;
    wave->Duration = 1.1f;
    wave->Distance = 6.0f;
    wave->Piece = ArenaPicture(ArenaArt::Frost);
    // Without the picture the pieces are plain and drawn smaller.
    wave->PieceRadius = wave->Piece ? 0.45f : 0.2f;
    wave->Colors = {Engine::Colors::FromHex("#E1F5FE"), Engine::Colors::FromHex("#80DEEA")};
    wave->RingRadius = 7.0f;
    wave->RingColor = Engine::Colors::WithAlpha(Engine::Colors::FromHex("#80DEEA"), 0.8f);
}

// Wraps a builder so the look is added after the object's own parts.
void Wrap(Engine::Prefab& Prefab, std::function<void(Engine::GameObject&)> Look)
{
    // The old builder is moved into the lambda before the new one is assigned, so inner is the
    // former builder and not this wrapper. A prefab that had no builder gets just the look.
    Prefab.build = [inner = std::move(Prefab.build), look = std::move(Look)](Engine::GameObject& root)
    {
        if (inner)
            inner(root);
        look(root);
    };
}

Engine::Prefab BurstPrefab(const std::string& Tag, float Seconds, std::function<void(BurstLook&)> Setup)
{
    return Engine::Prefab{"Assets/Nemora/Prefabs/VFX/" + Tag + ".prefab", Tag,
                          [Seconds, setup = std::move(Setup)](Engine::GameObject& root)
                          {
                              // Back to the pool a little after the burst has faded.
                              root.AddComponent<Corvant::PoolObject>()->SetLifetime(Seconds + 0.1f);
                              auto* burst = root.AddComponent<BurstLook>();
                              burst->Duration = Seconds;
                              // Runs last, so a setup may also replace the duration. The pool
                              // lifetime was fixed from Seconds above and would not follow such a
                              // change.
                              setup(*burst);
                          }};
}

} // namespace

Color ArenaLook::FoodColour(int Index)
{
    const auto& palette = FoodPalette();
    // Wraps round the palette, so piece 7 takes entry 1, in step with FoodMaterial.
    return palette[static_cast<std::size_t>(Index) % palette.size()];
}

Color ArenaLook::BoostColour(const std::string& EffectUID)
{
    static const std::map<std::string, Color, std::less<>> colours = {
        {Constants::Boosts::SPEED_UP, Engine::Colors::FromHex("#4FC3F7")},
        {Constants::Boosts::PICKUP_RADIUS, Engine::Colors::FromHex("#FF8A80")},
        {Constants::Boosts::CAM_FOV, Engine::Colors::FromHex("#AED581")},
        {Constants::Boosts::INVULNERABILITY, Engine::Colors::FromHex("#9575CD")},
        {Constants::Boosts::FREEZE, Engine::Colors::FromHex("#4DD0E1")},
        {Constants::Boosts::FREEZE_ALL, Engine::Colors::FromHex("#4DD0E1")}};
    // The two freezing boosts share one colour, and an unlisted effect falls back to white.
    const auto it = colours.find(EffectUID);
    return it != colours.end() ? it->second : Engine::Colors::White;
}

Engine::Prefab ArenaLook::WormDestroyBurst()
{
    return BurstPrefab(WormDestroyTag, WormDestroySeconds,
                       [](BurstLook& b)
                       {
                           b.Count = 14;
                           b.Distance = 2.6f;
                           b.PieceRadius = 0.24f;
                           b.Colors = {Engine::Colors::White, Engine::Colors::FromHex("#FFD54F"),
                                       Engine::Colors::FromHex("#F06292"),
                                       Engine::Colors::FromHex("#4FC3F7")};
                           b.RingRadius = 3.0f;
                       });
}

Engine::Prefab ArenaLook::WinBurst()
{
    return BurstPrefab(Constants::VFX::Win, WinSeconds,
                       [](BurstLook& b)
                       {
                           b.Count = 18;
                           b.Distance = 6.0f;
                           // Looked up when the pool builds the object, not when WinBurst is
                           // called, so the pictures need to be registered by then.
                           b.Piece = ArenaPicture(ArenaArt::Sparkle);
                           b.PieceRadius = b.Piece ? 0.7f : 0.3f;
                           b.Colors = {Engine::Colors::FromHex("#FFD54F"), Engine::Colors::White,
                                       Engine::Colors::FromHex("#FF8A65")};
                           b.RingRadius = 7.0f;
                           b.RingColor = Engine::Colors::WithAlpha(Engine::Colors::FromHex("#FFD54F"), 0.9f);
                       });
}

void ArenaLook::DressEnvironment(PlaygroundEnvironment& Env)
{
    if (Engine::SpriteRenderer* bg = Env.BG.Get())
    {
        bg->SetSortingLayer(BackgroundLayer);
        // The scene's own tile until the match's chosen one has loaded.
        if (!bg->GetSprite())
            bg->SetSprite(ArenaPicture("T_BGTile_Meadow"));
    }
    // Loaded once and shared by all the borders.
    auto stripes = ArenaPicture(ArenaArt::BorderTile);
    for (const auto& ref : Env.Borders)
        if (Engine::GameObject* border = ref.Get())
            if (auto* sprite = border->GetComponent<Engine::SpriteRenderer>())
            {
                sprite->SetSortingLayer(BorderLayer);
                // Without the stripe picture a border still gets its layer but keeps its own
                // sprite and draw mode.
                if (stripes)
                {
                    sprite->SetSprite(stripes);
                    // Tiled repeats the stripes along the border instead of stretching one picture
                    // over it.
                    sprite->SetDrawMode(Engine::SpriteDrawMode::Tiled);
                }
            }
}

void ArenaLook::DressPools(Corvant::TheObjectPool& Pool)
{
    using Policy = Corvant::TheObjectPool::Pool::ResizePolicy;
    // Keyed by pool tag; a pool whose tag is not listed here keeps its builders unchanged.
    std::map<std::string, std::function<void(Engine::GameObject&)>, std::less<>> looks = {
        {"VFX_SPEED_MF", DressSpeedTrail},
        {"VFX_PICKUP_RADIUS", DressPickupRadius},
        {"VFX_INVULNERABILITY", DressShield},
        {"VFX_FREEZE", DressFrost},
        {"VFX_FREEZE_ALL", DressFreezeAllWave}};
    // Every food piece made takes the next palette colour: the counter lives with the builder.
    auto made = std::make_shared<int>(0);
    // The counter is shared because the look is copied into each food prefab's wrapper: a plain
    // int would be copied too, and every prefab would start again at colour 0.
    looks[Constants::PickUps::PickupFood] = [made](Engine::GameObject& root) { DressFood(root, (*made)++); };
    // The effect's identifier is copied into a string of the lambda's own, which lives as long as
    // the builder that holds it.
    for (const PickupTemplates::BoostKind& kind : PickupTemplates::BoostKinds())
        looks[kind.Tag] = [effect = std::string(kind.EffectUID)](Engine::GameObject& root)
        { DressBoost(root, effect); };

    // Each call wraps the builders it finds, so this should run once per pool; a second run would
    // add every look twice.
    for (Corvant::TheObjectPool::Pool& entry : Pool.Pools)
        if (const auto it = looks.find(entry.Tag); it != looks.end())
            for (Engine::Prefab& prefab : entry.Prefabs)
                Wrap(prefab, it->second);

    auto has = [&Pool](const std::string& tag)
    {
        for (const auto& entry : Pool.Pools)
            if (entry.Tag == tag)
                return true;
        return false;
    };
    // A pool already set up under this tag is kept, with its own prefabs, and no second one is
    // added.
    if (!has(WormDestroyTag))
        Pool.Pools.push_back({WormDestroyTag, {WormDestroyBurst()}, 4, Policy::GROW});
    if (!has(Constants::VFX::Win))
        Pool.Pools.push_back({Constants::VFX::Win, {WinBurst()}, 1, Policy::GROW});
}

} // namespace Nemora
