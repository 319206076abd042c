#include <gtest/gtest.h>

#include <optional>

#include "engine/Assets/Assets.h"
#include "engine/UI/Image.h"
#include "framework/General/Constants.h"
#include "framework/General/Items/Item.h"
#include "framework/ObjectPool/TheObjectPool.h"
#include "framework/UI/UIResVFX/UIResVFX.h"
#include "framework/UI/UIResVFX/UIResVFXAsync.h"
#include "framework/UI/UIResVFX/UIResVFXBunch.h"
#include "framework/UI/UIResVFX/UIResVFXBunchAsync.h"
#include "framework/UI/UIResVFX/UIResVFXPools.h"
#include "tests/framework/UI/UIFrameworkFixture.h"

using Corvant::Item;
using Corvant::TheObjectPool;
using Corvant::UIResVFXBunch;
using Engine::Vector3;

namespace
{

class ResVFXTest : public FrameworkUITest::UIFixture
{
  protected:
    void MakePools(int icons, TheObjectPool::Pool::ResizePolicy iconPolicy)
    {
        world->BeginBuild();
        pool = world->CreateGameObject("ScenePool")->AddComponent<TheObjectPool>();
        Corvant::UIResVFXPools::AddTo(*pool, icons, 2);
        pool->Pools[0].Resize = iconPolicy;
        world->EndBuild();
        target = &MakeRect("Slot", Engine::Rect(1100, 600, 80, 80)).gameObject();
    }

    // A group handed out and placed on the canvas, as the HUD does it.
    UIResVFXBunch* Burst(std::optional<Item> reward)
    {
        Engine::GameObject* go = TheObjectPool::Get(Corvant::Constants::VFX::SoftVFXBunch, false);
        go->transform().SetParent(&Root().transform(), false);
        group = go;
        auto* bunch = go->GetComponent<UIResVFXBunch>();
        bunch->Init(reward, target, Vector3(640.0f, 360.0f, 0.0f), 1.0f);
        return bunch;
    }
    std::size_t Flying() const { return group->transform().ChildCount(); }

    TheObjectPool* pool = nullptr;
    Engine::GameObject* target = nullptr;
    Engine::GameObject* group = nullptr;
};

TEST_F(ResVFXTest, IconsLandInIndexOrderAndTheLastTakesTheGroupBack)
{
    MakePools(24, TheObjectPool::Pool::ResizePolicy::GROW);
    target->transform().SetLocalScale(Vector3(2.0f));
    Burst(Item("Powerup", "SpeedUp", 40));
    EXPECT_EQ(Flying(), 12u) << "at most twelve icons";
    EXPECT_FALSE(group->transform().GetChild(3)->gameObject().ActiveSelf()) << "hidden until its turn";
    Advance(0.25f);
    EXPECT_TRUE(group->transform().GetChild(3)->gameObject().ActiveSelf());

    // Icon i lands 0.08 i + 0.95 s after the start (to the frame).
    struct Check
    {
        float at;
        std::size_t flying;
    };
    const Check checks[] = {{0.9375f, 12}, {1.0f, 11}, {1.1875f, 9}, {1.8125f, 1}};
    float now = 0.25f;
    for (const Check& c : checks)
    {
        Advance(c.at - now);
        now = c.at;
        EXPECT_EQ(Flying(), c.flying) << "at " << c.at << " s";
    }
    EXPECT_TRUE(group->ActiveSelf());
    Advance(0.0625f);
    EXPECT_EQ(Flying(), 0u);
    EXPECT_FALSE(group->ActiveSelf()) << "the group went back to its pool";
    Advance(0.125f);
    EXPECT_EQ(target->transform().LocalScale(), Vector3(1.0f)) << "each landing punches from scale 1";
}

TEST_F(ResVFXTest, NothingToShowReturnsTheGroupAtOnce)
{
    MakePools(4, TheObjectPool::Pool::ResizePolicy::LIMIT);
    Burst(Item("Powerup", "SpeedUp", 0));
    EXPECT_FALSE(group->ActiveSelf());

    // An empty icon pool: nothing can fly either.
    for (int i = 0; i < 4; ++i)
        ASSERT_NE(TheObjectPool::Get(Corvant::Constants::VFX::SoftVFX, false), nullptr);
    Burst(std::nullopt);
    EXPECT_FALSE(group->ActiveSelf());
}

TEST_F(ResVFXTest, IconsThePoolCannotGiveAreSkipped)
{
    MakePools(2, TheObjectPool::Pool::ResizePolicy::LIMIT);
    Burst(Item("Powerup", "SpeedUp", 5));
    EXPECT_EQ(Flying(), 2u);
    Advance(1.0625f);
    EXPECT_EQ(Flying(), 0u);
    EXPECT_FALSE(group->ActiveSelf()) << "the last icon that exists takes the group back";
}

TEST_F(ResVFXTest, DefaultBurstAndIconAddress)
{
    MakePools(24, TheObjectPool::Pool::ResizePolicy::GROW);
    Burst(std::nullopt);
    EXPECT_EQ(Flying(), 10u);
    EXPECT_EQ(UIResVFXBunch::IconAddress(Item("Powerup", "SpeedUp", 1)), "Powerup/SpeedUp.png");
}

TEST_F(ResVFXTest, TheByAddressGroupMakesItsIconsOneAfterAnotherAndGoesWithTheLast)
{
    world->GetService<Engine::Assets>().RegisterPrefab("Assets/Test/Icon.prefab", "Icon",
                                      [](Engine::GameObject& root)
                                      {
                                          Engine::UI::RectTransform::Of(root);
                                          root.AddComponent<Engine::UI::Image>();
                                          root.AddComponent<Corvant::UIResVFXAsync>();
                                      });
    target = &MakeRect("Slot", Engine::Rect(1100, 600, 80, 80)).gameObject();
    struct Case
    {
        const char* address;
        int amount;
        std::size_t made;
    };
    for (const Case c : {Case{"Assets/Test/Icon.prefab", 3, 3}, Case{"Assets/Test/Missing.prefab", 2, 0},
                         Case{"Assets/Test/Icon.prefab", 0, 0}})
    {
        SCOPED_TRACE(c.amount);
        auto& rect = MakeRect("Group", Engine::Rect(0, 0, 10, 10));
        Engine::Ref<Engine::GameObject> groupRef(&rect.gameObject());
        auto* bunch = rect.gameObject().AddComponent<Corvant::UIResVFXBunchAsync>();
        bunch->ResVFXAsyncAddressablePath = c.address;
        Engine::RoutineHandle making = bunch->Init(Item("Powerup", "SpeedUp", c.amount),
                                                   "Powerup/SpeedUp.png", target, Vector3(640, 360, 0), 1.0f);
        Tick(4); // one icon a frame
        EXPECT_FALSE(making.IsRunning());
        // With nothing to fly the group has gone already.
        EXPECT_EQ(groupRef ? groupRef->transform().ChildCount() : 0u, c.made);
        Advance(1.25f);
        EXPECT_FALSE(groupRef.IsAlive()) << "the group is released once nothing flies";
    }
}

} // namespace
