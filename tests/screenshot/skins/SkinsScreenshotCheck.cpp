// Checks a screenshot of the cosmetics browser against the world it shows. The scene is replayed
// headless for the same fixed steps and seed as `nemora --screenshot` takes; where every tile, tab
// and button is comes from the replay, and each tile's icon is painted again from its recipe, with
// pixels, by the game's own icon path. The PNG's pixels must show, per mode:
//   Skin, Face, Hat, Hands ("LobbySkins" + mode): the browser's opaque card; the mode's tab gold
//            and grown to its selected scale, the other tabs in their unselected colour; every tile
//            of the mode's grid that lies wholly in the grid's view drawing its own icon (the
//            icon's painted pixels where the replay puts them), the gold advertisement button
//            exactly on the tiles of items the profile does not own, and the worm beside the
//            browser trying on the tapped item (not owned, so not equipped): the red skin on every
//            body piece in view, or the red hat or hands where the replay puts them, in place of
//            the purple skin, the gold crown and the white gloves it wears;
//   all      ("LobbySkinsAll") all 56 tiles drawing their own icons, and every two of them
//            telling apart from the pixels: a share of their icons' pixels clearly differs.
// Usage: skins_screenshot_check [--self-test] MODE FRAME.png SECONDS SEED
// The self-test requires the frame to pass and then each doctored copy of it to fail the check it
// breaks. Exit 0: passed; 1: a check failed; 2: bad usage, or a replay without what it must show.

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/Assets/Assets.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Platform/Paths.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Image.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/Texture.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollRect.h"
#include "framework/UI/GeneralHelpers/UIShowHideElement.h"
#include "game/Configs/ConfigAssets.h"
#include "game/General/FUser.h"
#include "game/General/NGame.h"
#include "game/General/User.h"
#include "game/Lobby/LobbyGameMode.h"
#include "game/Lobby/LobbyUnitVisual.h"
#include "game/Playground/Pawn/PawnVisual.h"
#include "game/Playground/Pawn/PawnVisualHead.h"
#include "game/UI/Lobby/LobbyWidgets.h"
#include "game/UI/Lobby/Skins/UIAllSkins.h"
#include "game/UI/Lobby/Skins/UISkinTabButton.h"
#include "game/UI/Lobby/Skins/UISkinView.h"
#include "game/UI/Lobby/UILobby.h"
#include "showcase/LobbySkinsShotsScene.h"
#include "tests/screenshot/MatchReplay.h"
#include "tests/screenshot/ScreenProjection.h"
#include "tests/screenshot/ScreenshotPixels.h"

using namespace Engine;
using namespace ScreenshotPixels;

