/*
 * Exercises the preferences store on real files, with a fresh temporary directory for each test.
 * The usual pattern is to write through one Prefs, let it close, open another on the same
 * directory and compare, while a log capture shows which errors were reported. Crash tests fork a
 * child that is killed by a signal, and the parent then inspects what is left on disk. The
 * long-running writers report finished writes through a pipe, and their values derive from an
 * index, so the parent can work out what must be stored.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/Core/Log.h"
#include "engine/Prefs/Prefs.h"

namespace
{
namespace fs = std::filesystem;
using Engine::Prefs;

using Value = std::variant<std::string, std::int32_t, float>;

// One key with its value. The alternative held by the variant decides which setter Put calls and
// which getter ExpectStored checks.
struct Case
{
    std::string key;
    Value value;
};

void Put(Prefs& p, const Case& c)
{
    if (const auto* s = std::get_if<std::string>(&c.value))
        p.SetString(c.key, *s);
    else if (const auto* i = std::get_if<std::int32_t>(&c.value))
        p.SetInt(c.key, *i);
    else
        p.SetFloat(c.key, std::get<float>(c.value));
}

// Compares floats bit for bit (so -0 differs from 0), NaN by kind.
void ExpectStored(const Prefs& p, const Case& c, const std::string& where)
{
    SCOPED_TRACE(where + " key " + c.key.substr(0, 40));
    // The ASSERT leaves only this helper, not the calling test. The defaults passed to the getters
    // below ("absent", 12345) occur in none of the cases, so a value lost or stored under another
    // type cannot pass by accident.
    ASSERT_TRUE(p.HasKey(c.key));
    if (const auto* s = std::get_if<std::string>(&c.value))
        EXPECT_EQ(p.GetString(c.key, "absent"), *s);
    else if (const auto* i = std::get_if<std::int32_t>(&c.value))
        EXPECT_EQ(p.GetInt(c.key, 12345), *i);
    else
    {
        const float want = std::get<float>(c.value);
        const float got = p.GetFloat(c.key, 12345.0f);
        if (std::isnan(want))
            EXPECT_TRUE(std::isnan(got));
        else
        {
            // A plain == would take 0.0f and -0.0f as equal, although their bits are 0x00000000
            // and 0x80000000. NaN is handled apart because many bit patterns are NaN.
            std::uint32_t a = 0, b = 0;
            std::memcpy(&a, &want, 4);
            std::memcpy(&b, &got, 4);
            EXPECT_EQ(a, b) << want << " came back as " << got;
        }
    }
}

// A file that cannot be opened reads as an empty string, the same as an empty file, so a test that
// cares about the difference has to check existence too.
std::string ReadBytes(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& p, const std::string& bytes)
{
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string RandomBytes(std::size_t n, unsigned seed)
{
    // The standard fixes the output of mt19937, so a seed gives the same bytes on every run and a
    // failure can be repeated.
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    for (char& c : s)
        c = static_cast<char>(gen() & 0xff);
    return s;
}

// All parts must occur in one and the same Error line; parts spread over two lines, or found in a
// warning, do not count.
bool HasErrorContaining(const Engine::LogCapture& log, std::initializer_list<std::string> parts)
{
    for (const auto& line : log.Lines())
    {
        if (line.level != Engine::LogLevel::Error)
            continue;
        bool all = true;
        for (const auto& part : parts)
            all = all && line.text.find(part) != std::string::npos;
        if (all)
            return true;
    }
    return false;
}

// Values whose bytes show a torn or mixed-up record: length and content both depend on the index.
std::string Payload(int i)
{
    std::string s = "v" + std::to_string(i) + ":";
    // The product is taken before the remainder, so lengths run from 300 to 3299. Index 1 gives
    // 431 bytes, and index 30 gives 300 + 3930 % 3000 = 1230.
    const std::size_t length = 300 + static_cast<std::size_t>(i) * 131 % 3000;
    while (s.size() < length)
        s += static_cast<char>('a' + (i + static_cast<int>(s.size())) % 26);
    return s;
}

// Appends to the file name itself. The / operator would add a path separator and name a file
// inside a directory called prefs.sqlite.
fs::path WithSuffix(const fs::path& p, const char* suffix)
{
    fs::path out = p;
    out += suffix;
    return out;
}

std::string Key(int i)
{
    return "item." + std::to_string(i);
}

// Runs in a forked child: never returns into the test runner.
[[noreturn]] void RunChild(void (*body)(const fs::path&, int, int), const fs::path& dir, int a, int b)
{
    // The child inherits the parent's error count through fork, so it is zeroed first. The exit
    // status then speaks for the child alone: 0 for no logged errors, 3 for some, while the bodies
    // use other codes for their own failures. _exit skips the exit handlers and the stream
    // flushing that belong to the copied test runner.
    Engine::Log::ResetErrorCount();
    body(dir, a, b);
    _exit(Engine::Log::ErrorCount() == 0 ? 0 : 3);
}

void WriteFd(int fd, int value)
{
    // A pipe write this small is atomic, so the reader gets a whole int or nothing, even when the
    // writer is killed around it.
    if (write(fd, &value, sizeof value) != static_cast<ssize_t>(sizeof value))
        _exit(4);
}

class PrefsTest : public ::testing::Test
{
  protected:
    PrefsTest()
    {
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and the
        // string holds the real directory name afterwards.
        std::string pattern = (fs::temp_directory_path() / "nemora-prefs-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        dir = pattern;
    }
    ~PrefsTest() override
    {
        // The error_code overload reports failure without throwing, which matters because an
        // exception leaving a destructor would end the test program.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    fs::path File() const { return dir / "prefs.sqlite"; }

    // The damaged files moved aside, without the companions that travel with them.
    static std::vector<fs::path> AsideFiles(const fs::path& in)
    {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(in))
        {
            const std::string name = e.path().filename().string();
            if (name.starts_with("prefs.sqlite.damaged-") && !name.ends_with("-wal") &&
                !name.ends_with("-shm"))
                out.push_back(e.path());
        }
        // directory_iterator promises no order. Sorting by name makes the result repeatable, and
        // the test with two damaged files relies on the earlier one coming first.
        std::sort(out.begin(), out.end());
        return out;
    }

    fs::path dir;
    // Captures what this process logs. A forked child has its own copy of memory, so its lines
    // never show up here.
    Engine::LogCapture log;
};

// Covers the edges of each type as well as awkward text. The "nul" string is given its length of
// 4, since a bare literal would end at the first zero byte. The quoted key and the SQL text must
// come back unchanged instead of being run as part of a statement.
std::vector<Case> AllKindsOfValue()
{
    return {
        {"name", std::string("Ann")},
        {"empty", std::string()},
        {"", std::string("an empty key")},
        {"cyrillic.ключ", std::string("Привет, мир")},
        {"it's \"quoted\"", std::string("'); DROP TABLE prefs; --")},
        {"nul", std::string("a\0b\0", 4)},
        {"big", std::string(200000, 'x')},
        {"zero", std::int32_t{0}},
        {"minus", std::int32_t{-1}},
        {"min", std::numeric_limits<std::int32_t>::min()},
        {"max", std::numeric_limits<std::int32_t>::max()},
        {"tenth", 0.1f},
        {"negzero", -0.0f},
        {"inf", std::numeric_limits<float>::infinity()},
        {"neginf", -std::numeric_limits<float>::infinity()},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"huge", std::numeric_limits<float>::max()},
        {"nan", std::numeric_limits<float>::quiet_NaN()},
    };
}

TEST_F(PrefsTest, EveryKindOfValueRoundTripsInMemoryAndThroughTheFile)
{
    const auto cases = AllKindsOfValue();
    {
        auto mem = Prefs::InMemory();
        for (const auto& c : cases)
            Put(*mem, c);
        for (const auto& c : cases)
            ExpectStored(*mem, c, "in memory");
        EXPECT_TRUE(mem->FilePath().empty());
        // A store meant to be in memory has nothing to put on disk, so Save succeeds. A store that
        // fell back to memory because its directory was unusable answers false instead, as a later
        // test checks.
        EXPECT_TRUE(mem->Save());
    }
    {
        Prefs p(dir);
        EXPECT_EQ(p.FilePath(), File());
        for (const auto& c : cases)
            Put(p, c);
        for (const auto& c : cases)
            ExpectStored(p, c, "before closing");
        EXPECT_TRUE(p.Save());
    }
    Prefs reopened(dir);
    EXPECT_FALSE(reopened.RecoveredFromDamage());
    for (const auto& c : cases)
        ExpectStored(reopened, c, "after reopening");
    EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(PrefsTest, SettingAnotherTypeReplacesTheKeyAndOtherTypesReadTheDefault)
{
    {
        Prefs p(dir);
        p.SetString("k", "text");
        p.SetInt("k", 5);
        // A key holds one value of one type. A getter of another type does not convert: 5 comes
        // back neither as "5" nor as 5.0f, and the caller gets its default.
        EXPECT_EQ(p.GetString("k", "dflt"), "dflt");
        EXPECT_EQ(p.GetInt("k", 9), 5);
        EXPECT_EQ(p.GetFloat("k", 1.5f), 1.5f);
    }
    {
        Prefs p(dir);
        EXPECT_EQ(p.GetString("k", "dflt"), "dflt");
        EXPECT_EQ(p.GetInt("k", 9), 5);
        p.SetFloat("k", 2.25f);
    }
    Prefs p(dir);
    EXPECT_EQ(p.GetInt("k", 9), 9);
    EXPECT_EQ(p.GetFloat("k", 1.5f), 2.25f);
    EXPECT_EQ(p.GetString("k", "dflt"), "dflt");
}

TEST_F(PrefsTest, MissingKeysAnswerTheDefaults)
{
    Prefs p(dir);
    EXPECT_FALSE(p.HasKey("nope"));
    EXPECT_EQ(p.GetString("nope", "dflt"), "dflt");
    EXPECT_EQ(p.GetInt("nope", 42), 42);
    EXPECT_EQ(p.GetFloat("nope", 2.5f), 2.5f);
    EXPECT_EQ(p.GetString("nope"), "");
    EXPECT_EQ(p.GetInt("nope"), 0);
    EXPECT_EQ(p.GetFloat("nope"), 0.0f);
}

TEST_F(PrefsTest, DeletionsPersist)
{
    {
        Prefs p(dir);
        p.SetInt("a", 1);
        p.SetString("b", "two");
        p.SetFloat("c", 3.0f);
        p.DeleteKey("b");
        // Deleting a key that was never set is no error; the error count at the end of the test
        // confirms it.
        p.DeleteKey("never-set");
        EXPECT_FALSE(p.HasKey("b"));
        EXPECT_EQ(p.GetString("b", "gone"), "gone");
    }
    {
        Prefs p(dir);
        EXPECT_TRUE(p.HasKey("a"));
        EXPECT_FALSE(p.HasKey("b"));
        EXPECT_TRUE(p.HasKey("c"));
        p.DeleteAll();
        EXPECT_FALSE(p.HasKey("a"));
        EXPECT_FALSE(p.HasKey("c"));
    }
    {
        Prefs p(dir);
        EXPECT_FALSE(p.HasKey("a"));
        EXPECT_FALSE(p.HasKey("c"));
        p.SetInt("after", 7);
    }
    Prefs p(dir);
    EXPECT_EQ(p.GetInt("after"), 7);
    EXPECT_EQ(log.ErrorCount(), 0u);
}

// Each iteration writes a fresh key and moves a shared counter, then acknowledges through the pipe.
void KilledWriter(const fs::path& dir, int first, int ackFd)
{
    Prefs p(dir);
    // The parent normally kills the process long before this bound. An index is acknowledged only
    // after both sets have returned, so everything the parent reads from the pipe must already
    // survive a kill.
    for (int i = first; i < first + 1000000; ++i)
    {
        p.SetString(Key(i), Payload(i));
        p.SetInt("counter", i);
        WriteFd(ackFd, i);
    }
}

TEST_F(PrefsTest, AcknowledgedValuesSurviveAKilledWriter)
{
    // Kill moments, counted in acknowledgements read; the writer keeps going until the signal
    // lands, so the exact point inside a write varies from run to run.
    const int killAfter[] = {1, 29, 140};
    int first = 0;
    for (int acksBeforeKill : killAfter)
    {
        SCOPED_TRACE("killed after " + std::to_string(acksBeforeKill) + " acknowledgements");
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
        {
            close(fds[0]);
            RunChild(KilledWriter, dir, first, fds[1]);
        }
        // The parent has to drop its own copy of the write end. Otherwise read would not report
        // end of file after the child's death, and the loop below would hang.
        close(fds[1]);
        std::vector<int> acked;
        int value = 0;
        bool killed = false;
        while (read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value))
        {
            acked.push_back(value);
            // Reading goes on after the kill, because acknowledgements sent before the signal
            // landed are still in the pipe and count as promises too.
            if (!killed && static_cast<int>(acked.size()) == acksBeforeKill)
            {
                kill(pid, SIGKILL);
                killed = true;
            }
        }
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer was not killed mid-run";
        ASSERT_GE(static_cast<int>(acked.size()), acksBeforeKill);

        Prefs p(dir);
        EXPECT_FALSE(p.RecoveredFromDamage());
        for (int i : acked)
            ASSERT_EQ(p.GetString(Key(i)), Payload(i)) << "acknowledged key " << i;
        // The counter was set before its acknowledgement, and at most one more set may have landed.
        const int last = acked.back();
        // If 29 was the last acknowledgement, the writer may have been killed after setting the
        // counter to 30 but before reporting it, so 29 and 30 are both right.
        const int counter = p.GetInt("counter", -1);
        EXPECT_TRUE(counter == last || counter == last + 1) << counter << " vs last acknowledged " << last;
        // The key after the last acknowledged one may or may not be there, but if it is, it must
        // be whole.
        if (p.HasKey(Key(last + 1)))
        {
            EXPECT_EQ(p.GetString(Key(last + 1)), Payload(last + 1));
        }
        // Skips the index that may have been written without an acknowledgement. After a last
        // value of 29, key 30 may exist, so the next writer begins at 31 and never shares a key
        // with this one.
        first = last + 2;
    }
    EXPECT_EQ(log.ErrorCount(), 0u);
}

// SQLite's own full check of a store file, as another program would run it.
std::string IntegrityCheck(const fs::path& file)
{
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    // The callback runs once for each result row and overwrites the verdict. A sound database
    // yields the single row "ok"; any other text means the check failed. The handle is closed on
    // both paths, since SQLite can hand one out even when opening fails.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
        sqlite3_exec(
            db, "PRAGMA integrity_check",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) = values[0] ? values[0] : "";
                return 0;
            },
            &verdict, nullptr);
    sqlite3_close(db);
    return verdict;
}

// kill -9 of a writer at random instants (not at acknowledgements: anywhere inside a write), as
// many times as NEMORA_DURABILITY_KILLS says (scripts/durability runs hundreds): every value
// acknowledged before a kill is there, whole, and the store passes SQLite's integrity check.
TEST_F(PrefsTest, AcknowledgedValuesSurviveKillsAtRandomInstants)
{
    const char* asked = std::getenv("NEMORA_DURABILITY_KILLS");
    // Without the variable there are 12 kills. atoi turns text that is no number into 0, which max
    // raises to 1, so at least one round is run.
    const int kills = asked != nullptr ? std::max(1, std::atoi(asked)) : 12;
    // The fixed seed repeats the waits of 0 to 25 ms, but not the exact kill points, which still
    // depend on scheduling.
    std::mt19937 random(20270103u);
    std::uniform_int_distribution<int> waitMicros(0, 25000);
    int first = 0;
    long acknowledged = 0, lost = 0, torn = 0;
    for (int k = 0; k < kills; ++k)
    {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
        {
            close(fds[0]);
            RunChild(KilledWriter, dir, first, fds[1]);
        }
        close(fds[1]);
        // Nothing is read while the child runs. What it wrote stays in the pipe after its death
        // and is drained below, once waitpid has confirmed that it is gone.
        usleep(static_cast<useconds_t>(waitMicros(random)));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        std::vector<int> acked;
        int value = 0;
        while (read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value))
            acked.push_back(value);
        close(fds[0]);
        acknowledged += static_cast<long>(acked.size());
        // Killed before it made the file, the writer acknowledged nothing.
        if (!fs::exists(File()))
        {
            ASSERT_TRUE(acked.empty());
            continue;
        }
        // This has to come before Prefs opens the file: Prefs moves a damaged store aside and
        // starts a new one, which would pass the check.
        ASSERT_EQ(IntegrityCheck(File()), "ok") << "after kill " << k;
        Prefs p(dir);
        EXPECT_FALSE(p.RecoveredFromDamage());
        for (int i : acked)
        {
            // Losses are counted rather than asserted one by one, so that the summary line gives
            // totals for the whole run.
            if (!p.HasKey(Key(i)))
                ++lost;
            else if (p.GetString(Key(i)) != Payload(i))
                ++torn;
        }
        // With acknowledgements the next round starts two past the last one; without any, two past
        // this round's start, as one key may have been written unreported. Starting at 10 with
        // none acknowledged gives 12.
        first = (acked.empty() ? first : acked.back()) + 2;
    }
    std::printf("durability: %d kills, %ld acknowledged writes, %ld lost, %ld torn\n", kills, acknowledged, lost,
                torn);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(torn, 0);
}

// Returns the bytes of a sound store with 60 values. The inner scope closes Prefs before the read,
// because SQLite moves the log into the main file on the last close and only that file is
// returned.
std::string RealDatabase(const fs::path& dir)
{
    {
        Prefs p(dir);
        for (int i = 0; i < 60; ++i)
            p.SetString(Key(i), Payload(i));
    }
    return ReadBytes(dir / "prefs.sqlite");
}

// Builds a valid SQLite file whose prefs table has columns of another program. An integrity check
// would pass it, so the store has to recognise it by its table.
std::string ForeignDatabase(const fs::path& dir)
{
    sqlite3* db = nullptr;
    sqlite3_open((dir / "prefs.sqlite").c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, data BLOB); INSERT INTO prefs VALUES('a', x'00');",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return ReadBytes(dir / "prefs.sqlite");
}

TEST_F(PrefsTest, DamagedFileIsMovedAsideLoggedAndTheStoreStartsEmpty)
{
    struct Damage
    {
        const char* name;
        std::string (*make)(const fs::path& dir);
    };
    const Damage cases[] = {
        {"random bytes", [](const fs::path&) { return RandomBytes(8192, 11); }},
        {"truncated database",
         [](const fs::path& d)
         {
             std::string bytes = RealDatabase(d);
             // Keeps the header and the first half, plus 100 bytes so that the cut falls inside a
             // page. A file of 102400 bytes is cut to 51300.
             return bytes.substr(0, bytes.size() / 2 + 100);
         }},
        {"garbled page",
         [](const fs::path& d)
         {
             std::string bytes = RealDatabase(d);
             // Overwrites bytes 4104 to 7103 and leaves the file header alone, so the file still
             // presents itself as SQLite and the damage lies further in.
             bytes.replace(4096 + 8, 3000, RandomBytes(3000, 5));
             return bytes;
         }},
        {"another program's table", ForeignDatabase},
    };
    int n = 0;
    for (const auto& damage : cases)
    {
        SCOPED_TRACE(damage.name);
        const fs::path d = dir / ("case" + std::to_string(n++));
        fs::create_directories(d);
        const std::string bad = damage.make(d);
        // Anything shorter than the 100-byte header is reported as truncated below its header,
        // which has its own test.
        ASSERT_GT(bad.size(), 100u);
        WriteBytes(d / "prefs.sqlite", bad);
        // Making the bad bytes may itself open a Prefs, so the log is cleared to leave just the
        // messages of the opening under test.
        log.Clear();

        {
            Prefs p(d);
            EXPECT_TRUE(p.RecoveredFromDamage());
            EXPECT_EQ(p.FilePath(), d / "prefs.sqlite");
            const auto aside = AsideFiles(d);
            ASSERT_EQ(aside.size(), 1u);
            // Comparing inside EXPECT_TRUE keeps kilobytes of binary data out of the failure
            // message.
            EXPECT_TRUE(ReadBytes(aside[0]) == bad) << "the damaged file was changed";
            EXPECT_TRUE(HasErrorContaining(
                log, {(d / "prefs.sqlite").string() + " is damaged", "moved aside to " + aside[0].string()}));
            EXPECT_FALSE(p.HasKey(Key(0)));
            EXPECT_FALSE(p.HasKey("a"));
            p.SetInt("fresh", 1);
            EXPECT_TRUE(p.Save());
        }
        // The replacement must be an ordinary store on disk: its value is there at the next
        // opening, which finds no damage and moves nothing aside again.
        Prefs again(d);
        EXPECT_FALSE(again.RecoveredFromDamage());
        EXPECT_EQ(again.GetInt("fresh"), 1);
        EXPECT_EQ(AsideFiles(d).size(), 1u);
    }
}

TEST_F(PrefsTest, DamagedFileTakesItsLogAlongAndNeverOverwritesAnEarlierOne)
{
    const std::string first = RandomBytes(5000, 1);
    const std::string firstLog = RandomBytes(3000, 2);
    WriteBytes(File(), first);
    WriteBytes(dir / "prefs.sqlite-wal", firstLog);
    {
        Prefs p(dir);
        EXPECT_TRUE(p.RecoveredFromDamage());
    }
    auto aside = AsideFiles(dir);
    ASSERT_EQ(aside.size(), 1u);
    const fs::path firstAside = aside[0];
    EXPECT_TRUE(ReadBytes(firstAside) == first);
    ASSERT_TRUE(fs::exists(WithSuffix(firstAside, "-wal")));
    EXPECT_TRUE(ReadBytes(WithSuffix(firstAside, "-wal")) == firstLog);
    // A log with other contents may exist, as it belongs to the new store. The old one must be
    // gone, because SQLite looks for a log by the file's name and would pair it with the fresh
    // file.
    EXPECT_FALSE(fs::exists(dir / "prefs.sqlite-wal") && ReadBytes(dir / "prefs.sqlite-wal") == firstLog)
        << "the old log was left beside the fresh file";

    // Damaged again, most likely within the same second: the earlier copy must stay as it was.
    const std::string second = RandomBytes(6000, 3);
    WriteBytes(File(), second);
    {
        Prefs p(dir);
        EXPECT_TRUE(p.RecoveredFromDamage());
        p.SetString("works", "yes");
    }
    const auto mains = AsideFiles(dir);
    ASSERT_EQ(mains.size(), 2u);
    EXPECT_EQ(mains[0], firstAside);
    EXPECT_TRUE(ReadBytes(mains[0]) == first);
    EXPECT_TRUE(ReadBytes(WithSuffix(mains[0], "-wal")) == firstLog);
    EXPECT_TRUE(ReadBytes(mains[1]) == second);
    EXPECT_EQ(Prefs(dir).GetString("works"), "yes");
}

// A kill at the worst instant of moving a damaged store aside: some of the set renamed, some not.
// The next start finishes the move before opening anything, so the file and its log stay together
// and nothing of them is lost.
TEST_F(PrefsTest, AMoveAsideKilledHalfWayIsFinishedAtTheNextStartWithNothingLost)
{
    const std::string bad = RandomBytes(5000, 7);
    const std::string badLog = RandomBytes(3000, 8);
    WriteBytes(File(), bad);
    WriteBytes(dir / "prefs.sqlite-wal", badLog);
    WriteBytes(dir / "prefs.sqlite-shm", RandomBytes(2000, 9));
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0)
    {
        // Set in the child after the fork, so the parent's environment stays as it was and its own
        // openings run without the kill.
        setenv("NEMORA_FAULT_POINT", "prefs.move-aside.companion-moved", 1);
        Prefs p(dir);
        _exit(0); // not reached: the first companion moved is the instant of the kill
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the move was not killed half-way";
    ASSERT_TRUE(fs::exists(File())) << "the file must be the last to move";

    log.Clear();
    {
        Prefs p(dir);
        EXPECT_TRUE(HasErrorContaining(log, {"was being moved aside when the game stopped"}));
        p.SetInt("fresh", 1);
    }
    const auto aside = AsideFiles(dir);
    ASSERT_EQ(aside.size(), 1u) << "one aside set, not two";
    EXPECT_TRUE(ReadBytes(aside[0]) == bad);
    EXPECT_TRUE(ReadBytes(WithSuffix(aside[0], "-wal")) == badLog) << "the log was lost or parted from its file";
    // The index SQLite rebuilds from the log went along too (SQLite itself rewrote it at the check).
    EXPECT_TRUE(fs::exists(WithSuffix(aside[0], "-shm")));
    EXPECT_EQ(Prefs(dir).GetInt("fresh"), 1);
}

TEST_F(PrefsTest, AKeySetWithAnotherRemovedIsOneWrite)
{
    {
        Prefs p(dir);
        p.SetString("legacy", "old");
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
        {
            setenv("NEMORA_FAULT_POINT", "prefs.committed", 1);
            // The kill comes directly after the commit, so both changes must be in that one
            // commit. With two separate writes, the new key would be there and "legacy" would
            // still be beside it.
            p.SetStringRemoving("new", "value", "legacy");
            _exit(0); // not reached: killed right after the commit
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }
    Prefs again(dir);
    EXPECT_EQ(again.GetString("new"), "value");
    EXPECT_FALSE(again.HasKey("legacy"));
    again.SetStringRemoving("same", "kept", "same");
    EXPECT_EQ(again.GetString("same"), "kept") << "removing the key being set keeps the set";
}

// A store cut down to less than SQLite's header lost everything it held: it is kept aside as
// damage and said so, not quietly taken for a new, empty store. An empty file is also another
// process's store being made, so it is used, with a warning that it is empty.
TEST_F(PrefsTest, AStoreTruncatedBelowItsHeaderIsMovedAsideAndSaidSo)
{
    {
        const fs::path d = dir / "cut0";
        fs::create_directories(d);
        // Writes a real store first, so the file emptied next is one that once held values;
        // closing it has already removed its log.
        RealDatabase(d);
        WriteBytes(d / "prefs.sqlite", "");
        log.Clear();
        Prefs p(d);
        EXPECT_FALSE(p.RecoveredFromDamage());
        EXPECT_TRUE(log.ContainsSubstring((d / "prefs.sqlite").string() +
                                 " is empty, with no log beside it: starting on an empty store"));
        p.SetInt("fresh", 2);
        EXPECT_TRUE(p.Save());
    }
    // One byte is the shortest file that is not empty, and 99 the longest that is still below
    // SQLite's 100-byte header.
    for (const std::size_t size : {std::size_t{1}, std::size_t{99}})
    {
        SCOPED_TRACE(std::to_string(size) + " bytes left");
        const fs::path d = dir / ("cut" + std::to_string(size));
        fs::create_directories(d);
        const std::string whole = RealDatabase(d);
        WriteBytes(d / "prefs.sqlite", whole.substr(0, size));
        log.Clear();
        Prefs p(d);
        EXPECT_TRUE(p.RecoveredFromDamage());
        EXPECT_TRUE(HasErrorContaining(log, {"is damaged", "truncated below its header, " + std::to_string(size) + " bytes left"}));
        ASSERT_EQ(AsideFiles(d).size(), 1u);
        p.SetInt("fresh", 2);
        EXPECT_TRUE(p.Save());
    }
    // A new store's file is empty until SQLite moves its log in: with its log beside it, it is sound.
    const fs::path fresh = dir / "fresh";
    {
        Prefs p(fresh);
        p.SetString("kept", "yes");
    }
    log.Clear();
    EXPECT_EQ(Prefs(fresh).GetString("kept"), "yes");
    EXPECT_EQ(log.ErrorCount(), 0u);
}

// A sound store in a directory the game may not write: its values are read and the player is told
// that nothing will be saved. The store is opened as an unprivileged user (root may write anywhere).
TEST_F(PrefsTest, ASoundStoreThatCannotBeWrittenIsStillReadAndSaysNothingWillBeSaved)
{
    {
        Prefs p(dir);
        p.SetString("name", "Ann");
        p.SetInt("games", 7);
    }
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
    // The child may run under another user id, so the file has to be readable by everyone.
    fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::others_read);
    const bool root = geteuid() == 0;
    // For an ordinary user the file keeps its write permission. The directory is the obstacle,
    // since SQLite has to create its log files beside the store.
    if (!root)
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0)
    {
        close(fds[0]);
        // The group must be changed first: once the user id is given up, the process no longer has
        // the right to change its group.
        if (root && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(5);
        Engine::LogCapture childLog;
        Prefs p(dir);
        int result = 0;
        // Each failed check sets its own bit, so one int carries all the results to the parent. A
        // result of 12, for example, means that the message was missing (4) and the run's own
        // value was lost (8).
        result |= p.GetString("name") == "Ann" ? 0 : 1;
        result |= p.GetInt("games") == 7 ? 0 : 2;
        result |= HasErrorContaining(childLog, {"cannot be written", "nothing will be saved"}) ? 0 : 4;
        p.SetInt("games", 8); // kept in memory for this run
        result |= p.GetInt("games") == 8 ? 0 : 8;
        result |= p.Save() ? 16 : 0;
        WriteFd(fds[1], result);
        _exit(0);
    }
    close(fds[1]);
    int result = -1;
    ASSERT_EQ(read(fds[0], &result, sizeof result), static_cast<ssize_t>(sizeof result));
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // Write permission is restored for the reopening below and for the fixture, which could not
    // empty the directory without it.
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_EQ(result, 0) << "1 name, 2 games, 4 the message, 8 the run's own value, 16 Save said saved";
    EXPECT_EQ(Prefs(dir).GetInt("games"), 7) << "the file was not changed";
}

TEST_F(PrefsTest, UnusableDirectoryFallsBackToMemoryWithAnError)
{
    WriteBytes(dir / "plainfile", "not a directory");
    // A path that runs through a regular file can never become a directory, not even for root, so
    // the fallback is reached whoever runs the test.
    const fs::path wanted = dir / "plainfile" / "nemora";
    Prefs p(wanted);
    EXPECT_TRUE(HasErrorContaining(log, {(wanted / "prefs.sqlite").string(), "in-memory store"}));
    EXPECT_TRUE(p.FilePath().empty());
    EXPECT_FALSE(p.RecoveredFromDamage());
    p.SetInt("still", 3);
    p.SetString("works", "yes");
    EXPECT_EQ(p.GetInt("still"), 3);
    EXPECT_EQ(p.GetString("works"), "yes");
    EXPECT_FALSE(p.Save()) << "nothing is on disk";
}

void InterleavedWriter(const fs::path& dir, int who, int goFd)
{
    char go = 0;
    // Blocks until the parent sends the starting signal. Each writer takes one of the two bytes,
    // so neither can use up the other's.
    if (read(goFd, &go, 1) != 1)
        _exit(5);
    Prefs p(dir);
    for (int i = 0; i < 150; ++i)
    {
        // Each writer has its own keys, and the value names its writer: index 7 gives 70 from
        // writer 0 and 71 from writer 1. Only "last" is shared, and there either writer may win.
        p.SetInt("w" + std::to_string(who) + "." + std::to_string(i), i * 10 + who);
        p.SetString("last", "w" + std::to_string(who));
    }
    if (!p.Save())
        _exit(6);
}

TEST_F(PrefsTest, TwoProcessesWritingInterleavedKeepEveryValue)
{
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    pid_t pids[2];
    for (int who = 0; who < 2; ++who)
    {
        pids[who] = fork();
        ASSERT_GE(pids[who], 0);
        if (pids[who] == 0)
        {
            close(go[1]);
            RunChild(InterleavedWriter, dir, who, go[0]);
        }
    }
    close(go[0]);
    // Both start together, so their opens and writes contend for the same file.
    ASSERT_EQ(write(go[1], "gg", 2), 2);
    close(go[1]);
    for (pid_t pid : pids)
    {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "writer status " << status;
    }
    Prefs p(dir);
    EXPECT_FALSE(p.RecoveredFromDamage());
    for (int who = 0; who < 2; ++who)
        for (int i = 0; i < 150; ++i)
            ASSERT_EQ(p.GetInt("w" + std::to_string(who) + "." + std::to_string(i), -1), i * 10 + who)
                << "writer " << who << " value " << i;
    const std::string last = p.GetString("last");
    EXPECT_TRUE(last == "w0" || last == "w1") << last;
}

TEST_F(PrefsTest, LockedDatabaseFailsAfterTheTimeOutKeepsValuesAndSaveFlushesThemLater)
{
    constexpr std::chrono::milliseconds timeout{40};
    Prefs p(dir, timeout);
    p.SetInt("before", 1);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // Holds the write lock from a second connection. In SQLite's write-ahead log mode this stops
    // other writers but not readers, so the Prefs opened further down can still read the old
    // state.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    const auto t0 = std::chrono::steady_clock::now();
    p.SetString("name", "Ann");
    const auto waited = std::chrono::steady_clock::now() - t0;
    // Only the lower limit is checked, because a busy machine may stretch the wait by any amount.
    EXPECT_GE(waited, timeout) << "the write gave up without waiting";
    EXPECT_TRUE(HasErrorContaining(log, {"\"name\"", File().string(), "locked"}));
    // A write that failed on the lock still counts for this Prefs: the value stays in memory and
    // waits for a later Save.
    EXPECT_EQ(p.GetString("name"), "Ann");
    EXPECT_TRUE(p.HasKey("name"));

    p.SetInt("score", 3);
    p.DeleteKey("before");
    EXPECT_EQ(p.GetInt("score"), 3);
    EXPECT_FALSE(p.HasKey("before"));
    EXPECT_FALSE(p.Save()) << "still locked";

    // Nothing of the failed writes reached the file.
    {
        Prefs meanwhile(dir, timeout);
        EXPECT_EQ(meanwhile.GetInt("before"), 1);
        EXPECT_FALSE(meanwhile.HasKey("name"));
    }

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    log.Clear();
    // One Save brings over everything still pending: the two values that were set and the removal
    // of "before".
    EXPECT_TRUE(p.Save());
    EXPECT_EQ(log.ErrorCount(), 0u);

    Prefs reopened(dir);
    EXPECT_EQ(reopened.GetString("name"), "Ann");
    EXPECT_EQ(reopened.GetInt("score"), 3);
    EXPECT_FALSE(reopened.HasKey("before"));
}

} // namespace
