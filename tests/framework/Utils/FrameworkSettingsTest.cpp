#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Assets/Assets.h"
#include "engine/Platform/Paths.h"
#include "framework/Utils/FrameworkSettings.h"
#include "tests/engine/EngineTestUtil.h"

using Corvant::FrameworkSettings;

namespace
{
class FrameworkSettingsTest : public EngineTest::WorldTest
{
  protected:
    // The error_code overload keeps a failed clean-up from throwing. Tests that never called
    // MakeRoot leave dir empty, and nothing is removed for them.
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        WorldTest::TearDown();
    }
    std::filesystem::path MakeRoot(const std::string& text)
    {
        dir = std::filesystem::temp_directory_path() /
              ("fwsettings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir / "Settings");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is returned.
        std::ofstream(dir / "Settings" / "framework.json") << text;
        return dir;
    }
    std::filesystem::path dir;
};
} // namespace

TEST_F(FrameworkSettingsTest, ShippedFileHoldsKeyMaterialOfTheFixedLengths)
{
    const FrameworkSettings s = FrameworkSettings::LoadFrom(Engine::Paths::AssetRoot());
    EXPECT_TRUE(s.HasKeyMaterial());
    EXPECT_EQ(s.ScrambleKeySuffix.size(), 11u);
    EXPECT_EQ(s.InstallIdKey.size(), 9u);
    EXPECT_FALSE(s.TermsAndPrivacyUrl.empty());
    EXPECT_EQ(log.ErrorCount(), 0u);
}

// Each case breaks one rule. The non-ASCII suffix is 11 bytes long in UTF-8 and the number has 11
// digits, so neither is caught by length alone.
TEST_F(FrameworkSettingsTest, KeyMaterialOfTheWrongShapeIsRefused)
{
    struct Case
    {
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"short suffix", R"({"Persistence":{"ScrambleKeySuffix":"abc","InstallIdKey":"InstallId"}})"},
        {"long key name",
         R"({"Persistence":{"ScrambleKeySuffix":"-c0rv4nt-sX","InstallIdKey":"InstallIdX"}})"},
        {"non-ASCII suffix",
         R"({"Persistence":{"ScrambleKeySuffix":"-c0rv4nt-é","InstallIdKey":"InstallId"}})"},
        {"number", R"({"Persistence":{"ScrambleKeySuffix":12345678901,"InstallIdKey":"InstallId"}})"},
        {"no section", R"({"Links":{}})"},
        {"not an object", R"([1])"},
        {"not JSON", R"({"Persistence":)"},
    };
    for (const Case& c : cases)
    {
        // Errors are counted per case, so each bad text must log exactly one.
        log.Clear();
        const FrameworkSettings s = FrameworkSettings::FromText(c.text, "test settings");
        EXPECT_FALSE(s.HasKeyMaterial()) << c.name;
        EXPECT_EQ(log.ErrorCount(), 1u) << c.name;
    }
}

TEST_F(FrameworkSettingsTest, CurrentReadsTheWorldsAssetRootOnce)
{
    world->GetService<Engine::Assets>().SetRoot(MakeRoot(
        R"({"Persistence":{"ScrambleKeySuffix":"ABCDEFGHIJK","InstallIdKey":"KeyName09"},"Links":{"Social":"s"}})"));
    const FrameworkSettings& s = FrameworkSettings::Current();
    EXPECT_EQ(s.ScrambleKeySuffix, "ABCDEFGHIJK");
    EXPECT_EQ(s.InstallIdKey, "KeyName09");
    EXPECT_EQ(s.SocialUrl, "s");
    EXPECT_EQ(s.StoreDetailsPrefix, "");
    std::filesystem::remove(dir / "Settings" / "framework.json");
    EXPECT_EQ(&FrameworkSettings::Current(), &s); // kept for the world's life
}

TEST_F(FrameworkSettingsTest, MissingFileIsLoggedAndLeavesNoKeyMaterial)
{
    world->GetService<Engine::Assets>().SetRoot(std::filesystem::temp_directory_path() / "no-such-nemora-root");
    EXPECT_FALSE(FrameworkSettings::Current().HasKeyMaterial());
    EXPECT_TRUE(log.ContainsSubstring("saved records are unavailable"));
}
