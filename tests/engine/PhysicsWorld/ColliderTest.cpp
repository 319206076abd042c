#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Physics/Collider2D.h"
#include "engine/Physics/Layers.h"
#include "engine/Physics/Physics2D.h"
#include "tests/engine/EngineTestUtil.h"

using namespace Engine;

namespace
{
// Journals every trigger callback as "<self>+<other>" (enter) or "<self>-<other>" (exit).
class Contacts : public Component
{
public:
    explicit Contacts(std::vector<std::string>* j) : j_(j) {}
    void OnTriggerEnter2D(Collider2D& other) override
    {
        j_->push_back(Name() + "+" + other.Name());
        if (onEnter)
            onEnter(other);
    }
    void OnTriggerExit2D(Collider2D& other) override { j_->push_back(Name() + "-" + other.Name()); }
    std::function<void(Collider2D&)> onEnter;

private:
    std::vector<std::string>* j_;
};

class ColliderTest : public EngineTest::WorldTest
{
protected:
    std::vector<std::string> j;
    // Both sides of a contact hear of it; which one first depends on the ids handed out.
    std::vector<std::string> Heard() const
    {
        std::vector<std::string> sorted = j;
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }
    int headLayer = Layers::NameToLayer("WormHead");
    int bodyLayer = Layers::NameToLayer("WormBody");

    void SetUp() override { world->GetService<Engine::Physics2D>().SetLayerCollision(headLayer, bodyLayer, true); }

    CircleCollider2D* Circle(const std::string& name, Vector2 at, float r, int layer)
    {
        GameObject* go = world->CreateGameObject(name);
        go->SetLayer(layer);
        go->transform().SetPosition(Vector3(at, 0));
        go->AddComponent<Contacts>(&j);
        auto* c = go->AddComponent<CircleCollider2D>();
        c->SetRadius(r);
        return c;
    }
};
// The per-frame sync between colliders and the trigger world: what changed on an object that did
// not move (its collider's size or offset, its layer) must still reach the next pass, and
// colliders registered and destroyed in any order must all keep following their objects.
class ColliderSyncTest : public ColliderTest
{
};
} // namespace

TEST_F(ColliderTest, EnterAndExitFollowMovement)
{
    auto* head = Circle("head", {0, 0}, 0.5f, headLayer);
    Circle("body", {3, 0}, 0.5f, bodyLayer);
    Tick();
    EXPECT_TRUE(j.empty());
    head->transform().SetPosition(Vector3(2.2f, 0, 0));
    Tick();
    EXPECT_EQ(j, (std::vector<std::string>{"head+body", "body+head"}));
    j.clear();
    head->transform().SetPosition(Vector3(-5, 0, 0));
    Tick();
    EXPECT_EQ(j, (std::vector<std::string>{"head-body", "body-head"}));
}

TEST_F(ColliderTest, LayersThatDoNotCollideNeverTouch)
{
    Circle("a", {0, 0}, 1, bodyLayer);
    Circle("b", {0.5f, 0}, 1, bodyLayer);
    Tick(2);
    EXPECT_TRUE(j.empty());
}

TEST_F(ColliderTest, CircleRadiusScalesWithTheLargerAxis)
{
    auto* head = Circle("head", {0, 0}, 0.5f, headLayer);
    Circle("body", {1.9f, 0}, 0.5f, bodyLayer);
    Tick();
    EXPECT_TRUE(j.empty());
    head->transform().SetLocalScale(Vector3(0.5f, 3.0f, 1)); // radius 1.5 reaches the body
    Tick();
    EXPECT_EQ(j.size(), 2u);
}

TEST_F(ColliderTest, DisablingDeactivatingOrDestroyingRaisesExitAtOnce)
{
    struct Case
    {
        const char* what;
        std::function<void(CircleCollider2D*)> act;
    };
    std::vector<Case> cases = {
        {"disable", [](CircleCollider2D* c) { c->SetEnabled(false); }},
        {"deactivate", [](CircleCollider2D* c) { c->gameObject().SetActive(false); }},
        {"destroy-immediate", [this](CircleCollider2D* c) { world->DestroyImmediate(&c->gameObject()); }},
    };
    for (auto& cs : cases)
    {
        j.clear();
        auto* head = Circle("head", {0, 0}, 1, headLayer);
        auto* body = Circle("body", {0.5f, 0}, 1, bodyLayer);
        Tick();
        ASSERT_EQ(j.size(), 2u) << cs.what;
        j.clear();
        cs.act(head);
        EXPECT_EQ(j, (std::vector<std::string>{"head-body", "body-head"})) << cs.what;
        world->DestroyImmediate(&body->gameObject());
        if (!head->IsDestroyed())
            world->DestroyImmediate(&head->gameObject());
        Tick();
    }
}

