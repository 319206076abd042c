/*
 * Holds stateless helpers for numbers and text, along with calls that reach engine services
 * through the current world. The link openers build their address from the framework settings and
 * pass it to OpenURL, which gets the application service from App and does nothing without a
 * world.
 */
#include "framework/Utils/Utils.h"

#include "engine/Assets/Assets.h"
#include "engine/Platform/Application.h"
#include "framework/Utils/FrameworkSettings.h"

#include "engine/Core/Log.h"
#include "engine/Core/World.h"

namespace Corvant
{

// False for every value when MinInclusive is greater than MaxInclusive.
bool Utils::InRange(int InValue, int MinInclusive, int MaxInclusive)
{
    return MinInclusive <= InValue && InValue <= MaxInclusive;
}

// AOld and BOld must differ, since their distance is the divisor. Values outside the old range
// extrapolate: 15 from 0..10 to 0..100 gives 150.
float Utils::Remap(float Value, float AOld, float BOld, float ANew, float BNew)
{
    return (Value - AOld) / (BOld - AOld) * (BNew - ANew) + ANew;
}

float Utils::Remap(float Value, const Engine::Vector2& From, const Engine::Vector2& To, bool bClamped)
{
    float r = Remap(Value, From.x, From.y, To.x, To.y);
    // To.x serves as the lower bound and To.y as the upper one, so clamping expects To.x <= To.y.
    if (bClamped)
    {
        if (r < To.x)
            r = To.x;
        else if (r > To.y)
            r = To.y;
    }
    return r;
}

std::optional<std::u16string> Utils::XorEncryption(const std::optional<std::u16string>& EncryptMe, int Key)
{
    if (!EncryptMe || EncryptMe->empty())
        return std::nullopt;
    // Only the low 16 bits count, so keys 1 and 0x10001 act alike, and -1 becomes 0xFFFF.
    const auto k = static_cast<char16_t>(static_cast<std::uint32_t>(Key) & 0xFFFFu);
    std::u16string out(*EncryptMe);
    for (char16_t& c : out)
        c = static_cast<char16_t>(c ^ k);
    return out;
}

Engine::Coroutine Utils::LoadConfigPrefab(Engine::Ref<Engine::GameObject> Parent)
{
    Engine::GameObject* configs =
        co_await Engine::World::Current()->GetService<Engine::Assets>().InstantiateAsync(ConfigPrefabAddress, nullptr);
    if (configs == nullptr)
    {
        Engine::Log::Error("Unable to load Confgis!");
        co_return;
    }
    // Parent is resolved only after the wait, because it may have been destroyed while the prefab
    // was loading; the new object then stays without this parent.
    if (Engine::GameObject* parent = Parent.Get())
        configs->transform().SetParent(&parent->transform(), true);
}

std::optional<std::string> Utils::RemoveAllWhitespacesAndNewLines(const std::optional<std::string>& InString)
{
    if (!InString || InString->empty())
        return InString;
    return ExtensionMethods::RemoveNewLinesAndSpaces(InString);
}

static Engine::Application* App()
{
    Engine::World* w = Engine::World::Current();
    return w ? &w->GetService<Engine::Application>() : nullptr;
}

void Utils::OpenURL(const std::string& url, const std::string& /*pageTitle*/)
{
    if (Engine::Application* app = App())
        app->OpenURL(url);
}

void Utils::OpenTermsAndPrivacyUrl() { OpenURL(FrameworkSettings::Current().TermsAndPrivacyUrl); }

void Utils::OpenInstagramUrl() { OpenURL(FrameworkSettings::Current().SocialUrl); }

void Utils::OpenGameStoreUrl()
{
    // The query starts here, so the configured prefix must not contain one already.
    OpenURL(FrameworkSettings::Current().StoreDetailsPrefix + "?id=" + Engine::Application::Identifier);
}

void Utils::SleepAndLogDisable()
{
    Engine::Application* app = App();
    if (!app)
        return;
    app->SetKeepScreenAwake(true);
    Engine::Log::SetConsoleEnabled(app->IsDevelopmentBuild());
}

} // namespace Corvant
