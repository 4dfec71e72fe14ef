// Bad input for the two readers that face the network: the server's form reader and the game's
// reply reader. Random, truncated, huge, NUL-laden and broken-UTF-8 bodies must each end in a
// result or a clear error, never a crash. Bounded and seeded, so a failure repeats.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "game/online/BridgePHP.h"
#include "protocol/Form.h"
#include "protocol/Signing.h"
#include "server/bridge/Plausibility.h"

namespace {

constexpr int kRounds = 3000;

std::string RandomBytes(std::mt19937& rng, size_t max_len, const std::string& alphabet = "") {
    std::uniform_int_distribution<size_t> len(0, max_len);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string s(len(rng), '\0');
    for (auto& c : s)
        c = alphabet.empty() ? static_cast<char>(byte(rng))
                             : alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(rng)];
    return s;
}

const std::string kGoodReply =
    R"({"player":{"id":7,"sid":0,"name":"Ann","save_time":"2026-06-15 10:00:00","country_id":56,"rnd_key":99},)"
    R"("replays":[{"pos":1,"id":3,"user_id":7,"name":"Ann","time":6537,"points":120}],)"
    R"("rating":[{"pos":1,"id":7,"name":"Ann","country_id":56,"points":900,"pumpkins":0}],"save":"{\"co\":5}"})";

TEST(ParsersFuzzTest, TheFormReaderEndsEveryBodyInFieldsOrAReason) {
    std::mt19937 rng(20260615);
    const std::string form_chars = "abz_09=&%+AFaf\xc3\xa4\x80\xff";
    for (int i = 0; i < kRounds; ++i) {
        const std::string body = i % 2 ? RandomBytes(rng, 200) : RandomBytes(rng, 200, form_chars);
        const auto result = protocol::ParseForm(body);
        if (result.ok()) {
            // What it accepts is well-formed: names of the allowed set, UTF-8 values without NUL.
            for (const auto& [name, value] : result.fields) {
                EXPECT_FALSE(name.empty());
                EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_"), std::string::npos);
                EXPECT_TRUE(protocol::IsValidUtf8(value));
                EXPECT_EQ(value.find('\0'), std::string::npos);
            }
            // And it survives a round trip.
            EXPECT_EQ(protocol::ParseForm(protocol::EncodeForm(result.fields)).fields, result.fields);
        } else {
            EXPECT_TRUE(result.fields.empty());
            EXPECT_FALSE(result.error.empty());
        }
    }
}

TEST(ParsersFuzzTest, HugeAndTruncatedFormsAreRefusedOrReadWhole) {
    const std::string signed_form =
        protocol::EncodeForm({{"mode", "3"}, {"name", "Jürgen"}, {"save", R"({"co":5})"}, {"hash", "x"}});
    for (size_t cut = 0; cut <= signed_form.size(); ++cut) {
        const auto result = protocol::ParseForm(signed_form.substr(0, cut));
        EXPECT_TRUE(result.ok() || !result.error.empty()) << cut;
    }
    const auto huge = protocol::ParseForm("path=" + std::string(2 << 20, 'a'));
    EXPECT_FALSE(huge.ok());
    EXPECT_NE(huge.error.find("longer than"), std::string::npos);
    const auto many = protocol::ParseForm(std::string(100000, '&') + "a=1");
    EXPECT_TRUE(many.ok());  // empty pairs are no fields
}

TEST(ParsersFuzzTest, TheReplyReaderEndsEveryTextInARecordOrAFailure) {
    std::mt19937 rng(777);
    // Truncations of a real reply: each is either read or refused, and a read one is still checked.
    for (size_t cut = 0; cut <= kGoodReply.size(); ++cut) {
        game::BridgeData data;
        std::string error;
        const auto read = game::ReadBridgeData(kGoodReply.substr(0, cut), data, &error);
        if (read == game::ReplyRead::Failed) {
            EXPECT_FALSE(error.empty()) << cut;
        }
        EXPECT_FALSE(game::VerifyBridgeReply(kGoodReply.substr(0, cut), data, "s3cret")) << cut;
    }
    const std::string json_chars = "{}[]\":,0123456789-.eEtrufalsn \\u\x00\xff\xc3";
    for (int i = 0; i < kRounds; ++i) {
        std::string text = i % 3 ? RandomBytes(rng, 120, json_chars) : RandomBytes(rng, 120);
        if (i % 5 == 0) {  // mutate the real reply at one place
            text = kGoodReply;
            text[std::uniform_int_distribution<size_t>(0, text.size() - 1)(rng)] =
                static_cast<char>(std::uniform_int_distribution<int>(0, 255)(rng));
        }
        game::BridgeData data;
        std::string error;
        const auto read = game::ReadBridgeData(text, data, &error);
        if (read == game::ReplyRead::Failed) {
            EXPECT_FALSE(error.empty());
            EXPECT_FALSE(data.player.has_value());
        }
        // Without the secret's digest nothing passes, whatever the text.
        EXPECT_FALSE(game::VerifyBridgeReply(text, data, "s3cret"));
    }
}

TEST(ParsersFuzzTest, WrongTypesAndOddRepliesAreFailuresWithAReason) {
    const struct {
        std::string text;
        game::ReplyRead read;
    } cases[] = {
        {"security_error", game::ReplyRead::Failed},
        {"", game::ReplyRead::Failed},
        {"null", game::ReplyRead::NoObject},
        {"[1,2]", game::ReplyRead::Failed},
        {R"({"player":{"id":"seven"}})", game::ReplyRead::Failed},
        {R"({"player":{"id":1e12}})", game::ReplyRead::Failed},
        {R"({"replays":{"pos":1}})", game::ReplyRead::Failed},
        {R"({"save":5})", game::ReplyRead::Failed},
        {std::string("{\"player\":{\"name\":\"a\0b\"}}", 26), game::ReplyRead::Failed},
        {R"({"unknown":[1,{"x":2}],"hash":""})", game::ReplyRead::Object},
        {"{\"player\":{\"name\":\"" + std::string(1 << 20, 'x') + "\"}}", game::ReplyRead::Object},
    };
    for (const auto& c : cases) {
        game::BridgeData data;
        std::string error;
        EXPECT_EQ(game::ReadBridgeData(c.text, data, &error), c.read) << c.text.substr(0, 60);
        if (c.read == game::ReplyRead::Failed) {
            EXPECT_FALSE(error.empty()) << c.text.substr(0, 60);
        }
    }
}

TEST(ParsersFuzzTest, ReplayPathsOfAnyShapeAreJudgedWithoutACrash) {
    std::mt19937 rng(99);
    server::PlausibilityRules rules;
    for (int i = 0; i < kRounds; ++i) {
        const std::string path = RandomBytes(rng, 80, "0123456789i.-e+naif ");
        const std::string verdict = server::CheckPath(rules, 1000, path);
        std::string error;
        if (!server::ParsePath(path, &error)) {
            EXPECT_FALSE(verdict.empty()) << path;
        }
    }
}

}  // namespace