TEST_F(ColliderTest, ReEnablingAnOverlappingColliderEntersOnTheNextPass)
{
    auto* head = Circle("head", {0, 0}, 1, headLayer);
    Circle("body", {0.5f, 0}, 1, bodyLayer);
    Tick();
    head->SetEnabled(false);
    j.clear();
    head->SetEnabled(true);
    EXPECT_TRUE(j.empty());
    Tick();
    EXPECT_EQ(j, (std::vector<std::string>{"head+body", "body+head"}));
}

TEST_F(ColliderTest, IgnoredPairsStayIgnoredAcrossDisableAndEnable)
{
    auto* head = Circle("head", {0, 0}, 1, headLayer);
    auto* body = Circle("body", {0.5f, 0}, 1, bodyLayer);
    Tick();
    j.clear();
    world->GetService<Engine::Physics2D>().IgnoreCollision(*head, *body, true);
    EXPECT_EQ(j, (std::vector<std::string>{"head-body", "body-head"}));
    j.clear();
    head->gameObject().SetActive(false);
    head->gameObject().SetActive(true);
    Tick(2);
    EXPECT_TRUE(j.empty());
    world->GetService<Engine::Physics2D>().IgnoreCollision(*head, *body, false);
    Tick();
    EXPECT_EQ(j.size(), 2u);
}

TEST_F(ColliderTest, StaleContactsAreDroppedWhenACallbackMovesACollider)
{
    // Two bodies touch the head in the same pass; the first contact teleports the head away
    // (a death and respawn), so the second contact must not be delivered.
    auto* head = Circle("head", {0, 0}, 1, headLayer);
    Circle("b1", {0.5f, 0}, 0.5f, bodyLayer);
    Circle("b2", {-0.5f, 0}, 0.5f, bodyLayer);
    head->SetEnabled(false);
    Tick();
    head->gameObject().GetComponent<Contacts>()->onEnter = [head](Collider2D&) {
        head->transform().SetPosition(Vector3(100, 100, 0));
    };
    head->SetEnabled(true);
    Tick();
    EXPECT_EQ(std::count_if(j.begin(), j.end(), [](const std::string& s) { return s.rfind("head+", 0) == 0; }), 1);
    EXPECT_EQ(world->GetService<Engine::Physics2D>().EventsDropped(), 1u);
    j.clear();
    Tick();
    // Far away now: the first pair ends, the dropped pair never began.
    EXPECT_EQ(j.size(), 2u);
    for (const auto& s : j)
        EXPECT_NE(s.find('-'), std::string::npos) << s;
}

TEST_F(ColliderTest, ACallbackThatDisablesTheOtherColliderSendsNoExitForAnUndeliveredEnter)
{
    auto* head = Circle("head", {0, 0}, 1, headLayer);
    auto* b1 = Circle("b1", {0.5f, 0}, 0.5f, bodyLayer);
    Circle("b2", {-0.5f, 0}, 0.5f, bodyLayer);
    (void)b1;
    head->SetEnabled(false);
    Tick();
    head->gameObject().GetComponent<Contacts>()->onEnter = [head](Collider2D&) { head->SetEnabled(false); };
    head->SetEnabled(true);
    Tick();
    // One enter delivered, then its exit at the disable; nothing for the pair never entered.
    int enters = 0, exits = 0;
    for (const auto& s : j)
        (s.find('+') != std::string::npos ? enters : exits)++;
    EXPECT_EQ(enters, 2);
    EXPECT_EQ(exits, 2);
}

