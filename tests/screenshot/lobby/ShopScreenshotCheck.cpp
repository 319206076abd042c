// Checks a screenshot of the lobby's shop against the world it shows. The scene is replayed
// headless for the same fixed steps and seed as `nemora --screenshot` takes; where each part of the
// two shop cards is comes from the replay, and the PNG's pixels must show:
//   both modes: the hot-deals and daily-gift cards in their dark card colour; the deal's icon as a
//   picture of several colours in its well; the buy button's yellow with the price in ink on it;
//   the supply box's crate in its wood brown; the gift's red; the daily gift's blue video button;
//   ready    ("LobbyShopReady") the supply box's blue video button, and no countdown;
//   counting ("LobbyShopCounting") the countdown's light text where the video button would be, and
//            none of that button's blue.
// Usage: shop_screenshot_check [--self-test] MODE FRAME.png SECONDS SEED
// The self-test requires the frame to pass and then each doctored copy of it to fail the check it
// breaks. Exit 0: passed; 1: a check failed; 2: bad usage, or a replay without what it must show.

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Render/Image.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "engine/UI/RectTransform.h"
#include "game/UI/Lobby/LobbyWidgets.h"
#include "game/UI/Lobby/Shop/UIDailyGifts.h"
#include "game/UI/Lobby/Shop/UIHotDeals.h"
#include "showcase/LobbyShopShotsScene.h"
#include "tests/screenshot/MatchReplay.h"
#include "tests/screenshot/ScreenshotPixels.h"

using namespace Engine;
using namespace ScreenshotPixels;

