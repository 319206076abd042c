#pragma once
// The scrambler of saved records: UTF-8 bytes XOR-ed with a repeating key, carried as Base64.
// Obfuscation of a stored format, not protection: anyone with the key material reads it.
// Encrypt then Decrypt with the same key gives the text back byte for byte.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvant
{

class XOREncryption
{
  public:
    // Base64 of text's bytes scrambled with key's bytes; empty for an empty key.
    static std::string Encrypt(std::string_view text, std::string_view key);
    // The reverse; the unscrambled bytes are read as UTF-8 with every invalid sequence replaced by
    // U+FFFD, so a wrong key gives text that fails to parse rather than an error here. None when text
    // is not Base64 or the key is empty.
    static std::optional<std::string> Decrypt(std::string_view text, std::string_view key);
    // data[i] ^= key[i mod key size], in place; nothing for empty data or an empty key.
    static void Encode(std::vector<std::uint8_t>& data, const std::vector<std::uint8_t>& key);
};

} // namespace Corvant