TEST_F(ColliderSyncTest, SizeAndOffsetChangesOfAnUnmovedColliderReachTheNextPass)
{
    struct Case
    {
        const char* what;
        std::function<void(CircleCollider2D&)> reach; // makes the head overlap the body
        std::function<void(CircleCollider2D&)> leave; // and apart again
    };
    const std::vector<Case> cases = {
        {"radius", [](CircleCollider2D& c) { c.SetRadius(3.0f); },
         [](CircleCollider2D& c) { c.SetRadius(0.5f); }},
        {"offset", [](CircleCollider2D& c) { c.SetOffset(Vector2(2.5f, 0.0f)); },
         [](CircleCollider2D& c) { c.SetOffset(Vector2(0.0f)); }},
        {"radius while disabled",
         [](CircleCollider2D& c)
         {
             c.SetEnabled(false);
             c.SetRadius(3.0f);
             c.SetEnabled(true);
         },
         [](CircleCollider2D& c)
         {
             c.SetEnabled(false);
             c.SetRadius(0.5f);
             c.SetEnabled(true);
         }},
    };
    for (const Case& cs : cases)
    {
        j.clear();
        auto* head = Circle("head", {0, 0}, 0.5f, headLayer);
        auto* body = Circle("body", {3, 0}, 0.5f, bodyLayer);
        Tick(2);
        ASSERT_TRUE(j.empty()) << cs.what;
        cs.reach(*head);
        Tick();
        EXPECT_EQ(Heard(), (std::vector<std::string>{"body+head", "head+body"})) << cs.what;
        Tick(2); // nothing changes while nothing moves
        EXPECT_EQ(j.size(), 2u) << cs.what;
        j.clear();
        cs.leave(*head);
        Tick();
        EXPECT_EQ(Heard(), (std::vector<std::string>{"body-head", "head-body"})) << cs.what;
        world->DestroyImmediate(&head->gameObject());
        world->DestroyImmediate(&body->gameObject());
    }
}

TEST_F(ColliderSyncTest, ALayerChangeOfAnUnmovedObjectEndsAndRestartsItsContacts)
{
    auto* head = Circle("head", {0, 0}, 1, headLayer);
    Circle("body", {0.5f, 0}, 1, bodyLayer);
    Tick();
    ASSERT_EQ(j.size(), 2u);
    j.clear();
    head->gameObject().SetLayer(bodyLayer); // bodies do not meet bodies
    Tick();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"body-head", "head-body"}));
    j.clear();
    head->gameObject().SetLayer(headLayer);
    Tick();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"body+head", "head+body"}));
}

TEST_F(ColliderSyncTest, CollidersOutliveTheDestructionOfOthersRegisteredBeforeAndAfterThem)
{
    // Bodies in a row, each far from the others; destroying some of them (ids freed and handed
    // out again) must leave every remaining and every new collider following its object.
    std::vector<CircleCollider2D*> bodies;
    for (int i = 0; i < 8; ++i)
        bodies.push_back(Circle("b" + std::to_string(i), {10.0f * float(i), 0}, 0.5f, bodyLayer));
    Tick();
    for (int i : {1, 4, 5})
        world->DestroyImmediate(&bodies[static_cast<std::size_t>(i)]->gameObject());
    for (int i = 8; i < 10; ++i)
        bodies.push_back(Circle("b" + std::to_string(i), {10.0f * float(i), 0}, 0.5f, bodyLayer));
    Tick();
    ASSERT_TRUE(j.empty());

    // A head visits every body still there, one per frame, and must meet each one.
    auto* head = Circle("head", {0, 50}, 0.5f, headLayer);
    Tick();
    for (int i : {0, 2, 3, 6, 7, 8, 9})
    {
        j.clear();
        head->transform().SetPosition(Vector3(10.0f * float(i), 0.2f, 0));
        Tick();
        const std::string name = "b" + std::to_string(i);
        EXPECT_EQ(Heard(), (std::vector<std::string>{name + "+head", "head+" + name})) << name;
        head->transform().SetPosition(Vector3(0, 50, 0));
        Tick();
    }
    // A second round of destruction, after the first has been settled, still leaves a body
    // registered before and one registered after the destroyed ones following their objects.
    for (int i : {2, 8})
        world->DestroyImmediate(&bodies[static_cast<std::size_t>(i)]->gameObject());
    Tick();
    for (int i : {3, 9})
    {
        j.clear();
        bodies[static_cast<std::size_t>(i)]->transform().SetPosition(Vector3(0, 50, 0));
        Tick();
        const std::string name = "b" + std::to_string(i);
        EXPECT_EQ(Heard(), (std::vector<std::string>{name + "+head", "head+" + name})) << name;
        bodies[static_cast<std::size_t>(i)]->transform().SetPosition(Vector3(10.0f * float(i), 0, 0));
        Tick();
    }
}
