/*
 * Dresses worms through Pawn::SetSkin and the visuals' SetNewMesh, then reads back what the head,
 * segments, face, hat and hands ended up with. Each test calls Dressable before it makes a worm,
 * and reaches the head's extras through HeadVisual. Meshes and textures are compared by name,
 * while materials are compared by pointer, because sharing one instance is the point. The last
 * test leaves dressing aside and follows a speed change into the mouth's animator and scale.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/Transform.h"
#include "engine/UI/Animator.h"
#include "tests/game/Playground/Visuals/VisualsFixture.h"

namespace
{

using namespace NemoraTest;
using Nemora::Pawn;

class WormDressingTest : public VisualsTest
{
protected:
    // Null when the head has no child of that name or the child has no renderer. MeshName accepts
    // that null; a caller that goes on to gameObject() needs the child to exist.
    static Engine::MeshRenderer* Child(Nemora::PawnVisualHead& v, const char* name)
    {
        Engine::Transform* t = v.transform().Find(name);
        return t != nullptr ? t->gameObject().GetComponent<Engine::MeshRenderer>() : nullptr;
    }
    static std::string MeshName(const Engine::MeshRenderer* r)
    {
        return r != nullptr && r->GetMesh() ? r->GetMesh()->name : std::string("<none>");
    }
    // Reads the "_Face" texture from the face material, which is separate from the skin material
    // the meshes share.
    static std::string FaceName(Nemora::PawnVisualHead& v)
    {
        std::shared_ptr<Engine::Texture> t = v.FaceMaterial()->GetTexture("_Face");
        return t ? t->Name() : std::string("<none>");
    }
};

TEST_F(WormDressingTest, EveryPartWearsTheSkinWithOneMaterialInstanceAndTheHeadItsExtras)
{
    Dressable(3);
    Pawn* p = Worm(*MakeController());
    ASSERT_EQ(Segments(*p), 4);
    // The identifiers after the skin are face, hat and hands, in that order: "2" becomes T_Face_2,
    // "1" becomes SM_Hat_1 and the empty one hides the hands.
    p->SetSkin(Skin("1"), "2", "1", "");

    Nemora::PawnVisualHead& v = HeadVisual(*p);
    EXPECT_EQ(MeshName(&HeadRenderer(*p)), "SK_Head_1");
    ASSERT_TRUE(p->CurrentMaterial);
    EXPECT_EQ(HeadRenderer(*p).SharedMaterial(), p->CurrentMaterial);
    EXPECT_TRUE(p->CurrentMaterial->IsInstance()) << "the head template's material is not edited";
    p->UpdateScore(60); // segments added after dressing wear it too
    ASSERT_GT(Segments(*p), 4);
    // The body now holds the four segments dressed by SetSkin and the ones grown by the score, so
    // the loop covers both ways a segment gets its skin.
    for (const auto& seg : p->Body)
    {
        EXPECT_EQ(MeshName(seg->Visual->meshRenderer.Get()), "SK_Body_1");
        EXPECT_EQ(seg->Visual->meshRenderer->SharedMaterial(), p->CurrentMaterial);
    }
    EXPECT_EQ(FaceName(v), "T_Face_2");
    EXPECT_TRUE(Child(v, "Hat")->gameObject().ActiveSelf());
    EXPECT_EQ(MeshName(Child(v, "Hat")), "SM_Hat_1");
    EXPECT_FALSE(Child(v, "Hands")->gameObject().ActiveSelf()) << "no hands identifier: hidden";

    // One tint on the shared instance reaches every part and no other worm.
    Pawn* other = Worm(*MakeController("Other"), 2);
    other->SetSkin(Skin("2"), "1", "", "");
    EXPECT_NE(other->CurrentMaterial, p->CurrentMaterial);
    EXPECT_NE(HeadVisual(*other).FaceMaterial(), v.FaceMaterial());
    EXPECT_EQ(FaceName(v), "T_Face_2") << "dressing another worm leaves this face alone";
}

TEST_F(WormDressingTest, UnknownOrEmptyIdentifiersGiveTheFirstFaceAndHideHatAndHands)
{
    Dressable(0);
    Pawn* p = Worm(*MakeController());
    Nemora::PawnVisualHead& v = HeadVisual(*p);
    struct Case
    {
        std::string id;
        std::string face, hat, hands; // expected; "<hidden>" for a hidden object
    };
    // The order matters, since one worm is dressed four times. The empty identifier follows "2",
    // so the hat and hands must be taken off again, and "1" follows "9", so hidden parts must come
    // back.
    const std::vector<Case> cases = {
        {"2", "T_Face_2", "SM_Hat_2", "SM_Hands_2"},
        {"", "T_Face_1", "<hidden>", "<hidden>"},
        {"9", "T_Face_1", "<hidden>", "<hidden>"},
        {"1", "T_Face_1", "SM_Hat_1", "SM_Hands_1"},
    };
    // Looks at the active flag first, so a mesh still set on a hidden renderer is not reported as
    // shown.
    auto shown = [&](const char* name) {
        Engine::MeshRenderer* r = Child(v, name);
        return r->gameObject().ActiveSelf() ? MeshName(r) : std::string("<hidden>");
    };
    for (const Case& c : cases)
    {
        p->SetSkin(Skin("2"), c.id, c.id, c.id);
        EXPECT_EQ(FaceName(v), c.face) << "'" << c.id << "'";
        EXPECT_EQ(shown("Hat"), c.hat) << "'" << c.id << "'";
        EXPECT_EQ(shown("Hands"), c.hands) << "'" << c.id << "'";
    }
}

TEST_F(WormDressingTest, ANewMeshOfNoneLeavesThePartAsItWasMaterialIncluded)
{
    Dressable(1);
    Pawn* p = Worm(*MakeController());
    p->SetSkin(Skin("1"), "", "", "");
    Nemora::PawnVisual& seg = *p->Body.front()->Visual.Get();
    const auto otherMaterial = std::make_shared<Engine::Material>("Other");
    // A material is given here, yet both checks expect the old state: a null mesh makes the call
    // leave the material alone as well.
    seg.SetNewMesh(nullptr, otherMaterial);
    EXPECT_EQ(MeshName(seg.meshRenderer.Get()), "SK_Body_1");
    EXPECT_EQ(seg.meshRenderer->SharedMaterial(), p->CurrentMaterial);
    seg.SetNewMesh(art->GetBody("2"), nullptr);
    EXPECT_EQ(MeshName(seg.meshRenderer.Get()), "SK_Body_2");
    EXPECT_EQ(seg.meshRenderer->SharedMaterial(), p->CurrentMaterial) << "no material given: it stays";

    // The lobby preview's call: mesh and material, then face, hat and hands.
    Nemora::PawnVisualHead& v = HeadVisual(*p);
    // Unlike a null body mesh, a null hat has an effect: it hides the hat.
    v.SetNewMesh(art->GetHead("2"), otherMaterial, art->GetFace("2"), nullptr, art->GetHands("1"));
    EXPECT_EQ(MeshName(v.meshRenderer.Get()), "SK_Head_2");
    EXPECT_EQ(v.meshRenderer->SharedMaterial(), otherMaterial);
    EXPECT_EQ(FaceName(v), "T_Face_2");
    EXPECT_FALSE(Child(v, "Hat")->gameObject().ActiveSelf());
    EXPECT_EQ(MeshName(Child(v, "Hands")), "SM_Hands_1");
}

TEST_F(WormDressingTest, ASpeedUpOpensTheMouthAndASlowDownClosesIt)
{
    Dressable(0);
    Pawn* p = Worm(*MakeController());
    Nemora::PawnVisualHead& v = HeadVisual(*p);
    Engine::Transform& mouth = *v.transform().Find("Mouth");
    ASSERT_NE(v.Animator(), nullptr);
    // Lets the animator settle with the mouth at scale 0 before the speed changes.
    Tick(30);
    EXPECT_EQ(mouth.LocalScale().x, 0.0f);

    p->SpeedMF(2.0f);
    // The flag changes within the SpeedMF call, while the state and the scale are checked only
    // after 30 more ticks.
    EXPECT_TRUE(v.Animator()->GetBool("bOpenMouth"));
    Tick(30);
    EXPECT_TRUE(v.Animator()->IsInState("Open"));
    EXPECT_FLOAT_EQ(mouth.LocalScale().x, 1.0f) << "the open mouth shows";

    p->SpeedMF(0.5f); // back to the base speed: a factor of 1 or less closes it
    EXPECT_FALSE(v.Animator()->GetBool("bOpenMouth"));
    Tick(30);
    EXPECT_TRUE(v.Animator()->IsInState("Closed"));
    EXPECT_NEAR(mouth.LocalScale().x, 0.0f, 1e-6f);
}

} // namespace
