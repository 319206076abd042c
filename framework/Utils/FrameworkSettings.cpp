/*
 * Turns the settings file into a plain object and keeps it as a service of a world. Current passes
 * the world to Of, which on first use calls LoadFrom, and that hands the file's text to FromText.
 * A missing or malformed file still gives an object, and storing it is what stops the file from
 * being read, and the error logged, on every call. Install puts a new object in its place, so
 * references obtained earlier do not show the new settings.
 */
#include "framework/Utils/FrameworkSettings.h"

#include <memory>

#include "engine/Assets/Assets.h"
#include "engine/Assets/Json.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Platform/Paths.h"

namespace Corvant
{
namespace
{
// Accepts the bytes from space to tilde. Empty text passes as well, so callers check the length
// separately.
bool IsPrintableAscii(std::string_view s)
{
    for (unsigned char c : s)
        if (c < 0x20 || c > 0x7e)
            return false;
    return true;
}

std::string StringMember(const nlohmann::json& obj, const char* name)
{
    auto it = obj.find(name);
    // The type is tested before get, which would throw on a number or an object; such a member
    // counts as missing.
    return it != obj.end() && it->is_string() ? it->get<std::string>() : std::string();
}
} // namespace

bool FrameworkSettings::HasKeyMaterial() const
{
    return ScrambleKeySuffix.size() == SuffixLength && InstallIdKey.size() == InstallIdKeyLength;
}

FrameworkSettings FrameworkSettings::FromText(std::string_view text, std::string_view what)
{
    FrameworkSettings s;
    std::optional<nlohmann::json> json = Engine::ParseJson(text, what);
    if (!json)
        return s;
    if (!json->is_object())
    {
        Engine::Log::Error(fmt::format("{}: expected an object", what));
        return s;
    }
    // Each section is read on its own, so a missing or mistyped Persistence does not stop the
    // links from being read.
    if (auto p = json->find("Persistence"); p != json->end() && p->is_object())
    {
        s.ScrambleKeySuffix = StringMember(*p, "ScrambleKeySuffix");
        s.InstallIdKey = StringMember(*p, "InstallIdKey");
    }
    if (auto l = json->find("Links"); l != json->end() && l->is_object())
    {
        s.TermsAndPrivacyUrl = StringMember(*l, "TermsAndPrivacy");
        s.SocialUrl = StringMember(*l, "Social");
        s.StoreDetailsPrefix = StringMember(*l, "StoreDetailsPrefix");
    }
    const bool suffixOk = s.ScrambleKeySuffix.size() == SuffixLength && IsPrintableAscii(s.ScrambleKeySuffix);
    const bool keyOk = s.InstallIdKey.size() == InstallIdKeyLength && IsPrintableAscii(s.InstallIdKey);
    if (!suffixOk || !keyOk)
    {
        Engine::Log::Error(
            fmt::format("{}: the scrambling key material must be an {}-character ASCII suffix and a "
                        "{}-character entry name; saved records are unavailable",
                        what, SuffixLength, InstallIdKeyLength));
        // Both are cleared even when only one is bad. HasKeyMaterial looks at lengths alone, so an
        // 11-byte suffix containing a tab would otherwise count as present.
        s.ScrambleKeySuffix.clear();
        s.InstallIdKey.clear();
    }
    return s;
}

FrameworkSettings FrameworkSettings::LoadFrom(const std::filesystem::path& assetRoot)
{
    const std::filesystem::path root = assetRoot.empty() ? Engine::Paths::AssetRoot() : assetRoot;
    const std::filesystem::path file = root / RelativePath;
    std::error_code ec;
    std::optional<std::string> text;
    // The overload with an error code answers false for a path that cannot be examined, where the
    // other one would throw.
    if (std::filesystem::is_regular_file(file, ec))
        text = Engine::ReadTextFile(file);
    if (!text)
    {
        Engine::Log::Error(
            fmt::format("Framework settings '{}' are missing; saved records are unavailable", file.string()));
        return FrameworkSettings{};
    }
    return FromText(*text, file.string());
}

const FrameworkSettings& FrameworkSettings::Of(Engine::World& World)
{
    if (FrameworkSettings* s = World.FindService<FrameworkSettings>())
        return *s;
    // The root comes from the world's asset service, so that service has to be set up before the
    // first call.
    World.SetService(std::make_shared<FrameworkSettings>(LoadFrom(World.GetService<Engine::Assets>().Root())));
    return *World.FindService<FrameworkSettings>();
}

const FrameworkSettings& FrameworkSettings::Current()
{
    Engine::World* world = Engine::World::Current();
    if (world == nullptr)
    {
        static const FrameworkSettings none; // immutable and empty: nothing to share between worlds
        return none;
    }
    return Of(*world);
}

void FrameworkSettings::Install(FrameworkSettings settings)
{
    // Without a current world the given settings are dropped silently.
    if (Engine::World* world = Engine::World::Current())
        world->SetService(std::make_shared<FrameworkSettings>(std::move(settings)));
}

} // namespace Corvant
