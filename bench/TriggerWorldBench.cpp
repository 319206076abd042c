// Trigger broad phase: our TriggerWorld against Box2D's b2BroadPhase and against the two simple
// passes one would write first, all on the same moving circles.
// - Box2D does the job the way Box2D's contact manager does it: fattened proxies moved with their
//   displacement, UpdatePairs creating contacts for new fat-box overlaps, and a sweep of the contact
//   list that destroys contacts whose fat boxes parted and runs the exact circle test on the rest,
//   diffing the touching flag into enter and exit events.
// - SortSweep keeps the circles' spans on x sorted from frame to frame (an insertion sort restores
//   the order), sweeps them, and diffs the sorted pairs it found against the last frame's.
// - RebuiltGrid counts every circle into the cell of its centre (cells as wide as the largest
//   circle, a hashed table rebuilt every frame), tests each against its own cell and the four cells
//   ahead, and diffs the same way.
//
// The workload: circles of radius 0.3 to 1.5 spread over a 400 x 400 arena, every one moving at
// 10 units a second and bouncing off the walls, so every collider changes every frame (the hardest
// case for a pass that re-tests only what changed) and a few of them cross a cell or start or end a
// contact each frame.
//
// Before measuring, the program runs all four on a shorter sequence and checks, frame by frame, that
// they report the same overlapping pairs and that ours and the two simple passes report the same
// events in the same order (Box2D the same number of enters and exits); any difference fails the run.
// Pass --no-check to skip that. Without --benchmark_repetitions, each benchmark runs five times and
// reports its aggregates, the minimum among them.
//
// Benchmarks are named Triggers/<Ours|Box2D|SortSweep|RebuiltGrid>/<circles>; one iteration is one
// frame (move every circle, then step), and all run the identical frames from the same seed.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <box2d/b2_broad_phase.h>

#include "engine/Physics/TriggerWorld.h"

namespace
{

constexpr float ArenaHalf = 200.0f; // a 400 x 400 arena centred on the origin
constexpr float MinRadius = 0.3f;
constexpr float MaxRadius = 1.5f;
constexpr float Speed = 10.0f;
constexpr float Dt = 1.0f / 60.0f;
constexpr std::uint64_t Seed = 0x5EED2D;
constexpr int WarmupFrames = 120;
constexpr int Counts[] = {250, 1000, 10000, 20000};

// The smaller id goes in the high half, so (7, 3) and (3, 7) both give 3 << 32 | 7, and one key
// stands for the pair whichever way round it is reported.
std::uint64_t PairKey(std::uint32_t a, std::uint32_t b)
{
    return a < b ? (std::uint64_t{a} << 32) | b : (std::uint64_t{b} << 32) | a;
}

// Compares squared distances, with a strict test: two circles of radius 1 whose centres are
// exactly 2 apart give 4 < 4, so they do not overlap. The check needs this to agree with
// TriggerWorld's own answer.
inline bool CirclesOverlap(float ax, float ay, float ar, float bx, float by, float br)
{
    const float dx = bx - ax;
    const float dy = by - ay;
    const float rr = ar + br;
    return dx * dx + dy * dy < rr * rr;
}

// The shared workload: circles drifting at constant speed, bouncing off the arena's walls.
class Circles
{
  public:
    // The same count and seed give the same circles, which is what lets the two runners be
    // compared by index. The order of the draws is part of that. The radius comes first because
    // the span depends on it: with r = 1 the span is 398 and centres fall between -199 and 199.
    Circles(int n, std::uint64_t seed)
    {
        std::mt19937_64 rng(seed);
        std::uniform_real_distribution<float> radius(MinRadius, MaxRadius);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        std::uniform_real_distribution<float> heading(0.0f, 6.28318530718f);
        for (int i = 0; i < n; ++i)
        {
            const float r = radius(rng);
            const float span = 2.0f * (ArenaHalf - r);
            const float a = heading(rng);
            r_.push_back(r);
            x_.push_back(-ArenaHalf + r + span * unit(rng));
            y_.push_back(-ArenaHalf + r + span * unit(rng));
            vx_.push_back(Speed * std::cos(a));
            vy_.push_back(Speed * std::sin(a));
        }
    }

