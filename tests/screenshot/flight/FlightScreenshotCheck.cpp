// Checks a screenshot of the reward flight: "MatchPanelsRewardFlight" a moment after the goal
// result's continue, when the reward's icon bursts out over the closing panel on its way to the
// boosts bar. The scene is replayed headless for the same seed and fixed steps as
// `nemora --screenshot` takes; every icon in flight there must hold its reward's picture (the boost's
// icon, the one its slot in the boosts bar shows), and the PNG's pixels must show it: where each
// icon flies, a coloured picture in the hues of its slot's icon, not a blank square.
// Usage: flight_screenshot_check [--self-test] FRAME.png SECONDS SEED
// The self-test requires the frame to pass, then a copy with a blank white square where the icon
// flies (the flight drawn without its picture) and a copy with a plain grey one to fail.
// Exit 0: passed; 1: a check failed; 2: bad usage, or a replay without an icon in flight.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Assets/Assets.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Render/Image.h"
#include "engine/Render/Sprite.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "framework/UI/UIResVFX/UIResVFX.h"
#include "game/Configs/ConfigAssets.h"
#include "game/General/Constants/Constants.h"
#include "game/Playground/Playground.h"
#include "game/UI/Playground/Boosts/UIBoostView.h"
#include "game/UI/Playground/Boosts/UIUserBoosts.h"
#include "game/UI/Playground/UIPlayground.h"
#include "game/UI/Playground/UITaskResultPanel.h"
#include "showcase/MatchPanelsScene.h"
#include "tests/screenshot/MatchReplay.h"
#include "tests/screenshot/ScreenshotPixels.h"

using namespace Engine;
using namespace ScreenshotPixels;

