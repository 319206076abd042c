/*
 * Assembles the worm, segment, tail and controller objects in code, each wrapped in a prefab whose
 * build function fills an empty root. Small helpers make flat meshes, child renderers and
 * segments, and the world's services hold the looks that are shared. The worm's builder puts
 * together the head, its visual, the pickup catcher and the player's marks. Child names such as
 * "Face", "Hat", "Hands" and "MoveArrow" are a contract, because the components look those
 * children up by name.
 */
#include "game/Playground/Pawn/PawnTemplates.h"

#include <cmath>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Physics/Layers.h"
#include "engine/Physics/Physics2D.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/Animator.h"
#include "framework/ObjectPool/PoolObject.h"
#include "game/Playground/Effects/EffectsController.h"
#include "game/Playground/Pawn/Move2D.h"
#include "game/Playground/Pawn/Pawn.h"
#include "game/Playground/Pawn/PawnBody.h"
#include "game/Playground/Pawn/PawnHead.h"
#include "game/Playground/Pawn/PawnTail.h"
#include "game/Playground/Pawn/PawnVisual.h"
#include "game/Playground/Pawn/PawnVisualHead.h"
#include "game/Playground/Pawn/PickupCatcher.h"
#include "game/Playground/Pawn/WormPlayerIndications.h"
#include "game/Playground/Player/PlayerController.h"
#include "game/UI/Playground/PlayerDeltaScoreEffect.h"

