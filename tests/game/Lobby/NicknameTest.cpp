// The nickname rule and both fields that follow it: the lobby screen's (kept, saved at the next
// save point) and the lobby game mode's (kept and saved), a refused name put back with "Wrong
// name", and a name with markup or quotes kept and shown as the plain text it is.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/UI/Label.h"
#include "game/Lobby/NicknameRule.h"
#include "game/UI/Lobby/UIUserStatsPanel.h"
#include "game/Playground/Pawn/Pawn.h"
#include "game/UI/Playground/UIWormStat.h"
#include "tests/game/Lobby/LobbyFixture.h"

namespace
{

using Nemora::NicknameRule;

// One row of the rule's table. An empty kept means the text is refused; otherwise it is the
// cleaned text the rule must return.
struct NameCase
{
    const char* name;
    std::string text;
    std::optional<std::string> kept;
};

// Needs no world or lobby, because Clean() is called as a plain static function on a string.
class NicknameRuleTest : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(NicknameRuleTest, KeepsTrimmedPlainNamesOfThreeToFifteenCharacters)
{
    // One comparison covers both outcomes: an empty optional equals only another empty one, and a
    // kept name must match byte for byte.
    EXPECT_EQ(NicknameRule::Clean(GetParam().text), GetParam().kept);
}

// Lengths are counted after cleaning and in code points: six Cyrillic letters and nine digits are
// 21 bytes but 15 characters, so they are kept, while "  ab  " shrinks to two and is refused. Some
// literals are split in two because a hex escape swallows every hex digit after it: without the
// gap in "\x7F" "b", the b would join the escape.
INSTANTIATE_TEST_SUITE_P(
    Names, NicknameRuleTest,
    ::testing::Values(
        NameCase{"TwoCharactersRefused", "ab", std::nullopt}, NameCase{"ThreeKept", "abc", "abc"},
        NameCase{"FifteenKept", "abcdefghijklmno", "abcdefghijklmno"},
        NameCase{"SixteenRefused", "abcdefghijklmnop", std::nullopt},
        NameCase{"EmptyRefused", "", std::nullopt},
        NameCase{"SurroundingSpacesTrimmed", "   Bob  ", "Bob"},
        NameCase{"TrimmedBeforeCounting", "  ab  ", std::nullopt},
        NameCase{"NoBreakSpacesTrimmed", "\xC2\xA0" "Bob\xE3\x80\x80", "Bob"},
        NameCase{"InnerSpaceKept", "Big Worm", "Big Worm"},
        NameCase{"LineBreaksAndTabsRemoved", "Wig\ngl\r\ne\tr", "Wiggler"},
        NameCase{"UnicodeSeparatorsRemoved", "Wig\xE2\x80\xA8gler", "Wiggler"},
        NameCase{"ControlsDoNotCount", "a\x01\x02\x7F" "b", std::nullopt},
        NameCase{"CyrillicCountedInCodePoints", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82" "123456789",
                 "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82" "123456789"},
        NameCase{"SixteenCyrillicRefused",
                 "\xD0\xB0\xD0\xB1\xD0\xB2\xD0\xB3\xD0\xB4\xD0\xB5\xD0\xB6\xD0\xB7\xD0\xB8\xD0\xB9\xD0\xBA\xD0\xBB"
                 "\xD0\xBC\xD0\xBD\xD0\xBE\xD0\xBF",
                 std::nullopt},
        NameCase{"AnEmojiIsOneCharacter", "\xF0\x9F\x90\x9B" "ok", "\xF0\x9F\x90\x9B" "ok"},
        NameCase{"InvalidUtf8Refused", "Bo\xFF" "b", std::nullopt},
        NameCase{"CutShortUtf8Refused", "Bob\xD0", std::nullopt},
        NameCase{"OverlongUtf8Refused", "Bo\xC0\xAF" "b", std::nullopt},
        NameCase{"MarkupIsJustCharacters", "<b>Bob</b>", "<b>Bob</b>"},
        NameCase{"QuotesAndBackslashesKept", "Bo\"b\\x", "Bo\"b\\x"}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return info.param.name; });

// Drives the lobby's name field as a player would and compares three places that can differ: the
// field's text, the profile in memory and the JSON in storage.
class NicknameFieldTest : public NemoraTest::LobbyTest
{
  protected:
    // The player types Text into the shared field and ends the edit.
    void Enter(const std::string& Text)
    {
        // Set without notifying, so listeners hear of the name through the end of the edit alone.
        NameField().SetTextWithoutNotify(Text);
        NameField().EventOnEndEdit.Raise(NameField().Text());
    }
    std::optional<std::string> SavedName()
    {
        // Empty until something has been saved, which lets a test tell "never saved" from "saved
        // with another name".
        const std::optional<std::string> stored = Stored("UserData");
        if (!stored)
            return std::nullopt;
        // A missing or non-string Name makes get() throw, which fails the test instead of passing
        // for an unsaved profile.
        return nlohmann::json::parse(*stored)["Name"].get<std::string>();
    }
};

TEST_F(NicknameFieldTest, AnAcceptedNameIsKeptShownTrimmedAndSavedOnce)
{
    Open(nullptr, "Player");
    Enter("  Wiggler  ");
    // The trimmed name has to reach four places: the profile, the screen's own copy, the visible
    // field and storage.
    EXPECT_EQ(Profile().Data->Name, "Wiggler");
    EXPECT_EQ(Screen().CurrentUserName, "Wiggler");
    EXPECT_EQ(NameField().Text(), "Wiggler");
    EXPECT_EQ(SavedName(), "Wiggler");
    EXPECT_EQ(log.Count(NicknameRule::RefusedLog), 0u);
}

TEST_F(NicknameFieldTest, ARefusedNamePutsTheOldOneBackLogsOnceAndSavesNothingNew)
{
    Open(nullptr, "Wiggler");
    // Puts a known name in storage, so the checks in the loop can show that a refusal left it
    // untouched.
    Enter("Wiggler"); // stored as it is
    // Two characters, sixteen characters, nothing left once the tabs are removed, and "xy" once
    // the line break is removed: the last two are refused for what remains after cleaning.
    for (const char* bad : {"ab", "abcdefghijklmnop", "\t\t", "x\ny"})
    {
        SCOPED_TRACE(bad);
        // Cleared in each round, so the count of one belongs to this name and not to the rounds
        // before.
        log.Clear();
        Enter(bad);
        EXPECT_EQ(NameField().Text(), "Wiggler");
        EXPECT_EQ(Profile().Data->Name, "Wiggler");
        EXPECT_EQ(SavedName(), "Wiggler");
        EXPECT_EQ(log.Count(NicknameRule::RefusedLog), 1u);
    }
}

TEST_F(NicknameFieldTest, TheScreensOwnFieldKeepsTheNameWithoutSavingIt)
{
    Open(nullptr, "Player");
    // Entered while the game mode's handler is still attached, because that handler is the one
    // that saves.
    Enter("Player"); // stored as it is
    // With the saving handler detached and the screen's method called directly, what follows is
    // the screen's work alone.
    NameField().EventOnEndEdit.Remove(&Mode(), &Nemora::LobbyGameMode::SetNewNickname);
    NameField().SetTextWithoutNotify(" Crawler ");
    Screen().OnEndEditName();
    EXPECT_EQ(Profile().Data->Name, "Crawler");
    // Memory and storage differ on purpose here: the profile already says Crawler while the stored
    // JSON still says Player, until Save() writes it.
    EXPECT_EQ(SavedName(), "Player") << "reaches storage at the next save point";
    Nemora::NGame::Save();
    EXPECT_EQ(SavedName(), "Crawler");
}

TEST_F(NicknameFieldTest, TheGameModesHandlerFollowsTheSameRule)
{
    Open(nullptr, "Player");
    // Called directly with no field involved, so the handler itself must apply the rule before it
    // touches the profile.
    Mode().SetNewNickname("a");
    EXPECT_EQ(Profile().Data->Name, "Player");
    EXPECT_EQ(log.Count(NicknameRule::RefusedLog), 1u);
    Mode().SetNewNickname("  Zed  ");
    EXPECT_EQ(Profile().Data->Name, "Zed");
    EXPECT_EQ(SavedName(), "Zed");
    Mode().SetNewNickname(""); // an empty text is ignored, not refused
    // Still the single line from "a". Clean() refuses an empty text too, so the handler has to
    // return before it logs a refusal.
    EXPECT_EQ(log.Count(NicknameRule::RefusedLog), 1u);
}

TEST_F(NicknameFieldTest, ANameWithMarkupOrQuotesIsSavedEscapedAndShownAsPlainText)
{
    Open(nullptr, "Player");
    // Thirteen characters, so the length rule accepts it, with two quotes and a backslash that
    // JSON must escape and tags that a rich text label would act on.
    const std::string name = "<b>\"Bo\\b\"</b>";
    Enter(name);
    EXPECT_EQ(SavedName(), name) << "the stored JSON reads back the same characters";
    // Read back through the game's own loader as well, not just through the test's JSON parsing.
    EXPECT_EQ(Nemora::User::LoadFUser()->Name, name);
    const Engine::UI::Label* shown = NameField().TextComponent();
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->RichTextEnabled());
    // The statistics popup shows it as typed, and so does the arena's leaderboard row.
    Screen().ShowUserStatsPanel();
    Engine::UI::Label* username = Screen().UIUserStatsPanel->Username.Get();
    ASSERT_NE(username, nullptr);
    EXPECT_EQ(username->Text(), name);
    // A single run holding the whole name shows the tags were not parsed; bold markup taken as
    // markup would not leave them in the text.
    ASSERT_EQ(username->Runs().size(), 1u);
    EXPECT_EQ(username->Runs()[0].text, name);
}

TEST(NicknameOnTheLeaderboard, ThePlayersRowShowsTheNameWithoutMarkup)
{
    Engine::World world;
    Nemora::User& user = GameTest::StandInRootManager(world, std::make_shared<Corvant::ItemStore>(), "<b>Bob</b>");
    (void)user;
    Engine::GameObject* row = world.CreateGameObject("Row");
    auto* stat = row->AddComponent<Nemora::UIWormStat>();
    auto* label = world.CreateGameObject("Name", &row->transform())->AddComponent<Engine::UI::Label>();
    // The label must be assigned before Init(), which writes the name into it.
    stat->NameText = label;
    Engine::GameObject* wormGo = world.CreateGameObject("Worm");
    auto* worm = wormGo->AddComponent<Nemora::Pawn>();
    // ID 0 marks the player's worm. The pawn is given no name here, so the text in the row can
    // only come from the profile.
    worm->ID = 0;
    stat->Init(worm);
    ASSERT_EQ(label->Runs().size(), 1u);
    EXPECT_EQ(label->Runs()[0].text, "<b>Bob</b>");
}

} // namespace