    int Count() const { return static_cast<int>(r_.size()); }
    float X(int i) const { return x_[i]; }
    float Y(int i) const { return y_[i]; }
    float R(int i) const { return r_[i]; }

    // Each axis bounces by itself, so a circle that reaches a corner turns back on both. Both
    // runners must call this once per circle per frame, or their positions drift apart.
    void Advance(int i)
    {
        Bounce(x_[i], vx_[i], r_[i]);
        Bounce(y_[i], vy_[i], r_[i]);
    }

  private:
    // Mirrors an overshoot back inside: with r = 1, hi is 199, so p = 199.1 becomes 398 - 199.1 =
    // 198.9 and the velocity flips. One reflection is enough because a step is at most 10 / 60,
    // about 0.17, far less than the arena's width.
    static void Bounce(float& p, float& v, float r)
    {
        p += v * Dt;
        const float lo = -ArenaHalf + r;
        const float hi = ArenaHalf - r;
        if (p < lo)
        {
            p = 2.0f * lo - p;
            v = -v;
        }
        else if (p > hi)
        {
            p = 2.0f * hi - p;
            v = -v;
        }
    }

    std::vector<float> x_, y_, vx_, vy_, r_;
};

// Drives TriggerWorld. Circles are known by their index, colliders by the id that Add returned;
// ids_ maps index to id and index_ maps back, so events can be expressed in the circle numbers
// that Box2DRunner uses too.
class OursRunner
{
  public:
    explicit OursRunner(int n) : circles_(n, Seed)
    {
        world_.SetLayerCollision(0, 0, true);
        for (int i = 0; i < n; ++i)
        {
            ids_.push_back(world_.Add(0, ShapeOf(i)));
            // Sized by the largest id seen, so ids need not be consecutive or match the circle's
            // index.
            if (index_.size() <= ids_.back())
                index_.resize(ids_.back() + 1, 0);
            index_[ids_.back()] = static_cast<std::uint32_t>(i);
        }
        // Steps once before anything moves, so the events of the starting overlaps are there for
        // the check to read as frame 0.
        Step();
    }

    // Every circle is moved before the single step, so the world sees one consistent set of
    // positions.
    void Frame()
    {
        for (int i = 0; i < circles_.Count(); ++i)
        {
            circles_.Advance(i);
            world_.SetShape(ids_[i], ShapeOf(i));
        }
        Step();
    }

    const std::vector<Engine::TriggerEvent>& Events() const { return events_; }
    std::size_t PairCount() const { return world_.CurrentPairCount(); }
    std::uint64_t Enters() const { return enters_; }
    std::uint64_t Exits() const { return exits_; }
    std::uint32_t Index(Engine::ColliderId id) const { return index_[id]; }
    bool Touching(std::uint32_t i, std::uint32_t j) const { return world_.IsTouching(ids_[i], ids_[j]); }

  private:
    Engine::TriggerShape ShapeOf(int i) const
    {
        Engine::TriggerShape s;
        s.kind = Engine::TriggerShape::Kind::Circle;
        s.center = {circles_.X(i), circles_.Y(i)};
        s.radius = circles_.R(i);
        return s;
    }

    // The list is cleared first, so Events() holds the latest step's events alone, while enters_
    // and exits_ keep running totals from construction on.
    void Step()
    {
        events_.clear();
        world_.Step(events_);
        for (const Engine::TriggerEvent& e : events_)
            ++(e.enter ? enters_ : exits_);
    }

