/*
 * Fills the art lists of a Pawn3dSkinsSO by hand, calls OnEnable and looks pieces up by
 * identifier. OnEnable has to come after the lists are set, because it builds the lookup tables
 * from them, one for each list, keyed by the end of each piece's name. Pieces that can't be keyed
 * are logged and passed over. Faces differ from the other kinds in that a failed lookup gives the
 * first face instead of null.
 */
#include <gtest/gtest.h>

#include "game/Configs/Pawn3dSkinsSO.h"
#include "tests/engine/EngineTestUtil.h"

namespace
{
using Nemora::Pawn3dSkinsSO;

// Sets the name alone, since the tables are keyed by name and need no geometry.
std::shared_ptr<Engine::Mesh> MeshNamed(const std::string& name)
{
    auto m = std::make_shared<Engine::Mesh>();
    m->name = name;
    return m;
}
std::shared_ptr<Engine::Texture> TextureNamed(const std::string& name)
{
    return std::make_shared<Engine::Texture>(name, 4, 4);
}

class Pawn3dSkinsSOTest : public EngineTest::WorldTest
{
};

TEST_F(Pawn3dSkinsSOTest, KeysAreTheTextAfterTheLastUnderscore)
{
    // The edges matter here: a name without an underscore is its own key, an empty name gives "0",
    // and a trailing underscore gives an empty key.
    const std::pair<const char*, const char*> cases[] = {
        {"SK_Head_7", "7"}, {"Hat_Top_10", "10"}, {"NoUnderscore", "NoUnderscore"},
        {"", "0"},          {"Trailing_", ""},    {"_3", "3"}};
    for (const auto& [name, key] : cases)
        EXPECT_EQ(Pawn3dSkinsSO::AdjustName(name), key) << name;
}

TEST_F(Pawn3dSkinsSOTest, LookupsFindTheArtOfAnIdentifier)
{
    Pawn3dSkinsSO so;
    so.Heads = {MeshNamed("SK_Head_1"), MeshNamed("SK_Head_2")};
    so.Bodies = {MeshNamed("SK_Body_1")};
    so.Tails = {MeshNamed("SK_Tail_2")};
    so.hats = {MeshNamed("SM_Hat_4"), MeshNamed("Halo")};
    so.hands = {MeshNamed("SM_Hands_1")};
    so.faces = {TextureNamed("T_Face_1"), TextureNamed("T_Face_5")};
    so.OnEnable();
    EXPECT_EQ(log.ErrorCount(), 0u);
    EXPECT_EQ(so.GetHead("2"), so.Heads[1]);
    EXPECT_EQ(so.GetBody("1"), so.Bodies[0]);
    // Head 2 exists but body 2 doesn't: an identifier found in one list says nothing about
    // another.
    EXPECT_FALSE(so.GetBody("2"));
    EXPECT_FALSE(so.GetTail("1"));
    EXPECT_EQ(so.GetHat("Halo"), so.hats[1]);
    EXPECT_FALSE(so.GetHat(""));
    EXPECT_FALSE(so.GetHat("9"));
    EXPECT_EQ(so.GetHands("1"), so.hands[0]);
    EXPECT_EQ(so.GetFace("5"), so.faces[1]);
    EXPECT_EQ(so.GetFace(""), so.faces[0]) << "no face equipped shows the first";
    EXPECT_EQ(so.GetFace("8"), so.faces[0]) << "an unknown face shows the first";
}

TEST_F(Pawn3dSkinsSOTest, EmptyListsLeaveTheirTableAbsentAndAreLogged)
{
    Pawn3dSkinsSO so;
    so.Bodies = {MeshNamed("SK_Body_1")};
    so.OnEnable();
    for (const char* list : {"Heads", "Tails", "hats", "hands", "faces"})
        EXPECT_TRUE(log.Contains(std::string("Pawn3dSkinsSO -> Unable to fill ") + list + " Table!")) << list;
    EXPECT_FALSE(log.Contains("Pawn3dSkinsSO -> Unable to fill Bodies Table!"));
    EXPECT_FALSE(so.GetHead("1"));
    EXPECT_TRUE(so.GetBody("1"));
    // The fallback to the first face needs a face to fall back to, so with an empty list even
    // GetFace gives null.
    EXPECT_FALSE(so.GetFace("1"));
    EXPECT_FALSE(so.GetFace(""));
}

TEST_F(Pawn3dSkinsSOTest, NullElementsAndTakenKeysAreLoggedAndTheFirstKept)
{
    Pawn3dSkinsSO so;
    const auto first = MeshNamed("SK_Head_3");
    // "SK_Head_3" and "Other_3" both shorten to the key "3", so they collide. The null in front
    // checks that a gap is skipped without ending the fill, and that it is logged under its own
    // index 0.
    so.Heads = {nullptr, first, MeshNamed("Other_3")};
    so.OnEnable();
    EXPECT_TRUE(log.ContainsSubstring("Pawn3dSkinsSO -> Heads[0] is empty; skipped"));
    EXPECT_TRUE(log.ContainsSubstring(
        "Pawn3dSkinsSO -> Heads: key \"3\" of \"Other_3\" is taken; the first is kept"));
    EXPECT_EQ(so.GetHead("3"), first);
}

} // namespace
