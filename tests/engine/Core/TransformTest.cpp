#include <gtest/gtest.h>

#include "tests/engine/EngineTestUtil.h"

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

TEST_F(TransformTest, AxesAreTheRotatedUnitVectors)
{
    for (const Vector3& euler : {Vector3(0, 0, 0), Vector3(0, 0, 73), Vector3(30, 45, 60), Vector3(-120, 10, 200)})
    {
        const Quaternion q = Math::Euler(euler.x, euler.y, euler.z);
        ExpectNear(Math::Up(q), q * Vector3(0, 1, 0));
        ExpectNear(Math::Right(q), q * Vector3(1, 0, 0));
        ExpectNear(Math::Forward(q), q * Vector3(0, 0, 1));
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

TEST_F(TransformTest, LookUp2DPointsTheUpAxisAlongTheDirectionWithoutTrigonometry)
{
    const Vector2 dirs[] = {{0, 1},       {1, 0},          {0, -1},      {-1, 0},        {3, 4},
                            {-3, -4},     {1e-4f, -1},     {-1e-4f, -1}, {0.2f, -5},     {-7, 0.01f},
                            {1e-6f, 0},   {250.0f, -90.0f}, {-3e-20f, 1e-20f}};
    for (const Vector2& d : dirs)
    {
        const Quaternion q = Math::LookUp2D(d);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-6f);
        EXPECT_EQ(q.x, 0.0f);
        EXPECT_EQ(q.y, 0.0f);
        const Vector2 n = d / std::sqrt(d.x * d.x + d.y * d.y);
        ExpectNear(Math::Up(q), Vector3(n, 0));
        // The same turn as the angle-based construction (up to the quaternion's sign).
        const Quaternion byAngle = glm::angleAxis(std::atan2(-d.x, d.y), Vector3(0, 0, 1));
        EXPECT_NEAR(std::fabs(glm::dot(q, byAngle)), 1.0f, 1e-6f);
    }
    const Quaternion none = Math::LookUp2D(Vector2(0));
    EXPECT_EQ(none, Math::Identity());
}

// Placing and turning in one call keeps a rotation that is already of unit length exactly as
// given and makes any other one unit length.
TEST_F(TransformTest, SetPositionAndRotationStoresAUnitRotationKeepingOneThatIsAlready)
{
    Transform& t = world->CreateGameObject("t")->transform();
    const Quaternion unit = Math::EulerZ(33.0f);
    t.SetPositionAndRotation(Vector3(1, 2, 0), unit);
    EXPECT_EQ(t.LocalRotation(), unit) << "not rounded again";
    t.SetPositionAndRotation(Vector3(1, 2, 0), unit * 3.0f);
    EXPECT_NEAR(glm::length(t.LocalRotation()), 1.0f, 1e-6f);
    EXPECT_NEAR(std::fabs(glm::dot(t.LocalRotation(), unit)), 1.0f, 1e-6f);
    ExpectNear(t.Position(), Vector3(1, 2, 0));
}

// The turn toward a direction in one step is the two steps it stands for, within float rounding:
// any start, any direction (both half turns, straight down, tiny and huge lengths, none), any share.
TEST_F(TransformTest, NlerpToUp2DIsTheNlerpTowardLookUp2D)
{
    const Vector2 dirs[] = {{0, 1},     {1, 0},       {0, -1},        {-1, 0},          {3, 4},   {-3, -4},
                            {1e-4f, -1}, {-1e-4f, -1}, {0.2f, -5},     {-7, 0.01f},      {1e-6f, 0}, {250, -90},
                            {-3e-20f, 1e-20f}, {3e7f, -4e7f}, {0, 0}};
    const float shares[] = {0.0f, 0.013f, 0.1f, 0.5f, 0.99f, 1.0f, -0.5f, 2.0f};
    std::vector<Quaternion> starts = {Math::Identity(), Math::EulerZ(179.9f), Math::EulerZ(-90.0f),
                                      -Math::EulerZ(30.0f), Math::EulerZ(180.0f)};
    for (int i = 0; i < 40; ++i)
        starts.push_back(Math::EulerZ(static_cast<float>(i) * 37.3f - 700.0f));
    for (const Quaternion& from : starts)
        for (const Vector2& d : dirs)
            for (const float t : shares)
            {
                const Quaternion want = Math::Nlerp(from, Math::LookUp2D(d), t);
                const Quaternion got = Math::NlerpToUp2D(from, d, t);
                EXPECT_NEAR(got.w, want.w, 2e-6f) << d.x << "," << d.y << " t " << t;
                EXPECT_NEAR(got.z, want.z, 2e-6f) << d.x << "," << d.y << " t " << t;
                EXPECT_EQ(got.x, want.x);
                EXPECT_EQ(got.y, want.y);
            }
}

// Moving a transform whose subtree nobody read since its last move does not walk that subtree
// again; every way of reading it afterwards must still see the newest placement and a moved
// version, whatever was read or written in between.
TEST_F(TransformTest, AnUnreadSubtreeStillFollowsEveryMoveOnceRead)
{
    GameObject* root = world->CreateGameObject("root");
    GameObject* mid = world->CreateGameObject("mid", &root->transform());
    GameObject* leaf = world->CreateGameObject("leaf", &mid->transform());
    Transform& r = root->transform();
    Transform& m = mid->transform();
    Transform& l = leaf->transform();
    m.SetLocalPosition(Vector3(1, 0, 0));
    l.SetLocalPosition(Vector3(0, 1, 0));

    // Several unread moves, then a read of the deepest placement.
    r.SetPosition(Vector3(10, 0, 0));
    r.SetPosition(Vector3(20, 0, 0));
    ExpectNear(l.Position(), Vector3(21, 1, 0));

    // Only the version was read, after unread moves: the next moves must still change it.
    r.SetPosition(Vector3(20, 0, 0));
    r.SetPosition(Vector3(20, 0, 0));
    const auto seen = l.WorldVersion();
    r.SetPosition(Vector3(30, 0, 0));
    r.SetPosition(Vector3(40, 0, 0));
    EXPECT_NE(l.WorldVersion(), seen);
    ExpectNear(l.Position(), Vector3(41, 1, 0));

    // A world write on the leaf finds the chain plain (all at the origin) without reading any
    // ancestor's placement; a later move of the root must still reach the leaf.
    m.SetLocalPosition(Vector3(0, 0, 0));
    r.SetPosition(Vector3(0, 0, 0));
    r.SetPosition(Vector3(0, 0, 0));
    l.SetPosition(Vector3(7, 7, 0));
    ExpectNear(l.LocalPosition(), Vector3(7, 7, 0));
    r.SetPosition(Vector3(5, 0, 0));
    ExpectNear(l.Position(), Vector3(12, 7, 0));
    r.SetPosition(Vector3(0, 0, 0));
    r.SetRotation(Math::EulerZ(90));
    EXPECT_NEAR(Math::AngleZ(l.Rotation()), 90.0f, 1e-3f);
    ExpectNear(l.TransformPoint(Vector3(1, 0, 0)), Vector3(-7, 8, 0));

    // Children that join a subtree nobody read follow its next move as well.
    r.SetRotation(Math::Identity());
    r.SetPosition(Vector3(1, 0, 0));
    GameObject* born = world->CreateGameObject("born", &m);
    const auto bornSeen = born->transform().WorldVersion();
    r.SetPosition(Vector3(2, 0, 0));
    r.SetPosition(Vector3(3, 0, 0));
    EXPECT_NE(born->transform().WorldVersion(), bornSeen);
    ExpectNear(born->transform().Position(), Vector3(3, 0, 0));
    GameObject* moved = world->CreateGameObject("moved");
    moved->transform().SetPosition(Vector3(0, 2, 0));
    r.SetPosition(Vector3(4, 0, 0));
    moved->transform().SetParent(&l, false);
    r.SetPosition(Vector3(5, 0, 0));
    ExpectNear(moved->transform().Position(), Vector3(12, 9, 0));
}