    Circles circles_;
    Engine::TriggerWorld world_;
    std::vector<Engine::ColliderId> ids_;
    std::vector<std::uint32_t> index_; // circle of each collider id
    std::vector<Engine::TriggerEvent> events_;
    std::uint64_t enters_ = 0;
    std::uint64_t exits_ = 0;
};

// Contacts kept as Box2D's contact manager keeps them: a global list, and per proxy a list of
// edges that AddPair walks to refuse a duplicate.
class Box2DRunner
{
  public:
    explicit Box2DRunner(int n) : circles_(n, Seed)
    {
        // Must be filled before UpdatePairs below, whose AddPair callbacks read these list heads;
        // -1 marks an empty list.
        edgeHead_.assign(static_cast<std::size_t>(n), -1);
        for (int i = 0; i < n; ++i)
        {
            const float x = circles_.X(i), y = circles_.Y(i), r = circles_.R(i);
            // The circle's index travels as the proxy's user data, so AddPair gets back the same
            // number that indexes proxies_, circles_ and edgeHead_.
            proxies_.push_back(broadPhase_.CreateProxy(Box(x, y, r), UserData(i)));
        }
        broadPhase_.UpdatePairs(this);
        Collide();
    }

    // The order matters: all proxies move, UpdatePairs adds the missing contacts, then Collide
    // tests them. A pair whose fat boxes and circles meet in the same frame thus gets its enter
    // event in that frame.
    void Frame()
    {
        for (int i = 0; i < circles_.Count(); ++i)
        {
            const float x0 = circles_.X(i), y0 = circles_.Y(i), r = circles_.R(i);
            circles_.Advance(i);
            const float x1 = circles_.X(i), y1 = circles_.Y(i);
            // As a fixture synchronises: the box swept from the old to the new position.
            b2AABB swept;
            // The fat box kept by the tree contains this swept box, and so the circle at its new
            // position. Overlapping circles therefore have overlapping fat boxes, and the exact
            // test in Collide misses none of them.
            swept.Combine(Box(x0, y0, r), Box(x1, y1, r));
            broadPhase_.MoveProxy(proxies_[i], swept, b2Vec2(x1 - x0, y1 - y0));
        }
        broadPhase_.UpdatePairs(this);
        Collide();
    }

    // Called by b2BroadPhase::UpdatePairs for each new overlap of fat boxes.
    void AddPair(void* userA, void* userB)
    {
        const int a = Index(userA);
        const int b = Index(userB);
        if (a == b)
            return;
        // A pair is reported again when one of its proxies gets a new fat box while the contact
        // still lives. Searching one end is enough, since every contact is linked into the lists
        // of both its circles.
        for (int e = edgeHead_[b]; e != -1; e = edges_[e].next)
            if (edges_[e].other == a)
                return;
        Create(a, b);
    }

    std::uint64_t Enters() const { return enters_; }
    std::uint64_t Exits() const { return exits_; }
    std::uint64_t FrameEnters() const { return frameEnters_; }
    std::uint64_t FrameExits() const { return frameExits_; }

    // Leaves out contacts whose fat boxes overlap but whose circles do not. The list runs newest
    // first, so the keys are sorted to compare directly with the ordered set in CheckSamePairs.
    void TouchingPairs(std::vector<std::uint64_t>& out) const
    {
        out.clear();
        for (int c = contactList_; c != -1; c = contacts_[c].next)
            if (contacts_[c].touching)
                out.push_back(PairKey(static_cast<std::uint32_t>(contacts_[c].a),
                                      static_cast<std::uint32_t>(contacts_[c].b)));
        std::sort(out.begin(), out.end());
    }

  private:
    // Links are indices into contacts_, with -1 for none, so they survive the vector's growth. The
    // touching flag is the result of the last Collide; on the free list only next has meaning.
    struct Contact
    {
        int a = -1, b = -1;
        bool touching = false;
        int prev = -1, next = -1;
    };
    // Contact c owns edges 2c and 2c + 1: the first sits in a's list and names b, the second in
    // b's list and names a. Contact 3 thus has edges 6 and 7, and needs no stored edge indices.
    struct Edge
    {
        int other = -1;
        int prev = -1, next = -1;
    };

