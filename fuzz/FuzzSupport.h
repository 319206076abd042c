#pragma once
// What the fuzz targets share: a property check that stops the run naming the property (the fuzzer
// then keeps the input as a reproducer), one world for the whole run on a manual clock (each input
// resets what it uses), and the input bytes as text. FuzzSupport.cpp also silences the console log
// once at start-up: every malformed input is logged, and printing it would slow the fuzzer down.

#include <cstdint>
#include <string_view>

namespace Engine
{
class World;
} // namespace Engine

namespace Fuzz
{

// Aborts with "fuzz target: property violated: <what>" when `ok` is false.
void Require(bool ok, const char* what);
// The run's world (made on first use, current from then on), on a manual clock.
Engine::World& RunWorld();
inline std::string_view Text(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace Fuzz
