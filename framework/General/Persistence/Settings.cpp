#include "framework/General/Persistence/Settings.h"

#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Prefs/Prefs.h"
#include "framework/General/Persistence/Persistence.h"

namespace Corvant
{

template <class T> T Settings::Entry<T>::Get() const
{
    // Persistence reports a scrambled read without a world itself.
    if (Form == EForm::Scrambled)
        return Persistence::GetEncrypted<T>(Key, Default);
    Engine::World* world = Engine::World::Current();
    return world ? Get(*world) : Default;
}

template <class T> T Settings::Entry<T>::Get(Engine::World& World) const
{
    if (Form == EForm::Scrambled)
        return Persistence::GetEncrypted<T>(World, Key, Default);
    const Engine::Prefs& prefs = World.GetService<Engine::Prefs>();
    if constexpr (std::is_floating_point_v<T>)
        return prefs.GetFloat(Key, Default);
    else if constexpr (std::is_enum_v<T>)
    {
        // The store is outside input: only the enumeration's own values count.
        const std::int32_t v = prefs.GetInt(Key, static_cast<std::int32_t>(Default));
        if (v >= 0 && v < static_cast<std::int32_t>(T::NUM))
            return static_cast<T>(v);
        Engine::Log::Error(
            fmt::format("[ERROR] Stored setting '{}' holds {}, which is not one of its values; using {}", Key,
                        v, static_cast<std::int32_t>(Default)));
        return Default;
    }
    else
        return prefs.GetInt(Key, Default);
}

template <class T> void Settings::Entry<T>::Set(T Value) const
{
    if (Form == EForm::Scrambled)
        Persistence::SaveEncrypted<T>(Key, Value);
    else if (Engine::World* world = Engine::World::Current())
        Set(*world, Value);
}

template <class T> void Settings::Entry<T>::Set(Engine::World& World, T Value) const
{
    if (Form == EForm::Scrambled)
    {
        Persistence::SaveEncrypted<T>(World, Key, Value);
        return;
    }
    Engine::Prefs& prefs = World.GetService<Engine::Prefs>();
    if constexpr (std::is_floating_point_v<T>)
        prefs.SetFloat(Key, Value);
    else
        prefs.SetInt(Key, static_cast<std::int32_t>(Value));
}

template <class T> bool Settings::Entry<T>::IsSaved() const
{
    Engine::World* world = Engine::World::Current();
    return world != nullptr && IsSaved(*world);
}

template <class T> bool Settings::Entry<T>::IsSaved(Engine::World& World) const
{
    const Engine::Prefs& prefs = World.GetService<Engine::Prefs>();
    if (Form == EForm::Scrambled)
        return prefs.HasKey(Key) || prefs.HasKey(std::string(Key) + Persistence::EncryptedSuffix);
    return prefs.HasKey(Key);
}

template struct Settings::Entry<float>;
template struct Settings::Entry<int>;
template struct Settings::Entry<Constants::Lang>;

} // namespace Corvant
