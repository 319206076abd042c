/*
 * Checks the order in which draw items are sorted and how the render system gathers them from
 * renderers each frame. The DrawList tests add items directly and read Sorted. The
 * RenderSystemTest cases create shapes, call Tick to run a frame, and then look at what the null
 * back end received or at the system's own list and counters. Their fixture turns drawing on, and
 * tests of the headless path switch it off again.
 */
#include <gtest/gtest.h>

#include "engine/Render/DrawList.h"
#include "engine/Render/NullRenderBackend.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/ShapeRenderer.h"
#include "tests/engine/EngineTestUtil.h"

using namespace Engine;

namespace
{
struct Submitted
{
    DrawSpace space;
    int layer;
    int order;
};

// Fills in the sort keys and gives every item the same kind, so the kind cannot influence the
// resulting order.
DrawItem Item(const Submitted& s)
{
    DrawItem d;
    d.kind = DrawKind::Circle;
    d.space = s.space;
    d.layer = s.layer;
    d.order = s.order;
    return d;
}
} // namespace

TEST(DrawList, SortsBySpaceThenLayerThenOrderThenSubmission)
{
    // Index in submission order; the expected drawing order is listed below.
    const std::vector<Submitted> submitted = {
        {DrawSpace::Screen, -5, 0}, // 0: screen items come after every world item, whatever the layer
        {DrawSpace::World, 1, 0},   // 1
        {DrawSpace::World, 0, 5},   // 2
        {DrawSpace::World, 0, -3},  // 3
        {DrawSpace::World, 0, 5},   // 4: same layer and order as 2: submission decides
        {DrawSpace::World, -1, 99}, // 5: lower layer beats a higher order
        {DrawSpace::Screen, -5, -1}, // 6
    };
    DrawList list;
    for (const auto& s : submitted)
        list.Add(Item(s));
    std::vector<std::uint64_t> order;
    // Add numbers items from 0, so the sequence doubles as the index into the table above. World
    // items come first: 5 by its layer, 3 by its order, then 2 and 4 in submission order, then 1.
    // Screen items follow, with 6 (order -1) before 0.
    for (const DrawItem* d : list.Sorted())
        order.push_back(d->sequence);
    EXPECT_EQ(order, (std::vector<std::uint64_t>{5, 3, 2, 4, 1, 6, 0}));
}

TEST(DrawList, ClearRestartsSubmissionOrderAndSortingFollowsLaterAdds)
{
    DrawList list;
    list.Add(Item({DrawSpace::World, 0, 1}));
    // Sorting between the two adds matters: a sorted result kept from this call must not hide the
    // item added next.
    ASSERT_EQ(list.Sorted().size(), 1u);
    list.Add(Item({DrawSpace::World, 0, 0}));
    ASSERT_EQ(list.Sorted().size(), 2u);
    EXPECT_EQ(list.Sorted().front()->order, 0);
    list.Clear();
    EXPECT_TRUE(list.Empty());
    EXPECT_EQ(list.Add(Item({DrawSpace::World, 0, 0})).sequence, 0u);
}

class RenderSystemTest : public EngineTest::WorldTest
{
protected:
    RenderSystemTest() { world->GetService<RenderSystem>().SetDrawing(true); }
    ShapeRenderer* MakeShape(const std::string& name, int order)
    {
        auto* s = world->CreateGameObject(name)->AddComponent<ShapeRenderer>();
        s->SetSortingOrder(order);
        return s;
    }
    // The strings returned are sort orders, not object names, so a test that uses them gives its
    // shapes distinct orders to tell them apart.
    std::vector<std::string> DrawnNames()
    {
        std::vector<std::string> out;
        auto* null = world->GetService<RenderSystem>().BackendAs<NullRenderBackend>();
        for (const DrawItem& d : null->LastItems())
            out.push_back(std::to_string(d.order));
        return out;
    }
};

TEST_F(RenderSystemTest, GathersEnabledRenderersOnActiveObjectsOnly)
{
    auto* a = MakeShape("a", 1);
    auto* b = MakeShape("b", 2);
    auto* c = MakeShape("c", 3);
    Tick();
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"1", "2", "3"}));

    b->SetEnabled(false);
    c->gameObject().SetActive(false);
    Tick();
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"1"}));
    EXPECT_EQ(world->GetService<RenderSystem>().RendererCount(), 1u);

    // One object leaves and another returns before the same Tick, and the next frame must already
    // show both changes.
    world->Destroy(&a->gameObject());
    c->gameObject().SetActive(true);
    Tick();
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"3"}));
    Tick();
    // A further frame must not change the count: the destroyed renderer stays gone and the
    // reactivated one is registered once.
    EXPECT_EQ(world->GetService<RenderSystem>().RendererCount(), 1u);
}

