#pragma once
// Where the program keeps its data and finds its assets.

#include <filesystem>
#include <string>

namespace Engine
{

class World;

class Paths
{
public:
    // The data directory: the explicit choice if given, else NEMORA_DATA_DIR, else
    // $XDG_DATA_HOME/nemora, else ~/.local/share/nemora. Not created here.
    static std::filesystem::path DataDirectory(const std::string& explicitChoice = {});
    // The asset root: NEMORA_ASSETS_DIR, else an "assets" folder next to the executable or up to
    // three levels above it, else the source tree's (compiled in), else "./assets".
    static std::filesystem::path AssetRoot();
    static std::filesystem::path ExecutableDirectory();
    // The data directory a world keeps its preferences in: the folder of its store's file; empty
    // for a store in memory (tests), where nothing else is written either.
    static std::filesystem::path DataDirectoryOf(World& World);
};

} // namespace Engine
