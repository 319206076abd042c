/*
 * Fills a square arena with 300 drifting circles, all built when the registered scene loads. The
 * circles move themselves, bounce at the edges and count trigger entries. A single director holds
 * references to them, moves crowded ones elsewhere and now and then changes some headings.
 */
#include "EngineDemoScene.h"

#include "Core/World.h"
#include "Physics/Collider2D.h"
#include "Physics/Layers.h"

namespace NemoraApp
{
using namespace Engine;

namespace
{
constexpr float Half = 50.0f;

class Mover : public Component
{
public:
    Vector2 velocity{0.0f};
    int touches = 0;
    void Update() override
    {
        Vector2 p = transform().Position2D() + velocity * Time::DeltaTime();
        // Each axis bounces on its own. At x = 50.4 the x velocity flips and x is clamped to 50,
        // which no longer counts as outside. Left unclamped, a shorter next step could still end
        // outside and flip the velocity outward again.
        for (int axis = 0; axis < 2; ++axis)
            if (p[axis] < -Half || p[axis] > Half)
            {
                velocity[axis] = -velocity[axis];
                p[axis] = Math::Clamp(p[axis], -Half, Half);
            }
        transform().SetPosition2D(p);
    }
    void OnTriggerEnter2D(Collider2D&) override { ++touches; }
};

class Director : public Component
{
public:
    std::vector<Ref<Mover>> movers;
    // The name must match the one given to InvokeRepeating in Start.
    Director() { RegisterInvoke("Shuffle", [this] { Shuffle(); }); }
    void Start() override
    {
        StartCoroutine(Respawner());
        InvokeRepeating("Shuffle", 1.0f, 2.0f);
    }
    Coroutine Respawner()
    {
        while (true)
        {
            co_await WaitForSeconds(0.5f);
            // Checked every half second: the 21st touch since the last reset makes a mover due for
            // a new place, and its count restarts.
            for (auto& m : movers)
                if (m && m->touches > 20)
                {
                    m->touches = 0;
                    m->transform().SetPosition2D(Random::InsideUnitCircle() * Half);
                }
        }
    }
    void Shuffle()
    {
        for (auto& m : movers)
            if (m && Random::Value() < 0.1f)
                m->velocity = Random::InsideUnitCircle() * 10.0f;
    }
};
} // namespace

void RegisterEngineDemoScene(World& world)
{
    world.GetScenes().Register(EngineDemoSceneName, [](World& w) {
        w.GetPhysics().SetLayerCollision(Layers::Default, Layers::Default, true);
        GameObject* root = w.CreateGameObject("Movers");
        auto* director = w.CreateGameObject("Director")->AddComponent<Director>();
        for (int i = 0; i < 300; ++i)
        {
            GameObject* go = w.CreateGameObject("Mover", &root->transform());
            go->transform().SetPosition2D(Random::InsideUnitCircle() * Half);
            auto* m = go->AddComponent<Mover>();
            m->velocity = Random::InsideUnitCircle() * 10.0f;
            go->AddComponent<CircleCollider2D>()->SetRadius(Random::Range(0.3f, 1.5f));
            director->movers.emplace_back(m);
        }
    });
}

} // namespace NemoraApp
