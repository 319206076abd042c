#include "engine/Prefs/Prefs.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>
#include <map>
#include <optional>
#include <system_error>
#include <variant>
#include <vector>

#include <sqlite3.h>

#include "engine/Core/FaultPoint.h"
#include "engine/Core/Log.h"

namespace Engine
{
namespace
{
using Value = std::variant<std::string, std::int32_t, float>;

// The numbers are part of the file format: never renumber.
enum StoredType : int
{
    StoredString = 0,
    StoredInt = 1,
    StoredFloat = 2,
};

constexpr const char* FileName = "prefs.sqlite";
constexpr const char* MemoryName = ":memory:";

// Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267
// & 0xff gives 11, SQLITE_CORRUPT. Busy, full or permission errors are not damage, so they do not
// cause a file to be moved.
bool IsDamage(int rc)
{
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Keys come from outside; keep control bytes out of the log.
std::string Quoted(std::string_view key)
{
    return "\"" + Log::Escaped(key, "\"\\") + "\"";
}

std::string UtcStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &utc);
    return buf;
}

bool Present(const std::filesystem::path& p)
{
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

std::filesystem::path WithSuffix(const std::filesystem::path& p, std::string_view suffix)
{
    std::filesystem::path out = p;
    out += std::string(suffix);
    return out;
}

// The companion files SQLite keeps beside a database in WAL mode; they travel with it.
constexpr std::string_view Companions[] = {"-wal", "-shm"};
} // namespace

struct Prefs::Impl
{
    std::filesystem::path file; // empty when in memory
    int busyTimeoutMs = 0;
    bool recovered = false;
    bool fellBack = false; // a file was asked for but could not be used
    sqlite3* db = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* eraseAll = nullptr;

    std::map<std::string, Value, std::less<>> values;
    // Writes acknowledged in memory but not yet on disk, applied after pendingClear.
    std::map<std::string, std::optional<Value>, std::less<>> pending;
    bool pendingClear = false;

    // Damaged leads Open to move the file aside and start afresh. Failed leaves the file where it
    // is and falls back to memory, since a lock or a missing permission says nothing about its
    // content.
    enum class Outcome
    {
        Ok,
        Damaged,
        Failed
    };

    ~Impl() { Close(); }

    std::string Where() const { return file.empty() ? std::string(MemoryName) : file.string(); }

    std::string Error(int rc) const
    {
        return db ? fmt::format("{} ({})", sqlite3_errmsg(db), rc)
                  : fmt::format("{} ({})", sqlite3_errstr(rc), rc);
    }

