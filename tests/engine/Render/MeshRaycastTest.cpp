// The pointer's 3D pick: a ray against drawn triangles, nearest first, in world units.
#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshRaycast.h"
#include "engine/Render/MeshRenderer.h"
#include "tests/engine/EngineTestUtil.h"

namespace
{

using Engine::Vector3;

// Drawing is not switched on here, so the pick has to work from the objects in the world and not
// from a rendered frame.
class MeshRaycastTest : public EngineTest::WorldTest
{
  protected:
    Engine::MeshRenderer* Ball(const char* name, Vector3 at, float radius)
    {
        Engine::GameObject* go = world->CreateGameObject(name);
        go->transform().SetPosition(at);
        auto* r = go->AddComponent<Engine::MeshRenderer>();
        r->SetMesh(Engine::Mesh::UvSphere(radius, 12, 16));
        return r;
    }
    // Keeps the direction at the length given, so tests can pass one that is not normalised.
    static Engine::Ray Along(Vector3 origin, Vector3 direction)
    {
        Engine::Ray ray;
        ray.origin = origin;
        ray.direction = direction;
        return ray;
    }
};

TEST_F(MeshRaycastTest, TheNearestDrawnObjectOnTheRayIsHitAtItsSurface)
{
    // The farther ball is created first, so returning the first hit found instead of the nearest
    // would fail.
    Ball("Far", Vector3(0.0f, 0.0f, 20.0f), 1.0f);
    Engine::MeshRenderer* near = Ball("Near", Vector3(0.0f, 0.0f, 10.0f), 1.0f);
    Engine::MeshRaycastHit hit;
    ASSERT_TRUE(Engine::MeshRaycast::Raycast(*world, Along(Vector3(0.0f), Vector3(0.0f, 0.0f, 1.0f)), hit));
    EXPECT_EQ(hit.gameObject, &near->gameObject());
    // The sphere's front is 1 unit before its centre (a little further between its facets).
    EXPECT_NEAR(hit.distance, 9.0f, 0.05f);
}

TEST_F(MeshRaycastTest, ScaleAndTurnOfTheObjectAreInTheHit)
{
    Engine::MeshRenderer* ball = Ball("Ball", Vector3(5.0f, 0.0f, 10.0f), 1.0f);
    ball->transform().SetLocalScale(Vector3(3.0f));
    Engine::MeshRaycastHit hit;
    // The direction has length 2 on purpose. The ball's radius grows to 3, so its front is at z =
    // 7 and the distance must be 7 world units. Counted in steps of the direction it would be 3.5,
    // and in the ball's unscaled units about 2.33.
    ASSERT_TRUE(Engine::MeshRaycast::Raycast(*world, Along(Vector3(5.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 2.0f)), hit));
    // The tolerance is three times that of the unscaled ball, since the gap between facets and
    // true sphere grows with the scale.
    EXPECT_NEAR(hit.distance, 7.0f, 0.15f);
    EXPECT_NEAR(hit.point.z, 7.0f, 0.15f);
}

TEST_F(MeshRaycastTest, MissesHiddenBehindAndBeyondReach)
{
    Engine::MeshRenderer* ball = Ball("Ball", Vector3(0.0f, 0.0f, 10.0f), 1.0f);
    Engine::MeshRaycastHit hit;
    const Engine::Ray forward = Along(Vector3(0.0f), Vector3(0.0f, 0.0f, 1.0f));
    // In turn: a ray passing 3 units beside a ball of radius 1, a ray pointing away from it, and a
    // reach of 5 that ends before the surface at 9.
    EXPECT_FALSE(Engine::MeshRaycast::Raycast(*world, Along(Vector3(3.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f)), hit));
    EXPECT_FALSE(Engine::MeshRaycast::Raycast(*world, Along(Vector3(0.0f), Vector3(0.0f, 0.0f, -1.0f)), hit));
    EXPECT_FALSE(Engine::MeshRaycast::Raycast(*world, forward, hit, 5.0f));
    ball->SetEnabled(false);
    EXPECT_FALSE(Engine::MeshRaycast::Raycast(*world, forward, hit));
    ball->SetEnabled(true);
    ball->gameObject().SetActive(false);
    EXPECT_FALSE(Engine::MeshRaycast::Raycast(*world, forward, hit));
    ball->gameObject().SetActive(true);
    // A hit after both flags are restored shows that the misses above came from the flags and left
    // nothing behind.
    EXPECT_TRUE(Engine::MeshRaycast::Raycast(*world, forward, hit));
}

TEST_F(MeshRaycastTest, AnObjectScaledToNothingIsNotHitAndHidesNothingBehindIt)
{
    Engine::MeshRenderer* closed = Ball("Closed", Vector3(0.0f, 0.0f, 5.0f), 1.0f);
    // A zero scale has no inverse, so bringing the ray into this object's space would give
    // unusable numbers. The object must be skipped without ending the search, and the ball behind
    // it is still found at 9.
    closed->transform().SetLocalScale(Vector3(0.0f));
    Engine::MeshRenderer* behind = Ball("Behind", Vector3(0.0f, 0.0f, 10.0f), 1.0f);
    Engine::MeshRaycastHit hit;
    ASSERT_TRUE(Engine::MeshRaycast::Raycast(*world, Along(Vector3(0.0f), Vector3(0.0f, 0.0f, 1.0f)), hit));
    EXPECT_EQ(hit.gameObject, &behind->gameObject());
    EXPECT_NEAR(hit.distance, 9.0f, 0.05f);
}

TEST_F(MeshRaycastTest, EitherFaceOfATriangleIsHitInsideItsEdgesOnly)
{
    const Vector3 a(-1.0f, -1.0f, 5.0f), b(1.0f, -1.0f, 5.0f), c(0.0f, 1.0f, 5.0f);
    float d = 0.0f;
    EXPECT_TRUE(Engine::MeshRaycast::IntersectTriangle(Along(Vector3(0.0f), Vector3(0.0f, 0.0f, 1.0f)), a, b, c, d));
    EXPECT_FLOAT_EQ(d, 5.0f);
    // Swapping b and c reverses the winding, so this is the same triangle seen from its other
    // face.
    EXPECT_TRUE(Engine::MeshRaycast::IntersectTriangle(Along(Vector3(0.0f), Vector3(0.0f, 0.0f, 1.0f)), a, c, b, d));
    // At y = 0.9 the right edge is at x = 0.05, so this point is outside the triangle although it
    // lies within its bounding box.
    EXPECT_FALSE(
        Engine::MeshRaycast::IntersectTriangle(Along(Vector3(0.9f, 0.9f, 0.0f), Vector3(0.0f, 0.0f, 1.0f)), a, b, c, d));
    // This ray runs parallel to the triangle's plane and never meets it, the case where solving
    // for the distance would divide by zero.
    EXPECT_FALSE(
        Engine::MeshRaycast::IntersectTriangle(Along(Vector3(0.0f), Vector3(1.0f, 0.0f, 0.0f)), a, b, c, d));
}

} // namespace
