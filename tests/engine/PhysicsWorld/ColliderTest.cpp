#include <gtest/gtest.h>

#include "engine/EngineTestUtil.h"
#include "Physics/Collider2D.h"
#include "Physics/Layers.h"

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
    int headLayer = Layers::NameToLayer("WormHead");
    int bodyLayer = Layers::NameToLayer("WormBody");

    void SetUp() override { world->GetPhysics().SetLayerCollision(headLayer, bodyLayer, true); }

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
    world->GetPhysics().IgnoreCollision(*head, *body, true);
    EXPECT_EQ(j, (std::vector<std::string>{"head-body", "body-head"}));
    j.clear();
    head->gameObject().SetActive(false);
    head->gameObject().SetActive(true);
    Tick(2);
    EXPECT_TRUE(j.empty());
    world->GetPhysics().IgnoreCollision(*head, *body, false);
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
    EXPECT_EQ(world->GetPhysics().EventsDropped(), 1u);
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