    void Close()
    {
        // Statements belong to their connection, so they go first. Finalizing null does nothing,
        // which lets this run after a partial PrepareWrites, and the cleared pointers make a
        // second Close harmless.
        for (sqlite3_stmt** s : {&begin, &commit, &rollback, &upsert, &erase, &eraseAll})
        {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
        if (db)
            sqlite3_close_v2(db);
        db = nullptr;
    }

    void Open(const std::filesystem::path& dataDir)
    {
        if (dataDir.empty())
        {
            OpenMemory();
            return;
        }
        std::error_code ec;
        // Absolute, so the name can never read as an SQLite URI or the in-memory name.
        const std::filesystem::path dir = std::filesystem::absolute(dataDir, ec);
        if (ec)
        {
            FallBack(dataDir / FileName, fmt::format("bad directory: {}", ec.message()));
            return;
        }
        file = dir / FileName;
        std::filesystem::create_directories(dir, ec);
        if (ec)
        {
            FallBack(file, fmt::format("cannot create {}: {}", dir.string(), ec.message()));
            return;
        }
        FinishInterruptedMoveAside();
        std::string why;
        Outcome o = TruncatedBelowHeader(why) ? Outcome::Damaged : Connect(file.string(), why);
        if (o == Outcome::Ok)
            return;
        if (o == Outcome::Failed)
        {
            if (!ReadWithoutWriting(why))
                FallBack(file, why);
            return;
        }

        std::filesystem::path aside;
        std::string moveError;
        if (!MoveAside(aside, moveError))
        {
            Log::Errorf(
                "Prefs: {} is damaged ({}) and could not be moved aside ({}); using an in-memory store, "
                "nothing will be saved",
                file.string(), why, moveError);
            DropToMemory();
            return;
        }
        recovered = true;
        Log::Errorf("Prefs: {} is damaged ({}); moved aside to {}, starting on an empty store", file.string(),
                    why, aside.string());
        o = Connect(file.string(), why);
        if (o != Outcome::Ok)
            FallBack(file, why);
    }

    // SQLite takes a file shorter than its 100-byte header for a new, empty database. SQLite never
    // leaves one of 1 to 99 bytes: such a file was cut down, lost what it held, and is damage. An
    // empty one is also what another process's brand-new store looks like until its log is moved
    // in, so it is used, but said to be empty when no log is beside it.
    bool TruncatedBelowHeader(std::string& why) const
    {
        std::error_code ec;
        const auto size = std::filesystem::file_size(file, ec);
        if (ec || size >= 100)
            return false;
        if (size > 0)
        {
            why = fmt::format("truncated below its header, {} bytes left", size);
            return true;
        }
        const auto logSize = std::filesystem::file_size(WithSuffix(file, "-wal"), ec);
        if (ec || logSize == 0)
            Log::Warningf("Prefs: {} is empty, with no log beside it: starting on an empty store", file.string());
        return false;
    }

    // A sound file this process may not write (a read-only directory, another user's file): its
    // values are read, and the store goes on in memory, saying that nothing will be saved.
    bool ReadWithoutWriting(const std::string& why)
    {
        if (!Present(file))
            return false;
        std::string uri = "file:";
        for (const char c : file.string())
        {
            if (c == '?' || c == '#' || c == '%')
                uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
            else
                uri += c;
        }
        // Read-only first, so a log beside it is read too; immutable when even that needs a write
        // (the log's index cannot be made in the directory).
        std::map<std::string, Value, std::less<>> read;
        for (const char* mode : {"?mode=ro", "?immutable=1"})
        {
            Close();
            values.clear();
            std::string ignored;
            int rc = sqlite3_open_v2((uri + mode).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
            bool haveTable = false;
            if (rc == SQLITE_OK && Check(ignored) == Outcome::Ok && CheckLayout(haveTable, ignored) == Outcome::Ok &&
                (!haveTable || Load(ignored) == Outcome::Ok))
            {
                read.swap(values);
                Close();
                Log::Errorf("Prefs: {} cannot be written ({}); its values are read, but nothing will be saved",
                            file.string(), why);
                DropToMemory();
                values.swap(read);
                return true;
            }
        }
        Close();
        values.clear();
        return false;
    }

    void OpenMemory()
    {
        std::string why;
        if (Connect(MemoryName, why) != Outcome::Ok)
        {
            // Only an exhausted process gets here; the map alone still answers reads.
            Log::Errorf("Prefs: cannot open an in-memory database ({}); keeping values in a plain map", why);
            // With db null, Flush discards its queue and returns false; this flag keeps Save false
            // afterwards, when the queue is empty.
            fellBack = true;
        }
    }

    void FallBack(const std::filesystem::path& wanted, std::string_view why)
    {
        Log::Errorf("Prefs: cannot use {} ({}); using an in-memory store, nothing will be saved",
                    wanted.string(), why);
        DropToMemory();
    }

    void DropToMemory()
    {
        // An empty file name marks the in-memory state for Where and FilePath. The flag set below
        // makes Save answer false although writes to the substitute database succeed.
        file.clear();
        values.clear();
        OpenMemory();
        fellBack = true;
    }

    // A move aside killed half-way left companions under an aside name whose file is still here:
    // opened now, the file would lose its log (SQLite drops a log that is not beside its file), so
    // the file follows its companions before anything opens it.
    void FinishInterruptedMoveAside()
    {
        if (!Present(file))
            return;
        const std::string prefix = file.filename().string() + ".damaged-";
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), ec))
        {
            const std::string name = entry.path().filename().string();
            if (!name.starts_with(prefix))
                continue;
            for (std::string_view c : Companions)
            {
                if (!name.ends_with(c))
                    continue;
                std::filesystem::path aside = entry.path();
                aside.replace_filename(name.substr(0, name.size() - c.size()));
                if (Present(aside))
                    continue;
                std::string error;
                if (MoveSet(aside, error))
                    Log::Errorf("Prefs: {} was being moved aside when the game stopped; finished moving it to {}",
                                file.string(), aside.string());
                else
                    Log::Errorf("Prefs: {} was being moved aside when the game stopped and cannot follow its "
                                "log to {} ({})",
                                file.string(), aside.string(), error);
                return;
            }
        }
    }