namespace Nemora
{

namespace
{

// Each call makes a new material, so whoever calls decides how far it is shared: segments take one
// from a world service, while each head visual gets its own.
std::shared_ptr<Engine::Material> WormMaterial()
{
    auto m = std::make_shared<Engine::Material>("M_Worm");
    m->SetColor("_AddColor", Engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    return m;
}

// A flat mesh in the xy plane facing the viewer (-z), one colour, from a fan of points round the
// first one.
std::shared_ptr<Engine::Mesh> FlatFan(std::string name, std::vector<Engine::Vector3> points, const Engine::Color& colour)
{
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->name = std::move(name);
    mesh->positions = std::move(points);
    // Normals and colours are sized from the mesh's own positions, since the points argument has
    // already been moved from.
    mesh->normals.assign(mesh->positions.size(), Engine::Vector3(0.0f, 0.0f, -1.0f));
    mesh->colors.assign(mesh->positions.size(), colour);
    // Each triangle joins point 0 to two neighbours: four points give (0, 1, 2) and (0, 2, 3).
    // Fewer than three points give no triangle. The fan does not close itself, so a full ring must
    // repeat its first rim point at the end.
    for (std::uint32_t i = 1; i + 1 < mesh->positions.size(); ++i)
        mesh->indices.insert(mesh->indices.end(), {0u, i, i + 1});
    return mesh;
}

// The direction arrow: a chevron pointing along +y.
std::shared_ptr<Engine::Mesh> MakeArrowMesh()
{
    // Point 0 is the inner notch at y = 0.15, and the rim runs left wing, tip, right wing. Both
    // triangles therefore wind clockwise with +y up, the same way as the mouth's.
    return FlatFan("SM_MoveArrow",
                   {{0.0f, 0.15f, 0.0f}, {-0.5f, -0.35f, 0.0f}, {0.0f, 0.55f, 0.0f}, {0.5f, -0.35f, 0.0f}},
                   Engine::Color(1.0f, 1.0f, 1.0f, 0.85f));
}

// The open mouth: a dark oval painted at the front of the head.
std::shared_ptr<Engine::Mesh> MakeMouthMesh()
{
    std::vector<Engine::Vector3> ring{{0.0f, 0.0f, 0.0f}};
    constexpr int Sides = 16;
    // Counting down from 16 to 0 makes the rim clockwise. Both ends are included, so angles 2 pi
    // and 0 give the same point and close the oval: 17 rim points and the centre make 16
    // triangles.
    for (int i = Sides; i >= 0; --i)
    {
        const float a = 2.0f * Engine::Math::Pi * static_cast<float>(i) / Sides;
        ring.emplace_back(0.5f * std::cos(a), 0.35f * std::sin(a), 0.0f);
    }
    return FlatFan("SM_Mouth", std::move(ring), Engine::Color(0.35f, 0.05f, 0.08f, 1.0f));
}

// What every worm of a world shares, made once per world (a world service): the head's arrow and
// mouth, and one material per kind of segment.
struct WormPartLooks
{
    std::shared_ptr<Engine::Mesh> Arrow = MakeArrowMesh();
    std::shared_ptr<Engine::Mesh> Mouth = MakeMouthMesh();
};
// Part is not used inside; it only makes the type distinct, so PawnBody and PawnTail ask the world
// for different services and get different materials.
template <class Part> struct SegmentLook
{
    std::shared_ptr<Engine::Material> Material = WormMaterial();
};

// The material is set as shared, so renderers given the same pointer draw with one material and a
// change to it shows on all of them.
Engine::MeshRenderer* AddMeshChild(Engine::GameObject& parent, const char* name, int order,
                                   const std::shared_ptr<Engine::Material>& material)
{
    Engine::GameObject* child = Engine::CreateGameObject(name, &parent.transform());
    auto* r = child->AddComponent<Engine::MeshRenderer>();
    r->SetSharedMaterial(material);
    r->SetSortingOrder(order);
    return r;
}

void AddVisual(Engine::GameObject& parent, const std::shared_ptr<Engine::Material>& material, int order)
{
    // The renderer is in place before PawnVisual is added, because that component's Awake searches
    // for it.
    Engine::MeshRenderer* r = AddMeshChild(parent, "Visual", order, material);
    r->gameObject().AddComponent<PawnVisual>();
}

// Part selects both the component on the root and the material service. Changing the service's
// material affects every segment of that kind in the world that still draws with it; a skin's own
// material replaces it per segment.
template <class Part> void BuildSegment(Engine::GameObject& root, int order)
{
    const std::shared_ptr<Engine::Material>& material = root.GetWorld().GetService<SegmentLook<Part>>().Material;
    root.SetLayer(Engine::Layers::NameToLayer("WormBody"));
    root.AddComponent<Corvant::PoolObject>();
    root.AddComponent<Engine::CircleCollider2D>()->SetRadius(PawnTemplates::SegmentRadius);
    root.AddComponent<Part>();
    AddVisual(root, material, order);
}

} // namespace

// The face is a decal: a quad whose base colour is clear, so only its "_Face" texture shows.
Engine::GameObject* PawnTemplates::BuildHeadVisual(Engine::GameObject& head)
{
    Engine::GameObject* visual = Engine::CreateGameObject("HeadVisual", &head.transform());
    auto* headRenderer = visual->AddComponent<Engine::MeshRenderer>();
    headRenderer->SetSharedMaterial(WormMaterial());
    headRenderer->SetSortingOrder(PawnTemplates::HeadOrder);

    auto faceMaterial = std::make_shared<Engine::Material>("M_Face");
    faceMaterial->SetMainColor(Engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    Engine::MeshRenderer* face = AddMeshChild(*visual, "Face", PawnTemplates::HeadOrder + 1, faceMaterial);
    face->SetMesh(Engine::Mesh::Quad());
    face->SetLit(false);
    // The viewer is on the -z side, so the face at -0.47 lies just behind the mouth at -0.48. The
    // rising sorting orders, 21 for the face and 22 for the mouth, agree with that.
    face->transform().SetLocalPosition(Engine::Vector3(0.0f, 0.12f, -0.47f));
    face->transform().SetLocalScale(Engine::Vector3(0.8f));

    auto accessoryMaterial = std::make_shared<Engine::Material>("M_Accessory");
    Engine::MeshRenderer* mouth = AddMeshChild(*visual, "Mouth", PawnTemplates::HeadOrder + 2, accessoryMaterial);
    mouth->SetMesh(head.GetWorld().GetService<WormPartLooks>().Mouth);
    mouth->SetLit(false);
    mouth->transform().SetLocalPosition(Engine::Vector3(0.0f, 0.3f, -0.48f));
    // Scale zero is the closed mouth. It matches the animator's "Closed" state and the parameter's
    // initial false, so no mouth shows before the first opening.
    mouth->transform().SetLocalScale(Engine::Vector3(0.0f));
    // Hands and hat have no mesh yet and stay inactive until PawnVisualHead gives them one. They
    // draw with the same material as the mouth.
    AddMeshChild(*visual, "Hands", PawnTemplates::HeadOrder + 3, accessoryMaterial)->gameObject().SetActive(false);
    AddMeshChild(*visual, "Hat", PawnTemplates::HeadOrder + 4, accessoryMaterial)->gameObject().SetActive(false);

    // The mouth animation: "bOpenMouth" opens the mouth with a quick pop and closes it again.
    auto* animator = visual->AddComponent<Engine::UI::Animator>();
    animator->AddBool(PawnVisualHead::OpenMouthParam, false);
    // The callbacks live in the animator and may run after the mouth object is gone, so they keep
    // a checked reference instead of a raw pointer.
    const Engine::Ref<Engine::GameObject> mouthRef(&mouth->gameObject());
    auto scaleMouth = [mouthRef](float to) {
        if (Engine::GameObject* m = mouthRef.Get())
        {
            // A running scale tween is stopped first; otherwise a quick open and close would leave
            // two tweens writing the same scale.
            Engine::Tweens::Kill(m->transform());
            Engine::Tweens::Scale(m->transform(), Engine::Vector3(to), PawnTemplates::MouthTweenSeconds)
                .SetEase(Engine::Ease::OutBack);
        }
    };
    animator->AddState("Closed", 0.0f, {[scaleMouth] { scaleMouth(0.0f); }, {}, {}});
    animator->AddState("Open", 0.0f, {[scaleMouth] { scaleMouth(1.0f); }, {}, {}});
    // Both transitions test the same boolean in opposite senses, so setting "bOpenMouth" is all a
    // caller needs to do to move between the states.
    animator->AddTransition("Closed", "Open",
                            {{PawnVisualHead::OpenMouthParam, Engine::UI::AnimatorConditionMode::If, 0}});
    animator->AddTransition("Open", "Closed",
                            {{PawnVisualHead::OpenMouthParam, Engine::UI::AnimatorConditionMode::IfNot, 0}});
    // Added last so that the renderer, the named children and the animator all exist when its
    // Awake looks for them.
    visual->AddComponent<PawnVisualHead>();
    return visual;
}

namespace
{

// The player's marks: the direction arrow ahead of the head and the floating score numbers.
void BuildIndications(Engine::GameObject& root)
{
    // The marks hang under the worm's root, not the head, so turning them to the input angle
    // leaves the head alone. WormPlayerIndications copies the head's position and scale to them.
    Engine::GameObject* marks = Engine::CreateGameObject("PlayerIndications", &root.transform());
    auto arrowMaterial = std::make_shared<Engine::Material>("M_MoveArrow");
    Engine::MeshRenderer* arrow = AddMeshChild(*marks, "MoveArrow", PawnTemplates::ArrowOrder, arrowMaterial);
    arrow->SetMesh(root.GetWorld().GetService<WormPartLooks>().Arrow);
    arrow->SetLit(false);
    // The offset is along +y, the way the arrow mesh points, so turning the marks swings the arrow
    // round the head. It scales with them: at scale 1.5 the arrow sits 3.3 units away.
    arrow->transform().SetLocalPosition(Engine::Vector3(0.0f, PawnTemplates::ArrowDistance, 0.0f));
    // Hidden until WormPlayerIndications sees a direction that is not zero.
    arrow->gameObject().SetActive(false);
    Engine::CreateGameObject("DeltaScore", &marks->transform())->AddComponent<PlayerDeltaScoreEffect>();
    marks->AddComponent<WormPlayerIndications>();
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
                              PawnTemplates::BuildHeadVisual(*head);

                              // As a child of the head the catcher moves and grows with it. Its
                              // radius of 1.5 against the head's 0.5 lets pickups be caught at
                              // three times the head's reach.
                              Engine::GameObject* catcher =
                                  Engine::CreateGameObject("PickupCatcher", &head->transform());
                              catcher->SetLayer(Engine::Layers::NameToLayer("PickupCatcher"));
                              catcher->AddComponent<Engine::CircleCollider2D>()->SetRadius(CatcherRadius);
                              catcher->AddComponent<PickupCatcher>();

                              BuildIndications(root);

                              pawn->IgnoreSelftBodyColliders.emplace_back(headCollider);
                          }};
}

Engine::Prefab PawnTemplates::Segment()
{
    return Engine::Prefab{"Assets/Nemora/Prefabs/Mirefield/BP_WormBody.prefab", "BP_WormBody",
                          [](Engine::GameObject& root) { BuildSegment<PawnBody>(root, BodyOrder); }};
}

Engine::Prefab PawnTemplates::TailPart()
{
    // One order below the body, 9 against 10, so the last segment covers the joint with the tail.
    return Engine::Prefab{"Assets/Nemora/Prefabs/Mirefield/BP_PawnTail.prefab", "BP_PawnTail",
                          [](Engine::GameObject& root) { BuildSegment<PawnTail>(root, BodyOrder - 1); }};
}

Engine::Prefab PawnTemplates::PlayerControllerTemplate()
{
    return Engine::Prefab{PlayerControllerAddress, "BP_PlayerController",
                          [](Engine::GameObject& root) { root.AddComponent<PlayerController>(); }};
}

// This only switches pairs on. Pairs not named here, such as head against head, keep whatever
// setting they had.
void PawnTemplates::ConfigureCollisionLayers(Engine::Physics2D& Physics)
{
    Physics.SetLayerCollision("WormHead", "Borders", true);
    Physics.SetLayerCollision("WormHead", "WormBody", true);
    Physics.SetLayerCollision("WormHead", "Station", true);
    Physics.SetLayerCollision("PickupCatcher", "Pickups", true);
}

void RegisterPawnTemplates(Engine::Assets& assets)
{
    // The braced list holds its own prefab copies until the loop ends, so the reference stays
    // valid while each one is registered.
    for (const Engine::Prefab& p : {PawnTemplates::Worm(), PawnTemplates::PlayerControllerTemplate()})
        assets.RegisterPrefab(p.address, p.name, p.build);
}

} // namespace Nemora
