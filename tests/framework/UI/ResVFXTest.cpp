#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/Assets/Assets.h"
#include "engine/Render/Sprite.h"
#include "engine/UI/Image.h"
#include "framework/General/Constants.h"
#include "framework/General/Items/Item.h"
#include "framework/ObjectPool/TheObjectPool.h"
#include "framework/UI/UIResVFX/UIResVFX.h"
#include "framework/UI/UIResVFX/UIResVFXAsync.h"
#include "framework/UI/UIResVFX/UIResVFXBunch.h"
#include "framework/UI/UIResVFX/UIResVFXBunchAsync.h"
#include "framework/UI/UIResVFX/UIResVFXPools.h"
#include "framework/Utils/ExtensionMethods.h"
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
        target = &MakeRect("Slot", Engine::Rect{1100, 600, 80, 80}).gameObject();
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
    // Icons waiting for their turn count too, being inactive children from the start. The number
    // drops when a landed icon leaves the group.
    std::size_t Flying() const { return group->transform().ChildCount(); }

    TheObjectPool* pool = nullptr;
    Engine::GameObject* target = nullptr;
    Engine::GameObject* group = nullptr;
};

TEST_F(ResVFXTest, IconsLandInIndexOrderAndTheLastTakesTheGroupBack)
{
    MakePools(24, TheObjectPool::Pool::ResizePolicy::GROW);
    // Starts away from 1 so that the final check proves the landings reset the scale.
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
    // At 1.0 s only icon 0 (0.95 s) has landed; at 1.1875 s icons 0 to 2 have, the next being due
    // at 1.19 s; at 1.8125 s just icon 11 is left, due at 1.83 s.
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
    // With icons available this call would launch ten, so the immediate return comes from the
    // empty pool alone.
    Burst(std::nullopt);
    EXPECT_FALSE(group->ActiveSelf());
}

TEST_F(ResVFXTest, IconsThePoolCannotGiveAreSkipped)
{
    MakePools(2, TheObjectPool::Pool::ResizePolicy::LIMIT);
    Burst(Item("Powerup", "SpeedUp", 5));
    EXPECT_EQ(Flying(), 2u);
    // The two icons land at 0.95 s and 1.03 s. Had the group waited for the fifth one asked for,
    // it would stay out until 0.08 * 4 + 0.95 = 1.27 s.
    Advance(1.0625f);
    EXPECT_EQ(Flying(), 0u);
    EXPECT_FALSE(group->ActiveSelf()) << "the last icon that exists takes the group back";
}

