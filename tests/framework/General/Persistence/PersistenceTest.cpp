/*
 * Checks how values travel to and from the preference store. A save writes scrambled JSON under
 * the key plus "_cr" and deletes a plain legacy entry under the bare key; a read looks at the
 * legacy entry first, then the scrambled one, and gives the default if neither can be read. The
 * key comes from the install identifier and the settings' suffix, so several tests change or
 * remove those. Dates, language and switches are stored as plain entries. The last test works on a
 * real directory and kills a forked writer to check what survives.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include "framework/General/Items/ItemStore.h"
#include "framework/General/Persistence/Persistence.h"
#include "framework/General/Persistence/XOREncryption.h"
#include "tests/framework/General/Persistence/PersistenceFixture.h"

using Corvant::Item;
using Corvant::ItemStore;
using Corvant::Persistence;
using FrameworkTest::PersistenceTest;

namespace
{
// The one error line of a failed read.
void ExpectOneErrorNaming(const Engine::LogCapture& log, const std::string& entry)
{
    // An ASSERT leaves this helper but not the calling test, which goes on with its own checks.
    ASSERT_EQ(log.ErrorCount(), 1u);
    for (const auto& line : log.Lines())
    {
        if (line.level == Engine::LogLevel::Error)
        {
            // rfind with position 0 tests for a prefix. The reason after the colon is left open,
            // while the entry name must be the stored one, with "_cr" for a scrambled entry.
            EXPECT_EQ(line.text.rfind("[ERROR] Unable to read saved record '" + entry + "': ", 0), 0u)
                << line.text;
        }
    }
}
} // namespace

TEST_F(PersistenceTest, IntegerRecordIsStoredScrambledUnderTheKeyWithSuffixOnly)
{
    Persistence::SaveEncrypted("HapticOnOffKey", 1);
    EXPECT_EQ(prefs().GetString("HapticOnOffKey_cr"), "Bw==");
    EXPECT_FALSE(prefs().HasKey("HapticOnOffKey"));
    EXPECT_EQ(Persistence::GetEncrypted("HapticOnOffKey", 0), 1);
    // A record that was never saved is no error: the default comes back and the log stays without
    // one.
    EXPECT_EQ(Persistence::GetEncrypted("NeverSaved", 17), 17);
    EXPECT_EQ(log.ErrorCount(), 0u);
}

// Strings go through JSON like other values, so the single letter A is stored as three characters,
// quotes included.
TEST_F(PersistenceTest, StringRecordIsItsQuotedJsonText)
{
    Persistence::SaveEncrypted("ab_test_group", std::string("A"));
    EXPECT_EQ(prefs().GetString("ab_test_group_cr"), "FCcT");
    EXPECT_EQ(*Corvant::XOREncryption::Decrypt("FCcT", TestKey()), "\"A\"");
    EXPECT_EQ(Persistence::GetEncrypted("ab_test_group", ""), "A");
    EXPECT_EQ(Persistence::GetEncrypted("RateUsLastShow", ""), "");
}

// The literals pin the stored format. A change to field order, number format or scrambling fails
// here, and would also leave records that players already have unreadable.
TEST_F(PersistenceTest, InventoryIsSavedInItsExactShape)
{
    ItemStore store;
    Persistence::SaveEncrypted("Inventory", store);
    EXPECT_EQ(*Corvant::XOREncryption::Decrypt(prefs().GetString("Inventory_cr"), TestKey()),
              "{\"Data\":null}");
    EXPECT_EQ(prefs().GetString("Inventory_cr"), "TUR1AkYDG19DRghYHA==");

    store.Add(Item("Resource", "SOFT", 250, 0));
    Persistence::SaveEncrypted("Inventory", store);
    EXPECT_EQ(prefs().GetString("Inventory_cr"),
              "TUR1AkYDG19WETZREkJBEFQGDwMeEGJidjUXWENBYx1GABFcdjcWBzwAFAUMWg0UM3gnEFgbNmJ1MBZND3UPWBZDTUcIAx"
              "gATRcvWRt2CVkQXRJ2X0MJLggb");
    const ItemStore back = Persistence::GetEncrypted("Inventory", ItemStore());
    ASSERT_NE(back.Get("Resource", "SOFT"), nullptr);
    EXPECT_EQ(*back.Get("Resource", "SOFT"), Item("Resource", "SOFT", 250, 0));
}

// Reading does not convert the entry; the next save does. It has to delete the bare key, because
// reads look there first and the old amount of 3 would hide the saved 3 + 1 = 4.
TEST_F(PersistenceTest, LegacyPlainEntryIsReadFirstAndDeletedOnTheNextSave)
{
    prefs().SetString(
        "Inventory",
        R"({"Data":{"Powerup":{"SpeedUp":{"Type":"Powerup","UID":"SpeedUp","Amount":3,"MaxAmount":0}}}})");
    ItemStore read = Persistence::GetEncrypted("Inventory", ItemStore());
    ASSERT_NE(read.Get("Powerup", "SpeedUp"), nullptr);
    EXPECT_EQ(read.Get("Powerup", "SpeedUp")->Amount, 3);

    read.Add(Item("Powerup", "SpeedUp", 1, 0));
    Persistence::SaveEncrypted("Inventory", read);
    EXPECT_FALSE(prefs().HasKey("Inventory"));
    EXPECT_TRUE(prefs().HasKey("Inventory_cr"));
    EXPECT_EQ(Persistence::GetEncrypted("Inventory", ItemStore()).Get("Powerup", "SpeedUp")->Amount, 4);
    EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(PersistenceTest, LegacyPlainEntryThatDoesNotParseGivesTheDefaultWithOneErrorLine)
{
    // Balanced brackets nested 200 deep: correct JSON syntax, but no inventory. It must end as an
    // ordinary read error like the other texts.
    const std::string deep = std::string(200, '[') + std::string(200, ']');
    for (const std::string& text :
         std::vector<std::string>{"not json", "{\"Data\":", "[1,2,3]", "{\"Data\":{\"Resource\":7}}",
                                  "{\"Data\":{\"Resource\":{\"SOFT\":{\"Amount\":\"many\"}}}}", deep})
    {
        // Cut to 40 characters, as the nested text is 400 long.
        SCOPED_TRACE(text.substr(0, 40));
        log.Clear();
        prefs().SetString("Inventory", text);
        ItemStore fallback;
        // Not empty, so that the default can be told from a store that was read as empty.
        fallback.Add(Item("Resource", "SOFT", 5, 0));
        const ItemStore got = Persistence::GetEncrypted("Inventory", fallback);
        ASSERT_NE(got.Get("Resource", "SOFT"), nullptr);
        EXPECT_EQ(got.Get("Resource", "SOFT")->Amount, 5);
        ExpectOneErrorNaming(log, "Inventory");
        EXPECT_EQ(prefs().GetString("Inventory"), text); // left as it was
    }
}

// A failed read changes nothing in the store, so the entry is still there for a later attempt. The
// next save is what replaces it.
TEST_F(PersistenceTest, ScrambledEntryThatCannotBeReadGivesTheDefaultAndStaysUntilSaved)
{
    struct Case
    {
        const char* name;
        std::string stored;
    };
    // The cases fail at different steps: Base64, JSON syntax, type, range and key. 4294967296 is
    // 2^32, which cut to 32 bits would be 0, the same as the default, so there the error line is
    // what shows the refusal. The foreign key has the real key's length of 47, so only its
    // characters differ.
    const std::vector<Case> cases = {
        {"not Base64", "@@@@"},
        {"bad padding", "Bw="},
        {"scrambled text that is not JSON", Corvant::XOREncryption::Encrypt("{oops", TestKey())},
        {"JSON of another type", Corvant::XOREncryption::Encrypt("\"text\"", TestKey())},
        {"integer out of range", Corvant::XOREncryption::Encrypt("4294967296", TestKey())},
        {"scrambled with another key", Corvant::XOREncryption::Encrypt("1", std::string(47, 'k'))},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        log.Clear();
        prefs().SetString("RateUsResult_cr", c.stored);
        EXPECT_EQ(Persistence::GetEncrypted("RateUsResult", 0), 0);
        ExpectOneErrorNaming(log, "RateUsResult_cr");
        EXPECT_EQ(prefs().GetString("RateUsResult_cr"), c.stored);
    }
    // Overwrites the unreadable entry left by the last case.
    Persistence::SaveEncrypted("RateUsResult", -1);
    EXPECT_EQ(Persistence::GetEncrypted("RateUsResult", 0), -1);
}

// A reader that must not lose a damaged record asks for it to be kept aside: nothing stored and a
// readable record leave no copy; an unreadable one, scrambled or legacy, is copied as it is stored.
TEST_F(PersistenceTest, AnUnreadableRecordIsKeptAsideWhenTheReaderAsks)
{
    struct Case
    {
        const char* what;
        const char* legacy;    // plain entry under the bare key (null: none)
        const char* scrambled; // JSON stored scrambled (null: none)
        bool bValue;           // a value comes back
        bool bKept;            // a copy is kept under "Rec_unreadable"
        std::size_t errors;
    };
    // In the last row the scrambled 7 is fine, but the legacy entry is read first and its failure
    // is final: no value comes back, and the legacy text is what gets copied. A kept copy goes
    // with two error lines, not one.
    const Case cases[] = {
        {"nothing stored", nullptr, nullptr, false, false, 0},
        {"a readable scrambled record", nullptr, "7", true, false, 0},
        {"a readable legacy record", "8", nullptr, true, false, 0},
        {"scrambled JSON of another type", nullptr, R"("seven")", false, true, 2},
        {"scrambled text that is not JSON", nullptr, "{", false, true, 2},
        {"a legacy entry that is not JSON", "{", "7", false, true, 2},
    };
    for (const Case& c : cases)
    {
        // This also deletes the identifier the fixture stored. Without the next line a new one
        // would be made, and entries scrambled with TestKey() would not decode.
        prefs().DeleteAll();
        prefs().SetString(FrameworkTest::TestIdKey, FrameworkTest::TestInstallId);
        // Shows both outcomes: an unreadable record replaces this copy, while a readable or absent
        // one must leave it alone.
        prefs().SetString("Rec_unreadable", "older copy");
        if (c.legacy)
            prefs().SetString("Rec", c.legacy);
        if (c.scrambled)
            prefs().SetString("Rec_cr", Corvant::XOREncryption::Encrypt(c.scrambled, TestKey()));
        // Taken as stored, before the read, since the copy must match the entry itself and not its
        // decoded text.
        const std::string raw = c.legacy ? prefs().GetString("Rec") : prefs().GetString("Rec_cr");
        // A capture for this case alone, so errors of earlier cases are not counted.
        Engine::LogCapture capture;
        const std::optional<int> got = Persistence::GetEncryptedKeepingUnreadable<int>(*world, "Rec");
        EXPECT_EQ(got.has_value(), c.bValue) << c.what;
        EXPECT_EQ(prefs().GetString("Rec_unreadable"), c.bKept ? raw : "older copy") << c.what;
        EXPECT_EQ(capture.ErrorCount(), c.errors) << c.what;
    }
}

TEST_F(PersistenceTest, LostIdentifierMakesANewOneAndOldRecordsReadAsDefaultUntilSavedAgain)
{
    // Scrambled under one identifier, an entry read under another can decode to valid text by
    // chance (identifiers are hex digits, which differ in their low bits only), so the test names
    // the identifier that replaces the lost one: under it, "12" does not decode.
    constexpr const char* Replacement = "a0b1c2d3-e4f5-4a6b-8c7d-9e0f1a2b3c4d";
    // Stays set until the fixture's destructor clears it.
    Persistence::SetInstallIdGenerator([] { return std::string(Replacement); });
    Persistence::SaveEncrypted("LootBoxesKey", 12);
    prefs().DeleteKey(FrameworkTest::TestIdKey);
    log.Clear();

    // Under the old identifier '1' was combined with '6', and undoing that with 'a' gives 'f'. The
    // text is then no number, so the read logs an error and returns the default. The read also
    // creates and stores the new identifier, as the check below shows.
    EXPECT_EQ(Persistence::GetEncrypted("LootBoxesKey", 0), 0);
    EXPECT_EQ(log.ErrorCount(), 1u);
    const std::string id = prefs().GetString(FrameworkTest::TestIdKey);
    EXPECT_EQ(id, Replacement);

    Persistence::SaveEncrypted("LootBoxesKey", 13);
    EXPECT_EQ(Persistence::GetEncrypted("LootBoxesKey", 0), 13);
    EXPECT_EQ(prefs().GetString(FrameworkTest::TestIdKey), id); // made once, then kept
}

// Without a key the stored 5 cannot be read, but it must survive, so that it is readable again
// once the settings are back. A save is therefore refused with an error instead of replacing it.
TEST_F(PersistenceTest, WithoutKeyMaterialRecordsAreNeitherReadNorOverwritten)
{
    Persistence::SaveEncrypted("UserData", 5);
    const std::string stored = prefs().GetString("UserData_cr");
    // Default settings carry no key material. The identifier is deleted as well, so that the test
    // can see whether one gets created.
    Corvant::FrameworkSettings::Install(Corvant::FrameworkSettings{});
    prefs().DeleteKey(FrameworkTest::TestIdKey);
    log.Clear();

    EXPECT_EQ(Persistence::GetEncrypted("UserData", 0), 0);
    EXPECT_EQ(log.ErrorCount(), 1u);
    Persistence::SaveEncrypted("UserData", 6);
    EXPECT_TRUE(
        log.Contains("[ERROR] Unable to save record 'UserData': the scrambling key material is missing "
                     "from the framework settings"));
    // Compared as stored text, since it cannot be decoded at this point.
    EXPECT_EQ(prefs().GetString("UserData_cr"), stored);
    EXPECT_FALSE(prefs().HasKey(FrameworkTest::TestIdKey)); // no identifier is invented either

    prefs().SetString("UserData", "8"); // a legacy entry needs no key
    EXPECT_EQ(Persistence::GetEncrypted("UserData", 0), 8);
}

// The language is kept as a plain number, not as a scrambled record, so it needs no key.
TEST_F(PersistenceTest, LanguageIsAPlainIntegerReadWithDefaultEnglish)
{
    EXPECT_FALSE(Persistence::IsHasSavedLang());
    EXPECT_EQ(Persistence::Lang(), Corvant::Constants::Lang::en);
    Persistence::SetLang(Corvant::Constants::Lang::ru);
    EXPECT_TRUE(Persistence::IsHasSavedLang());
    EXPECT_EQ(prefs().GetInt("Lang"), 1);
    EXPECT_EQ(Persistence::Lang(), Corvant::Constants::Lang::ru);

    // 2 is the first value past ru, which is stored as 1. A number that names no language reads as
    // en, with one error line for each read.
    for (int bad : {2, -1, 99})
    {
        log.Clear();
        prefs().SetInt("Lang", bad);
        EXPECT_EQ(Persistence::Lang(), Corvant::Constants::Lang::en);
        EXPECT_EQ(log.ErrorCount(), 1u);
    }
}

TEST_F(PersistenceTest, DateTimeTextsParseOnlyInTheirExactFormat)
{
    // The date fields stay at zero in rows that must fail, where they are not compared.
    struct Case
    {
        std::string text;
        bool seconds;
        bool ok;
        int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    };
    // The format has to match to the character. One-digit months, a leading space, and seconds
    // that are present or missing against the flag are refused, as are hour 24 and year 0. 02/29
    // passes for 2024, a leap year, and fails for 2025.
    const std::vector<Case> cases = {
        {"03/14/2025 09:26", false, true, 2025, 3, 14, 9, 26, 0},
        {"12/31/9999 23:59:59", true, true, 9999, 12, 31, 23, 59, 59},
        {"02/29/2024 00:00", false, true, 2024, 2, 29, 0, 0, 0},
        {"02/29/2025 00:00", false, false},
        {"13/01/2025 10:00", false, false},
        {"01/01/2025 24:00", false, false},
        {"1/01/2025 10:00", false, false},
        {"01/01/2025 10:00:00", false, false},
        {"01/01/2025 10:00", true, false},
        {"2025-01-01T10:00:00Z", false, false},
        {" 01/01/2025 10:00", false, false},
        {"01/01/0000 10:00", false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        log.Clear();
        const Engine::CivilTime t = Persistence::GetTimeFromPersist(c.text, c.seconds);
        if (c.ok)
        {
            EXPECT_EQ(std::tie(t.year, t.month, t.day, t.hour, t.minute, t.second),
                      std::tie(c.y, c.mo, c.d, c.h, c.mi, c.s));
            EXPECT_TRUE(log.Lines().empty());
        }
        else
        {
            // A text that does not parse gives the zero date, which callers have to test for.
            EXPECT_TRUE(Persistence::IsZeroDateTime(t));
            EXPECT_EQ(log.Texts(), std::vector<std::string>{"Error parsing Time!"});
            // Logged as information, not as an error, unlike an unreadable record.
            EXPECT_EQ(log.Lines().at(0).level, Engine::LogLevel::Info);
        }
    }
    log.Clear();
    EXPECT_TRUE(Persistence::IsZeroDateTime(Persistence::GetTimeFromPersist("", false)));
    EXPECT_TRUE(log.Lines().empty());
}

// Single-digit parts make the zero filling visible: month 1, day 2 and year 3 are written as
// 01/02/0003, month first.
TEST_F(PersistenceTest, DateTimeIsWrittenZeroFilledAndReadsBack)
{
    Engine::CivilTime t = Persistence::ZeroDateTime();
    t.year = 3;
    t.month = 1;
    t.day = 2;
    t.hour = 4;
    t.minute = 5;
    t.second = 6;
    Persistence::SaveTimeToPersist("Shown", t, true);
    EXPECT_EQ(prefs().GetString("Shown"), "01/02/0003 04:05:06");
    // The same time without its seconds; the 6 is dropped.
    Persistence::SaveTimeToPersist("ShownMinutes", t, false);
    EXPECT_EQ(prefs().GetString("ShownMinutes"), "01/02/0003 04:05");
    const Engine::CivilTime back = Persistence::GetTimeFromPersistByKey("Shown", true);
    EXPECT_EQ(std::tie(back.year, back.month, back.day, back.hour, back.minute, back.second),
              std::tie(t.year, t.month, t.day, t.hour, t.minute, t.second));
    // The entries saved above use other keys, so the last active time is still unset and the
    // player counts as new.
    EXPECT_TRUE(Persistence::IsZeroDateTime(Persistence::GetLastActiveTime()));
    EXPECT_TRUE(Persistence::IsFirstTimePlaying());
}

// Vibration starts off, sounds and music on. Each is then set to the opposite of its default, so a
// value that was not stored could not pass for one that was.
TEST_F(PersistenceTest, SwitchesHaveTheirDefaults)
{
    EXPECT_EQ(Persistence::Vibration(), 0);
    EXPECT_EQ(Persistence::Sounds(), 1);
    EXPECT_EQ(Persistence::BGMusic(), 1);
    Persistence::SetVibration(1);
    Persistence::SetSounds(0);
    Persistence::SetBGMusic(0);
    EXPECT_EQ(prefs().GetInt("VibrOnOff"), 1);
    EXPECT_EQ(prefs().GetInt("SFXOnOff"), 0);
    EXPECT_EQ(prefs().GetInt("BGMusicOnOff"), 0);
}

// A first scrambled save makes the install identifier. It is key material: it must not come from
// the game's seeded random source (which would give every install with the same seed the same key
// and shift the game's later draws), and it keeps the version 4 layout.
TEST_F(PersistenceTest, TheInstallIdentifierIsFreshPerInstallAndLeavesTheGameDrawsAlone)
{
    // Three identifiers must leave three entries; a repeated one would leave fewer.
    std::set<std::string> ids;
    for (int i = 0; i < 3; ++i)
    {
        // Makes the save below create an identifier again instead of using the stored one.
        prefs().DeleteKey(FrameworkTest::TestIdKey);
        const std::uint64_t drawsBefore = world->GetRandom().Draws();
        // The value changes with each round, so a record left by the round before cannot satisfy
        // the read below.
        Persistence::SaveEncrypted("HapticOnOffKey", 1 + i);
        EXPECT_EQ(world->GetRandom().Draws(), drawsBefore);
        const std::string id = prefs().GetString(FrameworkTest::TestIdKey);
        // An ASSERT, because positions 14 and 19 are indexed below.
        ASSERT_EQ(id.size(), 36u);
        EXPECT_EQ(Persistence::GetEncrypted("HapticOnOffKey", 0), 1 + i) << "saved under the new key";
        // With groups of 8, 4, 4, 4 and 12 characters and a dash between them, index 14 opens the
        // third group, the version digit, and index 19 opens the fourth, whose first digit is 8,
        // 9, a or b.
        EXPECT_EQ(id[14], '4') << id;
        EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 3u);
}

// A record saved over a legacy plain entry, the writer killed right after its write was
// acknowledged: the next start reads the new record, never the legacy one the save replaced.
TEST(PersistenceDurability, ARecordSavedOverALegacyEntrySurvivesAKillRightAfterTheSave)
{
    namespace fs = std::filesystem;
    // mkdtemp replaces the six X characters in place, so the path must be a writable string of its
    // own.
    std::string pattern = (fs::temp_directory_path() / "nemora-persistence-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    // Used by both processes. It installs the same settings and identifier each time, so the
    // parent can decode what the child scrambled.
    const auto openWorld = [&dir] {
        Engine::WorldOptions o;
        o.prefs = std::make_unique<Engine::Prefs>(dir);
        auto world = std::make_unique<Engine::World>(std::move(o));
        Corvant::FrameworkSettings::Install(FrameworkTest::TestSettings());
        world->GetService<Engine::Prefs>().SetString(FrameworkTest::TestIdKey, FrameworkTest::TestInstallId);
        return world;
    };
    // The parent has no world open at the fork, so the child inherits no open store and each
    // process reads the directory for itself.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0)
    {
        auto world = openWorld();
        world->GetService<Engine::Prefs>().SetString("UserData", "5");
        // Set after the legacy entry is written; any earlier and the kill would strike that write
        // instead of the save under test.
        setenv("NEMORA_FAULT_POINT", "prefs.committed", 1);
        Persistence::SaveEncrypted("UserData", 7);
        // _exit skips the exit handlers inherited from the parent, so the child would not end the
        // test run in its place.
        _exit(0); // not reached: killed at the save's first commit
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // A writer that ended in another way would prove nothing about the kill, so the test stops
    // here in that case.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer was not killed";
    {
        auto world = openWorld();
        // The writer died at its first commit, so the new record and the removal of the old entry
        // must both be part of it. If the legacy 5 were still there, it would be read first and
        // hide the 7.
        EXPECT_EQ(Persistence::GetEncrypted("UserData", 0), 7);
        EXPECT_FALSE(world->GetService<Engine::Prefs>().HasKey("UserData"));
    }
    // The overload with an error code does not throw, so a failed clean-up does not fail the test.
    std::error_code ec;
    fs::remove_all(dir, ec);
}
