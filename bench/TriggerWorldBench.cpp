// Trigger broad phase: our TriggerWorld against Box2D's b2BroadPhase on the same moving circles.
// The Box2D side does the same job the way Box2D's contact manager does it: fattened proxies moved
// with their displacement, UpdatePairs creating contacts for new fat-box overlaps, and a sweep of
// the contact list that destroys contacts whose fat boxes parted and runs the exact circle test on
// the rest, diffing the touching flag into enter and exit events.
//
// Before measuring, the program runs both on a shorter sequence and checks, frame by frame, that
// they report the same overlapping pairs and the same events; any difference fails the run.
// Pass --no-check to skip that. Without --benchmark_repetitions, each benchmark runs five times and
// reports its aggregates, the minimum among them.
//
// Benchmarks are named Triggers/<Ours|Box2D>/<circles>; one iteration is one frame (move every
// circle, then step), and both run the identical frames from the same seed.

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
constexpr int Counts[] = {1000, 10000, 20000};

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b)
{
    return a < b ? (std::uint64_t{a} << 32) | b : (std::uint64_t{b} << 32) | a;
}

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

    void Advance(int i)
    {
        Bounce(x_[i], vx_[i], r_[i]);
        Bounce(y_[i], vy_[i], r_[i]);
    }

  private:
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

class OursRunner
{
  public:
    explicit OursRunner(int n) : circles_(n, Seed)
    {
        world_.SetLayerCollision(0, 0, true);
        for (int i = 0; i < n; ++i)
        {
            ids_.push_back(world_.Add(0, ShapeOf(i)));
            if (index_.size() <= ids_.back())
                index_.resize(ids_.back() + 1, 0);
            index_[ids_.back()] = static_cast<std::uint32_t>(i);
        }
        Step();
    }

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
        edgeHead_.assign(static_cast<std::size_t>(n), -1);
        for (int i = 0; i < n; ++i)
        {
            const float x = circles_.X(i), y = circles_.Y(i), r = circles_.R(i);
            proxies_.push_back(broadPhase_.CreateProxy(Box(x, y, r), UserData(i)));
        }
        broadPhase_.UpdatePairs(this);
        Collide();
    }

    void Frame()
    {
        for (int i = 0; i < circles_.Count(); ++i)
        {
            const float x0 = circles_.X(i), y0 = circles_.Y(i), r = circles_.R(i);
            circles_.Advance(i);
            const float x1 = circles_.X(i), y1 = circles_.Y(i);
            // As a fixture synchronises: the box swept from the old to the new position.
            b2AABB swept;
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
        for (int e = edgeHead_[b]; e != -1; e = edges_[e].next)
            if (edges_[e].other == a)
                return;
        Create(a, b);
    }

    std::uint64_t Enters() const { return enters_; }
    std::uint64_t Exits() const { return exits_; }
    std::uint64_t FrameEnters() const { return frameEnters_; }
    std::uint64_t FrameExits() const { return frameExits_; }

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
    struct Contact
    {
        int a = -1, b = -1;
        bool touching = false;
        int prev = -1, next = -1;
    };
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
    static void* UserData(int i) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(i)); }
    static int Index(void* user) { return static_cast<int>(reinterpret_cast<std::uintptr_t>(user)); }

    void LinkEdge(int proxy, int e, int other)
    {
        edges_[e] = {other, -1, edgeHead_[proxy]};
        if (edgeHead_[proxy] != -1)
            edges_[edgeHead_[proxy]].prev = e;
        edgeHead_[proxy] = e;
    }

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
            const int next = k.next;
            if (!broadPhase_.TestOverlap(proxies_[k.a], proxies_[k.b]))
            {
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

// Runs both side by side and compares the overlapping pairs after every frame.
bool CheckSamePairs(int n, int frames)
{
    OursRunner ours(n);
    Box2DRunner box2d(n);
    std::set<std::uint64_t> oursPairs;
    std::vector<std::uint64_t> oursSorted, box2dSorted;
    for (int frame = 0; frame <= frames; ++frame)
    {
        if (frame > 0)
        {
            ours.Frame();
            box2d.Frame();
        }
        std::uint64_t enters = 0, exits = 0;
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
    std::printf(
        "check: n=%d, %d frames: identical pairs every frame (%zu at the end), %llu enters, %llu exits\n", n,
        frames, oursSorted.size(), static_cast<unsigned long long>(ours.Enters()),
        static_cast<unsigned long long>(ours.Exits()));
    return true;
}

template <class Runner> void RunFrames(benchmark::State& state, int n)
{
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
    return n <= 1000 ? 3000 : (n <= 10000 ? 600 : 300);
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

    for (const int n : Counts)
    {
        for (const bool ours : {true, false})
        {
            const std::string name =
                std::string("Triggers/") + (ours ? "Ours/" : "Box2D/") + std::to_string(n);
            benchmark::RegisterBenchmark(name.c_str(),
                                         [n, ours](benchmark::State& state)
                                         {
                                             if (ours)
                                                 RunFrames<OursRunner>(state, n);
                                             else
                                                 RunFrames<Box2DRunner>(state, n);
                                         })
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
