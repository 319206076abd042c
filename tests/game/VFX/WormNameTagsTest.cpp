#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/Render/Camera.h"
#include "engine/Render/DrawItem.h"
#include "engine/Render/RenderSystem.h"
#include "engine/UI/Label.h"
#include "game/Playground/Pawn/PawnHead.h"
#include "game/UI/Playground/DeltaScoreVisual.h"
#include "game/UI/Playground/UIScoresPanel.h"
#include "game/UI/Playground/UIWormStat.h"
#include "game/VFX/WormNameTags.h"
#include "tests/game/Playground/Match/MatchFixture.h"

namespace
{

using Engine::DrawItem;
using Engine::DrawKind;
using Engine::Vector2;
using Engine::Vector3;

// A running match of three worms, rendered each frame by the null back end, so the frame's list
// shows what the name tags drew.
class NameTagsTest : public NemoraTest::MatchTest
{
  protected:
    void SetUp() override
    {
        world->GetService<Engine::RenderSystem>().SetDrawing(true);
        Build(true, 30, [](Nemora::PlaygroundConfigSO& config) { config.WormCount = 3; });
        ASSERT_EQ(State().AllControllers.size(), 3u);
        tags = world->FindObjectOfType<Nemora::WormNameTags>();
        ASSERT_NE(tags, nullptr);
        // Both rivals beside the player's head, on screen.
        const Vector3 at = PlayerWorm().TRANS()->Position();
        Rival(1).SetPOS(at + Vector3(4.0f, 2.0f, 0.0f));
        Rival(2).SetPOS(at + Vector3(-4.0f, -3.0f, 0.0f));
        Tick(40); // past the leaderboard's first reading
    }
    Nemora::Pawn& Rival(int ID) { return *State().AllControllers[static_cast<std::size_t>(ID)]->MyPawn.Get(); }
    std::vector<const DrawItem*> Items(DrawKind Kind) const
    {
        std::vector<const DrawItem*> out;
        for (const DrawItem* d : world->GetService<Engine::RenderSystem>().LastList().Sorted())
            if (d->kind == Kind)
                out.push_back(d);
        return out;
    }
    const DrawItem* TagReading(const std::string& Text) const
    {
        for (const DrawItem* d : Items(DrawKind::Text))
            if (d->text == Text && d->space == Engine::DrawSpace::Screen && d->layer == Nemora::WormNameTags::TagLayer)
                return d;
        return nullptr;
    }
    // Where the main camera shows a worm's head top, in screen pixels.
    Vector2 HeadTopOnScreen(const Nemora::Pawn& Worm) const
    {
        const Engine::Camera* cam = Engine::Camera::Main();
        const float r = Nemora::WormNameTags::HeadRadius(Worm);
        return Vector2(cam->MakeView().WorldToScreen(Worm.TRANS()->Position() + Vector3(0.0f, r, 0.0f)));
    }
    const DrawItem* Marker() const
    {
        for (const DrawItem* d : Items(DrawKind::Ring))
            if (d->color == tags->MarkerColour)
                return d;
        return nullptr;
    }
    Nemora::WormNameTags* tags = nullptr;
};

// Each rival's tag reads its leaderboard row's name, sits just above its head and goes with it;
// the player's worm has no tag (its score numbers fly out of its head there).
TEST_F(NameTagsTest, EveryLivingRivalIsTaggedWithItsLeaderboardNameAboveItsHead)
{
    const auto* board = world->FindObjectOfType<Nemora::UIScoresPanel>(true);
    ASSERT_NE(board, nullptr);
    int rows = 0;
    for (const auto& row : board->AllPlayers)
    {
        const std::string& name = row->NameText->Text();
        ASSERT_FALSE(name.empty());
        EXPECT_EQ(tags->NameOf(row->ID), name) << row->ID;
        const DrawItem* tag = TagReading(name);
        ++rows;
        if (row->ID == 0)
        {
            EXPECT_EQ(tag, nullptr) << "no name over the player's head";
            continue;
        }
        ASSERT_NE(tag, nullptr) << name;
        const Vector2 top = HeadTopOnScreen(Rival(row->ID));
        const Vector2 at(tag->model[3]);
        EXPECT_NEAR(at.x, top.x, 1.0f) << name;
        EXPECT_NEAR(at.y, top.y + tags->Gap, 1.0f) << name << ": just above the head";
        EXPECT_EQ(tag->color, tags->RivalColour) << name;
    }
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(tags->PlacedTags().size(), 2u);

    const std::string rival = tags->NameOf(1);
    const Vector2 before(TagReading(rival)->model[3]);
    Rival(1).SetPOS(Rival(1).TRANS()->Position() + Vector3(1.0f, 0.0f, 0.0f));
    Tick();
    const Vector2 after(TagReading(rival)->model[3]);
    EXPECT_GT(after.x, before.x + 5.0f) << "the tag follows the head";
    EXPECT_NEAR(after.x, HeadTopOnScreen(Rival(1)).x, 1.0f);
}

// The marker rings the player's head alone and follows it; a dead worm has neither tag nor marker,
// and a worm off the screen has no tag.
TEST_F(NameTagsTest, TheMarkerFollowsOnlyThePlayerAndDeadOrOffScreenWormsAreNotTagged)
{
    const DrawItem* ring = Marker();
    ASSERT_NE(ring, nullptr);
    EXPECT_NEAR(ring->model[3].x, PlayerWorm().TRANS()->Position().x, 1e-4f);
    EXPECT_NEAR(ring->model[3].y, PlayerWorm().TRANS()->Position().y, 1e-4f);
    EXPECT_GT(ring->radius, Nemora::WormNameTags::HeadRadius(PlayerWorm())) << "round the head, not on it";
    int markers = 0;
    for (const DrawItem* d : Items(DrawKind::Ring))
        markers += d->color == tags->MarkerColour ? 1 : 0;
    EXPECT_EQ(markers, 1) << "one marker, none on the rivals";

    const std::string far = tags->NameOf(2);
    Rival(2).SetPOS(PlayerWorm().TRANS()->Position() + Vector3(150.0f, 0.0f, 0.0f));
    Tick();
    EXPECT_EQ(TagReading(far), nullptr) << "off the screen";
    EXPECT_NE(TagReading(tags->NameOf(1)), nullptr);

    KillPlayer(); // at the left border, where the camera goes too
    ASSERT_FALSE(PlayerWorm().bAlive);
    Rival(1).SetPOS(PlayerWorm().TRANS()->Position() + Vector3(8.0f, 2.0f, 0.0f));
    Tick();
    EXPECT_EQ(Marker(), nullptr);
    EXPECT_NE(TagReading(tags->NameOf(1)), nullptr) << "the living rival keeps its tag";
}

// Two names never cover each other, nor the player's score numbers in flight: of two rivals head to
// head, the one nearer the player keeps its name; a name where a number flies is left out until the
// number has gone.
TEST_F(NameTagsTest, ANameThatWouldCoverAnotherTextOfTheWorldIsLeftOut)
{
    const Vector3 at = PlayerWorm().TRANS()->Position();
    Rival(1).SetPOS(at + Vector3(3.0f, 2.0f, 0.0f));
    Rival(2).SetPOS(at + Vector3(3.3f, 2.1f, 0.0f));
    Tick();
    EXPECT_NE(TagReading(tags->NameOf(1)), nullptr) << "the nearer rival's name";
    EXPECT_EQ(TagReading(tags->NameOf(2)), nullptr) << "would lie over the other";
    ASSERT_EQ(tags->PlacedTags().size(), 1u);

    // Apart again, both are named; then the player gains and its number flies straight up, through
    // the place of a rival's name just above the player's head.
    Rival(2).SetPOS(at + Vector3(-4.0f, -3.0f, 0.0f));
    Tick();
    ASSERT_EQ(tags->PlacedTags().size(), 2u);
    PlayerWorm().UpdateScore(20);
    int leftOut = 0;
    for (int frame = 0; frame < 90; ++frame)
    {
        Rival(1).SetPOS(at + Vector3(0.0f, 1.3f, 0.0f));
        Tick();
        const Engine::CameraView view = Engine::Camera::Main()->MakeView();
        bool numberShows = false;
        for (Nemora::DeltaScoreVisual* number : world->FindObjectsOfType<Nemora::DeltaScoreVisual>(false))
            if (const std::optional<Engine::Rect> box = number->ScreenBox(view))
            {
                numberShows = true;
                for (const Engine::Rect& tag : tags->PlacedTags())
                {
                    EXPECT_FALSE(tag.x < box->x + box->width && box->x < tag.x + tag.width &&
                                 tag.y < box->y + box->height && box->y < tag.y + tag.height)
                        << "a name over the number at frame " << frame;
                }
            }
        leftOut += numberShows && TagReading(tags->NameOf(1)) == nullptr ? 1 : 0;
    }
    EXPECT_GT(leftOut, 0) << "the number flew through the name's place";
    EXPECT_NE(TagReading(tags->NameOf(1)), nullptr) << "and the name is back once it has gone";
}

} // namespace
