// The form codec: what the client writes the server reads back, and every malformed body is
// refused with a message that says what is wrong.
#include <gtest/gtest.h>

#include <string>

#include "protocol/Form.h"

namespace {

using protocol::EncodeForm;
using protocol::Fields;
using protocol::ParseForm;

TEST(ProtocolFormTest, EncodedFieldsReadBackUnchanged) {
    const Fields fields = {{"name", "Jürgen Ö_ 1+1=2&more%"},
                           {"path", "0.5;1;2|0.6;1.1;2.2"},
                           {"save", R"({"co":120,"l0":3})"},
                           {"empty", ""}};
    const std::string body = EncodeForm(fields);
    EXPECT_EQ(body.find(' '), std::string::npos);
    const auto parsed = ParseForm(body);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.fields, fields);
}

TEST(ProtocolFormTest, PlusAndBareNamesAreRead) {
    const auto parsed = ParseForm("a=x+y&b&&c=%41");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.fields, (Fields{{"a", "x y"}, {"b", ""}, {"c", "A"}}));
}

TEST(ProtocolFormTest, MalformedBodiesAreRefusedWithAReason) {
    protocol::FormLimits small;
    small.max_fields = 3;
    small.max_value_bytes = 8;
    const struct {
        const char* body;
        const char* reason;  // a part of the message
    } cases[] = {
        {"a=%4", "bad percent escape in field 'a'"},
        {"a=%zz", "bad percent escape in field 'a'"},
        {"a=1%", "bad percent escape"},
        {"%g1=1", "bad percent escape in a field name"},
        {"=1", "field name is empty"},
        {"Mode=1", "not [a-z0-9_]"},
        {"a=1&a=2", "'a' given twice"},
        {"a=1&b=2&c=3&d=4", "more than 3 fields"},
        {"a=123456789", "'a' longer than 8 bytes"},
        {"a=%00", "NUL byte in field 'a'"},
        {"a=%C3%28", "invalid UTF-8 in field 'a'"},
        {"a=%ED%A0%80", "invalid UTF-8"},  // a surrogate
        {"a=%C0%AF", "invalid UTF-8"},     // an overlong slash
        {"a=%F0%9F%98", "invalid UTF-8"},  // truncated
    };
    for (const auto& c : cases) {
        const auto parsed = ParseForm(c.body, small);
        EXPECT_FALSE(parsed.ok()) << c.body;
        EXPECT_NE(parsed.error.find(c.reason), std::string::npos) << c.body << " -> " << parsed.error;
        EXPECT_TRUE(parsed.fields.empty()) << c.body;
    }
}

TEST(ProtocolFormTest, Utf8CheckAcceptsEveryLengthOfCodePoint) {
    EXPECT_TRUE(protocol::IsValidUtf8("a\xc3\xa4\xe2\x82\xac\xf0\x9f\x98\x80"));
    EXPECT_FALSE(protocol::IsValidUtf8("\xf4\x90\x80\x80"));  // above U+10FFFF
    EXPECT_FALSE(protocol::IsValidUtf8("\x80"));
}

}  // namespace
