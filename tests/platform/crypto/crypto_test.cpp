/*
 * Checks SHA-256 and Base64 against known answers. Each test walks a table and puts the current
 * row into SCOPED_TRACE, so that a failure inside the loop names the input or the expected text it
 * belongs to.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/crypto/base64.h"
#include "platform/crypto/sha256.h"

namespace {

// Writes the high four bits first and keeps leading zeros, so byte 0x0F becomes "0f" and a digest
// of 32 bytes becomes 64 characters.
std::string Hex(const eng::platform::Sha256Digest& digest) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const std::uint8_t byte : digest) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    return text;
}

TEST(Sha256Test, MatchesTheStandardVectors) {
    struct Case {
        // A std::string carries its length, which the row with the embedded NUL needs; a plain
        // char pointer would end at the "a".
        std::string input;
        const char* hex;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        // Bytes, not characters: a NUL and UTF-8 text are hashed as they are.
        {std::string("a\0b", 3), "59b271ae1bbcb1d31d41929817f4b16fb439eb4f31520b5ad1d5ce98920a7138"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(Hex(eng::platform::Sha256(c.input)), c.hex);
    }
}

TEST(Base64Test, EncodesWithTheStandardAlphabetAndPadding) {
    struct Case {
        std::string input;
        const char* encoded;
    };
    // Padding follows the length modulo 3: one byte left over gives "==", two give "=". The 100
    // bytes are 33 groups and one byte, hence 136 characters ending in "==".
    const Case cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foobar", "Zm9vYmFy"},
        {"\xfb\xff\xbf", "+/+/"},  // the two characters beyond letters and digits
        {std::string(100, 'x'),
         "eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4"
         "eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eA=="},  // no line breaks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.encoded);
        EXPECT_EQ(eng::platform::Base64Encode(
                      std::span(reinterpret_cast<const std::uint8_t*>(c.input.data()), c.input.size())),
                  c.encoded);
    }
}

}  // namespace