namespace
{

// Two colours are one where no channel differs by more than this (the renderer's filtering of a
// scaled icon moves edges and blends neighbours).
constexpr int Near = 48;
// An icon's pixel is ink where it differs from the tile by more than this (a dark skin on the
// dark tile differs by little more).
constexpr int InkFrom = 20;
// Two icons tell apart when at least this share of their pixels clearly differs.
constexpr double DistinctShare = 0.02;

struct Tile
{
    std::string name;
    Rect icon;
    Color32 under; // the tile's colour, under the icon
    Image picture; // the icon as painted from its recipe
    bool bAd = false;
    Rect adStrip;            // clear of the button's rounded end and of its arrow
    float coveredTop = 0.0f; // below this screen height the advertisement button covers the icon
};

struct TabShot
{
    Rect strip;    // beside the icon, inside the pill
    Vector2 grown; // a point inside the tab only when it is at its selected scale
    Color32 color;
    bool bSelected = false;
};

struct Expectation
{
    bool bAll = false;
    // The worm trying on the tapped item: body pieces' middles, or the part's rect.
    std::vector<Vector2> pieces;
    Rect part;
    bool bPart = false;
    Rect cardMargin;
    Color32 cardColor;
    std::vector<TabShot> tabs;
    std::vector<Tile> tiles;
};

Color32 C32(const Color& c)
{
    return Colors::ToColor32(c);
}

Rect ScreenRectOf(GameObject& go)
{
    return UI::RectTransform::Of(go).ScreenRect();
}

bool Inside(const Rect& inner, const Rect& outer)
{
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
           inner.x + inner.width <= outer.x + outer.width + 0.5f &&
           inner.y + inner.height <= outer.y + outer.height + 0.5f;
}

// The icon's pixel under a screen point of its rect, laid over the tile's colour.
Color32 Painted(const Tile& t, float x, float y)
{
    const int w = t.picture.Width(), h = t.picture.Height();
    const int px =
        std::clamp(static_cast<int>((x - t.icon.x) / t.icon.width * static_cast<float>(w)), 0, w - 1);
    const int py = std::clamp(
        static_cast<int>((t.icon.y + t.icon.height - y) / t.icon.height * static_cast<float>(h)), 0, h - 1);
    const Color32 p = t.picture.GetPixel(px, py);
    const auto over = [&](int v, int u)
    { return static_cast<unsigned char>((v * p.a + u * (255 - p.a)) / 255); };
    return Color32{over(p.r, t.under.r), over(p.g, t.under.g), over(p.b, t.under.b), 255};
}

// The icon's own ink (where it differs from the tile) that the frame shows as painted, nearer the
// icon's colour than the tile's, and how much ink there is; the part under the advertisement button
// is left out.
void InkMatch(const Image& frame, const Tile& t, int& ink, int& matched)
{
    ink = matched = 0;
    ForEach(t.icon,
            [&](float x, float y)
            {
                if (t.bAd && y < t.coveredTop)
                    return;
                const Color32 want = Painted(t, x, y);
                if (Diff(want, t.under) <= InkFrom)
                    return;
                ++ink;
                const Color32 got = At(frame, x, y);
                matched += Diff(got, want) <= Near && Diff(got, want) < Diff(got, t.under) ? 1 : 0;
            });
}

// The share of two tiles' icon pixels that clearly differ in the frame.
double Differ(const Image& frame, const Tile& a, const Tile& b)
{
    int n = 0, differ = 0;
    ForEach(Rect{0.0f, 0.0f, std::min(a.icon.width, b.icon.width), std::min(a.icon.height, b.icon.height)},
            [&](float x, float y)
            {
                ++n;
                differ +=
                    Diff(At(frame, a.icon.x + x, a.icon.y + y), At(frame, b.icon.x + x, b.icon.y + y)) > 40
                        ? 1
                        : 0;
            });
    return n == 0 ? 0.0 : static_cast<double>(differ) / n;
}

// The red of the items the scenes try on (the skin, the beanie, the boxing gloves); neither the
// worm's purple nor the crown's gold.
bool Red(Color32 p)
{
    return p.r > p.g + 70 && p.r > p.b + 60;
}

std::shared_ptr<Sprite> PaintedIcon(Assets& Painter, const std::string& Type, const std::string& UID)
{
    return Painter.Load<Sprite>(Nemora::ConfigAssets::CosmeticIconAddress(Type, UID));
}

Tile TileOf(Nemora::UISkinView& View, Assets& Painter)
{
    Tile t;
    const Corvant::Item& item = View.GetItem();
    t.name = item.Type.value_or("") + " " + item.UID.value_or("");
    t.icon = View.SkinIcon->GetRectTransform().ScreenRect();
    t.under = C32(View.gameObject().GetComponent<UI::Image>()->GetColor());
    if (const auto sprite = PaintedIcon(Painter, item.Type.value_or(""), item.UID.value_or("")))
        t.picture = sprite->texture->GetImage();
    GameObject& ad = View.m_adButton->gameObject();
    t.bAd = ad.ActiveInHierarchy();
    const Rect pill = ScreenRectOf(ad);
    t.adStrip = Rect{pill.x + pill.width * 0.09f, pill.y + pill.height * 0.25f, pill.width * 0.06f,
                     pill.height * 0.5f};
    t.coveredTop = pill.y + pill.height + 1.0f;
    return t;
}

bool Replay(const std::string& mode, double at, unsigned seed, Expectation& e)
{
    e.bAll = mode == "all";
    const std::string scene =
        e.bAll ? Showcase::LobbySkinsAllSceneName : Showcase::LobbySkinsScenePrefix + mode;
    const std::unique_ptr<World> world = ScreenshotReplay::Replay(scene, at, seed, Nemora::GameSceneOptions{},
                                                                  Showcase::RegisterLobbySkinsShotsScenes);
    if (world == nullptr)
        return false;
    // The icons as the window paints them: the game's icon path, with pixels.
    Assets painter;
    painter.SetRoot(Paths::AssetRoot());
    Nemora::RegisterConfigAssets(painter, Nemora::ConfigArtOptions{true});

    if (e.bAll)
    {
        for (Nemora::UISkinView* view : world->FindObjectsOfType<Nemora::UISkinView>(false))
            e.tiles.push_back(TileOf(*view, painter));
        if (e.tiles.size() != 56)
        {
            std::printf("replay: %zu tiles, not 56\n", e.tiles.size());
            return false;
        }
        for (const Tile& t : e.tiles)
            if (t.bAd || t.picture.Empty())
            {
                std::printf("replay: %s is not owned, or has no painted icon\n", t.name.c_str());
                return false;
            }
        return true;
    }

    if (!Nemora::LobbyGameMode::Exist() || Nemora::LobbyGameMode::I()->UILobby.Get() == nullptr)
        return false;
    auto* browser = dynamic_cast<Nemora::UIAllSkins*>(Nemora::LobbyGameMode::I()->UILobby->AllSkins.Get());
    if (browser == nullptr || !browser->gameObject().ActiveInHierarchy() || browser->SelectedTab() != mode ||
        glm::length(UI::RectTransform::Of(browser->gameObject()).AnchoredPosition() -
                    browser->ShowHide->ShownPosition) > 0.5f)
    {
        std::printf("replay: the browser is not open and settled on %s at %.2f s\n", mode.c_str(), at);
        return false;
    }
    const Rect card = ScreenRectOf(browser->gameObject());
    e.cardMargin = Rect{card.x + 4.0f, card.y + 40.0f, 6.0f, card.height - 80.0f};
    e.cardColor = C32(browser->gameObject().GetComponent<UI::Image>()->GetColor());
    for (const Ref<Nemora::UISkinTabButton>& ref : browser->m_tabs)
    {
        Nemora::UISkinTabButton& tab = *ref.Get();
        const Rect r = ScreenRectOf(tab.gameObject());
        TabShot s;
        s.bSelected = tab.tabId == mode;
        s.strip = Rect{r.x + r.width * 0.08f, r.y + r.height * 0.25f, r.width * 0.06f, r.height * 0.5f};
        s.color = C32(tab.m_bg->GetColor());
        // 10 % of the unscaled half width beyond the unscaled tab, at its middle height.
        const float half = r.width * 0.5f / tab.transform().LocalScale().x;
        s.grown = Vector2(r.Center().x - half * 1.1f, r.Center().y);
        e.tabs.push_back(s);
    }
    std::size_t grid = 0;
    while (grid < std::size(Nemora::UIAllSkins::TabIds) && mode != Nemora::UIAllSkins::TabIds[grid])
        ++grid;
    const Rect view = ScreenRectOf(browser->m_srs.at(grid)->gameObject());
    for (const auto& [uid, ref] : browser->m_views.at(mode))
        if (Nemora::UISkinView* tile = ref.Get();
            tile != nullptr && Inside(ScreenRectOf(tile->gameObject()), view))
            e.tiles.push_back(TileOf(*tile, painter));
    // The worm tries on the tapped item without equipping it.
    const Nemora::LobbyUnitVisual& preview = *Nemora::LobbyGameMode::I()->LUVisual.Get();
    const Nemora::FUser& profile = *Nemora::NGame::GetUser()->Data;
    const Camera& cam = *Camera::Main();
    const std::string tried = [&]
    {
        for (const auto& [type, uid] : Showcase::SkinsPreview)
            if (mode == type)
                return std::string(uid);
        return std::string();
    }();
    bool bTried = false;
    if (mode == "Skin")
    {
        bTried = preview.CurrentSkinUID == tried && profile.ActiveSkin == "9";
        for (const Ref<Nemora::PawnVisual>& body : preview.BodyVisuals)
        {
            const Vector3 s = cam.WorldToScreenPoint(body->transform().Position());
            if (!Inside(Rect{s.x - 10.0f, s.y - 10.0f, 20.0f, 20.0f},
                        Rect{card.x + card.width, 0.0f, 1e4f, 1e4f}))
                continue; // behind the browser
            e.pieces.emplace_back(s.x, s.y);
        }
        bTried = bTried && e.pieces.size() >= 4;
    }
    else if (mode == "Hat" || mode == "Hands")
    {
        const bool bHat = mode == "Hat";
        bTried = bHat ? preview.currentHatUID == tried && profile.activeHat == "3"
                      : preview.currentHandsID == tried && profile.activeHands == "2";
        const Nemora::PawnVisualHead& head = *preview.HeadVisual.Get();
        e.part = ScreenProjection::Projected(cam, bHat ? *head.hatFilter.Get() : *head.handsFilter.Get());
        e.bPart = true;
    }
    else
    {
        bTried = preview.currentExpression == tried && profile.activeFace == "3";
    }
    if (!bTried)
    {
        std::printf("replay: the worm does not try on %s %s at %.2f s\n", mode.c_str(), tried.c_str(), at);
        return false;
    }
    const auto owned = std::count_if(e.tiles.begin(), e.tiles.end(), [](const Tile& t) { return !t.bAd; });
    if (e.tiles.size() < 4 || owned == 0 || owned == static_cast<long>(e.tiles.size()))
    {
        std::printf("replay: %zu tiles in view, %ld owned: not the shot's mix\n", e.tiles.size(),
                    static_cast<long>(owned));
        return false;
    }
    return true;
}

std::set<std::string> Run(const Image& frame, const Expectation& e, bool print)
{
    Checker c(print);
    for (const Tile& t : e.tiles)
    {
        int ink = 0, matched = 0;
        InkMatch(frame, t, ink, matched);
        c.Check(ink >= 60 && matched * 10 >= ink * 8, "icons",
                fmt::format("{}: {} of its {} painted pixels where the replay puts its icon", t.name, matched,
                            ink));
    }
    if (e.bAll)
    {
        double least = 1.0;
        std::string pair;
        for (std::size_t i = 0; i < e.tiles.size(); ++i)
            for (std::size_t j = i + 1; j < e.tiles.size(); ++j)
            {
                const double d = Differ(frame, e.tiles[i], e.tiles[j]);
                if (d < least)
                {
                    least = d;
                    pair = e.tiles[i].name + " and " + e.tiles[j].name;
                }
            }
        c.Check(
            least >= DistinctShare, "distinct",
            fmt::format("the closest two, {}: {:.1f} % of their icons' pixels differ", pair, least * 100.0));
        return c.Failed();
    }
    const Color32 gold = C32(Nemora::LobbyWidgets::PlayColor);
    for (const Tile& t : e.tiles)
    {
        const int n = Count(frame, t.adStrip, [&](Color32 p) { return Diff(p, gold) <= 12; });
        const bool ok = t.bAd ? n * 10 >= Area(t.adStrip) * 9 : n * 10 <= Area(t.adStrip) * 3;
        c.Check(
            ok, "advertisement buttons",
            fmt::format("{} ({}): {} gold of {}", t.name, t.bAd ? "not owned" : "owned", n, Area(t.adStrip)));
    }
    for (const TabShot& s : e.tabs)
    {
        const int n = Count(frame, s.strip, [&](Color32 p) { return Diff(p, s.color) <= 10; });
        bool ok = n * 10 >= Area(s.strip) * 9;
        if (s.bSelected)
            ok = ok && Diff(At(frame, s.grown.x, s.grown.y), s.color) <= 10;
        c.Check(
            ok, "tabs",
            fmt::format("{}: {} of {} in its colour", s.bSelected ? "selected" : "other", n, Area(s.strip)));
    }
    // The skin's spots and its shading leave some of a piece's middle pale, but none of it purple.
    int red = 0, area = 0;
    for (const Vector2& p : e.pieces)
    {
        const Rect box{p.x - 4.0f, p.y - 4.0f, 8.0f, 8.0f};
        const int purple = Count(frame, box, [](Color32 q) { return q.b > q.r + 30; });
        c.Check(
            purple * 10 <= Area(box), "preview",
            fmt::format("a body piece at ({:.0f}, {:.0f}): {} purple of {}", p.x, p.y, purple, Area(box)));
        red += Count(frame, box, Red);
        area += Area(box);
    }
    if (!e.pieces.empty())
        c.Check(red * 5 >= area * 2, "preview",
                fmt::format("the body pieces' middles: {} red of {}", red, area));
    if (e.bPart)
    {
        const int n = Count(frame, e.part, Red);
        c.Check(n * 8 >= Area(e.part), "preview",
                fmt::format("the part tried on: {} red of {}", n, Area(e.part)));
    }
    const int card = Count(frame, e.cardMargin, [&](Color32 p) { return Diff(p, e.cardColor) <= 8; });
    c.Check(card * 10 >= Area(e.cardMargin) * 9, "card", fmt::format("{} of {}", card, Area(e.cardMargin)));
    return c.Failed();
}

// Copies one rect of the frame onto another of the same size.
void Copy(Image& img, const Rect& from, const Rect& to)
{
    const Image source = img;
    ForEach(Rect{0.0f, 0.0f, std::min(from.width, to.width), std::min(from.height, to.height)},
            [&](float x, float y)
            {
                const Color32 p = At(source, from.x + x, from.y + y);
                img.SetPixel(static_cast<int>(to.x + x),
                             static_cast<int>(static_cast<float>(img.Height()) - (to.y + y)), p);
            });
}

std::vector<Doctored> Cases(const Expectation& e)
{
    std::vector<Doctored> cases;
    const Tile& first = e.tiles.front();
    cases.push_back({"an icon wiped", [&](Image& i) { Paint(i, first.icon, first.under); }, "icons"});
    if (e.bAll)
    {
        // Skin 21 drawn as skin 2 (the two pinks that once looked alike).
        cases.push_back({"one icon painted as another",
                         [&](Image& i) { Copy(i, e.tiles[1].icon, e.tiles[20].icon); }, "distinct"});
        return cases;
    }
    const auto owned = std::find_if(e.tiles.begin(), e.tiles.end(), [](const Tile& t) { return !t.bAd; });
    const auto locked = std::find_if(e.tiles.begin(), e.tiles.end(), [](const Tile& t) { return t.bAd; });
    const Color32 gold = C32(Nemora::LobbyWidgets::PlayColor);
    cases.push_back({"a button on an owned tile", [=](Image& i) { Paint(i, owned->adStrip, gold); },
                     "advertisement buttons"});
    cases.push_back({"no button on a tile not owned",
                     [=](Image& i) { Paint(i, locked->adStrip, locked->under); }, "advertisement buttons"});
    const auto selected =
        std::find_if(e.tabs.begin(), e.tabs.end(), [](const TabShot& s) { return s.bSelected; });
    const auto other =
        std::find_if(e.tabs.begin(), e.tabs.end(), [](const TabShot& s) { return !s.bSelected; });
    cases.push_back(
        {"the selected tab unlit", [=](Image& i) { Paint(i, selected->strip, other->color); }, "tabs"});
    cases.push_back(
        {"the selected tab at its resting size",
         [=](Image& i) {
             Paint(i, Rect{selected->grown.x - 3.0f, selected->grown.y - 3.0f, 6.0f, 6.0f}, e.cardColor);
         },
         "tabs"});
    cases.push_back({"another tab lit", [=](Image& i) { Paint(i, other->strip, selected->color); }, "tabs"});
    const Color32 purple{155, 107, 223, 255};
    if (!e.pieces.empty())
        cases.push_back({"the worm in its own skin",
                         [=](Image& i)
                         {
                             for (const Vector2& p : e.pieces)
                                 Paint(i, Rect{p.x - 6.0f, p.y - 6.0f, 12.0f, 12.0f}, purple);
                         },
                         "preview"});
    if (e.bPart)
        cases.push_back({"the worm in its own part",
                         [=](Image& i) {
                             Paint(i, e.part, Color32{255, 200, 61, 255});
                         },
                         "preview"});
    cases.push_back({"the card see-through",
                     [&](Image& i) {
                         Paint(i, e.cardMargin, Color32{90, 140, 180, 255});
                     },
                     "card"});
    return cases;
}

} // namespace

int main(int argc, char** argv)
{
    const bool selfTest = argc == 6 && std::string(argv[1]) == "--self-test";
    const std::string mode = argc >= 2 ? argv[selfTest ? 2 : 1] : "";
    const char* usage = "skins_screenshot_check [--self-test] Skin|Face|Hat|Hands|all FRAME.png SECONDS SEED";
    const std::vector<std::string> modes = {"Skin", "Face", "Hat", "Hands", "all"};
    if (std::find(modes.begin(), modes.end(), mode) == modes.end())
    {
        std::fprintf(stderr, "usage: %s\n", usage);
        return 2;
    }
    return CheckerMain<Expectation>(
        argc, argv, mode, usage,
        [&](double at, unsigned seed, Expectation& e) { return Replay(mode, at, seed, e); }, Run, Cases);
}
