#pragma once
// Standard Base64 (alphabet A-Z a-z 0-9 + /, "=" padding) for the saved records. Decoding is strict:
// the length must be a multiple of 4, padding only at the end, no other characters.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvant
{

class Base64
{
  public:
    static std::string Encode(const std::vector<std::uint8_t>& bytes);
    static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
};

} // namespace Corvant
