#include "protocol/Signing.h"

#include <openssl/evp.h>

#include <memory>

namespace protocol {

std::string Md5Hex(std::string_view data) {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), data.data(), data.size()) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), digest, &size) != 1)
        return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i) {
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0x0f];
    }
    return hex;
}

std::string RequestDigest(std::string_view secret, const Fields& fields) {
    std::string input(secret);
    for (const auto& [name, value] : fields)
        if (name != "hash") input += value;
    return Md5Hex(input);
}

std::string ExpectedReplyDigest(std::string_view reply, std::string_view secret) {
    const size_t p = reply.find(",\"hash\"");
    if (p == std::string_view::npos || p == 0) return {};
    std::string input(reply.substr(0, p));
    input += '}';
    input += secret;
    return Md5Hex(input);
}

std::string SignReply(std::string_view json_object, std::string_view secret) {
    // Drop the closing brace (and any space before it) to append the last member.
    size_t end = json_object.find_last_of('}');
    if (end == std::string_view::npos) end = json_object.size();
    std::string body(json_object.substr(0, end));
    while (!body.empty() && (body.back() == ' ' || body.back() == '\n')) body.pop_back();
    if (body == "{" || body.empty()) return "{\"hash\":\"\"}";
    const std::string digest = ExpectedReplyDigest(body + ",\"hash\"", secret);
    return body + ",\"hash\":\"" + digest + "\"}";
}

}  // namespace protocol
