/*
 * Hashes bytes with OpenSSL's one-shot digest call and throws Error when it fails or reports a
 * length other than 32, so a caller gets a full digest or an exception.
 */
#include "platform/crypto/sha256.h"

#include <openssl/evp.h>

#include "engine/core/errors.h"

namespace eng::platform {

Sha256Digest Sha256(std::span<const std::uint8_t> bytes) {
    Sha256Digest digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1 ||
        length != digest.size()) {
        throw Error("SHA-256 failed");
    }
    return digest;
}

Sha256Digest Sha256(std::string_view text) {
    return Sha256(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace eng::platform
