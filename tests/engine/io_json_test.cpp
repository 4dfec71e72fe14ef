/*
 * Checks a JSON parser wrapper that reports failure through an empty optional and an error text
 * instead of an exception. Valid text, many kinds of bad text, a call without an error string and
 * extreme nesting are each passed straight to ParseJson.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/io/Json.h"

namespace engine {
namespace {

TEST(IoJson, ParsesValidText) {
    // Starts out filled, to show that a successful parse clears an old message.
    std::string error = "stale";
    auto json = ParseJson(R"({"name": "garage", "ids": [1, 2, 3], "scale": 0.5, "on": true})", &error);
    ASSERT_TRUE(json.has_value());
    EXPECT_TRUE(error.empty());
    EXPECT_EQ((*json)["name"], "garage");
    EXPECT_EQ((*json)["ids"].size(), 3u);
    EXPECT_DOUBLE_EQ((*json)["scale"].get<double>(), 0.5);
    EXPECT_TRUE((*json)["on"].get<bool>());
}

TEST(IoJson, BadTextGivesNulloptAndAMessageInsteadOfThrowing) {
    const char* bad[] = {"",
                         "{",
                         R"({"a": 1,})",
                         R"({"a": 1} trailing)",
                         "[1, 2",
                         "{'single': 1}",
                         "// comment\n{}",
                         "nul",
                         "\"unterminated",
                         "1e999",      // overflow comes as another kind of exception
                         "\"\xff\""};  // not UTF-8
    // Each text gets a fresh error string, so a message from the previous one cannot satisfy the
    // check.
    for (const char* text : bad) {
        std::string error;
        std::optional<Json> json;
        EXPECT_NO_THROW(json = ParseJson(text, &error)) << text;
        EXPECT_FALSE(json.has_value()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    // The message says where it went wrong.
    std::string error;
    ParseJson("{\"a\": 1,\n \"b\": }", &error);
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
}

TEST(IoJson, ErrorPointerIsOptional) {
    EXPECT_FALSE(ParseJson("{oops}").has_value());
    EXPECT_TRUE(ParseJson("[]").has_value());
}

TEST(IoJson, DeepNestingDoesNotCrash) {
    // With one stack frame per level, parsing or destroying 100000 nested arrays could exhaust the
    // stack, so both have to work without deep recursion.
    std::string deep = std::string(100000, '[') + std::string(100000, ']');
    auto json = ParseJson(deep);
    ASSERT_TRUE(json.has_value());
    EXPECT_TRUE(json->is_array());
    // The same depth left unclosed has to fail in the ordinary way.
    EXPECT_FALSE(ParseJson(std::string(100000, '[')).has_value());
}

}  // namespace
}  // namespace engine
