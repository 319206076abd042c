#pragma once
// Facts and services of the running application: keep the screen awake, open a web address, the
// device language, the application identifier and version, whether this is a development build,
// and the device facts advertisement keywords use. A world service (World::GetService<Application>).
//
// Opening an address starts the desktop's opener (xdg-open) directly, without a shell, and only
// for http(s) addresses; the addresses themselves always come from settings, never from input.
// In headless runs and tests nothing is started: the request is recorded and logged.

#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{

struct DeviceFacts
{
    std::uint64_t memoryMegabytes = 0;
    std::uint64_t graphicsMemoryMegabytes = 0; // unknown on the desktop: 0
    int cores = 0;
    int screenWidth = 1280;
    int screenHeight = 720;
    bool handheld = false;
    std::string operatingSystem;
};

class Application
{
public:
    Application();

    static constexpr const char* Identifier = "com.nemora.game";
    static const char* Version();

    void SetKeepScreenAwake(bool on);
    bool KeepScreenAwake() const { return keepScreenAwake_; }

    // Answers false (logged) for an address that is not http or https.
    bool OpenURL(const std::string& url);
    const std::vector<std::string>& OpenedURLs() const { return opened_; }
    // Off in headless runs and tests (the default): requests are only recorded.
    void SetLaunchesExternalPrograms(bool on) { launch_ = on; }

    // Two-letter language code of the device from the locale environment (LC_ALL, LC_MESSAGES,
    // LANG), lower case; "en" when none is set or it is "C"/"POSIX".
    static std::string DeviceLanguage();

    bool IsDevelopmentBuild() const;
    DeviceFacts Facts() const;
    void SetScreenSize(int width, int height);

    // The window back end installs this to turn the screen saver off and on.
    void SetScreenSaverHook(void (*hook)(bool keepAwake)) { screenSaverHook_ = hook; }

private:
    bool keepScreenAwake_ = false;
    bool launch_ = false;
    std::vector<std::string> opened_;
    int screenWidth_ = 1280, screenHeight_ = 720;
    void (*screenSaverHook_)(bool) = nullptr;
};

} // namespace Engine
