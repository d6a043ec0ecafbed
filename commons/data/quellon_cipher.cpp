/*
 * Makes Base64 SHA-256 digests of text, alone or joined with a key, builds a time-stamped check
 * string from them, and combines byte sequences by exclusive or. The object holds no data, so the
 * shared instance needs its lock only while it is being created.
 */
#include "commons/data/quellon_cipher.h"

#include <atomic>
#include <memory>
#include <mutex>

#include "engine/core/errors.h"
#include "engine/core/wall_clock.h"
#include "platform/crypto/base64.h"
#include "platform/crypto/sha256.h"

namespace quellon::Commons::Data {

QuellonCipher& QuellonCipher::Instance() {
    static std::mutex syncLock;
    static std::unique_ptr<QuellonCipher> owner;
    static std::atomic<QuellonCipher*> instance{nullptr};
    // Acquire pairs with the release store below, so a thread that skips the lock still sees a
    // fully constructed object.
    QuellonCipher* current = instance.load(std::memory_order_acquire);
    if (current == nullptr) {
        std::lock_guard<std::mutex> lock(syncLock);
        // Checked again because another thread may have created the instance while this one waited
        // for the lock.
        current = instance.load(std::memory_order_relaxed);
        if (current == nullptr) {
            owner.reset(new QuellonCipher());
            current = owner.get();
            instance.store(current, std::memory_order_release);
        }
    }
    return *current;
}

std::string QuellonCipher::DigestSha256(std::string_view data) const {
    return eng::platform::Base64Encode(eng::platform::Sha256(data));
}

std::string QuellonCipher::DigestSha256(std::string_view data, std::string_view key) const {
    std::string text;
    text.reserve(data.size() + key.size());
    text.append(data).append(key);
    return DigestSha256(text);
}

std::string QuellonCipher::GenerateAuthenticityCheck(std::string_view version, std::string_view key) const {
    // The clock is read once, so the visible time and the digested time are the same text.
    const std::string milliseconds = std::to_string(eng::WallClock::UtcNow().ToUnixMilliseconds());
    return milliseconds + "%" + std::string(version) + "%" + DigestSha256(milliseconds, key);
}

std::vector<std::uint8_t> QuellonCipher::Xor(std::span<const std::uint8_t> data,
                                             std::span<const std::uint8_t> key) const {
    if (data.size() != key.size()) throw eng::ArgumentError("Data and key length are not equal.");
    std::vector<std::uint8_t> result(data.size());
    // Applying the same key twice restores the data: 0x0F ^ 0x3C = 0x33, and 0x33 ^ 0x3C = 0x0F.
    for (std::size_t i = 0; i < data.size(); ++i)
        result[i] = static_cast<std::uint8_t>(data[i] ^ key[i]);
    return result;
}

}  // namespace quellon::Commons::Data
