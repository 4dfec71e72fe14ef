// Files the scene loader must refuse quickly and clearly instead of recursing without end: a
// template that contains itself (directly or through others), trees nested thousands deep, and
// bad values too large or too deep to copy into a message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneLoader.h"

namespace engine::test {
namespace {

std::string Nested(int depth) {
    std::string json;
    for (int i = 0; i < depth; ++i) json += R"({"name": "n", "children": [)";
    json += R"({"name": "leaf"})";
    for (int i = 0; i < depth; ++i) json += "]}";
    return json;
}

using SceneLoaderLimits = EngineTest;

struct CycleCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> templates;  // name, root
    const char* start;
    std::vector<std::string_view> error;  // parts of one logged error
};

class SceneLoaderCycles : public EngineTest, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(SceneLoaderCycles, ATemplateThatContainsItselfIsAnErrorNamingTheChain) {
    for (const auto& [name, root] : GetParam().templates)
        WriteContent(std::string("templates/") + name + ".json", root);
    const std::string scene = std::string(R"({"objects": [{"template": ")") + GetParam().start + R"("}]})";
    auto json = ParseJson(scene);
    ASSERT_TRUE(json);
    EXPECT_FALSE(SceneLoader::LoadJson(*json, "cycle.json", 1));
    EXPECT_TRUE(LoggedError(GetParam().error)) << ErrorText();
    EXPECT_TRUE(World::Get().Objects().empty()) << "nothing of a failed file is created";
}

INSTANTIATE_TEST_SUITE_P(
    Templates, SceneLoaderCycles,
    ::testing::Values(
        CycleCase{"Itself",
                  {{"Loop", R"({"name": "Loop", "children": [{"template": "Loop"}]})"}},
                  "Loop",
                  {"Loop.json", "template 'Loop' contains itself", "'Loop' > 'Loop'"}},
        CycleCase{"EachOther",
                  {{"Ping", R"({"name": "Ping", "children": [{"template": "Pong"}]})"},
                   {"Pong",
                    R"({"name": "Pong", "children": [{"name": "x", "children": [{"template": "Ping"}]}]})"}},
                  "Ping",
                  {"Pong.json", "'x'", "template 'Ping' contains itself", "'Ping' > 'Pong' > 'Ping'"}},
        CycleCase{"AsItsOwnRoot", {{"Root", R"({"template": "Root"})"}}, "Root", {"contains itself"}}),
    [](const ::testing::TestParamInfo<CycleCase>& info) { return info.param.name; });

TEST_F(SceneLoaderLimits, NestingDeeperThanTheCapIsAnErrorWithItsPath) {
    auto json = ParseJson(R"({"objects": [)" + Nested(20000) + "]}");
    ASSERT_TRUE(json);
    EXPECT_FALSE(SceneLoader::LoadJson(*json, "deep.json", 1));
    EXPECT_TRUE(LoggedError({"deep.json", "'n'.'n'", "nested more than 64 deep"}))
        << ErrorText().substr(0, 2000);
    EXPECT_TRUE(World::Get().Objects().empty());
}

TEST_F(SceneLoaderLimits, NestingWithinTheCapLoads) {
    auto json = ParseJson(R"({"objects": [)" + Nested(40) + "]}");
    ASSERT_TRUE(json);
    EXPECT_TRUE(SceneLoader::LoadJson(*json, "deep.json", 1)) << ErrorText();
    EXPECT_EQ(World::Get().Objects().size(), 41u);
}

// The value of a bad field is quoted short: a huge text by its start, an array or object (which
// may nest thousands deep) by its size.
TEST_F(SceneLoaderLimits, ABadValueIsQuotedByAShortPrefix) {
    std::string deep = "1";
    for (int i = 0; i < 50000; ++i) deep = "[" + deep;
    deep += std::string(50000, ']');
    const std::string long_text(5000, 'q');
    const std::string scene =
        R"({"objects": [{"name": "a", "components": [{"$type": "TestEverything", "surface": )" + deep +
        R"(}]}, {"name": "b", "components": [{"$type": "TestEverything", "surface": ")" + long_text +
        R"("}]}, {"name": "c", "components": [{"$type": ")" + long_text + R"("}]}]})";
    auto json = ParseJson(scene);
    ASSERT_TRUE(json);
    EXPECT_FALSE(SceneLoader::LoadJson(*json, "values.json", 1));
    EXPECT_TRUE(LoggedError({"'a'", "surface", "not a value of the enumeration: an array of 1"}))
        << ErrorText();
    EXPECT_TRUE(LoggedError({"'b'", "surface", "qqqq..."})) << ErrorText().substr(0, 3000);
    EXPECT_TRUE(LoggedError({"'c'", "unknown component type 'qqqq"})) << ErrorText().substr(0, 3000);
    for (const auto& e : Errors()) EXPECT_LT(e.size(), 400u) << e.substr(0, 400);
}

TEST_F(SceneLoaderLimits, AFileWithThousandsOfFaultsLogsTheFirstAndCountsTheRest) {
    std::string objects;
    for (int i = 0; i < 1000; ++i) objects += std::string(i ? "," : "") + R"({"name": "o", "bogus": 1})";
    auto json = ParseJson(R"({"objects": [)" + objects + "]}");
    ASSERT_TRUE(json);
    EXPECT_FALSE(SceneLoader::LoadJson(*json, "faults.json", 1));
    EXPECT_LT(Errors().size(), 100u);
    EXPECT_TRUE(LoggedError({"faults.json", "960 more errors"})) << ErrorText();
}

}  // namespace
}  // namespace engine::test