    static b2AABB Box(float x, float y, float r)
    {
        b2AABB box;
        box.lowerBound.Set(x - r, y - r);
        box.upperBound.Set(x + r, y + r);
        return box;
    }
    // The pointer is only a carrier for the number and must not be dereferenced; circle 0 travels
    // as a null pointer.
    static void* UserData(int i) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(i)); }
    static int Index(void* user) { return static_cast<int>(reinterpret_cast<std::uintptr_t>(user)); }

    void LinkEdge(int proxy, int e, int other)
    {
        edges_[e] = {other, -1, edgeHead_[proxy]};
        if (edgeHead_[proxy] != -1)
            edges_[edgeHead_[proxy]].prev = e;
        edgeHead_[proxy] = e;
    }

    // The proxy must be the one whose list holds the edge, because removing the first edge
    // rewrites that proxy's head. The edge keeps its old links until LinkEdge overwrites them.
    void UnlinkEdge(int proxy, int e)
    {
        const Edge& edge = edges_[e];
        if (edge.prev != -1)
            edges_[edge.prev].next = edge.next;
        else
            edgeHead_[proxy] = edge.next;
        if (edge.next != -1)
            edges_[edge.next].prev = edge.prev;
    }

    // Takes a freed slot if there is one, otherwise grows both vectors together, keeping two edges
    // for each contact.
    void Create(int a, int b)
    {
        int c = freeContact_;
        if (c != -1)
        {
            freeContact_ = contacts_[c].next;
        }
        else
        {
            c = static_cast<int>(contacts_.size());
            contacts_.emplace_back();
            edges_.resize(edges_.size() + 2);
        }
        // Starts as not touching, so the next Collide counts an enter if the circles already
        // overlap.
        contacts_[c] = {a, b, false, -1, contactList_};
        if (contactList_ != -1)
            contacts_[contactList_].prev = c;
        contactList_ = c;
        LinkEdge(a, 2 * c, b);
        LinkEdge(b, 2 * c + 1, a);
    }

    void Destroy(int c)
    {
        Contact& k = contacts_[c];
        if (k.prev != -1)
            contacts_[k.prev].next = k.next;
        else
            contactList_ = k.next;
        if (k.next != -1)
            contacts_[k.next].prev = k.prev;
        UnlinkEdge(k.a, 2 * c);
        UnlinkEdge(k.b, 2 * c + 1);
        // Done last, because the unlinking above still needs the old next. The slot goes to the
        // front of the free list and is the first to be reused.
        k.next = freeContact_;
        freeContact_ = c;
    }

    void Collide()
    {
        frameEnters_ = 0;
        frameExits_ = 0;
        for (int c = contactList_; c != -1;)
        {
            Contact& k = contacts_[c];
            // Read before Destroy, which reuses the field as a free-list link; following it
            // afterwards would lead into the freed slots.
            const int next = k.next;
            if (!broadPhase_.TestOverlap(proxies_[k.a], proxies_[k.b]))
            {
                // A contact can lose its fat overlap while still flagged as touching, and that
                // counts as an exit too.
                frameExits_ += k.touching ? 1 : 0;
                Destroy(c);
                c = next;
                continue;
            }
            const bool touching = CirclesOverlap(circles_.X(k.a), circles_.Y(k.a), circles_.R(k.a),
                                                 circles_.X(k.b), circles_.Y(k.b), circles_.R(k.b));
            if (touching != k.touching)
            {
                ++(touching ? frameEnters_ : frameExits_);
                k.touching = touching;
            }
            c = next;
        }
        enters_ += frameEnters_;
        exits_ += frameExits_;
    }

    Circles circles_;
    b2BroadPhase broadPhase_;
    std::vector<int> proxies_;
    std::vector<Contact> contacts_;
    std::vector<Edge> edges_;
    std::vector<int> edgeHead_;
    int contactList_ = -1;
    int freeContact_ = -1;
    std::uint64_t enters_ = 0, exits_ = 0;
    std::uint64_t frameEnters_ = 0, frameExits_ = 0;
};

