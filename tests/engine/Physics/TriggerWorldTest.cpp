/*
 * Exercises TriggerWorld through its public calls and compares the enter and exit events it raises
 * with expected lists or with a brute-force answer. Changes such as SetShape show up in the next
 * Step, while calls that take an exits vector append the contacts they end at once. The
 * hand-written scenarios share a fixture whose layer 0 meets itself, and compare events as text.
 * The randomized tests replay events into a set of tracked pairs and demand that it equals the
 * result of testing every pair with Overlaps. Overlaps itself is checked first, against a table
 * and a separate double-precision computation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Physics/TriggerWorld.h"

namespace
{

using Engine::ColliderId;
using Engine::TriggerEvent;
using Engine::TriggerShape;
using Engine::TriggerWorld;

constexpr float Pi = 3.14159265358979f;

// The radius is passed on unchecked, so a test can also build a negative or non-finite circle; the
// box fields keep their defaults.
TriggerShape Circle(float x, float y, float r)
{
    TriggerShape s;
    s.kind = TriggerShape::Kind::Circle;
    s.center = {x, y};
    s.radius = r;
    return s;
}

// Sizes are half extents and the angle is in radians, so Box(0, 0, 1, 1) spans -1 to 1 on both
// axes.
TriggerShape Box(float x, float y, float hx, float hy, float angle = 0.0f)
{
    TriggerShape s;
    s.kind = TriggerShape::Kind::Box;
    s.center = {x, y};
    s.halfExtents = {hx, hy};
    s.angle = angle;
    return s;
}

// The ids are written as given, so the caller must put the lower one first: events compare as
// text, and "enter(1,0)" does not equal "enter(0,1)".
TriggerEvent Enter(ColliderId a, ColliderId b)
{
    return {a, b, true};
}
TriggerEvent Exit(ColliderId a, ColliderId b)
{
    return {a, b, false};
}

// The order of the events is part of the text, so a comparison also checks sorting. An exit of 0
// and 1 followed by an enter of 2 and 3 reads "exit(0,1) enter(2,3) "; an empty list reads "none",
// which keeps a failure message legible.
std::string Describe(const std::vector<TriggerEvent>& events)
{
    std::string s;
    for (const TriggerEvent& e : events)
        s += (e.enter ? "enter(" : "exit(") + std::to_string(e.a) + "," + std::to_string(e.b) + ") ";
    return s.empty() ? "none" : s;
}

// Events compare as the text a reader would write them in.
#define EXPECT_EVENTS(actual, ...)                                                                           \
    EXPECT_EQ(Describe(actual), Describe(std::vector<TriggerEvent>{__VA_ARGS__}))

// GoogleTest builds a new fixture for each test, so ids start over and no contact, layer setting
// or ignore pair leaks from one test into the next.
class TriggerWorldTest : public ::testing::Test
{
  protected:
    // The layer matrix starts with everything off; without this, colliders added to layer 0 would
    // never meet.
    TriggerWorldTest() { world.SetLayerCollision(0, 0, true); }

    // Returns the events of this one step in a new vector, so nothing from an earlier step can
    // satisfy or spoil a comparison.
    std::vector<TriggerEvent> Step()
    {
        std::vector<TriggerEvent> out;
        world.Step(out);
        return out;
    }

    // Steps the world and checks its events against the pairs tracked so far (none entered twice,
    // exited while apart or exited and entered in one step), then the tracked pairs against testing
    // every pair of the shapes.
    void StepAndCompareWithEveryPair(const std::vector<ColliderId>& ids, const std::vector<TriggerShape>& shapes,
                                     std::set<std::pair<ColliderId, ColliderId>>& tracked, int step)
    {
        // The tracked set alone can't show a pair that exits and enters again in one step, since
        // erasing it makes the later insert succeed. This set remembers the step's exits for that
        // check.
        std::set<std::pair<ColliderId, ColliderId>> exited;
        for (const TriggerEvent& e : Step())
        {
            if (e.enter)
            {
                // A failed ASSERT returns from this helper only, not from the test, so callers
                // have to look at HasFatalFailure afterwards.
                ASSERT_TRUE(tracked.insert({e.a, e.b}).second) << "step " << step << ": entered twice";
                ASSERT_FALSE(exited.count({e.a, e.b})) << "step " << step << ": exited and entered again";
            }
            else
            {
                ASSERT_EQ(tracked.erase({e.a, e.b}), 1u) << "step " << step << ": exited while apart";
                exited.insert({e.a, e.b});
            }
        }
        // Overlaps alone decides here, which is right only while the colliders are enabled, on
        // layer 0 and free of ignore pairs. The min and max are needed because reused ids leave
        // the list out of ascending order, while events name the lower id first.
        std::set<std::pair<ColliderId, ColliderId>> expected;
        for (std::size_t i = 0; i < ids.size(); ++i)
            for (std::size_t j = i + 1; j < ids.size(); ++j)
                if (TriggerWorld::Overlaps(shapes[i], shapes[j]))
                    expected.insert({std::min(ids[i], ids[j]), std::max(ids[i], ids[j])});
        // Comparing whole sets catches both a missed contact and one that was reported or kept
        // without an overlap.
        ASSERT_EQ(tracked, expected) << "step " << step << " with " << ids.size() << " colliders";
    }

    // Removes the at-th collider; each pair its removal exits must have been tracked.
    void RemoveTracked(std::vector<ColliderId>& ids, std::vector<TriggerShape>& shapes,
                       std::set<std::pair<ColliderId, ColliderId>>& tracked, std::size_t at)
    {
        // Remove appends to the vector, so exits left from an earlier call would be erased from
        // the tracked pairs a second time and fail the check below.
        exits.clear();
        world.Remove(ids[at], exits);
        for (const TriggerEvent& e : exits)
            ASSERT_EQ(tracked.erase({e.a, e.b}), 1u);
        // ids and shapes are parallel lists: the same index must go from both, or each later
        // collider would be compared using its neighbour's shape.
        ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(at));
        shapes.erase(shapes.begin() + static_cast<std::ptrdiff_t>(at));
    }

    TriggerWorld world;
    // Buffer for the calls that raise exits at once. They append, so a test empties it before a
    // call whose exits it wants to see alone.
    std::vector<TriggerEvent> exits;
};

// --- the exact tests ------------------------------------------------------------------------------

struct OverlapCase
{
    // Printed when a case fails, since the loop over the table gives every case the same source
    // line.
    const char* name;
    TriggerShape a;
    TriggerShape b;
    bool overlaps;
};

// Contact is strict: two unit circles with centres 2 apart do not overlap, at 1.999 they do.
TEST(TriggerWorldOverlaps, ExactTestsDecideTouchingAsApart)
{
    // The close cases straddle a computed limit. From the box corner (1, 1), a centre at (1.75,
    // 1.75) is 0.75 * 1.414 = 1.06 away, beyond radius 1, while (1.7, 1.7) is 0.99 away. A unit
    // box turned 45 degrees reaches 1.414 along the axes, so two of them meet below a centre
    // distance of 2.828: 2.9 is apart, 2.8 overlaps.
    const OverlapCase cases[] = {
        {"circles apart", Circle(0, 0, 1), Circle(3, 0, 1), false},
        {"circles touching at r1 + r2", Circle(0, 0, 1), Circle(2, 0, 1), false},
        {"circles just overlapping", Circle(0, 0, 1), Circle(1.999f, 0, 1), true},
        {"circle inside circle", Circle(0, 0, 3), Circle(0.5f, 0.5f, 0.25f), true},
        {"point circle inside circle", Circle(0, 0, 1), Circle(0.5f, 0, 0), true},
        {"circle touching box edge", Circle(2, 0, 1), Box(0, 0, 1, 1), false},
        {"circle crossing box edge", Circle(1.9f, 0, 1), Box(0, 0, 1, 1), true},
        {"circle beyond box corner", Circle(1.75f, 1.75f, 1), Box(0, 0, 1, 1), false},
        {"circle reaching box corner", Circle(1.7f, 1.7f, 1), Box(0, 0, 1, 1), true},
        {"point circle strictly inside box", Circle(0.3f, -0.2f, 0), Box(0, 0, 1, 1), true},
        {"point circle on box edge", Circle(1, 0, 0), Box(0, 0, 1, 1), false},
        // A box turned 45 degrees no longer reaches where its corner used to be...
        {"circle near former corner of turned box", Circle(1.2f, 1.2f, 0.2f), Box(0, 0, 1, 1, Pi / 4), false},
        // ...but reaches further along the axes.
        {"circle on axis beyond unturned reach", Circle(1.45f, 0, 0.1f), Box(0, 0, 1, 1, Pi / 4), true},
        {"long thin turned box across circle", Circle(3, 3, 0.5f), Box(0, 0, 5, 0.1f, Pi / 4), true},
        {"boxes sharing an edge", Box(0, 0, 1, 1), Box(2, 0, 1, 1), false},
        {"boxes overlapping", Box(0, 0, 1, 1), Box(1.9f, 0.5f, 1, 1), true},
        {"box inside box", Box(0, 0, 3, 3), Box(0.5f, 0, 0.5f, 0.5f, 0.3f), true},
        // Bounding boxes overlap but a separating axis exists (the turned box's own).
        {"turned box beside corner", Box(0, 0, 1, 1), Box(1.5f, 1.5f, 1.5f, 0.2f, -Pi / 4), false},
        {"turned box crossing corner", Box(0, 0, 1, 1), Box(1.1f, 1.1f, 1.5f, 0.2f, -Pi / 4), true},
        {"diamonds tip to tip apart", Box(0, 0, 1, 1, Pi / 4), Box(2.9f, 0, 1, 1, Pi / 4), false},
        {"diamonds tip to tip overlapping", Box(0, 0, 1, 1, Pi / 4), Box(2.8f, 0, 1, 1, Pi / 4), true},
    };
    for (const OverlapCase& c : cases)
    {
        EXPECT_EQ(TriggerWorld::Overlaps(c.a, c.b), c.overlaps) << c.name;
        // The answer must not depend on argument order, because a pair may be tested either way
        // round.
        EXPECT_EQ(TriggerWorld::Overlaps(c.b, c.a), c.overlaps) << c.name << " (swapped)";
    }
}

// Reference tests in double precision, written independently of the world's: distance from a
// point to a rectangle, and projections of corner lists on every edge normal.
struct Corners
{
    // Neighbouring indices are neighbouring corners, so entries e and e + 1 are the ends of one
    // edge.
    double x[4], y[4];
};

Corners CornersOf(const TriggerShape& b)
{
    const double c = std::cos(static_cast<double>(b.angle)), s = std::sin(static_cast<double>(b.angle));
    // The signs walk round the rectangle: (-1,-1), (1,-1), (1,1), (-1,1). Listing them in another
    // order could make e and e + 1 a diagonal, and ReferenceMargin would then project on the wrong
    // axes.
    const double sx[4] = {-1, 1, 1, -1}, sy[4] = {-1, -1, 1, 1};
    Corners k{};
    for (int i = 0; i < 4; ++i)
    {
        const double lx = sx[i] * b.halfExtents.x, ly = sy[i] * b.halfExtents.y;
        // Turns the local corner counterclockwise and then moves it to the centre. With half
        // extents 3 and 0.25 and a quarter turn, local (3, 0.25) lands at (-0.25, 3).
        k.x[i] = b.center.x + c * lx - s * ly;
        k.y[i] = b.center.y + s * lx + c * ly;
    }
    return k;
}

// Signed margin: positive when overlapping by that much, negative when apart by that much.
double ReferenceMargin(const TriggerShape& a, const TriggerShape& b)
{
    using K = TriggerShape::Kind;
    // Sum of the radii less the centre distance: two unit circles 1.5 apart give 2 - 1.5 = 0.5.
    if (a.kind == K::Circle && b.kind == K::Circle)
        return a.radius + b.radius -
               std::hypot(double(b.center.x) - a.center.x, double(b.center.y) - a.center.y);
    // Swapping leaves a single circle-and-box case below; the swapped call has the circle first,
    // so it recurses no further.
    if (a.kind == K::Box && b.kind == K::Circle)
        return ReferenceMargin(b, a);
    if (a.kind == K::Circle)
    {
        // Turns the offset between the centres back by the box's angle, so the box becomes axis
        // aligned. The absolute values then fold the four quadrants into one, which the box's
        // symmetry allows.
        const double c = std::cos(double(b.angle)), s = std::sin(double(b.angle));
        const double dx = double(a.center.x) - b.center.x, dy = double(a.center.y) - b.center.y;
        const double lx = std::fabs(c * dx + s * dy), ly = std::fabs(-s * dx + c * dy);
        // Signed distances of the circle's centre past the box's faces; both are negative when the
        // centre is within the box.
        const double ox = lx - b.halfExtents.x, oy = ly - b.halfExtents.y;
        const double outside = std::hypot(std::max(ox, 0.0), std::max(oy, 0.0));
        // At least one of the two terms is zero: outside measures a centre beyond the box, inside
        // is minus the depth to the nearest face. For a point at (0.3, -0.2) in a unit box, ox is
        // -0.7 and oy is -0.8, so inside is -0.7 and the margin comes out as 0.7.
        const double inside = std::min(std::max(ox, oy), 0.0);
        return a.radius - (outside + inside);
    }
    // Two boxes: they are apart exactly when their projections leave a gap on the normal of some
    // edge, so the smallest overlap over those normals carries the sign of the answer.
    const Corners ka = CornersOf(a), kb = CornersOf(b);
    double margin = 1e30;
    for (const Corners* k : {&ka, &kb})
    {
        // Two edges per box are enough, because opposite edges are parallel and give the same
        // axis.
        for (int e = 0; e < 2; ++e)
        {
            // The edge vector turned by 90 degrees. It is not of unit length, hence the division
            // by len in the projections.
            const double nx = k->y[e + 1] - k->y[e], ny = k->x[e] - k->x[e + 1];
            const double len = std::hypot(nx, ny);
            // A box with a zero half extent has an edge without length or direction; dividing by
            // its length would turn the projections into NaN.
            if (len == 0)
                continue;
            double minA = 1e30, maxA = -1e30, minB = 1e30, maxB = -1e30;
            for (int i = 0; i < 4; ++i)
            {
                const double pa = (ka.x[i] * nx + ka.y[i] * ny) / len,
                             pb = (kb.x[i] * nx + kb.y[i] * ny) / len;
                minA = std::min(minA, pa), maxA = std::max(maxA, pa), minB = std::min(minB, pb),
                maxB = std::max(maxB, pb);
            }
            // The shared length of the two intervals, negative for a gap. Box(0, 0, 1, 1) against
            // Box(1.9, 0.5, 1, 1) shares 1 - 0.9 = 0.1 on x and 1 - (-0.5) = 1.5 on y, so the
            // margin is 0.1. For boxes apart corner to corner the true distance can exceed this
            // gap, but the sign is the same.
            margin = std::min(margin, std::min(maxA, maxB) - std::max(minA, minB));
        }
    }
    return margin;
}

TEST(TriggerWorldOverlaps, AgreesWithDoublePrecisionReferenceAwayFromTheBoundary)
{
    std::mt19937 rng(99);
    // Positions and sizes are of similar scale, so the random pairs include plenty on both sides
    // of the boundary.
    std::uniform_real_distribution<float> pos(-3, 3), size(0.05f, 2), turn(-Pi, Pi), coin(0, 1);
    auto shape = [&]
    {
        return coin(rng) < 0.5f ? Circle(pos(rng), pos(rng), size(rng))
                                : Box(pos(rng), pos(rng), size(rng), size(rng), turn(rng));
    };
    int decided = 0;
    for (int i = 0; i < 20000; ++i)
    {
        const TriggerShape a = shape(), b = shape();
        const double margin = ReferenceMargin(a, b);
        // Within this distance of touching, float rounding may tip Overlaps either way, so a
        // disagreement there would prove nothing.
        if (std::fabs(margin) < 1e-4)
            continue;
        ++decided;
        ASSERT_EQ(TriggerWorld::Overlaps(a, b), margin > 0) << "case " << i << ", margin " << margin;
    }
    // Keeps the skip above from hollowing out the test: at least 19001 of the 20000 cases must
    // have been compared.
    EXPECT_GT(decided, 19000);
}

// --- enter and exit -------------------------------------------------------------------------------

TEST_F(TriggerWorldTest, MovingCirclesEnterOnOverlapAndExitOnTouchOrApart)
{
    // The expected events rely on ids rising in the order of the Add calls, so that a is the lower
    // id of the pair.
    const ColliderId a = world.Add(0, Circle(0, 0, 1));
    const ColliderId b = world.Add(0, Circle(5, 0, 1));
    // With no events listed, the macro expects an empty list. The circles are 5 apart and their
    // radii add up to 2.
    EXPECT_EVENTS(Step());

    world.SetShape(b, Circle(1.5f, 0, 1));
    EXPECT_EVENTS(Step(), Enter(a, b));
    EXPECT_TRUE(world.IsTouching(a, b));
    EXPECT_TRUE(world.IsTouching(b, a));
    EXPECT_EVENTS(Step()); // no change, no news

    world.SetShape(b, Circle(2, 0, 1)); // exactly touching is apart
    EXPECT_EVENTS(Step(), Exit(a, b));
    EXPECT_FALSE(world.IsTouching(a, b));

    // The centres stay 2 apart, but the radii now add up to 2.25.
    world.SetShape(a, Circle(0, 0, 1.25f)); // growing is seen like moving
    EXPECT_EVENTS(Step(), Enter(a, b));

    world.SetShape(b, Circle(-300, 40, 1)); // teleport
    EXPECT_EVENTS(Step(), Exit(a, b));
    EXPECT_EQ(world.CurrentPairCount(), 0u);
}

TEST_F(TriggerWorldTest, TurningABoxStartsAndEndsItsContacts)
{
    // Lying flat, the bar reaches 3 along x and 0.25 along y: side at x = 2.5 is in it, while the
    // bottom of above at y = 1.5 is clear of it.
    const ColliderId bar = world.Add(0, Box(0, 0, 3, 0.25f));
    const ColliderId above = world.Add(0, Circle(0, 2, 0.5f));
    const ColliderId side = world.Add(0, Circle(2.5f, 0, 0.3f));
    EXPECT_EVENTS(Step(), Enter(bar, side));

    world.SetShape(bar, Box(0, 0, 3, 0.25f, Pi / 2)); // stand the bar up
    EXPECT_EVENTS(Step(), Exit(bar, side), Enter(bar, above));

    // From the bar's centre line, above is 2 * 0.707 = 1.41 away and side 1.77. Both exceed the
    // bar's half thickness of 0.25 plus the circle's radius.
    world.SetShape(bar, Box(0, 0, 3, 0.25f, Pi / 4)); // diagonal: clear of both
    EXPECT_EVENTS(Step(), Exit(bar, above));
}

TEST_F(TriggerWorldTest, EventsComeExitsFirstThenEntersEachSortedByPair)
{
    // A new world numbers its colliders from 0 upwards, which lets the expected events below use
    // plain numbers.
    std::vector<ColliderId> ids;
    for (int i = 0; i < 6; ++i)
        ids.push_back(world.Add(0, Circle(10.0f * static_cast<float>(i), 0, 1)));
    // Pairs (0,1), (2,3), (4,5) touch; ids were added so that the lower id is left.
    for (int i = 1; i < 6; i += 2)
        world.SetShape(ids[i], Circle(10.0f * static_cast<float>(i - 1) + 1, 0, 1));
    EXPECT_EVENTS(Step(), Enter(0, 1), Enter(2, 3), Enter(4, 5));

    // (0,1) and (4,5) end while (1,2), (1,3) and (3,4) start, all in one step, changed out of
    // order; (2,3) carries on.
    world.SetShape(ids[5], Circle(100, 0, 1));
    // Collider 1 lands 0.5 from collider 2 (at 20) and 1.5 from collider 3 (at 21), both under 2.
    // Collider 4, sent to 22.5 next, is 1.5 from 3 but 2.5 from 2, so it meets only 3.
    world.SetShape(ids[1], Circle(19.5f, 0, 1));
    world.SetShape(ids[4], Circle(22.5f, 0, 1));
    world.SetShape(ids[0], Circle(-50, 0, 1));
    EXPECT_EVENTS(Step(), Exit(0, 1), Exit(4, 5), Enter(1, 2), Enter(1, 3), Enter(3, 4));
    EXPECT_TRUE(world.IsTouching(2, 3));
}

// --- layers ---------------------------------------------------------------------------------------

TEST_F(TriggerWorldTest, LayerMatrixStartsOffAndGatesPairsBothWays)
{
    // A world of its own is needed to see the starting state, since the fixture has already
    // switched layer 0 on.
    TriggerWorld fresh;
    for (int a = 0; a < Engine::MaxLayers; ++a)
        for (int b = 0; b < Engine::MaxLayers; ++b)
            ASSERT_FALSE(fresh.LayersCollide(a, b)) << a << "," << b;

    // The three circles overlap one another from the start, so every event below comes from a
    // change of layers and none from movement.
    const ColliderId head = world.Add(3, Circle(0, 0, 1));
    const ColliderId food = world.Add(9, Circle(0.5f, 0, 1));
    const ColliderId body = world.Add(4, Circle(0, 0.5f, 1));
    EXPECT_EVENTS(Step());

    // Turning a pair on is seen by the next step even though nothing moved.
    world.SetLayerCollision(9, 3, true);
    EXPECT_TRUE(world.LayersCollide(3, 9));
    EXPECT_FALSE(world.LayersCollide(3, 4));
    EXPECT_EVENTS(Step(), Enter(head, food));

    // SetLayerCollision has no exits vector, so contacts it ends are reported by the next Step.
    world.SetLayerCollision(3, 9, false);
    EXPECT_EVENTS(Step(), Exit(head, food));

    // Moving a collider to another layer ends its contacts at once.
    world.SetLayerCollision(3, 4, true);
    EXPECT_EVENTS(Step(), Enter(head, body));
    // Layers 3 and 9 were switched off above, so on layer 9 the body may no longer touch the head.
    world.SetLayer(body, 9, exits);
    EXPECT_EVENTS(exits, Exit(head, body));
    EXPECT_EQ(world.Layer(body), 9);
    // The exit has already been handed out by SetLayer; Step must not raise it a second time.
    EXPECT_EVENTS(Step());
    // The assignment empties the buffer and yields the vector itself, so the call appends to the
    // same, now empty, exits. Moving back raises nothing here because enters come from Step.
    world.SetLayer(body, 4, exits = {});
    EXPECT_EVENTS(exits);
    EXPECT_EVENTS(Step(), Enter(head, body));
}

TEST_F(TriggerWorldTest, ColliderOnALayerCollidingWithItselfMeetsItsOwnKind)
{
    // Layer 7 is off even against itself in a new world, so the first step finds nothing although
    // the circles overlap.
    TriggerWorld w;
    const ColliderId a = w.Add(7, Circle(0, 0, 1));
    const ColliderId b = w.Add(7, Circle(1, 0, 1));
    std::vector<TriggerEvent> out;
    w.Step(out);
    EXPECT_EVENTS(out);
    w.SetLayerCollision(7, 7, true);
    w.Step(out);
    EXPECT_EVENTS(out, Enter(a, b));
}

// --- ignore pairs ---------------------------------------------------------------------------------

TEST_F(TriggerWorldTest, IgnoringATouchingPairExitsAtOnceAndSurvivesDisableAndEnable)
{
    const ColliderId a = world.Add(0, Circle(0, 0, 1));
    const ColliderId b = world.Add(0, Circle(1, 0, 1));
    const ColliderId c = world.Add(0, Circle(0, 1, 1));
    EXPECT_EVENTS(Step(), Enter(a, b), Enter(a, c), Enter(b, c));

    // The pair is named the other way round on purpose: the ignore must work in either order, and
    // the exit must still list the lower id first.
    world.IgnorePair(b, a, true, exits);
    EXPECT_EVENTS(exits, Exit(a, b));
    EXPECT_TRUE(world.IsIgnored(a, b));
    EXPECT_EVENTS(Step());

    for (const ColliderId id : {a, b})
    {
        world.SetEnabled(id, false, exits = {});
        EXPECT_FALSE(world.IsEnabled(id));
    }
    // Moves b while it is disabled. After enabling, contacts have to follow the new place, while
    // the ignore mark set before must still hold.
    world.SetShape(b, Circle(0.5f, 0, 1));
    // With a and b both disabled, c has nothing left to meet, and its two exits were raised by
    // SetEnabled.
    EXPECT_EVENTS(Step());
    for (const ColliderId id : {a, b})
        world.SetEnabled(id, true, exits = {});
    EXPECT_EVENTS(Step(), Enter(a, c), Enter(b, c)); // the ignored pair stays quiet
    EXPECT_TRUE(world.IsIgnored(a, b));

    world.IgnorePair(a, b, false, exits = {});
    EXPECT_EVENTS(exits);
    EXPECT_EVENTS(Step(), Enter(a, b)); // undone: overlapping colliders meet without moving
}

TEST_F(TriggerWorldTest, IgnoringAPairThatIsApartRaisesNothing)
{
    const ColliderId a = world.Add(0, Circle(0, 0, 1));
    const ColliderId b = world.Add(0, Circle(5, 0, 1));
    Step();
    world.IgnorePair(a, b, true, exits);
    EXPECT_EVENTS(exits);
    // At distance 1 the circles overlap, so the ignore mark set while they were apart is what
    // keeps this step quiet.
    world.SetShape(b, Circle(1, 0, 1));
    EXPECT_EVENTS(Step());
}

// Two colliders that each ignore many others (a head and its eyes against a long body) still tell
// their ignored pairs apart from the rest, and a removed collider takes its ignore pairs along:
// the next collider given its id starts with none.
TEST_F(TriggerWorldTest, ManyIgnorePairsPerColliderAndRemovalForgetsThem)
{
    // Both large circles cover the whole body, which runs from x = 0 to 19.5. Whether a pair
    // touches is therefore decided by its ignore mark alone.
    const ColliderId head = world.Add(0, Circle(0, 0, 30));
    const ColliderId eyes = world.Add(0, Circle(0, 0, 30));
    std::vector<ColliderId> body;
    for (int i = 0; i < 40; ++i)
        body.push_back(world.Add(0, Circle(float(i) * 0.5f, 0, 0.2f)));
    for (std::size_t i = 0; i < body.size(); i += 2)
    {
        world.IgnorePair(head, body[i], true, exits);
        world.IgnorePair(eyes, body[i], true, exits);
    }
    world.IgnorePair(head, eyes, true, exits);
    Step();
    EXPECT_TRUE(world.IsIgnored(head, eyes));
    for (std::size_t i = 0; i < body.size(); ++i)
    {
        // Even segments were ignored above and odd ones were not, so the two properties must
        // alternate along the body.
        EXPECT_EQ(world.IsIgnored(head, body[i]), i % 2 == 0) << i;
        EXPECT_EQ(world.IsTouching(eyes, body[i]), i % 2 == 1) << i;
    }
    EXPECT_FALSE(world.IsTouching(head, eyes));

    world.Remove(head, exits);
    const ColliderId again = world.Add(0, Circle(0, 0, 30));
    // The checks that follow mean something only if the new collider really got the old id, hence
    // an ASSERT.
    ASSERT_EQ(again, head);
    EXPECT_FALSE(world.IsIgnored(again, eyes));
    EXPECT_FALSE(world.IsIgnored(again, body[0]));
    // Removing the head must drop just the pairs that name it; those of the eyes stay.
    EXPECT_TRUE(world.IsIgnored(eyes, body[0]));
    Step();
    EXPECT_TRUE(world.IsTouching(again, eyes));
    EXPECT_TRUE(world.IsTouching(again, body[0]));
    EXPECT_FALSE(world.IsTouching(eyes, body[0]));
}

// --- immediate exits ------------------------------------------------------------------------------

TEST_F(TriggerWorldTest, DisablingExitsEveryContactAtOnceAndReenablingEntersOnTheNextStep)
{
    const ColliderId hub = world.Add(0, Circle(0, 0, 2));
    // West and east are each 2 from the hub, under the radii's sum of 3, but 4 from each other, so
    // they never meet.
    const ColliderId west = world.Add(0, Circle(-2, 0, 1));
    const ColliderId east = world.Add(0, Circle(2, 0, 1));
    const ColliderId far = world.Add(0, Circle(50, 0, 1));
    EXPECT_EVENTS(Step(), Enter(hub, west), Enter(hub, east));

    world.SetEnabled(hub, false, exits);
    EXPECT_EVENTS(exits, Exit(hub, west), Exit(hub, east));
    EXPECT_EQ(world.CurrentPairCount(), 0u);
    EXPECT_EVENTS(Step());

    // Disabled colliders are invisible to moves of others.
    world.SetShape(far, Circle(0, 0, 1.5f));
    // The hub sits at the same place as far but is disabled, so far meets only the other two.
    EXPECT_EVENTS(Step(), Enter(west, far), Enter(east, far));

    world.SetEnabled(hub, true, exits = {});
    EXPECT_EVENTS(exits);
    EXPECT_EVENTS(Step(), Enter(hub, west), Enter(hub, east), Enter(hub, far));
}

TEST_F(TriggerWorldTest, RemovingExitsAtOnceAndTheIdComesBackClean)
{
    // b and c are exactly 2 apart, which counts as apart, so the expected contacts all involve a.
    const ColliderId a = world.Add(0, Circle(0, 0, 1));
    const ColliderId b = world.Add(0, Circle(1, 0, 1));
    const ColliderId c = world.Add(0, Circle(-1, 0, 1));
    EXPECT_EVENTS(Step(), Enter(a, b), Enter(a, c));
    world.IgnorePair(a, b, true, exits);
    EXPECT_EVENTS(exits, Exit(a, b));

    world.Remove(a, exits = {});
    // The contact with b ended when the pair was ignored, so removal has only the one with c left
    // to report.
    EXPECT_EVENTS(exits, Exit(a, c));
    EXPECT_EQ(world.ColliderCount(), 2u);
    EXPECT_EVENTS(Step());

    // The id is reused; the newcomer inherits neither contacts nor ignore pairs.
    const ColliderId again = world.Add(0, Circle(0, 0, 1));
    EXPECT_EQ(again, a);
    EXPECT_FALSE(world.IsIgnored(again, b));
    // Contact with b is back, which shows that the old ignore pair did not pass to the new owner
    // of the id.
    EXPECT_EVENTS(Step(), Enter(a, b), Enter(a, c));
}

TEST_F(TriggerWorldTest, AColliderAddedDisabledStaysQuietUntilEnabled)
{
    const ColliderId a = world.Add(0, Circle(0, 0, 1));
    // The two circles coincide, so being disabled is the one thing keeping them from touching.
    const ColliderId b = world.Add(0, Circle(0, 0, 1), false);
    EXPECT_FALSE(world.IsEnabled(b));
    EXPECT_EVENTS(Step());
    world.SetEnabled(b, true, exits);
    EXPECT_EVENTS(Step(), Enter(a, b));
}

// --- ForgetPair -----------------------------------------------------------------------------------

TEST_F(TriggerWorldTest, ForgetPairDropsWithoutExitAndTheNextStepEntersAgain)
{
    const ColliderId a = world.Add(0, Circle(0, 0, 1));
    const ColliderId b = world.Add(0, Circle(1, 0, 1));
    EXPECT_EVENTS(Step(), Enter(a, b));

    // Unlike IgnorePair this takes no exits vector: the contact vanishes silently, and the pair
    // may enter again.
    world.ForgetPair(b, a);
    EXPECT_FALSE(world.IsTouching(a, b));
    EXPECT_EQ(world.CurrentPairCount(), 0u);
    EXPECT_EVENTS(Step(), Enter(a, b)); // neither moved, still reconsidered

    // Forgotten and then parted before the next step: nothing to report.
    world.ForgetPair(a, b);
    world.SetShape(b, Circle(9, 0, 1));
    EXPECT_EVENTS(Step());
}

// --- coordinates and sizes ------------------------------------------------------------------------

TEST_F(TriggerWorldTest, LargeNegativeCoordinatesAndFarApartCellsStayExact)
{
    // At this size neighbouring floats are 1/128 apart, so the offsets of whole and half units
    // below are still exact.
    const float x = -123456.0f, y = -98765.0f;
    const ColliderId a = world.Add(0, Circle(x, y, 1));
    const ColliderId b = world.Add(0, Circle(x + 1.5f, y, 1));
    const ColliderId box = world.Add(0, Box(x, y - 1.2f, 3, 0.5f, 0.1f));
    // Cells exactly a power of two apart share grid buckets; they must not meet.
    const ColliderId echo = world.Add(0, Circle(x + 2.0f * 512, y, 1));
    const ColliderId echo2 = world.Add(0, Circle(x, y + 2.0f * 1024, 1));
    EXPECT_EVENTS(Step(), Enter(a, b), Enter(a, box), Enter(b, box));

    world.SetShape(b, Circle(x - 4.0f, y, 1));
    EXPECT_EVENTS(Step(), Exit(a, b), Exit(b, box));
    // The echo is now 1.41 from b, which touches, and 3.16 from a, which does not.
    world.SetShape(echo, Circle(x - 3.0f, y + 1.0f, 1));
    EXPECT_EVENTS(Step(), Enter(b, echo));
    EXPECT_FALSE(world.IsTouching(a, echo2));

    // Across zero and far beyond any arena.
    const ColliderId p = world.Add(0, Circle(-0.5f, -0.5f, 0.6f));
    const ColliderId q = world.Add(0, Circle(0.5f, 0.5f, 0.9f));
    // Floats are 4 apart at 4e7, so the offset of 12 in the next line survives rounding, and 12 is
    // under the radii's sum of 20.
    const ColliderId r = world.Add(0, Circle(4e7f, -4e7f, 10));
    const ColliderId s = world.Add(0, Circle(4e7f + 12, -4e7f, 10));
    EXPECT_EVENTS(Step(), Enter(p, q), Enter(r, s));
}

TEST_F(TriggerWorldTest, AHugeColliderMeetsSmallOnesAndMovesAcrossThem)
{
    // Far more cells than one collider may take in the grid.
    const ColliderId wall = world.Add(0, Box(0, 0, 5000, 5000));
    const ColliderId inside = world.Add(0, Circle(100, -100, 1));
    // The circle's near side is at x = 5001, one unit beyond the wall's face at 5000.
    const ColliderId outside = world.Add(0, Circle(5002, 0, 1));
    const ColliderId other = world.Add(0, Box(0, 0, 4000, 4000, 0.2f));
    EXPECT_EVENTS(Step(), Enter(wall, inside), Enter(wall, other), Enter(inside, other));

    world.SetShape(outside, Circle(5000.5f, 0, 1));
    EXPECT_EVENTS(Step(), Enter(wall, outside));
    // The wall now spans x from 15000 to 25000 and leaves behind everything it touched.
    world.SetShape(wall, Box(20000, 0, 5000, 5000));
    EXPECT_EVENTS(Step(), Exit(wall, inside), Exit(wall, outside), Exit(wall, other));
    world.SetShape(wall, Box(20000, 0, 1, 1)); // shrinks into the grid
    // The small wall ends at x = 20001 and the circle begins at 20000.5, so they meet again, while
    // the circle leaves other near the origin.
    world.SetShape(inside, Circle(20001.5f, 0, 1));
    EXPECT_EVENTS(Step(), Exit(inside, other), Enter(wall, inside));
}

TEST_F(TriggerWorldTest, CrowdedCellsOverflowTheirBucketsAndStayExact)
{
    // Thirty colliders stacked on one point: one cell holds them all.
    std::vector<ColliderId> ids;
    // The outermost centres are 0.29 apart and two radii add up to 0.4, so every pair overlaps: 30
    // * 29 / 2 = 435 contacts.
    for (int i = 0; i < 30; ++i)
        ids.push_back(world.Add(0, Circle(0.01f * static_cast<float>(i), 0, 0.2f)));
    std::vector<TriggerEvent> events = Step();
    EXPECT_EQ(events.size(), 30u * 29u / 2u);
    EXPECT_TRUE(std::all_of(events.begin(), events.end(),
                            [](const TriggerEvent& e) { return e.enter && e.a < e.b; }));
    for (int i = 0; i < 30; i += 2)
        world.Remove(ids[static_cast<std::size_t>(i)], exits);
    // The buffer is never cleared in the loop, so it gathers the exits of 15 removals. Of 435
    // pairs, the 15 survivors keep 15 * 14 / 2 = 105, so 330 exits must have come out, with none
    // doubled when both partners are removed.
    EXPECT_EQ(exits.size(), 30u * 29u / 2u - 15u * 14u / 2u);
    EXPECT_EQ(world.CurrentPairCount(), 15u * 14u / 2u);
    for (int i = 1; i < 30; i += 2)
        world.SetShape(ids[static_cast<std::size_t>(i)], Circle(50.0f * static_cast<float>(i), 0, 0.2f));
    // The survivors are now at least 100 apart, so the remaining 105 contacts all end in this
    // step.
    EXPECT_EQ(Step().size(), 15u * 14u / 2u);
    EXPECT_EQ(world.CurrentPairCount(), 0u);
}

// A world that grows from a few hundred colliders to a few thousand and shrinks again is paired by
// one pass while small and by another once large; every step's pairs stay those of testing every
// pair, and no pair current across a change of pass is entered or exited again.
TEST_F(TriggerWorldTest, GrowingAndShrinkingKeepsEveryStepExact)
{
    std::mt19937 rng(21);
    auto real = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    std::vector<ColliderId> ids;
    std::vector<TriggerShape> shapes;
    // Every fourth collider by count is a box. Each number is drawn in its own statement, which
    // fixes the order of the draws whatever the compiler.
    auto add = [&]
    {
        const float x = real(-45, 45), y = real(-45, 45), size = real(0.2f, 1.5f);
        const float other = real(0.2f, 1.5f), angle = real(-Pi, Pi);
        const TriggerShape s = ids.size() % 4 == 0 ? Box(x, y, size, other, angle) : Circle(x, y, size);
        ids.push_back(world.Add(0, s));
        shapes.push_back(s);
    };
    // Lives across all steps: a contact that lasts must stay in here without any new event, or the
    // insert check would fail.
    std::set<std::pair<ColliderId, ColliderId>> tracked;
    auto check = [&](int step) { StepAndCompareWithEveryPair(ids, shapes, tracked, step); };
    // Each step moves a third of the colliders a little, and grows or shrinks the world.
    const int sizes[] = {400, 1200, 2200, 2600, 2600, 1800, 1100, 900, 700, 700, 2300, 500};
    // The first step starts empty, so it only adds 400 colliders; later steps move some and then
    // add or remove until the listed size is reached.
    for (int step = 0; step < static_cast<int>(std::size(sizes)); ++step)
    {
        for (std::size_t i = 0; i < ids.size(); i += 3)
        {
            shapes[i].center += glm::vec2{real(-0.3f, 0.3f), real(-0.3f, 0.3f)};
            world.SetShape(ids[i], shapes[i]);
        }
        while (static_cast<int>(ids.size()) < sizes[step])
            add();
        while (static_cast<int>(ids.size()) > sizes[step])
        {
            // Removing at random frees ids all over the range, and later growth reuses them, so
            // ids and positions in the list no longer run in step.
            RemoveTracked(ids, shapes, tracked, static_cast<std::size_t>(rng() % ids.size()));
            ASSERT_FALSE(HasFatalFailure());
        }
        check(step);
        ASSERT_FALSE(HasFatalFailure());
    }
}

// Colliders strung along a vertical line crowd the sweep on x (every span meets every other) though
// few touch, so a small world hands them to the grid; spread over the arena and thinned out again
// they go back to the sweep. Every step's pairs stay those of testing every pair.
TEST_F(TriggerWorldTest, AStripThatCrowdsTheAxisAndThenSpreadsKeepsEveryStepExact)
{
    // A fixed seed repeats the same number sequence, so a failing step can be run again.
    std::mt19937 rng(8);
    auto real = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    std::vector<ColliderId> ids;
    std::vector<TriggerShape> shapes;
    for (int i = 0; i < 1200; ++i)
    {
        shapes.push_back(Circle(real(-1, 1), real(-300, 300), real(0.3f, 1.5f)));
        ids.push_back(world.Add(0, shapes.back()));
    }
    std::set<std::pair<ColliderId, ColliderId>> tracked;
    for (int step = 0; step < 10; ++step)
    {
        // From step 3 on, the strip widens; from step 6 on, every other collider leaves.
        for (std::size_t i = 0; i < ids.size(); ++i)
        {
            // The shifts add up from step to step, so the strip keeps getting wider after step 3.
            shapes[i].center += glm::vec2{step >= 3 ? real(-40, 40) : real(-0.2f, 0.2f), real(-0.5f, 0.5f)};
            world.SetShape(ids[i], shapes[i]);
        }
        // The index runs downwards because an erase shifts only the entries behind it; running
        // upwards, the odd positions would no longer be the original ones. 1200 colliders become
        // 600. The shapes have moved since the last step, but the exits must still name the pairs
        // that were current then.
        if (step == 6)
            for (std::size_t i = ids.size(); i-- > 0;)
                if (i % 2 == 1)
                    RemoveTracked(ids, shapes, tracked, i);
        StepAndCompareWithEveryPair(ids, shapes, tracked, step);
        ASSERT_FALSE(HasFatalFailure());
    }
}

// --- queries --------------------------------------------------------------------------------------

TEST_F(TriggerWorldTest, QuerySeesCurrentShapesHonoursLayersAndSkipsDisabled)
{
    world.SetLayerCollision(1, 2, true);
    const ColliderId near = world.Add(2, Circle(1, 0, 0.5f));
    const ColliderId onOtherLayer = world.Add(3, Circle(-1, 0, 0.5f));
    const ColliderId box = world.Add(2, Box(0, 1.2f, 1, 0.3f));
    const ColliderId off = world.Add(2, Circle(0, -1, 0.5f));
    const ColliderId moved = world.Add(2, Circle(40, 40, 0.5f));
    // The wall's right face is at x = -1, inside the reach of the query circle of radius 1.2.
    const ColliderId wall = world.Add(2, Box(-3000, 0, 2999, 2999)); // too big for the grid
    Step();
    world.SetEnabled(off, false, exits);
    world.SetShape(moved, Circle(0, 0, 0.1f)); // not stepped yet, still seen where it is now

    std::vector<ColliderId> found;
    // The querying layer is 1, which meets only layer 2. Results come in rising id order and leave
    // out the disabled collider.
    world.Query(Circle(0, 0, 1.2f), 1, found);
    EXPECT_EQ(found, (std::vector<ColliderId>{near, box, moved, wall}));

    found.clear();
    // Layer -1 lifts the layer filter, so the collider on layer 3 appears too; the disabled one
    // stays out.
    world.Query(Circle(0, 0, 1.2f), -1, found);
    EXPECT_EQ(found, (std::vector<ColliderId>{near, onOtherLayer, box, moved, wall}));

    found.clear();
    world.Query(Box(0, 0, 0.2f, 0.2f), 0, found); // layer 0 meets nothing here but itself
    EXPECT_TRUE(found.empty());

    // The entry already present must survive at the front, which shows that Query appends and does
    // not sort or clear what the caller had.
    found = {99};
    world.Query(Box(0, 0, 1e6f, 1e6f), -1, found); // appends, larger than the grid allows
    EXPECT_EQ(found, (std::vector<ColliderId>{99, near, onOtherLayer, box, moved, wall}));
}

// --- bad input ------------------------------------------------------------------------------------

TEST_F(TriggerWorldTest, UnknownIdsAndBadLayersAreLoggedAndChangeNothing)
{
    const ColliderId a = world.Add(0, Circle(0, 0, 1));
    const ColliderId b = world.Add(0, Circle(1, 0, 1));
    Step();
    // Leaves id 1 without an owner, so the calls below with b name a collider that no longer
    // exists.
    world.Remove(b, exits);
    exits.clear();

    Engine::LogCapture log;
    world.SetShape(b, Circle(0, 0, 1));
    world.SetEnabled(b, true, exits);
    world.SetLayer(77, 1, exits);
    world.IgnorePair(a, b, true, exits);
    world.Remove(b, exits);
    // One error per call: four with the removed id and one with 77, which was never handed out.
    EXPECT_EQ(log.ErrorCount(), 5u);
    EXPECT_TRUE(log.ContainsSubstring("unknown collider id 1"));
    EXPECT_TRUE(exits.empty());
    EXPECT_FALSE(world.IsEnabled(b));
    EXPECT_FALSE(world.IsTouching(a, b));
    EXPECT_EQ(world.Layer(77), -1);

    log.Clear();
    world.SetLayerCollision(-1, 3, true);
    world.SetLayerCollision(0, Engine::MaxLayers, true);
    const ColliderId c = world.Add(40, Circle(0, 0, 1));
    world.SetLayer(a, -2, exits);
    std::vector<ColliderId> found;
    // Here -1 would be allowed and mean every layer, so the upper limit is used as the bad value.
    world.Query(Circle(0, 0, 5), Engine::MaxLayers, found);
    EXPECT_EQ(log.ErrorCount(), 5u);
    EXPECT_TRUE(found.empty());
    EXPECT_EQ(world.Layer(a), 0);
    // A bad layer doesn't stop Add: the collider exists on layer 0 and meets a below. A bad
    // SetLayer, in contrast, leaves the old layer in place.
    EXPECT_EQ(world.Layer(c), 0);
    EXPECT_FALSE(world.LayersCollide(0, Engine::MaxLayers));
    EXPECT_EVENTS(Step(), Enter(a, c));
}

TEST_F(TriggerWorldTest, NegativeSizesAreLoggedAndTakenAsMagnitudes)
{
    Engine::LogCapture log;
    const ColliderId a = world.Add(0, Circle(0, 0, -1));
    const ColliderId b = world.Add(0, Box(1.5f, 0, -1, -1));
    // One error for each shape, even though both half extents of the box are negative.
    EXPECT_EQ(log.ErrorCount(), 2u);
    EXPECT_EQ(world.Shape(a).radius, 1.0f);
    EXPECT_EQ(world.Shape(b).halfExtents.x, 1.0f);
    // As magnitudes, the circle reaches x = 1 and the box begins at 0.5, so they overlap.
    EXPECT_EVENTS(Step(), Enter(a, b));
}

TEST_F(TriggerWorldTest, NonFiniteShapesAreLoggedAndMeetNothingWhileHugeOnesStayExact)
{
    const ColliderId a = world.Add(0, Circle(0, 0, 1));
    Engine::LogCapture log;
    // Add still hands out an id for a bad shape, so the collider can be addressed and reshaped
    // afterwards.
    const ColliderId lost = world.Add(0, Circle(std::nanf(""), 0, 1));
    world.SetShape(lost, Box(0, std::nanf(""), 1, 1));
    EXPECT_EQ(log.ErrorCount(), 2u);
    EXPECT_TRUE(log.ContainsSubstring("non-finite"));
    EXPECT_EVENTS(Step());
    EXPECT_FALSE(world.IsTouching(a, lost));

    // Beyond the range of grid cells: they share a clamped cell and are still tested exactly.
    const ColliderId p = world.Add(0, Circle(1e18f, -1e18f, 1e12f));
    // Floats near 1e18 are about 7e10 apart, fine enough for these offsets: p and q are 1.5e12
    // apart with radii adding up to 2e12, while q and r are 4.5e12 apart.
    const ColliderId q = world.Add(0, Circle(1e18f + 1.5e12f, -1e18f, 1e12f));
    const ColliderId r = world.Add(0, Circle(1e18f + 6e12f, -1e18f, 1e12f));
    EXPECT_EVENTS(Step(), Enter(p, q));
    EXPECT_FALSE(world.IsTouching(q, r));
}

// --- against brute force --------------------------------------------------------------------------

// The world and a plain model take the same random operations; after every step the pairs the
// world reports (tracked through its events) must equal every overlapping pair found by testing
// all of them, and every event must make sense for the pair it names.
class BruteForceCrossCheck : public ::testing::TestWithParam<std::tuple<float, float, unsigned>>
{
  protected:
    // What the test believes about one id. The slot outlives its collider with alive set to false,
    // and is filled again when the id is reused.
    struct Model
    {
        bool alive = false;
        bool enabled = false;
        int layer = 0;
        TriggerShape shape;
    };

    // Puts the lower id in the upper 32 bits, so a pair has one key whichever way it is named, and
    // keys sort as the pairs do. Key(5, 2) is (2 << 32) | 5.
    static std::uint64_t Key(ColliderId a, ColliderId b)
    {
        return a < b ? (std::uint64_t{a} << 32) | b : (std::uint64_t{b} << 32) | a;
    }

    // Works the answer out afresh from the model, without asking the world for anything but the
    // static shape test.
    std::set<std::uint64_t> Expected() const
    {
        std::set<std::uint64_t> pairs;
        for (ColliderId a = 0; a < model.size(); ++a)
        {
            if (!model[a].alive || !model[a].enabled)
                continue;
            for (ColliderId b = a + 1; b < model.size(); ++b)
            {
                // The shape test stands last, so it runs only for pairs that pass the cheaper
                // conditions.
                if (!model[b].alive || !model[b].enabled || !matrix[model[a].layer][model[b].layer] ||
                    ignored.count(Key(a, b)) || !TriggerWorld::Overlaps(model[a].shape, model[b].shape))
                    continue;
                pairs.insert(Key(a, b));
            }
        }
        return pairs;
    }

    // Exits raised at once: each names `id` (or the ignored pair), was current, and is gone.
    void ApplyImmediate(const std::vector<TriggerEvent>& exits, ColliderId id, const char* what)
    {
        for (std::size_t k = 0; k < exits.size(); ++k)
        {
            const TriggerEvent& e = exits[k];
            ASSERT_FALSE(e.enter) << what;
            ASSERT_LT(e.a, e.b) << what;
            ASSERT_TRUE(e.a == id || e.b == id) << what;
            // Taking the pair out here keeps the next Step honest: if it reported the same exit
            // again, the erase there would fail.
            ASSERT_EQ(tracked.erase(Key(e.a, e.b)), 1u) << what << ": exit for a pair that was not current";
            if (k > 0)
            {
                // The comparison is strict, so it rejects a pair listed twice as well as a wrong
                // order.
                ASSERT_LT(Key(exits[k - 1].a, exits[k - 1].b), Key(e.a, e.b))
                    << what << ": exits out of order";
            }
        }
    }

    void ApplyStep(const std::vector<TriggerEvent>& events, int step)
    {
        bool seenEnter = false;
        for (std::size_t k = 0; k < events.size(); ++k)
        {
            const TriggerEvent& e = events[k];
            ASSERT_LT(e.a, e.b);
            // Order is compared between neighbours of the same kind only: exit(4,5) followed by
            // enter(1,2) is correct, since the exits form their own sorted run.
            if (k > 0 && events[k - 1].enter == e.enter)
            {
                ASSERT_LT(Key(events[k - 1].a, events[k - 1].b), Key(e.a, e.b)) << "step " << step;
            }
            // Once an enter has been seen, no exit may follow in the same step.
            ASSERT_FALSE(seenEnter && !e.enter) << "step " << step << ": exit after an enter";
            seenEnter = seenEnter || e.enter;
            if (e.enter)
            {
                ASSERT_TRUE(tracked.insert(Key(e.a, e.b)).second)
                    << "step " << step << ": enter for a current pair";
            }
            else
            {
                ASSERT_EQ(tracked.erase(Key(e.a, e.b)), 1u)
                    << "step " << step << ": exit for a pair not current";
            }
        }
    }

    // Indexed by collider id, which is why it grows whenever the world hands out an id beyond its
    // end.
    std::vector<Model> model;
    // Kept symmetric by writing both halves on each change, because Expected looks up a pair one
    // way round only.
    bool matrix[Engine::MaxLayers][Engine::MaxLayers] = {};
    std::set<std::uint64_t> ignored;
    // Follows the events alone, apart from ForgetPair, which raises none and so is mirrored by
    // hand.
    std::set<std::uint64_t> tracked;
};

TEST_P(BruteForceCrossCheck, WorldMatchesTestingEveryPairAfterEveryStep)
{
    // Not a structured binding: the lambdas below use these, which clang 14 cannot capture.
    const float cellSize = std::get<0>(GetParam());
    const float origin = std::get<1>(GetParam());
    const unsigned seed = std::get<2>(GetParam());
    std::mt19937 rng(seed);
    auto real = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    // True with probability p, as the draw lies between 0 and 1.
    auto chance = [&](float p) { return real(0, 1) < p; };
    const float half = 35.0f; // dense enough for a few hundred contacts
    auto randomShape = [&, origin = origin]
    {
        const float x = origin + real(-half, half), y = -origin + real(-half, half);
        // Every draw in its own statement, so that the scene is the same whichever order a
        // compiler evaluates arguments in (these are in the order GCC took them).
        if (chance(0.02f)) // walls: long boxes, some beyond the grid's per-collider limit
        {
            const float angle = chance(0.5f) ? 0.0f : real(-Pi, Pi);
            const float hy = real(0.2f, 1);
            const float hx = real(30, 300);
            return Box(x, y, hx, hy, angle);
        }
        if (chance(0.3f))
        {
            const float angle = real(-Pi, Pi);
            const float hy = real(0.1f, 2.5f);
            const float hx = real(0.1f, 2.5f);
            return Box(x, y, hx, hy, angle);
        }
        return Circle(x, y, real(0.05f, 2.0f));
    };
    const int layers = 4;

    TriggerWorld world(cellSize);
    std::vector<TriggerEvent> events, exits;
    // Starting b at a includes each layer against itself and visits every other pair once.
    for (int a = 0; a < layers; ++a)
        for (int b = a; b < layers; ++b)
            if (chance(0.6f))
            {
                world.SetLayerCollision(a, b, true);
                matrix[a][b] = matrix[b][a] = true;
            }
    auto add = [&]
    {
        const int layer = static_cast<int>(rng() % layers);
        const bool enabled = !chance(0.1f);
        const TriggerShape shape = randomShape();
        const ColliderId id = world.Add(layer, shape, enabled);
        // Resizing creates slots that are not alive, so ids skipped over can't be mistaken for
        // colliders.
        if (id >= model.size())
            model.resize(id + 1);
        ASSERT_FALSE(model[id].alive) << "id " << id << " handed out twice";
        model[id] = {true, enabled, layer, shape};
    };
    for (int i = 0; i < 320; ++i)
        add();
    // Draws until it hits a live id, so it would never return from an empty world. That can't
    // happen here: each removal is followed at once by an add, which keeps 320 alive.
    auto pick = [&]
    {
        for (;;)
        {
            const auto id = static_cast<ColliderId>(rng() % model.size());
            if (model[id].alive)
                return id;
        }
    };

    // Starts at the largest value, so the first step's count always replaces it.
    std::size_t fewestPairs = ~std::size_t{0};
    for (int step = 0; step < 160; ++step)
    {
        // Some steps move everything, some a handful: both ways of finding pairs get used.
        const float moveShare = step % 3 == 0 ? 1.0f : (step % 3 == 1 ? 0.05f : 0.3f);
        for (ColliderId id = 0; id < model.size(); ++id)
        {
            if (!model[id].alive || !chance(moveShare))
                continue;
            TriggerShape s = model[id].shape;
            if (chance(0.03f))
                s = randomShape(); // teleport
            else
            {
                const float dy = real(-0.4f, 0.4f);
                const float dx = real(-0.4f, 0.4f);
                s.center += glm::vec2(dx, dy);
                // Held at zero or above, since the world would log a negative size and change it
                // to its magnitude.
                if (chance(0.1f))
                    s.radius = std::max(0.0f, s.radius + real(-0.3f, 0.3f));
                if (chance(0.2f))
                    s.angle += real(-0.5f, 0.5f);
            }
            world.SetShape(id, s);
            // The model takes the shape back from the world, so Expected tests the very numbers
            // that are stored there. The check on the centre makes sure that a move wasn't lost on
            // the way.
            model[id].shape = world.Shape(id);
            ASSERT_EQ(model[id].shape.center, s.center);
        }
        for (int op = 0; op < 6; ++op)
        {
            const ColliderId id = pick();
            // Values 6 and 7 both fall to the default, so bringing colliders back is drawn twice
            // as often as any other operation.
            switch (rng() % 8)
            {
            case 0:
                exits.clear();
                world.SetEnabled(id, !model[id].enabled, exits);
                model[id].enabled = !model[id].enabled;
                ApplyImmediate(exits, id, "SetEnabled");
                break;
            case 1:
            {
                exits.clear();
                const int layer = static_cast<int>(rng() % layers);
                world.SetLayer(id, layer, exits);
                model[id].layer = layer;
                ApplyImmediate(exits, id, "SetLayer");
                break;
            }
            case 2:
            {
                const ColliderId other = pick();
                if (other == id)
                    break;
                // Toggles the mark, so ignored pairs also get released and have to enter again if
                // they still overlap.
                const bool on = !ignored.count(Key(id, other));
                exits.clear();
                world.IgnorePair(id, other, on, exits);
                if (on)
                    ignored.insert(Key(id, other));
                else
                    ignored.erase(Key(id, other));
                ApplyImmediate(exits, id, "IgnorePair");
                break;
            }
            case 3:
                exits.clear();
                world.Remove(id, exits);
                ApplyImmediate(exits, id, "Remove");
                model[id].alive = false;
                // The world forgets a removed collider's ignore pairs, so the model must drop
                // every key naming the id, in either half. This has to come before the add below,
                // which may get the same id back.
                for (auto it = ignored.begin(); it != ignored.end();)
                    it = (*it >> 32 == id || (*it & 0xFFFFFFFFu) == id) ? ignored.erase(it) : std::next(it);
                add();
                break;
            case 4:
                // An empty set would make the modulo below divide by zero.
                if (!tracked.empty())
                {
                    auto it = tracked.begin();
                    std::advance(it, static_cast<long>(rng() % tracked.size()));
                    world.ForgetPair(static_cast<ColliderId>(*it >> 32),
                                     static_cast<ColliderId>(*it & 0xFFFFFFFFu));
                    // ForgetPair raises no exit, so the pair is taken out here; if it still
                    // overlaps, the next Step must enter it again.
                    tracked.erase(it);
                }
                break;
            case 5:
                // Runs in steps 5, 15, 25 and so on only, because one flip can end or start
                // contacts across a whole layer. They show up in the Step after it.
                if (step % 10 == 5)
                {
                    const int a = static_cast<int>(rng() % layers), b = static_cast<int>(rng() % layers);
                    matrix[a][b] = matrix[b][a] = !matrix[a][b];
                    world.SetLayerCollision(a, b, matrix[a][b]);
                }
                break;
            default: // bring a disabled one back, so that the scene stays busy
                // The number of tries is limited because there may be no disabled collider to
                // find.
                for (int tries = 0; tries < 20; ++tries)
                {
                    const ColliderId off = pick();
                    if (!model[off].enabled)
                    {
                        world.SetEnabled(off, true, exits);
                        model[off].enabled = true;
                        break;
                    }
                }
                break;
            }
            // The assertions in ApplyImmediate and add leave only those functions, so the test has
            // to stop itself here.
            ASSERT_FALSE(HasFatalFailure());
        }

        events.clear();
        world.Step(events);
        ApplyStep(events, step);
        ASSERT_FALSE(HasFatalFailure());
        const std::set<std::uint64_t> expected = Expected();
        // The heart of the test: the pairs built up from events must equal those found from
        // scratch.
        ASSERT_EQ(tracked, expected) << "step " << step;
        fewestPairs = std::min(fewestPairs, tracked.size());
        ASSERT_EQ(world.CurrentPairCount(), expected.size()) << "step " << step;
        // Asks the world directly as well, so its own record of contacts can't drift from the
        // events it sent.
        for (const std::uint64_t k : expected)
            ASSERT_TRUE(
                world.IsTouching(static_cast<ColliderId>(k >> 32), static_cast<ColliderId>(k & 0xFFFFFFFFu)));
    }
    // Agreement on an almost empty scene would show little, so even the quietest step must have
    // more than 40 contacts.
    EXPECT_GT(fewestPairs, 40u) << "the scene should stay busy";
}

// Each tuple is a cell size, an origin and a seed, and runs as a test of its own. The origin is
// added to x and subtracted from y, so -25000 places the scene around (-25000, 25000) and puts
// large coordinates of both signs to use.
INSTANTIATE_TEST_SUITE_P(CellSizesAndOrigins, BruteForceCrossCheck,
                         ::testing::Values(std::make_tuple(2.0f, 0.0f, 1u),
                                           std::make_tuple(2.0f, -25000.0f, 2u),
                                           std::make_tuple(0.5f, 300.0f, 3u),
                                           std::make_tuple(7.0f, -3.0f, 4u)));

} // namespace
