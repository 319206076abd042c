/*
 * Exercises the static accessors of Configs and the lookups of ExtensionMethods in three settings:
 * no holder, a holder made from the shipped template, and a holder made while one of its files is
 * broken. The accessors take no holder argument, so a test that needs one calls Holder() first and
 * may drop the result. The shipped assets folder is the default root, which ties the expected
 * numbers to the data there. The last test works on a scratch copy instead and rebuilds both the
 * copy and the holder for each case.
 */
#include <gtest/gtest.h>

#include "game/Configs/Configs.h"
#include "game/Configs/EffectsConfigSO.h"
#include "game/Configs/ExtensionMethods.h"
#include "game/Configs/GeneralConfigSO.h"
#include "game/Configs/Pawn3dSkinsSO.h"
#include "game/Configs/PlaygroundConfigSO.h"
#include "game/General/Task.h"
#include "tests/game/Configs/ConfigTestUtil.h"

namespace
{
using Nemora::ConfigAssets;
using Nemora::Configs;
using Nemora::ExtensionMethods;
using Nemora::PawnSkin;

class ConfigsTest : public NemoraTest::ConfigTest
{
};

TEST_F(ConfigsTest, WithoutAHolderEveryAccessorAnswersItsNeutralValue)
{
    // A holder already present here would answer for real and make the neutral values below fail
    // for the wrong reason.
    ASSERT_FALSE(Configs::Exist());
    // The neutral coefficient is 1, which leaves a multiplied size unchanged; the shipped holder
    // answers 2. The pointer accessors answer null instead, so their callers have to check.
    EXPECT_EQ(Configs::GetSizeCoeff(), 1.0f);
    EXPECT_EQ(Configs::GetPowerUpPrice(), nullptr);
    EXPECT_EQ(Configs::GetHotDealsSettings(), nullptr);
    EXPECT_EQ(Configs::GenerateLevelTask(3), nullptr);
    EXPECT_EQ(Configs::GetAllSkins(), nullptr);
    EXPECT_EQ(Configs::GetAllFaces(), nullptr);
    EXPECT_EQ(Configs::GetAllHats(), nullptr);
    EXPECT_EQ(Configs::GetAllHands(), nullptr);
    EXPECT_EQ(ExtensionMethods::FaceACTR("1"), nullptr);
    EXPECT_EQ(ExtensionMethods::HatMesh("1"), nullptr);
    EXPECT_EQ(ExtensionMethods::HandsMesh("1"), nullptr);
    // Skin 3 lies within the 30 shipped ones, so Head stays empty because there is no holder, not
    // because the number is unknown.
    PawnSkin skin{"3", nullptr, nullptr, nullptr};
    ExtensionMethods::LoadSkin(&skin);
    EXPECT_FALSE(skin.Head);
    EXPECT_FALSE(Configs::Exist()) << "asking never makes a holder";
}

TEST_F(ConfigsTest, TheTemplateMakesAHolderWithEveryAssetKeptAcrossScenes)
{
    Configs* c = Holder();
    ASSERT_TRUE(c);
    EXPECT_TRUE(Configs::Exist());
    EXPECT_EQ(Configs::I(), c);
    EXPECT_TRUE(c->GeneralConfig && c->HotDealsSettings && c->PlayConfig && c->AllEffects && c->PawnSkins);
    EXPECT_EQ(log.ErrorCount(), 0u);
    // Must differ from the 1 given without a holder, otherwise this would not show that the holder
    // is the one answering.
    EXPECT_EQ(Configs::GetSizeCoeff(), 2.0f);
    ASSERT_TRUE(Configs::GetPowerUpPrice());
    // Addresses are compared, so an equal copy would fail: callers get a pointer into the
    // configuration asset itself.
    EXPECT_EQ(Configs::GetPowerUpPrice(), &*c->GeneralConfig->PowerupPrice) << "the stored item itself";
    ASSERT_TRUE(Configs::GetHotDealsSettings());
    EXPECT_EQ(Configs::GetHotDealsSettings(), &c->HotDealsSettings->Boxes);
    const auto task = Configs::GenerateLevelTask(3);
    ASSERT_TRUE(task);
    EXPECT_EQ(task->Progress->MaxAmount, 3000);

    // Kept: a scene switch leaves it in place.
    world->GetScenes().Register("Empty", [](Engine::World&) {});
    // The scene registered above builds nothing, so a holder found after the switch can only be
    // the one that survived it.
    ASSERT_TRUE(world->LoadSceneNow("Empty"));
    EXPECT_TRUE(Configs::Exist());
}

TEST_F(ConfigsTest, CataloguesHoldEveryIdentifierInOrderAndAreBuiltOnce)
{
    // The holder has to exist before the getters run, as they answer null without one.
    Holder();
    struct Case
    {
        // The getters hand out a list that can be changed, which the clearing step further down
        // relies on.
        std::vector<Corvant::Item>* (*get)();
        const char* type;
        int count;
    };
    const Case cases[] = {{&Configs::GetAllSkins, "Skin", 30},
                          {&Configs::GetAllFaces, "Face", 8},
                          {&Configs::GetAllHats, "Hat", 10},
                          {&Configs::GetAllHands, "Hands", 8}};
    for (const Case& c : cases)
    {
        std::vector<Corvant::Item>* list = c.get();
        ASSERT_TRUE(list) << c.type;
        ASSERT_EQ(list->size(), static_cast<std::size_t>(c.count)) << c.type;
        // Identifiers start at 1 while the index starts at 0: entry 0 is "1" and the last skin,
        // entry 29, is "30".
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ((*list)[static_cast<std::size_t>(i)],
                      Corvant::Item(std::string(c.type), std::to_string(i + 1), 1, 1));
        EXPECT_EQ(c.get(), list) << "the cached list itself";
        // The pointer leads to the cache, so this empties it for everyone. The next call must
        // notice the empty list and fill it again, to 30 entries for skins.
        list->clear();
        EXPECT_EQ(c.get()->size(), static_cast<std::size_t>(c.count)) << "a list found empty is rebuilt";
    }
}

// Needs no holder: the items follow from the type name and the range alone.
TEST_F(ConfigsTest, GetAllItemsCountsFromLowToHighInclusive)
{
    const auto skins = Configs::GetAllItems("Skin", {1, 30});
    ASSERT_EQ(skins.size(), 30u);
    EXPECT_EQ(skins.front(), Corvant::Item(std::string("Skin"), std::string("1"), 1, 1));
    EXPECT_EQ(skins.back().UID, std::optional<std::string>("30"));
    // A low end above the high end gives an empty list, while equal ends such as 7 and 7 give
    // exactly one item.
    EXPECT_TRUE(Configs::GetAllItems("Skin", {5, 4}).empty());
    EXPECT_EQ(Configs::GetAllItems("Hat", {7, 7}).size(), 1u);
    // The range is not clamped to the catalogue: counting from -1 makes "-1" the first identifier.
    EXPECT_EQ(Configs::GetAllItems("Hat", {-1, 1}).front().UID, std::optional<std::string>("-1"));
}

TEST_F(ConfigsTest, SkinLookupsThroughTheHolder)
{
    Holder();
    // Only the identifier is filled in; LoadSkin writes the head and body into this same object.
    PawnSkin skin{"7", nullptr, nullptr, nullptr};
    ExtensionMethods::LoadSkin(&skin);
    EXPECT_TRUE(ExtensionMethods::IsValid(&skin));
    EXPECT_EQ(skin.Head->name, "SK_Head_7");
    EXPECT_EQ(skin.Body->name, "SK_Body_7");

    // One past the last shipped skin, so nothing is loaded and the skin stays invalid. There is no
    // fallback as there is for faces.
    PawnSkin unknown{"31", nullptr, nullptr, nullptr};
    ExtensionMethods::LoadSkin(&unknown);
    EXPECT_FALSE(ExtensionMethods::IsValid(&unknown));
    PawnSkin empty;
    ExtensionMethods::LoadSkin(&empty);
    EXPECT_FALSE(ExtensionMethods::IsValid(&empty));
    // Both calls must accept null, the first doing nothing and the second answering false.
    ExtensionMethods::LoadSkin(nullptr);
    EXPECT_FALSE(ExtensionMethods::IsValid(nullptr));

    EXPECT_EQ(ExtensionMethods::HatMesh("3")->name, "SM_Hat_3");
    EXPECT_FALSE(ExtensionMethods::HatMesh(""));
    EXPECT_EQ(ExtensionMethods::HandsMesh("8")->name, "SM_Hands_8");
    EXPECT_FALSE(ExtensionMethods::HandsMesh("9"));
    EXPECT_EQ(ExtensionMethods::FaceACTR("4")->Name(), "T_Face_4");
    // A face falls back to face 1 for an empty or unknown identifier, whereas a hat or hands
    // lookup gives nothing.
    EXPECT_EQ(ExtensionMethods::FaceACTR("")->Name(), "T_Face_1");
    EXPECT_EQ(ExtensionMethods::FaceACTR("99")->Name(), "T_Face_1");
}

// Outside input gone wrong: each file of the holder missing, unreadable or of the wrong shape.
// The holder still comes up with usable values, and the log says which file.
TEST_F(ConfigsTest, BrokenConfigurationFilesGiveSafeValuesAndALogLine)
{
    struct Case
    {
        const char* file;
        const char* text; // null deletes the file
        const char* logged;
    };
    const Case cases[] = {
        {"Configs/GeneralConfig.json", nullptr, "Cannot read file"},
        {"Configs/GeneralConfig.json", "{\"BaseTime\": 30,", "Configs/GeneralConfig.json: not valid JSON"},
        {"Configs/GeneralConfig.json", "", "Configs/GeneralConfig.json: empty input"},
        {"Configs/PlaygroundConfig.json", nullptr,
         "No usable asset at 'Assets/Nemora/Configs/PlaygroundConfig.asset'"},
        {"Configs/PlaygroundConfig.json",
         "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"
         "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]",
         "nesting deeper than"},
        {"Configs/EffectsConfig.json", "{\"Data\": 5}", "Configs/EffectsConfig.json: Data: expected a list"},
        {"Configs/HotDealsSettings.json", nullptr,
         "No usable asset at 'Assets/Nemora/Configs/HotDealsSettings.asset'"},
        {"Art/Cosmetics/Skins.json", "{\"Skins\": []}",
         "Art/Cosmetics/Skins.json: no usable skin; using one plain skin"},
        {"Art/Cosmetics/Faces.json", nullptr, "Cannot read file"},
    };
    for (const Case& c : cases)
    {
        // Deletes and recopies the scratch folder and resets the asset service, so neither the
        // damage nor the loaded assets of the previous case carry over.
        UseScratchCopy();
        if (c.text)
            Write(c.file, c.text);
        else
            Remove(c.file);
        // Cleared after the file is broken and before the holder is made, so a match must come
        // from this case's loading.
        log.Clear();
        // From the second case on, the previous holder is still alive with the assets it loaded.
        // It has to go before a new one is made; the first pass has none to destroy.
        if (Configs::Exist())
            Configs::Destroy(true);
        Configs* holder = Holder();
        ASSERT_TRUE(holder) << c.file;
        EXPECT_TRUE(log.ContainsSubstring(c.logged)) << c.file << ": " << (c.text ? c.text : "(deleted)");
        // Whatever broke, the match can be set up and the goals and effects asked for.
        EXPECT_GE(holder->PlayConfig->WormCount, 1) << c.file;
        EXPECT_TRUE(holder->PlayConfig->WormPointsConfig) << c.file;
        EXPECT_TRUE(Configs::GenerateLevelTask(0)) << c.file;
        EXPECT_TRUE(Configs::GetPowerUpPrice()) << c.file;
        EXPECT_TRUE(holder->AllEffects) << c.file;
        // Skin 1 must load even in the case that empties the skin list, where the one plain skin
        // takes its place.
        PawnSkin skin{"1", nullptr, nullptr, nullptr};
        ExtensionMethods::LoadSkin(&skin);
        EXPECT_TRUE(ExtensionMethods::IsValid(&skin)) << c.file;
    }
}

} // namespace