// The icon that would take its group back leaves before it lands: the group still goes back once
// nothing of it flies.
TEST_F(ResVFXTest, AGroupGoesBackWhenItsLastIconLeavesBeforeLanding)
{
    MakePools(24, TheObjectPool::Pool::ResizePolicy::GROW);
    struct Case
    {
        const char* name;
        bool bDestroy;      // destroyed, or else taken back by its pool
        bool bOthersLanded; // icons 0, 1, 2 land at 0.95, 1.03, 1.11 s
    };
    const Case cases[] = {{"destroyed in flight", true, false},
                          {"returned in flight", false, false},
                          {"destroyed after the others landed", true, true},
                          {"returned after the others landed", false, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Burst(Item("Powerup", "SpeedUp", 3));
        ASSERT_EQ(Flying(), 3u);
        Engine::Ref<Engine::GameObject> last(&group->transform().GetChild(2)->gameObject());
        Advance(c.bOthersLanded ? 1.0625f : 0.5f);
        ASSERT_TRUE(group->ActiveSelf());
        if (c.bDestroy)
            Engine::Destroy(last.Get());
        else
            Corvant::ExtensionMethods::CustomDestroy(last.Get());
        const Vector3 leftAt = last ? last->transform().Position() : Vector3(0.0f);
        if (!c.bOthersLanded)
        {
            Advance(0.5f);
            EXPECT_TRUE(group->ActiveSelf()) << "icon 1 is still in flight";
            Advance(0.0625f);
        }
        else
            Tick();
        EXPECT_FALSE(group->ActiveSelf()) << "the group went back to its pool";
        EXPECT_EQ(Flying(), 0u);
        Advance(0.5f);
        if (!c.bDestroy)
        {
            EXPECT_FALSE(last->ActiveSelf());
            EXPECT_EQ(last->transform().Position(), leftAt) << "a returned icon does not fly on";
        }
    }
}

// An icon pool that reuses its objects takes back the icon of a running burst that started last,
// the one that would take its group back.
TEST_F(ResVFXTest, AnIconTakenForTheNextBurstHandsItsGroupOn)
{
    MakePools(3, TheObjectPool::Pool::ResizePolicy::REUSE);
    Burst(Item("Powerup", "SpeedUp", 3));
    Engine::GameObject* first = group;
    Advance(0.5f);
    Burst(Item("Powerup", "SpeedUp", 1));
    Engine::GameObject* second = group;
    ASSERT_NE(first, second);
    EXPECT_EQ(first->transform().ChildCount(), 2u) << "its last icon flies for the next burst";
    Advance(0.5625f); // 1.0625 s: the first burst's icons 0 and 1 have landed
    EXPECT_FALSE(first->ActiveSelf()) << "the first group went back";
    EXPECT_TRUE(second->ActiveSelf());
    Advance(0.4375f); // 1.5 s: the second burst's icon landed at 1.45 s
    EXPECT_FALSE(second->ActiveSelf());
}

TEST_F(ResVFXTest, AnIconObjectWithoutItsFlightGoesStraightBackToItsPool)
{
    MakePools(2, TheObjectPool::Pool::ResizePolicy::LIMIT);
    TheObjectPool::GOPool* icons = pool->FindPool(Corvant::Constants::VFX::SoftVFX);
    for (const auto& queued : icons->AvailableObjects)
        world->DestroyImmediate(queued->gameObject().GetComponent<Corvant::UIResVFX>());
    Burst(Item("Powerup", "SpeedUp", 2));
    EXPECT_FALSE(group->ActiveSelf()) << "nothing can fly: the group went back";
    EXPECT_EQ(icons->AvailableObjects.size(), 2u) << "both icon objects are back in their pool";
}

// Every icon in the air shows its reward's picture, or nothing: one whose picture is not (yet)
// there is not drawn (a plain image would be a blank square), and an icon taken for a second
// reward never shows the first one's picture.
TEST_F(ResVFXTest, AFlyingIconShowsItsRewardsPictureOrNothing)
{
    MakePools(2, TheObjectPool::Pool::ResizePolicy::LIMIT);
    Engine::Assets& assets = world->GetService<Engine::Assets>();
    const auto speed = Engine::Sprite::Create("speed", nullptr);
    assets.RegisterValue<Engine::Sprite>("Powerup/SpeedUp.png", speed);
    const auto inAir = [this] {
        std::vector<const Engine::UI::Image*> images;
        for (Engine::Transform* icon : group->transform().Children())
            if (icon->gameObject().ActiveInHierarchy())
                images.push_back(icon->gameObject().GetComponent<Engine::UI::Image>());
        return images;
    };

    struct Case
    {
        const char* reward;
        bool bPicture; // its address is registered
    };
    for (const Case c : {Case{"SpeedUp", true}, Case{"Freeze", false}, Case{"SpeedUp", true}})
    {
        SCOPED_TRACE(c.reward);
        Burst(Item("Powerup", c.reward, 2));
        int inAirFrames = 0, drawnFrames = 0;
        for (int frame = 0; frame < 60 && group->ActiveSelf(); ++frame)
        {
            Tick();
            for (const Engine::UI::Image* image : inAir())
            {
                ASSERT_NE(image, nullptr);
                ++inAirFrames;
                if (!image->Enabled())
                    continue;
                ++drawnFrames;
                EXPECT_TRUE(c.bPicture) << "drawn without its picture at frame " << frame;
                EXPECT_EQ(image->GetSprite(), speed);
            }
        }
        EXPECT_GT(inAirFrames, 30);
        if (c.bPicture)
        {
            EXPECT_GE(drawnFrames, inAirFrames - 2) << "shown from its first frame or the next";
        }
        Advance(2.0f);
        ASSERT_FALSE(group->ActiveSelf()) << "the flight ended";
    }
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
    target = &MakeRect("Slot", Engine::Rect{1100, 600, 80, 80}).gameObject();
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
        auto& rect = MakeRect("Group", Engine::Rect{0, 0, 10, 10});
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