TEST_F(RenderSystemTest, EqualSortKeysDrawInTheOrderRenderersWereEnabled)
{
    auto* first = MakeShape("first", 0);
    auto* second = MakeShape("second", 0);
    first->SetColor(Color(1, 0, 0, 1));
    second->SetColor(Color(0, 1, 0, 1));
    // With equal layers and orders only submission decides, and the colours tell the shapes apart.
    // Enabling again puts a renderer at the end of the line instead of giving it back its old
    // place.
    first->SetEnabled(false);
    first->SetEnabled(true); // re-enabled: now submits after `second`
    Tick();
    auto* null = world->GetService<RenderSystem>().BackendAs<NullRenderBackend>();
    ASSERT_EQ(null->LastItems().size(), 2u);
    EXPECT_EQ(null->LastItems()[0].color, Color(0, 1, 0, 1));
    EXPECT_EQ(null->LastItems()[1].color, Color(1, 0, 0, 1));
}

TEST_F(RenderSystemTest, OneFrameItemsAreDrawnOnceAndItemsCarryTheObjectLayerAndPlacement)
{
    auto* s = MakeShape("s", 0);
    s->gameObject().SetLayer(5);
    s->transform().SetPosition(Vector3(3.0f, 4.0f, 0.0f));
    auto& rs = world->GetService<RenderSystem>();
    rs.Submit(DrawItem::MakeCircle(Vector2(1.0f), 2.0f, Colors::White, DrawSpace::Screen));
    Tick();
    ASSERT_EQ(rs.LastList().Size(), 2u);
    // The world item is first because screen items sort after all world items, so index 0 is the
    // shape and not the submitted circle.
    const DrawItem& world0 = *rs.LastList().Sorted()[0];
    EXPECT_EQ(world0.objectLayer, 5);
    // glm matrices are column-major, so model[3] is the translation column and holds the object's
    // position.
    EXPECT_FLOAT_EQ(world0.model[3][0], 3.0f);
    EXPECT_FLOAT_EQ(world0.model[3][1], 4.0f);
    Tick();
    // Only the shape is left: a submitted item lasts one frame, while a renderer is gathered anew
    // each time.
    EXPECT_EQ(rs.LastList().Size(), 1u);
}

// Pooled objects come and go all run long; headless no frame is drawn, and the renderers' list
// still stays within a bounded size of the renderers alive.
TEST_F(RenderSystemTest, RenderersComingAndGoingKeepTheListBoundedWhetherOrNotFramesAreDrawn)
{
    for (const bool drawing : {false, true})
    {
        SCOPED_TRACE(drawing ? "drawn" : "headless");
        world->GetService<RenderSystem>().SetDrawing(drawing);
        std::vector<ShapeRenderer*> pooled;
        for (int i = 0; i < 50; ++i)
            pooled.push_back(MakeShape("p" + std::to_string(i), i));
        for (int frame = 0; frame < 2000; ++frame)
        {
            // Each frame toggles 10 of the 50 objects, so every object flips once in five frames,
            // 400 times in all. That makes 10,000 reactivations per pass, and a list that only
            // ever appended would grow by as many slots.
            for (int i = frame % 5; i < 50; i += 5)
                pooled[i]->gameObject().SetActive(!pooled[i]->gameObject().ActiveSelf());
            Tick();
        }
        auto& rs = world->GetService<RenderSystem>();
        // An even number of flips leaves all 50 objects active, so with a count of 50 the limit is
        // 2 * 50 + 64 = 164 slots.
        EXPECT_LE(rs.RendererSlots(), 2 * rs.RendererCount() + 64);
        for (ShapeRenderer* p : pooled)
            world->Destroy(&p->gameObject());
        // Runs a frame after the destroys so that the next pass does not start with this pass's
        // renderers.
        Tick();
    }
}

TEST_F(RenderSystemTest, WithoutTheHookNothingIsGathered)
{
    world->GetService<Engine::RenderSystem>().SetDrawing(false);
    MakeShape("s", 0);
    Tick(3);
    EXPECT_EQ(world->GetService<RenderSystem>().Stats().frames, 0u);
}
