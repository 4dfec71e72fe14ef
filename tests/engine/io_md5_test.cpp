#include <gtest/gtest.h>

#include <string>

#include "engine/io/Md5.h"

namespace engine {
namespace {

struct Md5Case {
    std::string input;
    const char* hex;
};

// The test suite of RFC 1321, appendix A.5.
TEST(IoMd5, MatchesTheRfc1321Vectors) {
    const Md5Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Md5Case& c : cases) EXPECT_EQ(Md5Hex(c.input), c.hex) << '"' << c.input << '"';
}

// Digests of bytes a C string would cut short, UTF-8 and input spanning many blocks (reference
// values from Python's hashlib).
TEST(IoMd5, HashesEveryByteOfTheView) {
    EXPECT_EQ(Md5Hex(std::string("a\0b", 3)), "70350f6027bce3713f6b76473084309b");
    EXPECT_NE(Md5Hex(std::string("a\0b", 3)), Md5Hex("a"));
    EXPECT_EQ(Md5Hex("Stra\xc3\x9f"
                     "e \xe2\x9c\x93"),
              "fd09362f5a0f9bbf0cede2d6f2c1c281");
    EXPECT_EQ(Md5Hex(std::string(1000000, 'a')), "7707d6ae4e027c70eea2a935c2296f21");
}

}  // namespace
}  // namespace engine
