/*
 * Hashes a block of bytes through OpenSSL's EVP interface and spells the digest as lower-case hex,
 * giving an empty string when a step fails.
 */
#include "engine/io/Md5.h"

#include <openssl/evp.h>

#include <memory>

#include "engine/core/Log.h"

namespace engine {

std::string Md5Hex(std::string_view data) {
    // The deleter frees the context on every return path, the failing one included.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), data.data(), data.size()) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), digest, &size) != 1) {
        Log::Error("Md5Hex: the crypto library could not compute an MD5 digest");
        return {};
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i) {
        // High half first: byte 0x3f becomes "3f".
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0x0f];
    }
    return hex;
}

}  // namespace engine
