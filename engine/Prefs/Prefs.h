#pragma once
// The preferences store: strings, 32-bit integers and floats by key, on SQLite.
// Every Set* is written through in its own transaction (WAL, synchronous=FULL) before it returns,
// so an acknowledged value survives a crash or a kill. A file SQLite reports damaged (or one whose
// "prefs" table is not ours) is logged, renamed aside with its -wal/-shm to
// "prefs.sqlite.damaged-<UTC stamp>[.n]" (never deleted) and the store starts empty. A database
// locked by another process is waited on (busy time-out); if it stays locked, or the disk fails,
// the value is kept in memory, the failure is logged, and the write is retried on the next Set or
// Save.
//
// Reads never fail: a missing key, or a key stored with another type, answers the given default.
// Reads come from memory: the file is read once at open, so writes made meanwhile by another
// process are seen at the next open. A file that cannot be used at all (e.g. an unwritable
// directory) gives an in-memory store with an error logged. Not thread-safe: main thread only.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Engine
{

class Prefs
{
public:
    // Opens (creating when needed) "<dataDir>/prefs.sqlite". An empty path means an in-memory store.
    explicit Prefs(const std::filesystem::path& dataDir);
    // Same, waiting at most busyTimeout for a lock held by another connection before a write fails.
    Prefs(const std::filesystem::path& dataDir, std::chrono::milliseconds busyTimeout);
    static constexpr std::chrono::milliseconds DefaultBusyTimeout{2000};
    static std::unique_ptr<Prefs> InMemory();
    // A world's store when it was given none: an in-memory one.
    static std::shared_ptr<Prefs> MakeService() { return InMemory(); }
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);

    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;

    // Sets `key` and removes `removedKey` in one transaction: a kill leaves both changes or neither
    // (a record saved under a new key never comes back as the older one kept under the other).
    void SetStringRemoving(std::string_view key, std::string_view value, std::string_view removedKey);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Flushes any write that failed earlier (e.g. while the file was locked). Returns true when
    // everything acknowledged is on disk; a store meant to be in memory answers true, one that fell
    // back to memory because its file was unusable answers false.
    bool Save();

    // The file in use, empty for an in-memory store.
    const std::filesystem::path& FilePath() const;
    // True when the file was found damaged at open and moved aside.
    bool RecoveredFromDamage() const;

private:
    Prefs();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace Engine
