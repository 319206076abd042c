// Every one of the 56 cosmetics looks like itself: its tile's icon differs visibly from every other
// icon, and what the worm wears for it (a skin's head and body, a face's picture, a hat's or a pair
// of hands' solids) differs from every other item of its kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Assets/Assets.h"
#include "engine/Render/Image.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/Texture.h"
#include "game/Configs/ConfigAssets.h"
#include "game/Configs/Configs.h"
#include "game/Configs/Pawn3dSkinsSO.h"
#include "tests/game/Configs/ConfigTestUtil.h"

namespace
{

struct Look
{
    std::string name;
    Engine::Image picture;
};

// The share of pixels (0..1) that differ clearly between two pictures of one size, each laid over
// the tile's colour as the browser shows it.
double ClearlyDifferent(const Engine::Image& A, const Engine::Image& B)
{
    const Engine::Color32 under{46, 54, 76, 255};
    const auto over = [&](Engine::Color32 p, int c)
    {
        const int v = c == 0 ? p.r : c == 1 ? p.g : p.b;
        const int u = c == 0 ? under.r : c == 1 ? under.g : under.b;
        return (v * p.a + u * (255 - p.a)) / 255;
    };
    int differ = 0;
    const int w = std::min(A.Width(), B.Width()), h = std::min(A.Height(), B.Height());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            int d = 0;
            for (int c = 0; c < 3; ++c)
                d = std::max(d, std::abs(over(A.GetPixel(x, y), c) - over(B.GetPixel(x, y), c)));
            differ += d > 40 ? 1 : 0;
        }
    return static_cast<double>(differ) / static_cast<double>(w * h);
}

