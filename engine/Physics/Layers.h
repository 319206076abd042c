#pragma once
// Named layers, one table for the whole program. Engine defaults plus the names the game uses;
// further names can be registered once at start-up.

#include <string>
#include <string_view>

namespace Engine
{

class Layers
{
public:
    static constexpr int Default = 0;
    static constexpr int UI = 5;
    // Index of a named layer, or -1 (logged) when unknown.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    // Gives the name a free index (or answers the existing one); -1 when the table is full.
    static int Register(std::string_view name);
};

} // namespace Engine
