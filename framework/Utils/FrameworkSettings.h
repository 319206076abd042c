#pragma once
// The framework's settings file, "Settings/framework.json" under the asset root: the key material of
// the saved-record scrambling and the web addresses the framework opens. Read once per world, on
// first use (or by an explicit Load at start-up), and kept as a world service, so every test world
// starts from the file again.
//
// Shape: {"Persistence":{"ScrambleKeySuffix":"<11 ASCII characters>","InstallIdKey":"<9 characters>"},
//         "Links":{"TermsAndPrivacy":"...","Social":"...","StoreDetailsPrefix":"..."}}
// A missing or malformed file, or key material of the wrong length, is logged at error level once
// per world and leaves HasKeyMaterial() false; missing links are empty.

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine
{
class World;
} // namespace Engine

namespace Corvant
{

class FrameworkSettings
{
  public:
    static constexpr const char* RelativePath = "Settings/framework.json";
    static constexpr std::size_t SuffixLength = 11;
    static constexpr std::size_t InstallIdKeyLength = 9;

    std::string ScrambleKeySuffix;
    std::string InstallIdKey;
    std::string TermsAndPrivacyUrl;
    std::string SocialUrl;
    std::string StoreDetailsPrefix;

    // Both pieces of key material are present with their fixed lengths.
    bool HasKeyMaterial() const;

    // Parses the file's text; `what` names it in log lines. Never throws.
    static FrameworkSettings FromText(std::string_view text, std::string_view what);
    // Reads root/RelativePath; an empty root means the engine's default asset root.
    static FrameworkSettings LoadFrom(const std::filesystem::path& assetRoot);

    // A world's settings, loaded from its asset root on first use.
    static const FrameworkSettings& Of(Engine::World& World);
    // The current world's settings (Of); a default (empty) set when there is no world.
    static const FrameworkSettings& Current();
    // Replaces the current world's settings (start-up code that read them elsewhere, and tests).
    static void Install(FrameworkSettings settings);
};

} // namespace Corvant
