#pragma once
// The engine's log: spdlog underneath, levels, an optional context (usually the name of the scene
// object that speaks), a running count of errors (the headless summary reports it), and a
// capturing sink that tests read line by line to assert the exact texts the game writes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <spdlog/fmt/fmt.h>

namespace Engine
{

enum class LogLevel
{
    Debug,
    Info,
    Warning,
    Error
};

struct LogLine
{
    LogLevel level = LogLevel::Info;
    std::string text;
    std::string context;
};

class Log
{
public:
    static void Write(LogLevel level, std::string_view text, std::string_view context = {});
    static void Debug(std::string_view text, std::string_view context = {}) { Write(LogLevel::Debug, text, context); }
    static void Info(std::string_view text, std::string_view context = {}) { Write(LogLevel::Info, text, context); }
    static void Warning(std::string_view text, std::string_view context = {})
    {
        Write(LogLevel::Warning, text, context);
    }
    static void Error(std::string_view text, std::string_view context = {}) { Write(LogLevel::Error, text, context); }

    template <class... A> static void Infof(fmt::format_string<A...> f, A&&... a)
    {
        Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A> static void Warningf(fmt::format_string<A...> f, A&&... a)
    {
        Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A> static void Errorf(fmt::format_string<A...> f, A&&... a)
    {
        Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
    }

    // Errors written since start-up (or since ResetErrorCount).
    // Text from outside made safe for a log line: control bytes (and any of alsoEscape) as \xNN.
    static std::string Escaped(std::string_view text, std::string_view alsoEscape = {});

    static std::uint64_t ErrorCount();
    static void ResetErrorCount();

    // Lines below this level are not written to the console (captures still see everything).
    static void SetConsoleLevel(LogLevel level);
    // Console output to standard error on/off (the headless runner keeps standard output for JSON).
    static void SetConsoleEnabled(bool enabled);
};

// While alive, records every line written through Log. Captures nest; each sees every line.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    std::vector<std::string> Texts(LogLevel atLeast = LogLevel::Debug) const;
    bool Contains(std::string_view text) const;        // a line equal to text
    bool ContainsSubstring(std::string_view part) const; // a line containing part
    std::size_t Count(std::string_view text) const;
    std::size_t ErrorCount() const;
    void Clear() { lines_.clear(); }

private:
    friend class Log;
    std::vector<LogLine> lines_;
};

} // namespace Engine
