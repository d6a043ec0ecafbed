#include "platform/crypto/base64.h"

#include <openssl/evp.h>

namespace eng::platform {

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    // EVP_EncodeBlock writes a terminating NUL after the 4 characters per started 3 bytes.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                        static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

}  // namespace eng::platform
