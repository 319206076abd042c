// Checks a screenshot of the lobby's shop against the world it shows. The scene is replayed
// headless for the same fixed steps and seed as `nemora --screenshot` takes; where each part of the
// two shop cards is comes from the replay, and the PNG's pixels must show:
//   both modes: the hot-deals and daily-gift cards in their dark card colour; the deal's icon as a
//   picture of several colours in its well; the buy button's yellow with the price in ink on it;
//   the supply box's crate in its wood brown; the gift's red; the daily gift's blue video button;
//   ready    ("LobbyShopReady") the supply box's blue video button, and no countdown;
//   counting ("LobbyShopCounting") the countdown's light text where the video button would be, and
//            none of that button's blue;
//   rating   ("LobbyShopRating") instead of all that, the rating question over the dimmed lobby
//            (the buy button's yellow gone dark): its title, five gold stars, the yellow rate button
//            and the grey later one.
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
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "engine/UI/RectTransform.h"
#include "framework/UI/Panels/UIRateUs.h"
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

enum class Mode
{
    Ready,
    Counting,
    Rating
};

struct Expectation
{
    Mode mode = Mode::Ready;
    bool bCounting = false;
    Rect hotCard, giftCard, dealIcon, buy, price, crate, gift, open, timer, length;
    std::string timerText;
    Rect title, stars, yes, no; // the rating question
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

bool Replay(Mode mode, double at, unsigned seed, Expectation& e)
{
    e.mode = mode;
    const bool bCounting = mode == Mode::Counting;
    e.bCounting = bCounting;
    const char* scene = mode == Mode::Counting ? Showcase::LobbyShopCountingSceneName
                        : mode == Mode::Rating ? Showcase::LobbyShopRatingSceneName
                                               : Showcase::LobbyShopReadySceneName;
    std::unique_ptr<World> world = ScreenshotReplay::Replay(scene, at, seed, Nemora::GameSceneOptions{},
                                                            Showcase::RegisterLobbyShopShotsScenes);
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
    if (mode == Mode::Rating)
    {
        const auto* rating = world->FindObjectOfType<Corvant::UIRateUs>();
        if (rating == nullptr || !rating->TakesAnswers() || !rating->YesButton || !rating->NoButton)
        {
            std::fprintf(stderr, "the replay shows no settled rating question\n");
            return false;
        }
        const GameObject* title = Descendant(rating->transform(), "Title");
        const GameObject* stars = Descendant(rating->transform(), "Stars");
        if (title == nullptr || stars == nullptr)
            return false;
        e.title = ScreenRectOf(*title);
        e.stars = ScreenRectOf(*stars);
        e.yes = ScreenRectOf(rating->YesButton->gameObject());
        e.no = ScreenRectOf(rating->NoButton->gameObject());
    }
    return !bCounting || !e.timerText.empty();
}

// A strip at a pill's left end, in the middle of its height: clear of its caption.
Rect LeftEnd(const Rect& r)
{
    return Rect{r.x + 6.0f, r.y + r.height * 0.4f, 10.0f, r.height * 0.2f};
}

float Share(const Image& img, const Rect& r, const std::function<bool(Color32)>& pred)
{
    return static_cast<float>(Count(img, r, pred)) / static_cast<float>(std::max(1, Area(r)));
}

std::string Pct(float f)
{
    return std::to_string(static_cast<int>(f * 100.0f)) + " %";
}

std::set<std::string> RunRating(const Image& img, const Expectation& e, bool print)
{
    Checker c(print);
    const float lit = Share(img, LeftEnd(e.buy), [](Color32 p) { return Near(p, Yellow(), 30); });
    c.Check(lit < 0.05f, "dimmed lobby", Pct(lit) + " of the buy button still yellow");
    const int title = Count(img, e.title, [](Color32 p) { return Near(p, Light(), 50); });
    c.Check(title > 300, "title", std::to_string(title) + " light pixels");
    const Color32 gold = Colors::ToColor32(Nemora::LobbyWidgets::GoldColor);
    const int stars = Count(img, e.stars, [&](Color32 p) { return Near(p, gold, 40); });
    c.Check(stars > Area(e.stars) / 4, "stars", std::to_string(stars) + " gold pixels");
    const float rate = Share(img, LeftEnd(e.yes), [](Color32 p) { return Near(p, Yellow(), 30); });
    c.Check(rate > 0.9f, "rate button", Pct(rate) + " yellow");
    const Color32 muted = Colors::ToColor32(Nemora::LobbyWidgets::MutedColor);
    const float later = Share(img, LeftEnd(e.no), [&](Color32 p) { return Near(p, muted, 30); });
    c.Check(later > 0.9f, "later button", Pct(later) + " grey");
    return c.Failed();
}

std::set<std::string> Run(const Image& img, const Expectation& e, bool print)
{
    if (e.mode == Mode::Rating)
        return RunRating(img, e, print);
    Checker c(print);
    const auto share = [&](const Rect& r, const std::function<bool(Color32)>& pred)
    { return Share(img, r, pred); };
    const auto pct = [](float f) { return Pct(f); };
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
    const Rect buyStrip = LeftEnd(e.buy);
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
    if (e.mode == Mode::Rating)
        return {
            {"lobby not dimmed", [&](Image& i) { Paint(i, e.buy, Yellow()); }, "dimmed lobby"},
            {"title missing", [&](Image& i) { Paint(i, e.title, flatWell); }, "title"},
            {"stars missing", [&](Image& i) { Paint(i, e.stars, flatWell); }, "stars"},
            {"rate button grey",
             [&](Image& i) {
                 Paint(i, e.yes, Color32{154, 166, 191, 255});
             },
             "rate button"},
            {"later button yellow", [&](Image& i) { Paint(i, e.no, Yellow()); }, "later button"},
        };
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
    const char* usage = "shop_screenshot_check [--self-test] ready|counting|rating FRAME.png SECONDS SEED";
    const bool selfTest = argc > 1 && std::string(argv[1]) == "--self-test";
    const std::string mode = argc > (selfTest ? 2 : 1) ? argv[selfTest ? 2 : 1] : "";
    if (mode != "ready" && mode != "counting" && mode != "rating")
    {
        std::fprintf(stderr, "usage: %s\n", usage);
        return 2;
    }
    const Mode m = mode == "counting" ? Mode::Counting : mode == "rating" ? Mode::Rating : Mode::Ready;
    return CheckerMain<Expectation>(
        argc, argv, mode, usage,
        [m](double at, unsigned seed, Expectation& e) { return Replay(m, at, seed, e); }, Run, Cases);
}