    // Renames the damaged file and its companions to "<file>.damaged-<UTC stamp>[.<n>]", never over
    // anything already there.
    bool MoveAside(std::filesystem::path& aside, std::string& error)
    {
        const std::string base = file.string() + ".damaged-" + UtcStamp();
        for (int n = 0; aside.empty(); ++n)
        {
            if (n == 10000)
            {
                error = "no free name";
                return false;
            }
            std::filesystem::path candidate = n == 0 ? base : fmt::format("{}.{}", base, n);
            bool taken = Present(candidate);
            for (std::string_view c : Companions)
                taken = taken || Present(WithSuffix(candidate, c));
            if (!taken)
                aside = candidate;
        }
        return MoveSet(aside, error);
    }

    // The companions go first and the file last: a kill in between leaves the file where the next
    // start finds it and finishes the move (FinishInterruptedMoveAside), where the other order
    // would leave a log without its file, which the next start's fresh database would delete.
    // A log left beside a fresh database would be replayed into it, so failing to move one is as
    // bad as failing to move the file.
    bool MoveSet(const std::filesystem::path& aside, std::string& error)
    {
        std::error_code ec;
        for (std::string_view c : Companions)
        {
            const std::filesystem::path from = WithSuffix(file, c);
            if (!Present(from))
                continue;
            std::filesystem::rename(from, WithSuffix(aside, c), ec);
            if (ec)
            {
                error = fmt::format("rename {}: {}", from.string(), ec.message());
                return false;
            }
            FaultPoint("prefs.move-aside.companion-moved");
        }
        std::filesystem::rename(file, aside, ec);
        if (ec)
        {
            error = fmt::format("rename to {}: {}", aside.string(), ec.message());
            return false;
        }
        return true;
    }

    Outcome Classify(int rc, std::string& why, std::string_view doing) const
    {
        why = fmt::format("{}: {}", doing, Error(rc));
        return IsDamage(rc) ? Outcome::Damaged : Outcome::Failed;
    }

    // Opens the database, checks it, sets it up, and reads every row into memory. Nothing is
    // written before the file has passed the checks, so a file found damaged is moved aside as it
    // was found.
    Outcome Connect(const std::string& name, std::string& why)
    {
        Close();
        values.clear();
        // SQLITE_OPEN_NOMUTEX leaves the connection without its own lock, and this class adds
        // none, so two threads must not use one Prefs at the same time.
        int rc = sqlite3_open_v2(name.c_str(), &db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK)
        {
            // sqlite3_open_v2 usually hands back a handle even when it fails, so the message is
            // read from it first and it still has to be closed.
            Outcome o = Classify(rc, why, "open");
            Close();
            return o;
        }
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, busyTimeoutMs);
        const bool onDisk = name != MemoryName;
        // Closing a WAL database checkpoints and deletes its log; a damaged file's log must survive.
        if (onDisk)
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

