#include <gtest/gtest.h>

#include "framework/Utils/TextFormat.h"

namespace
{
using Corvant::TextFormat;

TEST(TextFormatTest, PlaceholdersAreFilledAndAnythingElseIsLeftAsItStands)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Day {0} in a row! Day {1} is waiting", "Day 2 in a row! Day 3 is waiting"},
        {"{1}-{0}-{1}", "3-2-3"},
        {"stray { brace", "stray { brace"},
        {"stray } brace", "stray } brace"},
        {"{2} has no argument", "{2} has no argument"},
        {"{x} is not an index", "{x} is not an index"},
        {"{{0}} is escaped", "{0} is escaped"},
        {"unclosed {0", "unclosed {0"},
        {"{", "{"},
        {"", ""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(TextFormat::Format(text, {"2", "3"}), expected) << text;
}

TEST(TextFormatTest, KnownEscapesAreResolvedAndUnknownOnesKept)
{
    const std::pair<const char*, const char*> cases[] = {
        {"one\\ntwo", "one\ntwo"},   {"tab\\there", "tab\there"},     {"back\\\\slash", "back\\slash"},
        {"quote\\\"", "quote\""},    {"\\u0041\\x42", "AB"},          {"unknown \\q stays", "unknown \\q stays"},
        {"short \\u00", "short \\u00"}, {"trailing \\", "trailing \\"}, {"\\u044f", "\xd1\x8f"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(TextFormat::Unescape(text), expected) << text;
}

} // namespace
