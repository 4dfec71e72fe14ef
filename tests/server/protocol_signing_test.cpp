// The bridge's signatures against digests worked out with md5sum, not with this code.
#include <gtest/gtest.h>

#include <string>

#include "protocol/Signing.h"

namespace {

using protocol::ExpectedReplyDigest;
using protocol::Fields;
using protocol::RequestDigest;
using protocol::SignReply;

struct RequestCase {
    const char* what;
    const char* secret;
    Fields fields;
    const char* digest;  // printf '%s' '<secret><values>' | md5sum
};

TEST(ProtocolSigningTest, TheRequestDigestJoinsTheSecretAndTheValuesInNameOrder) {
    const RequestCase cases[] = {
        // Sorted by name: mode, sid, v -> "s3cret" "0" "abc" "0.9.0"; the insertion order does not matter.
        {"three fields",
         "s3cret",
         {{"v", "0.9.0"}, {"sid", "abc"}, {"mode", "0"}},
         "a9cdc33043ea7bb3f5638310b9b892d8"},
        // A "hash" already on the form is not part of its own digest.
        {"hash left out",
         "s3cret",
         {{"mode", "0"}, {"hash", "zzz"}, {"sid", "abc"}, {"v", "0.9.0"}},
         "a9cdc33043ea7bb3f5638310b9b892d8"},
        {"no fields: the secret alone", "s3cret", {}, "33e1b232a4e6fa0028a6670753749a17"},
        // Ordinal order puts "comment" < "name" < "sid" < "stars" < "version" (the review post).
        {"review post",
         "x",
         {{"stars", "5"}, {"version", "1.0"}, {"sid", "sid-"}, {"name", "name-"}, {"comment", "comment-"}},
         "5d5677e4eedbf13960201dee27a2af09"},
    };
    for (const auto& c : cases) EXPECT_EQ(RequestDigest(c.secret, c.fields), c.digest) << c.what;
}

TEST(ProtocolSigningTest, Md5IsOverTheUtf8Bytes) {
    EXPECT_EQ(protocol::Md5Hex("k1Stra\xc3\x9f"
                               "e"),
              "f3b5223e671d6158d90d92abcaa064c2");
    EXPECT_EQ(protocol::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(ProtocolSigningTest, TheReplyDigestCoversTheTextBeforeTheFirstHashMember) {
    const std::string body = R"({"player":{"id":7,"name":"Ann"})";
    const char* expected = "be728999e16c1ee07735152b7daf63bc";  // body + "}" + "s3cret"
    EXPECT_EQ(ExpectedReplyDigest(body + R"(,"hash":"whatever"})", "s3cret"), expected);
    // Members after "hash" are outside the digest.
    EXPECT_EQ(ExpectedReplyDigest(body + R"(,"hash":"x","extra":1})", "s3cret"), expected);
    // No `,"hash"` at position 1 or later: the expected digest is empty.
    EXPECT_EQ(ExpectedReplyDigest(R"({"hash":""})", "s3cret"), "");
    EXPECT_EQ(ExpectedReplyDigest(R"({"player":{}})", "s3cret"), "");
    EXPECT_EQ(ExpectedReplyDigest(R"(,"hash":"")", "s3cret"), "");  // at position 0
}

TEST(ProtocolSigningTest, ASignedReplyEndsWithItsHashAndChecksOut) {
    EXPECT_EQ(SignReply(R"({"a":1})", "k"), R"({"a":1,"hash":"9b43dfdc68ec43f9d26faf2a55cde10f"})");
    EXPECT_EQ(SignReply("{}", "k"), R"({"hash":""})");
    const std::string signed_reply = SignReply(R"({"player":{"id":7,"name":"Ann"}})", "s3cret");
    EXPECT_EQ(signed_reply, R"({"player":{"id":7,"name":"Ann"},"hash":"be728999e16c1ee07735152b7daf63bc"})");
    // Another secret signs differently.
    EXPECT_NE(SignReply(R"({"a":1})", "k2"), SignReply(R"({"a":1})", "k"));
}

}  // namespace