        bool haveTable = false;
        Outcome o = Check(why);
        if (o == Outcome::Ok)
            o = CheckLayout(haveTable, why);
        if (o == Outcome::Ok && onDisk)
            o = UseWal(name, why);
        // Creating only when missing lets a file be opened while another process holds the lock.
        if (o == Outcome::Ok && !haveTable)
            o = CreateTable(why);
        if (o == Outcome::Ok)
            o = Load(why);
        if (o == Outcome::Ok)
            o = PrepareWrites(why);
        if (o != Outcome::Ok)
        {
            Close();
            values.clear();
            return o;
        }
        // The file has passed, so normal closing returns: the last connection to close folds the
        // log into the database and deletes it.
        if (onDisk)
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        return o;
    }

    // Runs a statement that answers one text row (or none), giving that text.
    int QueryText(const char* sql, std::string& text)
    {
        // No row, or a NULL in it, gives an empty string with SQLITE_OK, which CheckLayout reads
        // as no such table. The text is copied before the finalize, which invalidates the column's
        // buffer.
        sqlite3_stmt* s = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        text.clear();
        if (rc == SQLITE_OK)
            rc = sqlite3_step(s);
        if (rc == SQLITE_ROW)
        {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            text = t ? t : "";
            rc = SQLITE_OK;
        }
        else if (rc == SQLITE_DONE)
            rc = SQLITE_OK;
        sqlite3_finalize(s);
        return rc;
    }

    // Reads every page: damage SQLite has not met yet shows here rather than at some later write.
    Outcome Check(std::string& why)
    {
        std::string verdict;
        if (const int rc = QueryText("PRAGMA quick_check", verdict); rc != SQLITE_OK)
            return Classify(rc, why, "check");
        if (verdict != "ok")
        {
            // The verdict can list every bad page under a heading; its first finding is enough.
            constexpr std::string_view heading = "*** in database main ***\n";
            if (verdict.starts_with(heading))
                verdict.erase(0, heading.size());
            why = fmt::format("check: {}", verdict.substr(0, verdict.find('\n')));
            return Outcome::Damaged;
        }
        return Outcome::Ok;
    }

    // A sound database whose "prefs" is not our table belongs to something else: treated as damage,
    // so it is kept aside rather than written into.
    Outcome CheckLayout(bool& haveTable, std::string& why)
    {
        std::string kind;
        int rc = QueryText("SELECT type FROM sqlite_schema WHERE name = 'prefs'", kind);
        if (rc != SQLITE_OK)
            return Classify(rc, why, "read schema");
        haveTable = !kind.empty();
        if (!haveTable)
            return Outcome::Ok;
        sqlite3_stmt* s = nullptr;
        // Preparing is enough to prove that the three columns exist; no row is read. An unknown
        // column gives SQLITE_ERROR, which counts as damage here although IsDamage rejects it,
        // while a busy file stays Failed.
        rc = kind == "table" ? sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &s, nullptr)
                             : SQLITE_ERROR;
        sqlite3_finalize(s);
        if (rc == SQLITE_OK)
            return Outcome::Ok;
        why = fmt::format("unknown layout: {}", kind == "table" ? sqlite3_errmsg(db) : "prefs is a " + kind);
        return IsDamage(rc) || (rc & 0xff) == SQLITE_ERROR ? Outcome::Damaged : Outcome::Failed;
    }

    // Switching a new file to WAL takes an exclusive lock without consulting the busy handler, so
    // two processes creating the file together retry here within the same time-out.
    Outcome UseWal(const std::string& name, std::string& why)
    {
        std::string mode;
        int rc = QueryText("PRAGMA journal_mode", mode);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(busyTimeoutMs);
        while (rc == SQLITE_OK && mode != "wal")
        {
            // A busy answer leaves mode empty, so the loop tries again after 5 ms until the
            // deadline; a time-out of 0 gives one attempt. Other answers end it: an error is
            // classified below, and a refusal that comes with SQLITE_OK, such as "delete", only
            // earns a warning.
            rc = QueryText("PRAGMA journal_mode=WAL", mode);
            if ((rc & 0xff) != SQLITE_BUSY || std::chrono::steady_clock::now() >= deadline)
                break;
            sqlite3_sleep(5);
            rc = SQLITE_OK;
        }
        if (rc != SQLITE_OK)
            return Classify(rc, why, "set WAL journal");
        if (mode != "wal")
            Log::Warningf("Prefs: {} runs in journal mode {} instead of WAL", name, mode);
        // In WAL mode FULL syncs the log at each commit, so a change that Flush reports as written
        // is meant to survive a power cut.
        if ((rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr)) != SQLITE_OK)
            return Classify(rc, why, "set synchronous");
        return Outcome::Ok;
    }

    Outcome CreateTable(std::string& why)
    {
        // An immediate transaction waits on the busy handler where a plain statement might not.
        const int rc = sqlite3_exec(db,
                                    "BEGIN IMMEDIATE;"
                                    "CREATE TABLE IF NOT EXISTS prefs("
                                    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
                                    "COMMIT",
                                    nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK)
            return Outcome::Ok;
        // The message is read before ROLLBACK replaces it. Autocommit is off only while a
        // transaction is open, so a failed BEGIN needs no rollback.
        Outcome o = Classify(rc, why, "create table");
        if (!sqlite3_get_autocommit(db))
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return o;
    }

    Outcome Load(std::string& why)
    {
        sqlite3_stmt* s = nullptr;
        int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &s, nullptr);
        // sqlite3_step answers SQLITE_ROW for a row and SQLITE_DONE at the end. Resetting rc after
        // a row keeps the loop going, so leaving with anything but SQLITE_DONE, a failed prepare
        // included, is an error.
        while (rc == SQLITE_OK && (rc = sqlite3_step(s)) == SQLITE_ROW)
        {
            LoadRow(s);
            rc = SQLITE_OK;
        }
        sqlite3_finalize(s);
        if (rc != SQLITE_DONE)
            return Classify(rc, why, "read");
        return Outcome::Ok;
    }

    // SQLite does not force a value to match its column's declared type, so key, type number and
    // value are checked row by row. A row that fails is skipped with a warning and stays in the
    // file.
    void LoadRow(sqlite3_stmt* s)
    {
        const int keyType = sqlite3_column_type(s, 0);
        if (keyType != SQLITE_TEXT && keyType != SQLITE_BLOB)
        {
            Log::Warningf("Prefs: ignoring a row without a text key in {}", Where());
            return;
        }
        const auto* keyBytes = static_cast<const char*>(sqlite3_column_blob(s, 0));
        // The length comes from SQLite, so a key with a zero byte inside stays whole. An empty
        // blob gives a null pointer, which std::string must not receive.
        std::string key(keyBytes ? keyBytes : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
        const sqlite3_int64 type = sqlite3_column_int64(s, 1);
        const int valueType = sqlite3_column_type(s, 2);
        std::optional<Value> v;
        if (sqlite3_column_type(s, 1) == SQLITE_INTEGER && type == StoredString &&
            (valueType == SQLITE_TEXT || valueType == SQLITE_BLOB))
        {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(s, 2));
            v = std::string(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 2)));
        }
        else if (sqlite3_column_type(s, 1) == SQLITE_INTEGER && type == StoredInt &&
                 valueType == SQLITE_INTEGER)
        {
            // Read as 64 bits so that overflow shows: 3000000000 is above 2147483647 and is
            // dropped as malformed, where a plain cast would turn it into -1294967296.
            const sqlite3_int64 i = sqlite3_column_int64(s, 2);
            if (i >= std::numeric_limits<std::int32_t>::min() &&
                i <= std::numeric_limits<std::int32_t>::max())
                v = static_cast<std::int32_t>(i);
        }
        else if (sqlite3_column_type(s, 1) == SQLITE_INTEGER && type == StoredFloat)
        {
            // SQLite stores a NaN as NULL.
            if (valueType == SQLITE_NULL)
                v = std::numeric_limits<float>::quiet_NaN();
            else if (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER)
            {
                const double d = sqlite3_column_double(s, 2);
                // Infinities pass unchanged, but a finite double beyond the float range, such as
                // 1e300, is refused because converting it is undefined.
                if (!std::isfinite(d) || std::fabs(d) <= std::numeric_limits<float>::max())
                    v = static_cast<float>(d);
            }
        }
        if (!v)
        {
            Log::Warningf("Prefs: ignoring the malformed stored value of {} in {}", Quoted(key), Where());
            return;
        }
        values.insert_or_assign(std::move(key), std::move(*v));
    }

    Outcome PrepareWrites(std::string& why)
    {
        const std::pair<sqlite3_stmt**, const char*> statements[] = {
            {&begin, "BEGIN IMMEDIATE"},
            {&commit, "COMMIT"},
            {&rollback, "ROLLBACK"},
            {&upsert, "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                      "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
            {&erase, "DELETE FROM prefs WHERE key = ?1"},
            {&eraseAll, "DELETE FROM prefs"},
        };
        for (const auto& [slot, sql] : statements)
        {
            const int rc = sqlite3_prepare_v2(db, sql, -1, slot, nullptr);
            if (rc != SQLITE_OK)
                return Classify(rc, why, "prepare");
        }
        return Outcome::Ok;
    }

    static int Run(sqlite3_stmt* s)
    {
        // These statements return no rows, so SQLITE_DONE is the success code. The reset makes the
        // statement ready to run again, and clearing the bindings keeps one call's values out of
        // the next.
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return rc;
    }

    static void BindText(sqlite3_stmt* s, int index, std::string_view text)
    {
        sqlite3_bind_text64(s, index, text.data(), static_cast<sqlite3_uint64>(text.size()), SQLITE_TRANSIENT,
                            SQLITE_UTF8);
    }

    int Write(const std::string& key, const std::optional<Value>& v)
    {
        // An empty optional stands for a removal. Deleting a key that has no row also ends in
        // SQLITE_DONE, so it counts as success.
        if (!v)
        {
            BindText(erase, 1, key);
            return Run(erase);
        }
        BindText(upsert, 1, key);
        if (const auto* str = std::get_if<std::string>(&*v))
        {
            sqlite3_bind_int(upsert, 2, StoredString);
            BindText(upsert, 3, *str);
        }
        else if (const auto* i = std::get_if<std::int32_t>(&*v))
        {
            sqlite3_bind_int(upsert, 2, StoredInt);
            sqlite3_bind_int(upsert, 3, *i);
        }
        else
        {
            sqlite3_bind_int(upsert, 2, StoredFloat);
            sqlite3_bind_double(upsert, 3, static_cast<double>(std::get<float>(*v)));
        }
        return Run(upsert);
    }

    // Writes everything pending in one transaction; on failure nothing of it is on disk and it all
    // stays pending. `what` names the writes for the log.
    bool Flush(std::string_view what)
    {
        if (!pendingClear && pending.empty())
            return true;
        if (db == nullptr)
        {
            pending.clear();
            pendingClear = false;
            return false;
        }
        int rc = Run(begin);
        if (rc == SQLITE_DONE && pendingClear)
            rc = Run(eraseAll);
        for (auto it = pending.begin(); rc == SQLITE_DONE && it != pending.end(); ++it)
            rc = Write(it->first, it->second);
        if (rc == SQLITE_DONE)
            rc = Run(commit);
        if (rc == SQLITE_DONE)
            FaultPoint("prefs.committed");
        if (rc != SQLITE_DONE)
        {
            const std::string error = Error(rc);
            if (!sqlite3_get_autocommit(db))
                Run(rollback);
            Log::Errorf("Prefs: could not write {} to {}: {}; kept in memory, will retry", what, Where(),
                        error);
            return false;
        }
        pending.clear();
        pendingClear = false;
        return true;
    }

    std::string PendingNames() const
    {
        std::string out = pendingClear ? "the removal of all keys" : "";
        std::size_t listed = 0;
        for (const auto& [key, v] : pending)
        {
            // With seven keys pending, five are named and " and 2 more" follows.
            if (listed == 5)
            {
                out += fmt::format(" and {} more", pending.size() - listed);
                break;
            }
            out += (out.empty() ? "" : ", ") + (v ? Quoted(key) : "the removal of " + Quoted(key));
            ++listed;
        }
        return out;
    }

    void Set(std::string_view key, Value v)
    {
        // The map changes first, so reads give the new value even when the write fails. pending
        // holds one entry per key, so a newer change replaces an unwritten one. The Flush also
        // retries older failures, though its log message names just this key.
        values.insert_or_assign(std::string(key), v);
        pending.insert_or_assign(std::string(key), std::move(v));
        Flush(Quoted(key));
    }

    template <class T> const T* Find(std::string_view key) const
    {
        // A key stored with another type gives null, just as a missing one does. The pointer holds
        // only until the entry is changed or erased, so the getters copy the value at once.
        const auto it = values.find(key);
        return it == values.end() ? nullptr : std::get_if<T>(&it->second);
    }
};

