/*
 * Maps layer names to indices through one table shared by all callers and built on first use. An
 * empty entry means an unnamed index, and lookups scan from index 0 upwards.
 */
#include "engine/Physics/Layers.h"

#include <array>

#include "engine/Core/Log.h"
#include "engine/Physics/TriggerWorld.h"

namespace Engine
{
namespace
{
std::array<std::string, MaxLayers>& Table()
{
    static std::array<std::string, MaxLayers> t = [] {
        // Indices 3, 6 and 7 stay unnamed, since Register hands out numbers from 16 up.
        std::array<std::string, MaxLayers> a{};
        a[0] = "Default";
        a[1] = "TransparentFX";
        a[2] = "Ignore Raycast";
        a[4] = "Water";
        a[5] = "UI";
        a[8] = "Borders";
        a[9] = "WormBody";
        a[10] = "WormHead";
        a[11] = "Station";
        a[12] = "Pickups";
        a[13] = "PickupCatcher";
        a[14] = "PickupSpawner";
        a[15] = "AIPerception";
        return a;
    }();
    return t;
}
} // namespace

int Layers::NameToLayer(std::string_view name)
{
    const auto& t = Table();
    // Empty entries are skipped so that an empty name cannot match an unnamed index.
    for (int i = 0; i < MaxLayers; ++i)
        if (!t[static_cast<std::size_t>(i)].empty() && t[static_cast<std::size_t>(i)] == name)
            return i;
    Log::Error(fmt::format("Unknown layer '{}'", name));
    return -1;
}

std::string Layers::LayerToName(int layer)
{
    // An index out of range gives the same empty string as an unnamed layer.
    if (layer < 0 || layer >= MaxLayers)
        return {};
    return Table()[static_cast<std::size_t>(layer)];
}

int Layers::Register(std::string_view name)
{
    auto& t = Table();
    for (int i = 0; i < MaxLayers; ++i)
        if (t[static_cast<std::size_t>(i)] == name)
            return i;
    // Starting at 16 keeps the lower numbers fixed. The first new name gets 16 and the next 17, so
    // indices depend on the order of registration.
    for (int i = 16; i < MaxLayers; ++i)
        if (t[static_cast<std::size_t>(i)].empty())
        {
            t[static_cast<std::size_t>(i)] = std::string(name);
            return i;
        }
    Log::Error(fmt::format("Layer table full, cannot register '{}'", name));
    return -1;
}

} // namespace Engine
