#pragma once
// The one rule every nickname field of the game follows. A name is kept as plain text: surrounding
// white space trimmed, control characters and line breaks taken out, and then 3 to 15 characters
// long, counted in code points. Text that is not valid UTF-8 is no name. Markup in a name stays
// characters: whatever shows a name shows it as plain text.

#include <optional>
#include <string>
#include <string_view>

namespace Nemora
{

class NicknameRule
{
  public:
    static constexpr std::size_t MinLength = 3;
    static constexpr std::size_t MaxLength = 15;
    // The log line of a refused name.
    static constexpr const char* RefusedLog = "Wrong name";

    // The name as it is kept; none when the text is refused.
    static std::optional<std::string> Clean(std::string_view Text);
    // Code points of valid UTF-8; none for anything else.
    static std::optional<std::size_t> CountCodePoints(std::string_view Text);
};

} // namespace Nemora