Prefs::Prefs() : impl_(std::make_unique<Impl>())
{
    impl_->busyTimeoutMs = static_cast<int>(DefaultBusyTimeout.count());
    impl_->OpenMemory();
}

Prefs::Prefs(const std::filesystem::path& dataDir) : Prefs(dataDir, DefaultBusyTimeout)
{
}

Prefs::Prefs(const std::filesystem::path& dataDir, std::chrono::milliseconds busyTimeout)
    : impl_(std::make_unique<Impl>())
{
    // A negative time-out becomes 0, meaning no waiting, and a very long one is capped so that the
    // cast to int cannot overflow.
    impl_->busyTimeoutMs = static_cast<int>(
        std::clamp<std::chrono::milliseconds::rep>(busyTimeout.count(), 0, std::numeric_limits<int>::max()));
    impl_->Open(dataDir);
}

std::unique_ptr<Prefs> Prefs::InMemory()
{
    return std::unique_ptr<Prefs>(new Prefs());
}

Prefs::~Prefs()
{
    // Last chance for writes that failed earlier. A failure here is only logged, and those writes
    // are lost.
    if (impl_->pendingClear || !impl_->pending.empty())
        impl_->Flush(impl_->PendingNames());
}

void Prefs::SetString(std::string_view key, std::string_view value)
{
    impl_->Set(key, std::string(value));
}
void Prefs::SetInt(std::string_view key, std::int32_t value)
{
    impl_->Set(key, value);
}
void Prefs::SetFloat(std::string_view key, float value)
{
    impl_->Set(key, value);
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const
{
    const auto* v = impl_->Find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

std::int32_t Prefs::GetInt(std::string_view key, std::int32_t defaultValue) const
{
    // Nothing is converted between types: a key holding a string or a float gives the default
    // here, while HasKey still answers true.
    const auto* v = impl_->Find<std::int32_t>(key);
    return v ? *v : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const
{
    const auto* v = impl_->Find<float>(key);
    return v ? *v : defaultValue;
}

bool Prefs::HasKey(std::string_view key) const
{
    return impl_->values.find(key) != impl_->values.end();
}

void Prefs::SetStringRemoving(std::string_view key, std::string_view value, std::string_view removedKey)
{
    if (removedKey == key)
    {
        SetString(key, value);
        return;
    }
    if (const auto it = impl_->values.find(removedKey); it != impl_->values.end())
        impl_->values.erase(it);
    impl_->pending.insert_or_assign(std::string(removedKey), std::nullopt);
    impl_->values.insert_or_assign(std::string(key), std::string(value));
    impl_->pending.insert_or_assign(std::string(key), std::string(value));
    impl_->Flush(Quoted(key) + " and the removal of " + Quoted(removedKey));
}

void Prefs::DeleteKey(std::string_view key)
{
    if (const auto it = impl_->values.find(key); it != impl_->values.end())
        impl_->values.erase(it);
    // Queued even if the map lacks the key, because the file may still hold it: LoadRow skips
    // malformed rows, and another process may have added the key since.
    impl_->pending.insert_or_assign(std::string(key), std::nullopt);
    impl_->Flush("the removal of " + Quoted(key));
}

void Prefs::DeleteAll()
{
    impl_->values.clear();
    // Older queued writes are dropped, since the clear would wipe them anyway. A Set made while
    // the clear is still pending is applied after it and so survives.
    impl_->pending.clear();
    impl_->pendingClear = true;
    impl_->Flush("the removal of all keys");
}

bool Prefs::Save()
{
    // Flush can succeed against the in-memory substitute, so the fellBack test is what keeps this
    // from reporting a save to disk.
    const bool written = impl_->Flush(impl_->PendingNames());
    return written && !impl_->fellBack;
}

const std::filesystem::path& Prefs::FilePath() const
{
    return impl_->file;
}

bool Prefs::RecoveredFromDamage() const
{
    return impl_->recovered;
}

} // namespace Engine
