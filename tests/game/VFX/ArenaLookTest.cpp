/*
 * Checks the look of the arena at two levels. The first tests put a single pulse or burst
 * component in a bare world and compare its scale, opacity and piece positions with the values set
 * on it. The others build a whole match with its art and look into the object pools: idle objects
 * must already wear their look, and a pickup effect, a death or a finish must bring out the
 * matching visual. Art is registered before the match is built, and a visual played once must
 * return to its pool.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/Assets/Assets.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/ShapeRenderer.h"
#include "engine/Render/SpriteRenderer.h"
#include "framework/ObjectPool/PoolObject.h"
#include "framework/ObjectPool/TheObjectPool.h"
#include "game/Configs/ConfigAssets.h"
#include "game/General/Constants/Constants.h"
#include "game/Playground/Camera/PlaygroundCameraController.h"
#include "game/Playground/Pawn/PickupCatcher.h"
#include "game/Playground/Pickups/PickupTemplates.h"
#include "game/VFX/ArenaArt.h"
#include "game/VFX/ArenaLook.h"
#include "game/VFX/BurstLook.h"
#include "game/VFX/PulseLook.h"
#include "game/VFX/RadiusRingLook.h"
#include "tests/game/Playground/Match/MatchFixture.h"

using Engine::Vector3;

namespace
{

// Adds nothing to the world fixture; it gives the component tests a suite of their own that runs
// without building a match.
class LookTest : public EngineTest::WorldTest
{
};

// A pickup or effect visual pops from nothing to a little past its size and settles; then it
// breathes between its bounds, in scale and in its renderer's opacity.
TEST_F(LookTest, PulsePopsInThenBreathesWithinItsBounds)
{
    Engine::GameObject* go = world->CreateGameObject("Glow");
    // Scale 2 and opacity 0.8 are there before the pulse is added, and the checks below expect its
    // factors to multiply them: a breath of 1.1 shows as scale 2.2, and an opacity factor of 0.5
    // as 0.4.
    go->transform().SetLocalScale(Vector3(2.0f));
    auto* sprite = go->AddComponent<Engine::SpriteRenderer>();
    sprite->SetColor(Engine::Color(1.0f, 0.5f, 0.0f, 0.8f));
    auto* pulse = go->AddComponent<Nemora::PulseLook>();
    pulse->PopSeconds = 0.25f;
    pulse->Period = 1.0f;
    pulse->ScaleAmplitude = 0.1f;
    pulse->AlphaMin = 0.5f;
    pulse->AlphaMax = 1.0f;
    EXPECT_FLOAT_EQ(pulse->ScaleAt(0.0f), 0.0f);
    float peak = 0.0f;
    for (float t = 0.0f; t < 0.25f; t += 0.01f)
        peak = std::max(peak, pulse->ScaleAt(t));
    EXPECT_GT(peak, 0.9f) << "the pop overshoots its breath";
    // Starts where the pop ends and covers more than two periods. The bounds are 1 - 0.1 and 1 +
    // 0.1 for the scale and 0.5 to 1 for the opacity, with a small slack for float rounding.
    for (float t = 0.25f; t < 3.0f; t += 0.05f)
    {
        EXPECT_GE(pulse->ScaleAt(t), 0.9f - 1e-4f) << t;
        EXPECT_LE(pulse->ScaleAt(t), 1.1f + 1e-4f) << t;
        EXPECT_GE(pulse->AlphaAt(t), 0.5f - 1e-4f) << t;
        EXPECT_LE(pulse->AlphaAt(t), 1.0f + 1e-4f) << t;
    }
    Tick(40); // 0.625 s: past the pop, mid-breath
    // Compared at the pulse's own Age, so the check does not depend on which frame it began
    // counting from.
    EXPECT_NEAR(go->transform().LocalScale().x, 2.0f * pulse->ScaleAt(pulse->Age()), 1e-4f);
    EXPECT_NEAR(sprite->GetColor().a, 0.8f * pulse->AlphaAt(pulse->Age()), 1e-4f);
    EXPECT_FLOAT_EQ(sprite->GetColor().r, 1.0f) << "only the opacity breathes";

    go->SetActive(false);
    go->SetActive(true);
    // No Tick runs in between, so enabling the object must itself reset the scale; otherwise a
    // reused object would show at its old size until its next update.
    EXPECT_FLOAT_EQ(go->transform().LocalScale().x, 0.0f) << "handed out again, it pops again";
}

// A burst's pieces fly out from the centre and fade; played once it ends invisible, looped it
// starts over.
TEST_F(LookTest, BurstPiecesFlyOutAndFadeOnceOrOverAndOver)
{
    for (const bool loop : {false, true})
    {
        Engine::GameObject* go = world->CreateGameObject("Burst");
        auto* burst = go->AddComponent<Nemora::BurstLook>();
        burst->Count = 6;
        burst->Duration = 0.5f;
        burst->Distance = 2.0f;
        burst->bLoop = loop;
        // AddComponent ran before the fields were set, so the object is switched off and on to
        // start the burst with these values.
        go->SetActive(false);
        go->SetActive(true);
        std::vector<Engine::ShapeRenderer*> pieces;
        for (Engine::Transform* child : go->transform().Children())
            if (child->gameObject().Name() == "Piece")
                pieces.push_back(child->gameObject().GetComponent<Engine::ShapeRenderer>());
        // Also shows that switching the object off and on does not leave a second set of pieces
        // behind.
        ASSERT_EQ(pieces.size(), 6u);
        float last = 0.0f;
        for (int f = 0; f < 16; ++f) // a quarter second
        {
            Tick();
            const float d = glm::length(pieces[0]->transform().LocalPosition());
            EXPECT_GT(d, last) << "frame " << f;
            last = d;
        }
        EXPECT_LE(last, 2.0f);
        // With the 16 frames above this makes 40, or 0.625 s against a duration of 0.5 s. A single
        // burst has been over for 0.125 s, while a looped one is a quarter of the way into its
        // second run and still mostly opaque.
        Tick(24); // 0.625 s in all
        const float alpha = pieces[0]->GetColor().a;
        if (loop)
            EXPECT_GT(alpha, 0.5f) << "a looped burst has started over";
        else
            EXPECT_EQ(alpha, 0.0f) << "a burst played once has faded out";
        Engine::DestroyImmediate(go);
    }
}

// The real arena, with its art: every pool the look knows wears it, and the two bursts have pools.
class ArenaLookMatch : public NemoraTest::MatchTest
{
  protected:
    // The asset root, the configs and the art have to be in place before Build, because the match
    // and its pools are made there.
    void SetUp() override
    {
        world->GetService<Engine::Assets>().SetRoot(NEMORA_TEST_ASSETS_DIR);
        Nemora::RegisterConfigAssets(world->GetService<Engine::Assets>(), Nemora::ConfigArtOptions{false});
        Nemora::ArenaArt::Register(world->GetService<Engine::Assets>(), false);
        world->GetService<Engine::RenderSystem>().SetDrawing(true); // the camera placed as when drawn
        Build();
    }
    // Returns the front idle object of a pool without taking it out, or null when the pool is
    // missing or has nothing idle, so callers assert on the result first.
    static Engine::GameObject* Pooled(const std::string& tag)
    {
        Corvant::TheObjectPool::GOPool* pool = Corvant::TheObjectPool::I()->FindPool(tag);
        if (pool == nullptr || pool->AvailableObjects.empty())
            return nullptr;
        return &pool->AvailableObjects.front()->gameObject();
    }
    // Counts objects that are handed out, still alive and active. IsAlive is tested before the
    // reference is followed, as the list may hold objects already destroyed. A missing pool counts
    // as 0, just like an idle one.
    static int InUseCount(const std::string& tag)
    {
        const Corvant::TheObjectPool::GOPool* pool = Corvant::TheObjectPool::I()->FindPool(tag);
        int n = 0;
        if (pool != nullptr)
            for (const auto& r : pool->ObjectsInUse)
                n += r.IsAlive() && r->gameObject().ActiveSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(ArenaLookMatch, PickupsWearTheirLookAndBoostsAreToldApartByTheirIcons)
{
    Engine::GameObject* food = Pooled(Nemora::Constants::PickUps::PickupFood);
    ASSERT_NE(food, nullptr);
    Engine::Transform* glow = food->transform().Find("Glow");
    ASSERT_NE(glow, nullptr) << "food glows";
    EXPECT_NE(glow->gameObject().GetComponent<Engine::SpriteRenderer>()->GetSprite(), nullptr);

    // Sets drop duplicates, so two boosts sharing an icon or a colour would bring the size below
    // four.
    std::set<const Engine::Sprite*> icons;
    std::set<std::string> colours;
    for (const auto& kind : Nemora::PickupTemplates::BoostKinds())
    {
        Engine::GameObject* boost = Pooled(kind.Tag);
        ASSERT_NE(boost, nullptr) << kind.Tag;
        Engine::Transform* icon = boost->transform().Find("Icon");
        ASSERT_NE(icon, nullptr) << kind.Tag << " shows its boost's icon";
        icons.insert(icon->gameObject().GetComponent<Engine::SpriteRenderer>()->GetSprite().get());
        const Engine::Color c = Nemora::ArenaLook::BoostColour(kind.EffectUID);
        // The three channels are joined as text to make one key; opacity is left out, so colours
        // differing only in that count as the same.
        colours.insert(std::to_string(c.r) + std::to_string(c.g) + std::to_string(c.b));
    }
    EXPECT_EQ(icons.size(), 4u) << "four boosts, four different icons";
    EXPECT_EQ(colours.size(), 4u) << "and four different halo colours";

    for (const char* tag : {"VFX_SPEED_MF", "VFX_PICKUP_RADIUS", "VFX_INVULNERABILITY", "VFX_FREEZE",
                            "VFX_FREEZE_ALL", Nemora::ArenaLook::WormDestroyTag, Nemora::Constants::VFX::Win})
    {
        Engine::GameObject* vfx = Pooled(tag);
        ASSERT_NE(vfx, nullptr) << tag;
        EXPECT_GT(vfx->transform().ChildCount(), 0u) << tag << " has something to draw";
    }
}

// The pickup-radius ring is drawn where the widened catch circle reaches.
TEST_F(ArenaLookMatch, PickupRadiusRingMatchesTheWidenedCatchCircle)
{
    PlayerWorm().ApplyEffect("PickupRadiusInc");
    Tick(2);
    Nemora::RadiusRingLook* ring = nullptr;
    for (Nemora::RadiusRingLook* r : world->FindObjectsOfType<Nemora::RadiusRingLook>(false))
        ring = r;
    ASSERT_NE(ring, nullptr);
    const Nemora::PickupCatcher* catcher = PlayerWorm().PickCatcher();
    const float radius = catcher->MyCollider->Radius();
    // Without this the comparison below could also pass for a ring drawn round a circle that was
    // never widened.
    EXPECT_GT(radius, Nemora::PawnTemplates::CatcherRadius) << "the effect widened the catch circle";
    // The collider's radius is multiplied by the catcher's scale to get the reach that is drawn: a
    // radius of 3 at scale 2 would need a ring of 6.
    EXPECT_FLOAT_EQ(ring->Radius, radius * catcher->transform().LocalScale().x);
}

// A worm that dies on screen bursts where it died, and the burst goes back to its pool once it has
// played; reaching the station sets off the win burst.
TEST_F(ArenaLookMatch, DeathOnScreenSetsOffABurstThatGoesBackWhenPlayed)
{
    // A border brought to where the worm is: it dies in the camera's view.
    const Vector3 at = PlayerWorm().POS();
    ASSERT_TRUE(Game().CamController->IsOnScreen(at));
    // The position was copied beforehand, so it still tells where the worm was once it has died
    // and been switched off.
    Game().Env->Borders[2]->transform().SetPosition(at);
    Tick();
    ASSERT_FALSE(PlayerWorm().gameObject().ActiveSelf()) << "the worm died";
    // Has to stop the test on failure, because the first object in use is read right after it.
    ASSERT_EQ(InUseCount(Nemora::ArenaLook::WormDestroyTag), 1);
    Engine::GameObject* burst = &Corvant::TheObjectPool::I()
                                     ->FindPool(Nemora::ArenaLook::WormDestroyTag)
                                     ->ObjectsInUse[0]
                                     ->gameObject();
    EXPECT_NEAR(burst->transform().Position().y, at.y, 1.0f) << "where the worm died";
    Tick(64);
    EXPECT_EQ(InUseCount(Nemora::ArenaLook::WormDestroyTag), 0) << "back in the pool after it played";
}

TEST_F(ArenaLookMatch, ReachingTheStationSetsOffTheWinBurst)
{
    // Shows that no win burst is out before the finish, so the one counted afterwards was set off
    // by it.
    EXPECT_EQ(InUseCount(Nemora::Constants::VFX::Win), 0);
    Finish();
    EXPECT_EQ(InUseCount(Nemora::Constants::VFX::Win), 1);
}

} // namespace
