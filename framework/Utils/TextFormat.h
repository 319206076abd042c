#pragma once
// Filling and unescaping authored texts (language files, notification texts) without ever
// throwing: Format replaces "{0}", "{1}", ... with the arguments and "{{" / "}}" with one brace; a
// placeholder whose index has no argument, or a stray brace, is left as it stands. Unescape
// resolves the escapes of the usual regular-expression rules (\n, \r, \t, \f, \v, \a, \e, \\, \",
// \', \uXXXX, \xXX) and leaves any other backslash sequence as it stands.
#include <string>
#include <string_view>
#include <vector>

namespace Corvant
{

class TextFormat
{
  public:
    static std::string Format(std::string_view Text, const std::vector<std::string>& Args);
    static std::string Unescape(std::string_view Text);
};

} // namespace Corvant
