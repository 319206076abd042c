#include <gtest/gtest.h>

#include "engine/EngineTestUtil.h"

using namespace Engine;

namespace
{
class TransformTest : public EngineTest::WorldTest
{
};
void ExpectNear(const Vector3& a, const Vector3& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
} // namespace

TEST_F(TransformTest, UpAxisOfARotationAboutZ)
{
    for (float deg : {0.0f, 30.0f, 90.0f, -135.0f})
    {
        const Vector3 up = Math::Up(Math::EulerZ(deg));
        const float t = deg * Math::Deg2Rad;
        ExpectNear(up, Vector3(-std::sin(t), std::cos(t), 0));
        EXPECT_NEAR(Math::AngleZ(Math::EulerZ(deg)), deg, 1e-3f);
    }
}

TEST_F(TransformTest, HierarchyComposesAndReparentingKeepsWorldOrLocal)
{
    GameObject* p = world->CreateGameObject("p");
    p->transform().SetPosition(Vector3(10, 0, 0));
    p->transform().SetRotation(Math::EulerZ(90));
    p->transform().SetLocalScale(Vector3(2));
    GameObject* c = world->CreateGameObject("c", &p->transform());
    c->transform().SetLocalPosition(Vector3(1, 0, 0));
    ExpectNear(c->transform().Position(), Vector3(10, 2, 0));
    ExpectNear(c->transform().LossyScale(), Vector3(2));

    GameObject* q = world->CreateGameObject("q");
    c->transform().SetParent(&q->transform(), true);
    ExpectNear(c->transform().Position(), Vector3(10, 2, 0));
    ExpectNear(c->transform().LossyScale(), Vector3(2));
    c->transform().SetParent(&p->transform(), false);
    ExpectNear(c->transform().LocalPosition(), Vector3(10, 2, 0));
}

TEST_F(TransformTest, SiblingOrderAndWorldVersion)
{
    GameObject* p = world->CreateGameObject("p");
    GameObject* a = world->CreateGameObject("a", &p->transform());
    GameObject* b = world->CreateGameObject("b", &p->transform());
    a->transform().SetAsLastSibling();
    EXPECT_EQ(p->transform().GetChild(0), &b->transform());
    EXPECT_EQ(a->transform().SiblingIndex(), 1u);
    const auto v = a->transform().WorldVersion();
    p->transform().SetPosition(Vector3(1, 1, 0));
    EXPECT_NE(a->transform().WorldVersion(), v);
}

TEST_F(TransformTest, ParentingIntoOwnSubtreeIsRefused)
{
    GameObject* p = world->CreateGameObject("p");
    GameObject* c = world->CreateGameObject("c", &p->transform());
    p->transform().SetParent(&c->transform());
    EXPECT_EQ(p->transform().Parent(), nullptr);
    EXPECT_EQ(log.ErrorCount(), 1u);
}

TEST_F(TransformTest, NlerpTakesTheShortestArc)
{
    const Quaternion a = Math::EulerZ(170), b = Math::EulerZ(-170);
    EXPECT_NEAR(std::fabs(Math::AngleZ(Math::Nlerp(a, b, 0.5f))), 180.0f, 1e-2f);
}

// A child under containers at the origin takes its world placement from its local one; once any
// ancestor moves, turns or scales (or the child changes parent) the chain counts again.
TEST_F(TransformTest, ChildOfPlainContainersFollowsWhenAnAncestorChanges)
{
    GameObject* outer = world->CreateGameObject("outer");
    GameObject* inner = world->CreateGameObject("inner", &outer->transform());
    GameObject* c = world->CreateGameObject("c", &inner->transform());
    Transform& t = c->transform();
    t.SetPositionAndRotation(Vector3(3, 4, 0), Math::EulerZ(30));
    ExpectNear(t.Position(), Vector3(3, 4, 0));
    ExpectNear(t.LocalPosition(), Vector3(3, 4, 0));
    EXPECT_NEAR(Math::AngleZ(t.Rotation()), 30.0f, 1e-3f);

    outer->transform().SetPosition(Vector3(10, 0, 0));
    ExpectNear(t.Position(), Vector3(13, 4, 0));
    t.SetPosition(Vector3(0, 0, 0));
    ExpectNear(t.LocalPosition(), Vector3(-10, 0, 0));

    outer->transform().SetPosition(Vector3(0, 0, 0));
    inner->transform().SetLocalRotation(Math::EulerZ(90));
    ExpectNear(t.Position(), Vector3(0, -10, 0));
    EXPECT_NEAR(Math::AngleZ(t.Rotation()), 120.0f, 1e-3f);
    t.SetRotation(Math::EulerZ(0));
    EXPECT_NEAR(Math::AngleZ(t.LocalRotation()), -90.0f, 1e-3f);

    inner->transform().SetLocalRotation(Math::Identity());
    inner->transform().SetLocalScale(Vector3(2));
    ExpectNear(t.Position(), Vector3(-20, 0, 0));

    GameObject* plain = world->CreateGameObject("plain");
    t.SetParent(&plain->transform(), true);
    ExpectNear(t.Position(), Vector3(-20, 0, 0));
    ExpectNear(t.LocalPosition(), Vector3(-20, 0, 0));
}