// How far apart two meshes look, 0..1: the larger of how much their sizes differ (along the axis
// where they differ most, relative to the larger) and the share of their vertices whose colours
// clearly differ (vertex by vertex when the two are built alike, else by their palettes' overlap).
double Apart(const Engine::Mesh& A, const Engine::Mesh& B)
{
    const auto extent = [](const Engine::Mesh& m)
    {
        Engine::Vector3 lo(1e9f), hi(-1e9f);
        for (const Engine::Vector3& p : m.positions)
        {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        return hi - lo;
    };
    const Engine::Vector3 ea = extent(A), eb = extent(B);
    double size = 0.0;
    for (int k = 0; k < 3; ++k)
        size = std::max(size, static_cast<double>(std::abs(ea[k] - eb[k]) / std::max({ea[k], eb[k], 1e-3f})));
    const auto c32 = [](const Engine::Mesh& m, std::size_t i)
    { return Engine::Colors::ToColor32(m.colors[i]); };
    const auto far = [](Engine::Color32 a, Engine::Color32 b) {
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 40;
    };
    double colours = 0.0;
    if (A.colors.size() == B.colors.size() && A.colors.size() == A.positions.size() && !A.colors.empty())
    {
        std::size_t differ = 0;
        for (std::size_t i = 0; i < A.colors.size(); ++i)
            differ += far(c32(A, i), c32(B, i)) ? 1 : 0;
        colours = static_cast<double>(differ) / static_cast<double>(A.colors.size());
    }
    else
    {
        // The share of A's vertices with no colour of B near theirs, and the other way round.
        const auto unmatched = [&](const Engine::Mesh& X, const Engine::Mesh& Y)
        {
            std::size_t n = 0;
            for (std::size_t i = 0; i < X.colors.size(); ++i)
            {
                bool near = false;
                for (std::size_t j = 0; j < Y.colors.size() && !near; j += 3)
                    near = !far(c32(X, i), c32(Y, j));
                n += near ? 0 : 1;
            }
            return X.colors.empty() ? 0.0 : static_cast<double>(n) / static_cast<double>(X.colors.size());
        };
        colours = std::max(unmatched(A, B), unmatched(B, A));
    }
    return std::max(size, colours);
}

class CosmeticLooksTest : public NemoraTest::ConfigTest
{
  protected:
    CosmeticLooksTest()
    {
        world->GetService<Engine::Assets>() = Engine::Assets();
        world->GetService<Engine::Assets>().SetRoot(NemoraTest::SourceAssets());
        Nemora::RegisterConfigAssets(world->GetService<Engine::Assets>(), Nemora::ConfigArtOptions{true});
    }
};

TEST_F(CosmeticLooksTest, EveryTileIconDiffersVisiblyFromEveryOther)
{
    Holder();
    std::vector<Look> looks;
    for (const auto* list : {Nemora::Configs::GetAllSkins(), Nemora::Configs::GetAllFaces(),
                             Nemora::Configs::GetAllHats(), Nemora::Configs::GetAllHands()})
        for (const Corvant::Item& item : *list)
        {
            const auto icon = world->GetService<Engine::Assets>().Load<Engine::Sprite>(
                Nemora::ConfigAssets::CosmeticIconAddress(*item.Type, *item.UID));
            ASSERT_TRUE(icon && icon->texture->HasPixels()) << *item.Type << " " << *item.UID;
            looks.push_back(Look{*item.Type + " " + *item.UID, icon->texture->GetImage()});
        }
    ASSERT_EQ(looks.size(), 56u);
    std::vector<std::pair<double, std::string>> pairs;
    for (std::size_t i = 0; i < looks.size(); ++i)
        for (std::size_t j = i + 1; j < looks.size(); ++j)
        {
            const double d = ClearlyDifferent(looks[i].picture, looks[j].picture);
            // A face's look is its eyes and mouth on the same head: about 3 % of the tile, enough to
            // tell them apart; two skins of one pink told apart by their outline alone stay below.
            EXPECT_GE(d, 0.025) << looks[i].name << " and " << looks[j].name << " look alike";
            pairs.emplace_back(d, looks[i].name + " / " + looks[j].name);
        }
    std::sort(pairs.begin(), pairs.end());
    for (std::size_t i = 0; i < 3; ++i)
        std::printf("close icons: %s, %.3f of the pixels differ clearly\n", pairs[i].second.c_str(),
                    pairs[i].first);
}

TEST_F(CosmeticLooksTest, WhatTheWormWearsLooksDifferentForEveryItemOfAKind)
{
    const Nemora::Pawn3dSkinsSO& art = *Holder()->PawnSkins;
    // A skin is its body's colouring (and its head's shape); a hat or a pair of hands its solids'
    // sizes and colours; a face its picture.
    const auto meshesOf = [&](const std::string& Kind, const std::string& UID)
    {
        std::vector<std::shared_ptr<Engine::Mesh>> out;
        if (Kind == "Skin")
            out = {art.GetBody(UID), art.GetHead(UID)};
        else if (Kind == "Hat")
            out = {art.GetHat(UID)};
        else
            out = {art.GetHands(UID)};
        return out;
    };
    for (const char* kind : {"Skin", "Hat", "Hands"})
    {
        SCOPED_TRACE(kind);
        const std::vector<Corvant::Item>& items =
            *(std::string(kind) == "Skin"  ? Nemora::Configs::GetAllSkins()
              : std::string(kind) == "Hat" ? Nemora::Configs::GetAllHats()
                                           : Nemora::Configs::GetAllHands());
        std::vector<std::pair<double, std::string>> pairs;
        for (std::size_t i = 0; i < items.size(); ++i)
            for (std::size_t j = i + 1; j < items.size(); ++j)
            {
                const auto a = meshesOf(kind, *items[i].UID), b = meshesOf(kind, *items[j].UID);
                double apart = 0.0;
                for (std::size_t m = 0; m < a.size(); ++m)
                {
                    ASSERT_TRUE(a[m] && b[m]) << *items[i].UID << " " << *items[j].UID;
                    apart = std::max(apart, Apart(*a[m], *b[m]));
                }
                pairs.emplace_back(apart, *items[i].UID + " / " + *items[j].UID);
                // Two skins of one pale colour, one of them banded red, stand about 0.1 apart.
                EXPECT_GE(apart, 0.08)
                    << kind << " " << *items[i].UID << " and " << *items[j].UID << " look alike";
            }
        std::sort(pairs.begin(), pairs.end());
        std::printf("%s: closest %s, %.2f apart\n", kind, pairs[0].second.c_str(), pairs[0].first);
    }
    std::vector<Look> faces;
    for (const Corvant::Item& item : *Nemora::Configs::GetAllFaces())
    {
        const auto face = art.GetFace(*item.UID);
        ASSERT_TRUE(face && face->HasPixels()) << *item.UID;
        faces.push_back(Look{*item.UID, face->GetImage()});
    }
    for (std::size_t i = 0; i < faces.size(); ++i)
        for (std::size_t j = i + 1; j < faces.size(); ++j)
            EXPECT_GE(ClearlyDifferent(faces[i].picture, faces[j].picture), 0.02)
                << "faces " << faces[i].name << " and " << faces[j].name;
}

} // namespace