namespace
{

struct Expectation
{
    bool bCounting = false;
    Rect hotCard, giftCard, dealIcon, buy, price, crate, gift, open, timer, length;
    std::string timerText;
};

Rect ScreenRectOf(const GameObject& go)
{
    return UI::RectTransform::Of(const_cast<GameObject&>(go)).ScreenRect();
}

// The middle of a rect, shrunk by a fraction of its size on every side (clear of rounded corners
// and of the pictures' soft edges).
Rect Inner(const Rect& r, float f)
{
    return Rect{r.x + r.width * f, r.y + r.height * f, r.width * (1.0f - 2.0f * f),
                r.height * (1.0f - 2.0f * f)};
}

const GameObject* Descendant(const Transform& t, const std::string& name)
{
    for (const Transform* child : t.Children())
    {
        if (child->gameObject().Name() == name)
            return &child->gameObject();
        if (const GameObject* found = Descendant(*child, name))
            return found;
    }
    return nullptr;
}

bool Near(Color32 p, Color32 want, int tol)
{
    return Diff(p, want) <= tol;
}

// The palette's colours, read when used (the library's constants are set up before main, in an
// order this file cannot rely on).
Color32 Card()
{
    return Colors::ToColor32(Nemora::LobbyWidgets::CardColor);
}
Color32 Yellow()
{
    return Colors::ToColor32(Nemora::LobbyWidgets::PlayColor);
}
Color32 Ink()
{
    return Colors::ToColor32(Nemora::LobbyWidgets::InkColor);
}
Color32 Light()
{
    return Colors::ToColor32(Nemora::LobbyWidgets::TextColor);
}
const Color32 Blue{110, 190, 255, 255};
const Color32 Wood{176, 112, 60, 255};
const Color32 GiftRed{230, 84, 92, 255};

bool Replay(bool bCounting, double at, unsigned seed, Expectation& e)
{
    e.bCounting = bCounting;
    std::unique_ptr<World> world = ScreenshotReplay::Replay(
        bCounting ? Showcase::LobbyShopCountingSceneName : Showcase::LobbyShopReadySceneName, at, seed,
        Nemora::GameSceneOptions{}, Showcase::RegisterLobbyShopShotsScenes);
    if (!world)
        return false;
    const auto* hot = world->FindObjectOfType<Nemora::UIHotDeals>();
    const auto* gifts = world->FindObjectOfType<Nemora::UIDailyGifts>();
    if (hot == nullptr || gifts == nullptr || !hot->PowerupImage || !hot->PowerupPriceText ||
        !hot->CanWatchAdsGO || !hot->BoxTimerText || !gifts->LengthButton)
        return false;
    const GameObject* crate = Descendant(hot->transform(), "BoxIcon");
    const GameObject* giftIcon = Descendant(gifts->transform(), "GiftIcon");
    const GameObject* buy = Descendant(hot->transform(), "BuyButton");
    if (crate == nullptr || giftIcon == nullptr || buy == nullptr)
        return false;
    // The replay must show the face the mode is about.
    if (hot->CanWatchAdsGO->ActiveInHierarchy() == bCounting || !gifts->LengthButton->ActiveInHierarchy())
    {
        std::fprintf(stderr, "the replay's supply box does not show the %s face\n",
                     bCounting ? "counting" : "ready");
        return false;
    }
    e.hotCard = ScreenRectOf(hot->gameObject());
    e.giftCard = ScreenRectOf(gifts->gameObject());
    e.dealIcon = ScreenRectOf(hot->PowerupImage->gameObject());
    e.buy = ScreenRectOf(*buy);
    e.price = ScreenRectOf(hot->PowerupPriceText->gameObject());
    e.crate = ScreenRectOf(*crate);
    e.gift = ScreenRectOf(*giftIcon);
    e.open = ScreenRectOf(*hot->CanWatchAdsGO);
    e.timer = ScreenRectOf(hot->BoxTimerText->gameObject());
    e.length = ScreenRectOf(*gifts->LengthButton);
    e.timerText = hot->BoxTimerText->PlainText();
    return !bCounting || !e.timerText.empty();
}

std::set<std::string> Run(const Image& img, const Expectation& e, bool print)
{
    Checker c(print);
    const auto share = [&](const Rect& r, const std::function<bool(Color32)>& pred)
    { return static_cast<float>(Count(img, r, pred)) / static_cast<float>(std::max(1, Area(r))); };
    const auto pct = [](float f) { return std::to_string(static_cast<int>(f * 100.0f)) + " %"; };
    // The cards: a strip along each card's inner bottom-right, where nothing else is drawn.
    for (const auto& [name, card] :
         {std::pair{"hot-deals card", e.hotCard}, std::pair{"daily-gift card", e.giftCard}})
    {
        const Rect strip{card.x + card.width - 14.0f, card.y + 30.0f, 8.0f, card.height - 60.0f};
        const float s = share(strip, [](Color32 p) { return Near(p, Card(), 24); });
        c.Check(s > 0.9f, name, pct(s) + " in the card colour");
    }
    const PictureStats icon = Picture(img, Inner(e.dealIcon, 0.1f));
    c.Check(icon.colours >= 3 && icon.bright > Area(e.dealIcon) / 10, "deal icon",
            std::to_string(icon.colours) + " colours, " + std::to_string(icon.bright) + " bright pixels");
    const Rect buyStrip{e.buy.x + 6.0f, e.buy.y + e.buy.height * 0.4f, 10.0f, e.buy.height * 0.2f};
    const float yellow = share(buyStrip, [](Color32 p) { return Near(p, Yellow(), 30); });
    c.Check(yellow > 0.9f, "buy button", pct(yellow) + " yellow at its left end");
    const int priceInk = Count(img, e.price, [](Color32 p) { return Near(p, Ink(), 60); });
    c.Check(priceInk > 60, "price", std::to_string(priceInk) + " ink pixels");
    const int wood = Count(img, Inner(e.crate, 0.15f), [](Color32 p) { return Near(p, Wood, 40); });
    c.Check(wood > Area(e.crate) / 6, "supply box", std::to_string(wood) + " wood pixels");
    const int red = Count(img, Inner(e.gift, 0.15f), [](Color32 p) { return Near(p, GiftRed, 40); });
    c.Check(red > Area(e.gift) / 8, "gift", std::to_string(red) + " red pixels");
    const float lengthBlue = share(Inner(e.length, 0.3f), [](Color32 p) { return Near(p, Blue, 30); });
    c.Check(lengthBlue > 0.5f, "gift video button", pct(lengthBlue) + " blue");
    const float openBlue = share(Inner(e.open, 0.3f), [](Color32 p) { return Near(p, Blue, 30); });
    const int timerLight = Count(img, e.timer, [](Color32 p) { return Near(p, Light(), 50); });
    if (e.bCounting)
    {
        c.Check(openBlue < 0.05f, "no video button", pct(openBlue) + " blue where it would be");
        c.Check(timerLight > 80, "countdown",
                std::to_string(timerLight) + " light pixels of '" + e.timerText + "'");
    }
    else
    {
        c.Check(openBlue > 0.5f, "box video button", pct(openBlue) + " blue");
        c.Check(timerLight < 20, "no countdown", std::to_string(timerLight) + " light pixels");
    }
    return c.Failed();
}

std::vector<Doctored> Cases(const Expectation& e)
{
    const Color32 flatWell{20, 24, 36, 255};
    std::vector<Doctored> cases{
        {"card painted over",
         [&](Image& i) {
             Paint(i, e.hotCard, Color32{90, 140, 170, 255});
         },
         "hot-deals card"},
        {"icon missing", [&](Image& i) { Paint(i, e.dealIcon, flatWell); }, "deal icon"},
        {"buy button grey",
         [&](Image& i) {
             Paint(i, e.buy, Color32{96, 104, 124, 255});
         },
         "buy button"},
        {"price missing", [&](Image& i) { Paint(i, e.price, Yellow()); }, "price"},
        {"crate missing", [&](Image& i) { Paint(i, e.crate, flatWell); }, "supply box"},
        {"gift missing", [&](Image& i) { Paint(i, e.gift, Card()); }, "gift"},
        {"gift video button missing", [&](Image& i) { Paint(i, e.length, Card()); }, "gift video button"},
    };
    if (e.bCounting)
    {
        cases.push_back({"countdown missing", [&](Image& i) { Paint(i, e.timer, flatWell); }, "countdown"});
        cases.push_back(
            {"video button instead", [&](Image& i) { Paint(i, e.open, Blue); }, "no video button"});
    }
    else
    {
        cases.push_back(
            {"video button missing", [&](Image& i) { Paint(i, e.open, flatWell); }, "box video button"});
        cases.push_back(
            {"a countdown instead", [&](Image& i) { Paint(i, e.timer, Light()); }, "no countdown"});
    }
    return cases;
}

} // namespace

int main(int argc, char** argv)
{
    const char* usage = "shop_screenshot_check [--self-test] ready|counting FRAME.png SECONDS SEED";
    const bool selfTest = argc > 1 && std::string(argv[1]) == "--self-test";
    const std::string mode = argc > (selfTest ? 2 : 1) ? argv[selfTest ? 2 : 1] : "";
    if (mode != "ready" && mode != "counting")
    {
        std::fprintf(stderr, "usage: %s\n", usage);
        return 2;
    }
    const bool bCounting = mode == "counting";
    return CheckerMain<Expectation>(
        argc, argv, mode, usage,
        [bCounting](double at, unsigned seed, Expectation& e) { return Replay(bCounting, at, seed, e); }, Run,
        Cases);
}
