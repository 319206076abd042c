#pragma once
// The arena replayed headless as `nemora --screenshot` plays it in the window, for the screenshot
// checkers of the game's scenes: the same content (metadata only), the windowed scene options, the
// seed and the same fixed steps up to the shot's moment, with the null render back end installed
// so that canvases lay out as they do in the window.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Assets/Assets.h"
#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/Platform/Paths.h"
#include "engine/Render/RenderSystem.h"
#include "game/GameContent.h"
#include "game/Playground/PlaygroundScene.h"

namespace ScreenshotReplay
{

// The world at `at` seconds of `scene`, or null when the scene does not load. RegisterMore adds
// scenes of the executable's own (it runs after the game's scenes are registered). Screen: the
// window's size in pixels (`nemora --size`), which the canvases lay out for from the first frame.
inline std::unique_ptr<Engine::World> Replay(const std::string& scene, double at, std::uint64_t seed,
                                             const Nemora::GameSceneOptions& options,
                                             const std::function<void(Engine::World&)>& RegisterMore = {},
                                             Engine::Vector2 Screen = Engine::Vector2(1280.0f, 720.0f))
{
    Engine::WorldOptions o;
    o.seed = seed;
    auto world = std::make_unique<Engine::World>(std::move(o));
    world->GetService<Engine::InputState>().SetScreenSize(Screen);
    world->GetService<Engine::Assets>().SetRoot(Engine::Paths::AssetRoot());
    Nemora::GameContentOptions content;
    content.generatePixels = false;
    content.generateSamples = false;
    Nemora::RegisterGameContent(*world, content);
    Nemora::RegisterGameScenes(*world, options);
    if (RegisterMore)
        RegisterMore(*world);
    Nemora::StartRootManager(*world, scene);
    if (!world->LoadSceneNow(scene))
        return nullptr;
    world->GetService<Engine::RenderSystem>().SetDrawing(true);
    const float step = 1.0f / 60.0f;
    const auto frames = static_cast<std::uint64_t>(std::max(1.0, std::ceil(at / step - 1e-6)));
    for (std::uint64_t i = 0; i < frames; ++i)
        world->Tick(step);
    return world;
}

} // namespace ScreenshotReplay
