/*
 * Picks folders by trying sources in a fixed order, the first usable one winning. The functions
 * keep no state, so a changed environment variable takes effect at the next call.
 */
#include "engine/Platform/Paths.h"

#include <cstdlib>
#include <system_error>

#include "engine/Core/World.h"
#include "engine/Prefs/Prefs.h"

namespace Engine
{
namespace fs = std::filesystem;

fs::path Paths::DataDirectory(const std::string& explicitChoice)
{
    if (!explicitChoice.empty())
        return fs::path(explicitChoice);
    // A variable that is set but empty counts as unset, and the search moves on.
    if (const char* d = std::getenv("NEMORA_DATA_DIR"); d && *d)
        return fs::path(d);
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
        return fs::path(x) / "nemora";
    if (const char* h = std::getenv("HOME"); h && *h)
        return fs::path(h) / ".local" / "share" / "nemora";
    return fs::current_path() / ".nemora-data";
}

fs::path Paths::DataDirectoryOf(World& World)
{
    const fs::path& file = World.GetService<Prefs>().FilePath();
    return file.empty() ? fs::path() : file.parent_path();
}

fs::path Paths::ExecutableDirectory()
{
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Without a readable /proc link the working directory stands in for the executable's folder.
    if (ec)
        return fs::current_path();
    return exe.parent_path();
}

fs::path Paths::AssetRoot()
{
    if (const char* a = std::getenv("NEMORA_ASSETS_DIR"); a && *a)
        return fs::path(a);
    std::error_code ec;
    fs::path dir = ExecutableDirectory();
    // Four rounds cover the executable's folder and three parents: from /a/b/c/d the last folder
    // tried is /a/assets.
    for (int i = 0; i < 4; ++i)
    {
        if (fs::is_directory(dir / "assets", ec))
            return dir / "assets";
        // The root is its own parent, so the climb ends there.
        if (!dir.has_parent_path() || dir.parent_path() == dir)
            break;
        dir = dir.parent_path();
    }
#ifdef NEMORA_SOURCE_ASSETS_DIR
    if (fs::is_directory(NEMORA_SOURCE_ASSETS_DIR, ec))
        return fs::path(NEMORA_SOURCE_ASSETS_DIR);
#endif
    return fs::current_path() / "assets";
}

} // namespace Engine
