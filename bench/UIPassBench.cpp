// The UI pass alone: a world holding only a screen canvas like the match's HUD (a leaderboard of
// rows in a fitted vertical layout, each row a backing image and three labels, and a joystick
// held and dragged every frame, as the autopilot does), ticked frame after frame. The frame's
// cost is the event system's layout pass and the hit test of the frame's pointer move; its
// heap allocations per frame in the steady state are the "allocs/frame" counter.
#include <cmath>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Image.h"
#include "engine/UI/Joystick.h"
#include "engine/UI/Label.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/VerticalLayoutGroup.h"

namespace
{
using namespace Engine;
using namespace Engine::UI;

constexpr float Dt = 1.0f / 60.0f;

RectTransform& Child(const std::string& name, RectTransform& parent, const Vector2& size)
{
    RectTransform& rt = RectTransform::Create(name, parent);
    rt.SetSizeDelta(size);
    return rt;
}

Joystick* BuildHud(World& world, int rows, Vector2& joystickCentre)
{
    world.GetService<Engine::InputState>().SetScreenSize(Vector2(1280.0f, 720.0f));
    auto* canvas = world.CreateGameObject("Canvas")->AddComponent<Canvas>();
    RectTransform& root = canvas->GetRectTransform();

    RectTransform& board = Child("Board", root, Vector2(260.0f, 0.0f));
    board.Place(Vector2(1.0f), Vector2(260.0f, 0.0f), Vector2(-12.0f));
    auto* layout = board.gameObject().AddComponent<VerticalLayoutGroup>();
    layout->SetSpacing(2.0f);
    layout->SetContentFit(false, true);
    for (int i = 0; i < rows; ++i)
    {
        RectTransform& row = Child("Row", board, Vector2(260.0f, 24.0f));
        row.gameObject().AddComponent<UI::Image>()->SetRaycastTarget(false);
        const char* names[3] = {"Place", "Name", "Score"};
        for (int k = 0; k < 3; ++k)
        {
            RectTransform& cell = Child(names[k], row, Vector2(80.0f, 24.0f));
            cell.SetAnchoredPosition(Vector2(-90.0f + 90.0f * static_cast<float>(k), 0.0f));
            auto* label = cell.gameObject().AddComponent<Label>();
            label->SetText(k == 1 ? "Rival " + std::to_string(i) : std::to_string(i * 10));
            label->SetRaycastTarget(false);
        }
    }

    RectTransform& base = Child("Joystick", root, Vector2(240.0f, 240.0f));
    base.Place(Vector2(0.0f), Vector2(240.0f, 240.0f), Vector2(60.0f));
    base.gameObject().AddComponent<UI::Image>();
    RectTransform& knob = Child("Knob", base, Vector2(100.0f, 100.0f));
    knob.gameObject().AddComponent<UI::Image>()->SetRaycastTarget(false);
    auto* stick = base.gameObject().AddComponent<Joystick>();
    stick->SetHandle(&knob);
    joystickCentre = Vector2(180.0f, 180.0f);
    return stick;
}

// One frame per iteration with the joystick held and the pointer moving round its centre.
void BM_UIPassHudFrame(benchmark::State& state)
{
    Log::SetConsoleEnabled(false);
    World world;
    Vector2 centre(0.0f);
    const Joystick* stick = BuildHud(world, static_cast<int>(state.range(0)), centre);
    world.GetService<Engine::InputState>().PointerDown(centre);
    int frame = 0;
    const auto pointerAt = [&](int f)
    {
        const float a = 0.05f * static_cast<float>(f);
        return centre + 60.0f * Vector2(std::cos(a), std::sin(a));
    };
    for (; frame < 120; ++frame)
    {
        world.GetService<Engine::InputState>().PointerMove(pointerAt(frame));
        world.Tick(Dt);
    }
    if (!stick->IsHeld() || stick->Direction() == Vector2(0.0f))
    {
        state.SkipWithError("the joystick is not held: the frames would not hit-test a drag");
        return;
    }
    const std::uint64_t before = NemoraBench::AllocationCount();
    std::int64_t frames = 0;
    for (auto _ : state)
    {
        world.GetService<Engine::InputState>().PointerMove(pointerAt(frame++));
        world.Tick(Dt);
        ++frames;
    }
    state.counters["allocs/frame"] = double(NemoraBench::AllocationCount() - before) / double(frames);
}
BENCHMARK(BM_UIPassHudFrame)->Arg(12)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