// The events of the two simple passes: the step's overlapping pairs, found in any order and then
// sorted, against the last step's; every Exit, then every Enter, each in (a, b) order as our world
// reports them.
class PairDiff
{
  public:
    // `found` holds this step's pairs, sorted; it is swapped with the last step's.
    void Update(std::vector<std::uint64_t>& found)
    {
        events_.clear();
        entered_.clear();
        std::size_t p = 0, q = 0;
        while (p < current_.size() || q < found.size())
        {
            if (q == found.size() || (p < current_.size() && current_[p] < found[q]))
                events_.push_back(Event(current_[p++], false));
            else if (p == current_.size() || found[q] < current_[p])
                entered_.push_back(found[q++]);
            else
                ++p, ++q;
        }
        exits_ += events_.size();
        enters_ += entered_.size();
        for (const std::uint64_t key : entered_)
            events_.push_back(Event(key, true));
        current_.swap(found);
    }

    const std::vector<Engine::TriggerEvent>& Events() const { return events_; }
    const std::vector<std::uint64_t>& Pairs() const { return current_; }
    std::uint64_t Enters() const { return enters_; }
    std::uint64_t Exits() const { return exits_; }

  private:
    static Engine::TriggerEvent Event(std::uint64_t key, bool enter)
    {
        return {static_cast<std::uint32_t>(key >> 32), static_cast<std::uint32_t>(key & 0xFFFFFFFFu), enter};
    }

    std::vector<std::uint64_t> current_;
    std::vector<std::uint64_t> entered_;
    std::vector<Engine::TriggerEvent> events_;
    std::uint64_t enters_ = 0, exits_ = 0;
};

// What the simple passes share, driven as ours is: every circle moves, the pass (Derived::Find)
// finds the overlapping pairs, and they are sorted and diffed against the last frame's.
template <class Derived> class SimpleRunner
{
  public:
    explicit SimpleRunner(int n) : circles_(n, Seed) {}

    void Frame()
    {
        for (int i = 0; i < circles_.Count(); ++i)
            circles_.Advance(i);
        Step();
    }

    const PairDiff& Diff() const { return diff_; }
    std::uint64_t Enters() const { return diff_.Enters(); }
    std::uint64_t Exits() const { return diff_.Exits(); }

  protected:
    // Out of line: inlined into the frame loop, the sort and sweep ran a tenth slower.
    [[gnu::noinline]] void Step()
    {
        found_.clear();
        static_cast<Derived*>(this)->Find();
        std::sort(found_.begin(), found_.end());
        diff_.Update(found_);
    }

    Circles circles_;
    std::vector<std::uint64_t> found_;

  private:
    PairDiff diff_;
};

// Sort and sweep on x: the spans stay nearly sorted from one frame to the next, so an insertion sort
// restores the order in about one pass; each circle is then tested against the circles whose span
// starts before its own ends.
class SortSweepRunner : public SimpleRunner<SortSweepRunner>
{
  public:
    explicit SortSweepRunner(int n) : SimpleRunner(n)
    {
        for (int i = 0; i < n; ++i)
            spans_.push_back({0.0f, 0.0f, 0.0f, 0.0f, static_cast<std::uint32_t>(i)});
        Step();
    }

    void Find()
    {
        for (Span& s : spans_)
        {
            s.x = circles_.X(static_cast<int>(s.id));
            s.y = circles_.Y(static_cast<int>(s.id));
            s.r = circles_.R(static_cast<int>(s.id));
            s.lo = s.x - s.r;
        }
        for (std::size_t k = 1; k < spans_.size(); ++k)
        {
            const Span s = spans_[k];
            std::size_t m = k;
            for (; m > 0 && spans_[m - 1].lo > s.lo; --m)
                spans_[m] = spans_[m - 1];
            spans_[m] = s;
        }
        const std::size_t n = spans_.size();
        for (std::size_t k = 0; k < n; ++k)
        {
            const Span& a = spans_[k];
            const float hi = a.x + a.r;
            for (std::size_t m = k + 1; m < n && spans_[m].lo <= hi; ++m)
            {
                const Span& b = spans_[m];
                if (CirclesOverlap(a.x, a.y, a.r, b.x, b.y, b.r))
                    found_.push_back(PairKey(a.id, b.id));
            }
        }
    }

