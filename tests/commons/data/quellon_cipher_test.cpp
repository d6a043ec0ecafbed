/*
 * Pins the Base64 SHA-256 digest, the authenticity string, the byte-wise XOR and the shared
 * instance of the cipher. The digest test compares against fixed Base64 strings, and the
 * authenticity test then relies on that same digest call to compute its expected value. That test
 * also swaps the static wall clock source for a manual one and has to put it back.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "commons/data/quellon_cipher.h"
#include "engine/core/errors.h"
#include "engine/core/wall_clock.h"

namespace {

using quellon::Commons::Data::QuellonCipher;

TEST(QuellonCipherTest, DigestIsTheBase64OfTheSha256OfTheTextFollowedByTheKey) {
    const QuellonCipher& cipher = QuellonCipher::Instance();
    EXPECT_EQ(cipher.DigestSha256(""), "47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU=");
    EXPECT_EQ(cipher.DigestSha256("", ""), "47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU=");
    EXPECT_EQ(cipher.DigestSha256("abc"), "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0=");
    // Text and key are joined with nothing between them, so only the combined bytes matter: "a"
    // with "bc" hashes the same as "abc".
    EXPECT_EQ(cipher.DigestSha256("a", "bc"), cipher.DigestSha256("abc"));
    EXPECT_NE(cipher.DigestSha256("ab", "c"), cipher.DigestSha256("ab", "C"));
    // UTF-8 bytes: "é" is two bytes, so it differs from its Latin-1 byte.
    EXPECT_NE(cipher.DigestSha256("\xc3\xa9"), cipher.DigestSha256("\xe9"));
}

TEST(QuellonCipherTest, AuthenticityCheckIsMillisecondsVersionAndDigest) {
    eng::ManualWallClock clock;
    // 9,999 ticks stay just short of one more millisecond, so rounding instead of truncating would
    // end in 124 rather than 123.
    const auto ticks = eng::DateTime::FromUnixMilliseconds(1'700'000'000'123).Ticks() + 9'999;
    clock.SetUtc(eng::DateTime(ticks, eng::DateTimeKind::Utc));
    eng::WallClock::SetSource(&clock);
    const std::string check = QuellonCipher::Instance().GenerateAuthenticityCheck("1.4.2", "key");
    // Restored before the first assertion, because ASSERT_NE can leave the test early and the
    // source must not keep pointing at the local clock.
    eng::WallClock::SetSource(nullptr);

    const std::size_t first = check.find('%');
    const std::size_t second = check.find('%', first + 1);
    ASSERT_NE(second, std::string::npos) << check;
    EXPECT_EQ(check.find('%', second + 1), std::string::npos) << check;
    EXPECT_EQ(check.substr(0, first), "1700000000123");  // the fraction of a millisecond is dropped
    EXPECT_EQ(check.substr(first + 1, second - first - 1), "1.4.2");
    const std::string digest = check.substr(second + 1);
    // A digest of 32 bytes takes 4 * ceil(32 / 3) = 44 Base64 characters, padding included.
    EXPECT_EQ(digest.size(), 44u);
    EXPECT_EQ(digest, QuellonCipher::Instance().DigestSha256("1700000000123key"));
}

TEST(QuellonCipherTest, XorCombinesBytePairsAndRefusesUnequalLengths) {
    const QuellonCipher& cipher = QuellonCipher::Instance();
    const std::vector<std::uint8_t> data{0x00, 0xFF, 0x5A, 0x12};
    const std::vector<std::uint8_t> key{0xFF, 0xFF, 0xA5, 0x12};
    // Pair by pair: 00^FF = FF, FF^FF = 00, 5A^A5 = FF, 12^12 = 00.
    EXPECT_EQ(cipher.Xor(data, key), (std::vector<std::uint8_t>{0xFF, 0x00, 0xFF, 0x00}));
    EXPECT_TRUE(cipher.Xor({}, {}).empty());

    const std::vector<std::uint8_t> shorter{0x01};
    try {
        cipher.Xor(data, shorter);
        FAIL() << "unequal lengths were accepted";
    } catch (const eng::ArgumentError& error) {
        EXPECT_EQ(error.Message(), "Data and key length are not equal.");
    }
}

TEST(QuellonCipherTest, EveryThreadGetsTheSameInstance) {
    std::vector<const QuellonCipher*> seen(8);
    std::vector<std::thread> threads;
    // The vector already holds its eight slots and does not grow, so the captured references stay
    // valid, and each thread writes only its own slot.
    for (auto& slot : seen)
        threads.emplace_back([&slot] { slot = &QuellonCipher::Instance(); });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(std::set<const QuellonCipher*>(seen.begin(), seen.end()).size(), 1u);
}

}  // namespace
