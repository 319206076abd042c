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

// A mesh as the worm shows it: its vertices and their colours, to a visible precision.
std::string Shape(const Engine::Mesh& M)
{
    std::string s = std::to_string(M.positions.size()) + ":";
    for (std::size_t i = 0; i < M.positions.size(); i += 5)
    {
        const Engine::Vector3& p = M.positions[i];
        s += fmt::format("{:.2f},{:.2f},{:.2f}", p.x, p.y, p.z);
        if (i < M.colors.size())
        {
            const Engine::Color32 c = Engine::Colors::ToColor32(M.colors[i]);
            s += fmt::format("#{:02x}{:02x}{:02x}", c.r / 8, c.g / 8, c.b / 8);
        }
    }
    return s;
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

TEST_F(CosmeticLooksTest, WhatTheWormWearsDiffersForEveryItemOfAKind)
{
    const Nemora::Pawn3dSkinsSO& art = *Holder()->PawnSkins;
    const struct
    {
        const char* kind;
        const std::vector<Corvant::Item>* items;
    } kinds[] = {{"Skin", Nemora::Configs::GetAllSkins()},
                 {"Face", Nemora::Configs::GetAllFaces()},
                 {"Hat", Nemora::Configs::GetAllHats()},
                 {"Hands", Nemora::Configs::GetAllHands()}};
    for (const auto& k : kinds)
    {
        SCOPED_TRACE(k.kind);
        std::vector<std::pair<std::string, std::string>> worn; // uid, look
        std::vector<Look> faces;
        for (const Corvant::Item& item : *k.items)
        {
            const std::string uid = *item.UID;
            const std::string kind = k.kind;
            if (kind == "Face")
            {
                const auto face = art.GetFace(uid);
                ASSERT_TRUE(face && face->HasPixels()) << uid;
                faces.push_back(Look{uid, face->GetImage()});
                continue;
            }
            std::shared_ptr<Engine::Mesh> mesh = kind == "Skin"  ? art.GetBody(uid)
                                                 : kind == "Hat" ? art.GetHat(uid)
                                                                 : art.GetHands(uid);
            ASSERT_TRUE(mesh) << uid;
            std::string look = Shape(*mesh);
            if (kind == "Skin")
            {
                ASSERT_TRUE(art.GetHead(uid)) << uid;
                look += "|" + Shape(*art.GetHead(uid));
            }
            worn.emplace_back(uid, look);
        }
        for (std::size_t i = 0; i < worn.size(); ++i)
            for (std::size_t j = i + 1; j < worn.size(); ++j)
                EXPECT_NE(worn[i].second, worn[j].second) << worn[i].first << " and " << worn[j].first;
        for (std::size_t i = 0; i < faces.size(); ++i)
            for (std::size_t j = i + 1; j < faces.size(); ++j)
                EXPECT_GE(ClearlyDifferent(faces[i].picture, faces[j].picture), 0.02)
                    << "faces " << faces[i].name << " and " << faces[j].name;
    }
}

} // namespace