  private:
    struct Span
    {
        float lo, x, y, r;
        std::uint32_t id;
    };

    std::vector<Span> spans_;
};

// A plain grid rebuilt every frame: cells as wide as the largest circle, so overlapping circles sit
// in the same or neighbouring cells; the circles are counted into a hashed table of cells by their
// centres (a counting sort), and each is tested against its own cell and the four cells ahead of it,
// so that every pair is looked at once.
class RebuiltGridRunner : public SimpleRunner<RebuiltGridRunner>
{
  public:
    explicit RebuiltGridRunner(int n) : SimpleRunner(n)
    {
        std::size_t buckets = 1;
        while (buckets < 2 * static_cast<std::size_t>(n))
            buckets *= 2;
        mask_ = static_cast<std::uint32_t>(buckets - 1);
        start_.resize(buckets + 1);
        sorted_.resize(static_cast<std::size_t>(n));
        bucketOf_.resize(static_cast<std::size_t>(n));
        Step();
    }

    void Find()
    {
        const int n = circles_.Count();
        std::fill(start_.begin(), start_.end(), 0u);
        for (int i = 0; i < n; ++i)
        {
            bucketOf_[i] = Bucket(CellOf(circles_.X(i)), CellOf(circles_.Y(i)));
            ++start_[bucketOf_[i] + 1];
        }
        for (std::size_t b = 1; b < start_.size(); ++b)
            start_[b] += start_[b - 1];
        for (int i = 0; i < n; ++i)
        {
            const float x = circles_.X(i), y = circles_.Y(i);
            const auto id = static_cast<std::uint32_t>(i);
            sorted_[start_[bucketOf_[i]]++] = {x, y, circles_.R(i), CellOf(x), CellOf(y), id};
        }
        // The fill moved every start to the next bucket's; shift them back.
        for (std::size_t b = start_.size() - 1; b > 0; --b)
            start_[b] = start_[b - 1];
        start_[0] = 0;

        static constexpr std::int32_t Ahead[5][2] = {{0, 0}, {1, -1}, {1, 0}, {1, 1}, {0, 1}};
        for (std::size_t k = 0; k < sorted_.size(); ++k)
        {
            const Item& a = sorted_[k];
            for (const auto& d : Ahead)
            {
                const std::int32_t cx = a.cx + d[0], cy = a.cy + d[1];
                const std::uint32_t b = Bucket(cx, cy);
                for (std::uint32_t m = start_[b]; m < start_[b + 1]; ++m)
                {
                    const Item& o = sorted_[m];
                    if (o.cx != cx || o.cy != cy || (d[0] == 0 && d[1] == 0 && m <= k))
                        continue;
                    if (CirclesOverlap(a.x, a.y, a.r, o.x, o.y, o.r))
                        found_.push_back(PairKey(a.id, o.id));
                }
            }
        }
    }

  private:
    static constexpr float Cell = 2.0f * MaxRadius;

    struct Item
    {
        float x, y, r;
        std::int32_t cx, cy;
        std::uint32_t id;
    };

    static std::int32_t CellOf(float v) { return static_cast<std::int32_t>(std::floor(v / Cell)); }

    std::uint32_t Bucket(std::int32_t cx, std::int32_t cy) const
    {
        return (static_cast<std::uint32_t>(cx) * 73856093u ^ static_cast<std::uint32_t>(cy) * 19349663u) &
               mask_;
    }