namespace
{

struct Flying
{
    Rect rect; // where the icon's picture is drawn
    Rect slot; // the picture of the same boost in the boosts bar
    bool bHoldsPicture = false; // in the replay, its image is drawn with the boost's icon
};

struct Expectation
{
    std::vector<Flying> icons;
    std::string reward;
};

// The part of an image rect its picture covers when the picture keeps its aspect (the icons are
// square): the centred square.
Rect Square(const Rect& r)
{
    const float side = std::min(r.width, r.height);
    return Rect{r.x + (r.width - side) * 0.5f, r.y + (r.height - side) * 0.5f, side, side};
}

bool Replay(double at, unsigned seed, Expectation& e)
{
    const std::unique_ptr<World> replayed = ScreenshotReplay::Replay(
        Showcase::MatchPanelsRewardFlightSceneName, at, seed, Nemora::GameSceneOptions{},
        [](World& w) { Showcase::RegisterMatchPanelsScenes(w); });
    if (replayed == nullptr || !Nemora::Playground::Exist())
        return false;
    World& world = *replayed;
    const Nemora::UIPlayground* screen = Nemora::Playground::I()->PlaygroundUI.Get();
    const Nemora::UITaskResultPanel* panel = screen != nullptr ? screen->TaskResultPanel.Get() : nullptr;
    if (panel == nullptr || !panel->TaskReward.UID || !screen->UserBoosts)
        return false;
    e.reward = *panel->TaskReward.UID;
    const std::optional<std::string> impl = Nemora::Constants::GetBoostImplUID(e.reward);
    const std::shared_ptr<Sprite> picture =
        impl ? world.GetService<Assets>().Load<Sprite>(Nemora::ConfigAssets::BoostIconAddress(*impl)) : nullptr;
    Transform* slot = screen->UserBoosts->GetPowerUpPosTransform(e.reward);
    const Nemora::UIBoostView* view = slot != nullptr ? slot->gameObject().GetComponent<Nemora::UIBoostView>() : nullptr;
    if (picture == nullptr || view == nullptr || !view->MainImage)
        return false;
    for (Corvant::UIResVFX* icon : world.FindObjectsOfType<Corvant::UIResVFX>(false))
    {
        if (!icon->IsFlying() || !icon->gameObject().ActiveInHierarchy())
            continue;
        // Where the icon flies, whatever its image holds: the pixels say what was drawn there.
        const UI::Image* image = icon->GetComponent<UI::Image>();
        e.icons.push_back(Flying{Square(UI::RectTransform::Of(icon->gameObject()).ScreenRect()),
                                 Square(view->MainImage->GetRectTransform().ScreenRect()),
                                 image != nullptr && image->Enabled() && image->GetSprite() == picture});
    }
    if (e.icons.empty())
        std::printf("replay: no icon in flight at %.2f s\n", at);
    return !e.icons.empty();
}

// The colours of a rect as hues: a histogram over twelve hues of its coloured pixels (a dimmed copy
// of a picture keeps its hues), the share of coloured pixels and of near-white ones.
struct Colours
{
    std::array<float, 12> hue{};
    float coloured = 0.0f;
    float white = 0.0f;
    int kinds = 0;
};

Colours Sample(const Image& img, const Rect& r)
{
    Colours c;
    int n = 0, coloured = 0;
    ForEach(r,
            [&](float x, float y)
            {
                const Color32 p = At(img, x, y);
                ++n;
                c.white += p.r >= 235 && p.g >= 235 && p.b >= 235 ? 1.0f : 0.0f;
                const int hi = std::max({p.r, p.g, p.b}), lo = std::min({p.r, p.g, p.b});
                if (hi - lo < 40)
                    return;
                ++coloured;
                const float d = static_cast<float>(hi - lo);
                float h = hi == p.r   ? std::fmod((p.g - p.b) / d, 6.0f)
                          : hi == p.g ? (p.b - p.r) / d + 2.0f
                                      : (p.r - p.g) / d + 4.0f;
                if (h < 0.0f)
                    h += 6.0f;
                c.hue[static_cast<std::size_t>(std::min(11.0f, h * 2.0f))] += 1.0f;
            });
    for (float& h : c.hue)
    {
        h /= static_cast<float>(std::max(coloured, 1));
        c.kinds += h >= 0.02f ? 1 : 0;
    }
    c.coloured = static_cast<float>(coloured) / static_cast<float>(std::max(n, 1));
    c.white /= static_cast<float>(std::max(n, 1));
    return c;
}

std::set<std::string> RunChecks(const Image& img, const Expectation& e, bool print)
{
    Checker c(print);
    for (const Flying& f : e.icons)
    {
        // The middle of the icon, clear of its rim and of what the panel behind shows at its edges.
        const Rect core{f.rect.x + f.rect.width * 0.15f, f.rect.y + f.rect.height * 0.15f, f.rect.width * 0.7f,
                        f.rect.height * 0.7f};
        const Rect slotCore{f.slot.x + f.slot.width * 0.15f, f.slot.y + f.slot.height * 0.15f, f.slot.width * 0.7f,
                            f.slot.height * 0.7f};
        const Colours flying = Sample(img, core), slot = Sample(img, slotCore);
        float alike = 0.0f;
        for (std::size_t i = 0; i < flying.hue.size(); ++i)
            alike += std::min(flying.hue[i], slot.hue[i]);
        char detail[220];
        std::snprintf(detail, sizeof detail,
                      "%.0f x %.0f px at %.0f,%.0f: %.0f%% coloured in %d hues, %.0f%% white, hues %.0f%% alike its "
                      "slot's icon",
                      f.rect.width, f.rect.height, f.rect.x, f.rect.y, flying.coloured * 100.0f, flying.kinds,
                      flying.white * 100.0f, alike * 100.0f);
        c.Check(flying.coloured >= 0.3f && flying.kinds >= 2 && flying.white <= 0.4f && alike >= 0.6f, "icon",
                e.reward + " " + detail);
        c.Check(f.bHoldsPicture, "picture", "the replayed icon's image holds the boost's icon");
    }
    return c.Failed();
}

} // namespace

int main(int argc, char** argv)
{
    const bool selfTest = argc == 5 && std::strcmp(argv[1], "--self-test") == 0;
    if (argc != 4 && !selfTest)
    {
        std::fprintf(stderr, "usage: flight_screenshot_check [--self-test] FRAME.png SECONDS SEED\n");
        return 2;
    }
    const int a = selfTest ? 2 : 1;
    const Image frame = Image::LoadPng(argv[a]);
    Expectation e;
    if (!Replay(std::atof(argv[a + 1]), static_cast<unsigned>(std::atoi(argv[a + 2])), e))
    {
        std::printf("FAIL replay: no reward icon in flight to check\n");
        return 2;
    }
    if (!selfTest)
        return RunChecks(frame, e, true).empty() ? 0 : 1;
    const std::vector<Doctored> cases{
        {"a blank white square where the icon flies",
         [&](Image& i)
         {
             for (const Flying& f : e.icons)
                 Paint(i, f.rect, Color32{255, 255, 255, 255});
         },
         "icon"},
        {"a plain grey square where the icon flies",
         [&](Image& i)
         {
             for (const Flying& f : e.icons)
                 Paint(i, f.rect, Color32{128, 128, 128, 255});
         },
         "icon"},
    };
    return SelfTest(frame, cases, [&](const Image& i) { return RunChecks(i, e, false); });
}
