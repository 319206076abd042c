/*
 * Holds the application's few settings in memory and asks the system for device facts and the
 * locale on request. OpenURL filters an address, records it and, only when launching is switched
 * on, spawns the desktop opener. The screen size that Facts reports is whatever SetScreenSize last
 * stored, while cores and memory are queried afresh on each call.
 */
#include "engine/Platform/Application.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/Core/Log.h"

extern char** environ;

namespace Engine
{

Application::Application() = default;

const char* Application::Version()
{
#ifdef NEMORA_VERSION
    return NEMORA_VERSION;
#else
    return "0.1.0";
#endif
}

void Application::SetKeepScreenAwake(bool on)
{
    keepScreenAwake_ = on;
    if (screenSaverHook_)
        screenSaverHook_(on);
}

bool Application::OpenURL(const std::string& url)
{
    const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (!web || url.find_first_of(" \t\r\n") != std::string::npos)
    {
        Log::Error(fmt::format("Application.OpenURL refused a non-web address '{}'", url));
        return false;
    }
    // Recorded ahead of the launch check, so OpenedURLs also lists an address whose opener failed
    // to start, but no refused one.
    opened_.push_back(url);
    if (!launch_)
    {
        Log::Info(fmt::format("Application.OpenURL {}", url));
        return true;
    }
    // Argument vector, no shell: the address cannot turn into a command.
    std::string program = "xdg-open";
    // posix_spawnp takes pointers to mutable characters, hence the local copies.
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0)
    {
        Log::Error(fmt::format("Application.OpenURL: could not start xdg-open for '{}'", url));
        return false;
    }
    // Reap the opener in the background so it never lingers as a zombie.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

std::string Application::DeviceLanguage()
{
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* v = std::getenv(var);
        if (v == nullptr || *v == '\0')
            continue;
        std::string s(v);
        if (s == "C" || s == "POSIX" || s.rfind("C.", 0) == 0)
            return "en";
        std::string code;
        for (char c : s)
        {
            // "pt_BR.UTF-8" stops at the underscore and gives "pt"; a value that starts with a
            // non-letter gives an empty code, and the next variable is tried.
            if (!std::isalpha(static_cast<unsigned char>(c)))
                break;
            code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        if (code.size() >= 2)
            return code.substr(0, 2);
    }
    return "en";
}

bool Application::IsDevelopmentBuild() const
{
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

void Application::SetScreenSize(int width, int height)
{
    screenWidth_ = width;
    screenHeight_ = height;
}

DeviceFacts Application::Facts() const
{
    DeviceFacts f;
    f.cores = static_cast<int>(std::thread::hardware_concurrency());
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
    // sysconf answers -1 for an unknown value, which leaves the memory at 0. Both factors are
    // widened before the multiplication so the byte count is formed in 64 bits.
    if (pages > 0 && pageSize > 0)
        f.memoryMegabytes = static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize) / (1024 * 1024);
    f.screenWidth = screenWidth_;
    f.screenHeight = screenHeight_;
    f.handheld = false;
    f.operatingSystem = "Linux";
    return f;
}

} // namespace Engine