    std::uint32_t mask_ = 0;
    std::vector<std::uint32_t> start_;
    std::vector<std::uint32_t> bucketOf_;
    std::vector<Item> sorted_;
};

// Runs all four side by side and compares the overlapping pairs after every frame, and the events.
bool CheckSamePairs(int n, int frames)
{
    OursRunner ours(n);
    Box2DRunner box2d(n);
    SortSweepRunner sortSweep(n);
    RebuiltGridRunner rebuiltGrid(n);
    std::set<std::uint64_t> oursPairs;
    std::vector<std::uint64_t> oursSorted, box2dSorted;
    std::vector<Engine::TriggerEvent> oursEvents;
    for (int frame = 0; frame <= frames; ++frame)
    {
        if (frame > 0)
        {
            ours.Frame();
            box2d.Frame();
            sortSweep.Frame();
            rebuiltGrid.Frame();
        }
        std::uint64_t enters = 0, exits = 0;
        oursEvents.clear();
        for (const Engine::TriggerEvent& e : ours.Events())
        {
            const std::uint64_t key = PairKey(ours.Index(e.a), ours.Index(e.b));
            const bool consistent = e.enter ? oursPairs.insert(key).second : oursPairs.erase(key) == 1;
            if (!consistent)
            {
                std::fprintf(stderr, "CHECK FAILED: n=%d frame %d: %s for pair (%u, %u) out of turn\n", n,
                             frame, e.enter ? "enter" : "exit", e.a, e.b);
                return false;
            }
            ++(e.enter ? enters : exits);
            oursEvents.push_back({static_cast<std::uint32_t>(key >> 32),
                                  static_cast<std::uint32_t>(key & 0xFFFFFFFFu), e.enter});
        }
        oursSorted.assign(oursPairs.begin(), oursPairs.end());
        box2d.TouchingPairs(box2dSorted);
        if (oursSorted != box2dSorted || ours.PairCount() != oursSorted.size())
        {
            std::vector<std::uint64_t> onlyOurs, onlyBox2d;
            std::set_difference(oursSorted.begin(), oursSorted.end(), box2dSorted.begin(), box2dSorted.end(),
                                std::back_inserter(onlyOurs));
            std::set_difference(box2dSorted.begin(), box2dSorted.end(), oursSorted.begin(), oursSorted.end(),
                                std::back_inserter(onlyBox2d));
            std::fprintf(
                stderr,
                "CHECK FAILED: n=%d frame %d: ours %zu pairs (world says %zu), Box2D %zu; %zu only in ours, "
                "%zu only in Box2D\n",
                n, frame, oursSorted.size(), ours.PairCount(), box2dSorted.size(), onlyOurs.size(),
                onlyBox2d.size());
            return false;
        }
        if (frame > 0 && (enters != box2d.FrameEnters() || exits != box2d.FrameExits()))
        {
            std::fprintf(
                stderr, "CHECK FAILED: n=%d frame %d: events ours %llu/%llu, Box2D %llu/%llu (enter/exit)\n",
                n, frame, static_cast<unsigned long long>(enters), static_cast<unsigned long long>(exits),
                static_cast<unsigned long long>(box2d.FrameEnters()),
                static_cast<unsigned long long>(box2d.FrameExits()));
            return false;
        }
        for (const auto& [name, diff] :
             {std::pair<const char*, const PairDiff*>{"SortSweep", &sortSweep.Diff()},
              {"RebuiltGrid", &rebuiltGrid.Diff()}})
        {
            const bool sameEvents =
                std::equal(oursEvents.begin(), oursEvents.end(), diff->Events().begin(), diff->Events().end(),
                           [](const Engine::TriggerEvent& l, const Engine::TriggerEvent& r)
                           { return l.a == r.a && l.b == r.b && l.enter == r.enter; });
            if (diff->Pairs() != box2dSorted || !sameEvents)
            {
                std::fprintf(stderr,
                             "CHECK FAILED: n=%d frame %d: %s has %zu pairs (Box2D %zu) and %zu events (ours "
                             "%zu), %s\n",
                             n, frame, name, diff->Pairs().size(), box2dSorted.size(), diff->Events().size(),
                             oursEvents.size(), sameEvents ? "the same events" : "other events");
                return false;
            }
        }
        // Spot-check the world's own pair lookup against the event-built set.
        for (std::size_t k = 0; k < oursSorted.size(); k += 97)
        {
            const auto i = static_cast<std::uint32_t>(oursSorted[k] >> 32);
            const auto j = static_cast<std::uint32_t>(oursSorted[k] & 0xFFFFFFFFu);
            if (!ours.Touching(i, j))
            {
                std::fprintf(stderr, "CHECK FAILED: n=%d frame %d: IsTouching(%u, %u) is false\n", n, frame,
                             i, j);
                return false;
            }
        }
    }
    std::printf("check: n=%d, %d frames: identical pairs every frame in all four (%zu at the end), the same "
                "events in ours and both simple passes, %llu enters, %llu exits\n",
                n, frames, oursSorted.size(), static_cast<unsigned long long>(ours.Enters()),
                static_cast<unsigned long long>(ours.Exits()));
    return true;
}

