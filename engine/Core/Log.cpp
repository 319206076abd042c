/*
 * Routes every log line through Log::Write, which counts errors, copies the line into each live
 * LogCapture and last applies the console filter. The shared LogState holds the logger, the error
 * count, the console settings and the list of captures. A LogCapture adds itself to that list when
 * constructed and leaves it when destroyed, and its queries scan only its own recorded lines.
 */
#include "engine/Core/Log.h"

#include <algorithm>
#include <mutex>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace Engine
{
namespace
{
struct LogState
{
    std::shared_ptr<spdlog::logger> logger;
    std::vector<LogCapture*> captures;
    std::uint64_t errors = 0;
    LogLevel consoleLevel = LogLevel::Info;
    bool consoleEnabled = true;
};

LogState& State()
{
    // Built on first use, so logging works even from another file's static initialiser.
    static LogState state = [] {
        LogState s;
        auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        s.logger = std::make_shared<spdlog::logger>("nemora", sink);
        s.logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        // Lets every level through spdlog, whose default would drop Debug lines; consoleLevel in
        // Write is then the only filter.
        s.logger->set_level(spdlog::level::trace);
        return s;
    }();
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level)
{
    switch (level)
    {
    case LogLevel::Debug:
        return spdlog::level::debug;
    case LogLevel::Info:
        return spdlog::level::info;
    case LogLevel::Warning:
        return spdlog::level::warn;
    case LogLevel::Error:
        return spdlog::level::err;
    }
    return spdlog::level::info;
}
} // namespace

void Log::Write(LogLevel level, std::string_view text, std::string_view context)
{
    LogState& s = State();
    // Counted before the console check, so errors add up even with the console off.
    if (level == LogLevel::Error)
        ++s.errors;
    for (LogCapture* c : s.captures)
        c->lines_.push_back(LogLine{level, std::string(text), std::string(context)});
    if (s.consoleEnabled && level >= s.consoleLevel)
    {
        // The text goes in as an argument, not as the format string, so braces inside it are
        // printed as they are.
        if (context.empty())
            s.logger->log(ToSpd(level), "{}", text);
        else
            s.logger->log(ToSpd(level), "[{}] {}", context, text);
    }
}

std::uint64_t Log::ErrorCount() { return State().errors; }
void Log::ResetErrorCount() { State().errors = 0; }
void Log::SetConsoleLevel(LogLevel level) { State().consoleLevel = level; }
void Log::SetConsoleEnabled(bool enabled) { State().consoleEnabled = enabled; }

LogCapture::LogCapture() { State().captures.push_back(this); }

LogCapture::~LogCapture()
{
    auto& v = State().captures;
    // Removes this capture wherever it stands in the list, so captures may end in any order.
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

std::vector<std::string> LogCapture::Texts(LogLevel atLeast) const
{
    std::vector<std::string> out;
    // Relies on LogLevel being declared from least to most severe.
    for (const auto& l : lines_)
        if (l.level >= atLeast)
            out.push_back(l.text);
    return out;
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::ContainsSubstring(std::string_view part) const
{
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text.find(part) != std::string::npos; });
}

std::size_t LogCapture::Count(std::string_view text) const
{
    return static_cast<std::size_t>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

std::size_t LogCapture::ErrorCount() const
{
    return static_cast<std::size_t>(
        std::count_if(lines_.begin(), lines_.end(), [](const LogLine& l) { return l.level == LogLevel::Error; }));
}

std::string Log::Escaped(std::string_view text, std::string_view alsoEscape)
{
    std::string out;
    out.reserve(text.size());
    for (const char ch : text)
    {
        // Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and
        // pass the test below 0x20. As it is, a newline becomes \x0a while UTF-8 bytes stay
        // unchanged.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f || alsoEscape.find(ch) != std::string_view::npos)
            out += fmt::format("\\x{:02x}", c);
        else
            out += ch;
    }
    return out;
}

} // namespace Engine
