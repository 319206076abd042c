/*
 * Checks the two layers that turn saved text into scrambled text: a repeating-key XOR over the
 * bytes, and Base64 around the result. Encrypt and Decrypt are tested as a pair, and the Base64
 * coder and the XOR step are tested alone against fixed vectors. Decrypt also turns bytes that are
 * not UTF-8 into replacement characters, so what it returns is valid text.
 */
#include <gtest/gtest.h>

#include "framework/General/Persistence/Base64.h"
#include "framework/General/Persistence/XOREncryption.h"

using Corvant::Base64;
using Corvant::XOREncryption;

namespace
{
// Each char is converted modulo 256, so '\xff' becomes 255 even where char is signed.
std::vector<std::uint8_t> Bytes(std::string_view s)
{
    return std::vector<std::uint8_t>(s.begin(), s.end());
}
// 36 characters of an id plus an 11-character suffix make 47, the length that the other key in
// these tests has to match.
const std::string Key47 = "0123abcd-0000-4000-8000-0123456789abTestSuffix!";
} // namespace

TEST(Base64Test, StandardVectorsRoundTrip)
{
    // The cases cover two, one and no padding characters. The bytes fb ff split into the six-bit
    // groups 62, 63 and 60, which reach both '+' and '/'.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xfb\xff", "+/8="},
    };
    for (const auto& [plain, encoded] : cases)
    {
        EXPECT_EQ(Base64::Encode(Bytes(plain)), encoded);
        auto decoded = Base64::Decode(encoded);
        ASSERT_TRUE(decoded) << encoded;
        EXPECT_EQ(*decoded, Bytes(plain));
    }
}

TEST(Base64Test, DecodingIsStrict)
{
    // "Zh==" and "Zm9=" have the right length but set bits that padding leaves unused; the
    // accepted spellings are "Zg==" and "Zm8=". "-_8=" uses the URL alphabet, and "Zg==Zg==" has
    // padding in the middle.
    for (const char* bad :
         {"Zg=", "Zg=a", "Z===", "====", "Zh==", "Zm9=", "Zm9v\n", "Zm 9", "Zg==Zg==", "-_8="})
        EXPECT_FALSE(Base64::Decode(bad)) << bad;
}

TEST(XOREncryptionTest, EncryptThenDecryptGivesTheTextBackIncludingNonAscii)
{
    for (const std::string& text :
         std::vector<std::string>{"", "A", "{\"Name\":\"Червяк 🐛\",\"Score\":12}", std::string(500, 'x')})
    {
        const std::string scrambled = XOREncryption::Encrypt(text, Key47);
        const auto back = XOREncryption::Decrypt(scrambled, Key47);
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, text);
    }
}

TEST(XOREncryptionTest, AnotherKeyOfTheSameLengthGivesOtherValidText)
{
    const std::string text = "{\"Data\":null}";
    const std::string other(47, 'Z');
    const auto wrong = XOREncryption::Decrypt(XOREncryption::Encrypt(text, Key47), other);
    // Text and keys are all ASCII, so the XOR results stay below 0x80 and are valid UTF-8. Decrypt
    // therefore succeeds, and only the content shows that the key was another one.
    ASSERT_TRUE(wrong);
    EXPECT_NE(*wrong, text);
    EXPECT_NE(XOREncryption::Encrypt(text, Key47), XOREncryption::Encrypt(text, other));
}

TEST(XOREncryptionTest, InvalidBytesBecomeReplacementCharacters)
{
    // Bytes that are not UTF-8 after unscrambling (a zero key byte pattern keeps them as they are).
    const std::string key(1, '\0');
    // A cut-off sequence gives one replacement character, while the three surrogate bytes give one
    // each. The literals are split before "b" because a hex escape would take that letter as
    // another digit.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a\xff"
         "b",
         "a\xEF\xBF\xBD"
         "b"},
        {"\xC3", "\xEF\xBF\xBD"},
        {"\xE2\x82", "\xEF\xBF\xBD"},
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}, // a surrogate is not allowed
        {"\xC3\xA9", "\xC3\xA9"},
    };
    for (const auto& [raw, expected] : cases)
    {
        const auto out = XOREncryption::Decrypt(Base64::Encode(Bytes(raw)), key);
        ASSERT_TRUE(out);
        EXPECT_EQ(*out, expected);
    }
}

TEST(XOREncryptionTest, EncodeXorsWithTheRepeatingKey)
{
    std::vector<std::uint8_t> data = {0x00, 0x01, 0x02, 0xff, 0x10};
    // The two key bytes alternate: 00^0f=0f, 01^f0=f1, 02^0f=0d, ff^f0=0f, 10^0f=1f.
    XOREncryption::Encode(data, {0x0f, 0xf0});
    EXPECT_EQ(data, (std::vector<std::uint8_t>{0x0f, 0xf1, 0x0d, 0x0f, 0x1f}));
    std::vector<std::uint8_t> empty;
    XOREncryption::Encode(empty, {0x01});
    EXPECT_TRUE(empty.empty());
}

TEST(XOREncryptionTest, EmptyKeyOrNonBase64AnswersNothing)
{
    EXPECT_EQ(XOREncryption::Encrypt("text", ""), "");
    EXPECT_FALSE(XOREncryption::Decrypt("Zm9v", ""));
    EXPECT_FALSE(XOREncryption::Decrypt("not base64!", Key47));
}