template <class Runner> void RunFrames(benchmark::State& state, int n)
{
    // Construction and warm-up happen outside the timed loop, and the totals read after them are
    // subtracted so that the counters cover measured frames only.
    Runner runner(n);
    for (int i = 0; i < WarmupFrames; ++i)
        runner.Frame();
    const std::uint64_t enters0 = runner.Enters();
    const std::uint64_t exits0 = runner.Exits();
    for (auto _ : state)
        runner.Frame();
    const auto frames = static_cast<double>(state.iterations());
    state.counters["enters_per_frame"] = static_cast<double>(runner.Enters() - enters0) / frames;
    state.counters["exits_per_frame"] = static_cast<double>(runner.Exits() - exits0) / frames;
}

// Fixed frame counts, so both sides measure exactly the same frames.
int MeasuredFrames(int n)
{
    return n <= 250 ? 12000 : (n <= 1000 ? 3000 : (n <= 10000 ? 600 : 300));
}

} // namespace

int main(int argc, char** argv)
{
    bool check = true;
    bool repetitionsGiven = false;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--no-check") == 0)
        {
            check = false;
            continue;
        }
        repetitionsGiven = repetitionsGiven || std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0;
        args.push_back(argv[i]);
    }
    // Each repetition rebuilds the scene and replays the same frames; the minimum is the figure
    // least disturbed by other load on the machine.
    char defaultRepetitions[] = "--benchmark_repetitions=5";
    char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
    if (!repetitionsGiven)
    {
        args.push_back(defaultRepetitions);
        args.push_back(aggregatesOnly);
    }
    if (check)
    {
        for (const int n : Counts)
        {
            if (!CheckSamePairs(n, n <= 1000 ? 600 : 240))
                return 1;
        }
    }

    using Run = void (*)(benchmark::State&, int);
    const std::pair<const char*, Run> runners[] = {{"Ours", RunFrames<OursRunner>},
                                                   {"Box2D", RunFrames<Box2DRunner>},
                                                   {"SortSweep", RunFrames<SortSweepRunner>},
                                                   {"RebuiltGrid", RunFrames<RebuiltGridRunner>}};
    for (const int n : Counts)
    {
        for (const auto& [runnerName, run] : runners)
        {
            const std::string name = std::string("Triggers/") + runnerName + "/" + std::to_string(n);
            benchmark::RegisterBenchmark(name.c_str(),
                                         [n, run = run](benchmark::State& state) { run(state, n); })
                ->Iterations(MeasuredFrames(n))
                ->ComputeStatistics("min", [](const std::vector<double>& v)
                                    { return *std::min_element(v.begin(), v.end()); })
                ->Unit(benchmark::kMicrosecond);
        }
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
