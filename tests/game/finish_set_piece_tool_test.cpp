// The level tool's finish set-piece: a description names the template and the children the
// Finish drives, the tool places the template on the road past the line and ties the Finish's
// references to those children; a description naming what the template lacks is refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../tools/ToolRun.h"
#include "engine/io/Json.h"

namespace {

namespace fs = std::filesystem;
using tools::test::kSource;
using tools::test::ReadText;

class FinishSetPieceToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("rr-setpiece-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "levels");
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The level `name` with this finish, made with the repository's templates into the folder.
    tools::test::ToolRun Make(const std::string& name, const std::string& finish) {
        std::ofstream(dir_ / "levels" / (name + ".json"))
            << R"({"road": {"material": "garage_floor", "segments": [{"flat": 100}, {"slope": 40, "rise": 4},
                                                                      {"flat": 100}]},
                   "finish": )"
            << finish << "}";
        const fs::path out = dir_ / "out.txt";
        return tools::test::RunTool(
            "python3 " + (kSource / "tools/level/gen_level.py").string() + " --levels " +
                (dir_ / "levels").string() + " --content " + (kSource / "content").string() + " --out " +
                (dir_ / "scenes").string() + " " + name + " >" + out.string() + " 2>&1",
            out);
    }

    engine::Json Scene(const std::string& name) {
        return engine::ParseJson(ReadText(dir_ / "scenes" / (name + ".json"))).value_or(engine::Json());
    }
    static const engine::Json* Named(const engine::Json& scene, const std::string& name) {
        for (const auto& o : scene["objects"])
            if (o.value("name", "") == name) return &o;
        return nullptr;
    }

    fs::path dir_;
};

TEST_F(FinishSetPieceToolTest, TheTemplateStandsOnTheRoadAndTheFinishHoldsItsParts) {
    const auto run =
        Make("bunker", R"({"z": 90, "type": "bunker_standart", "set_piece": {"template": "finish_bunker",
        "offset": [1, 0.5, 30], "anim_1": "door_left", "anim_2": "door_right", "obj_for_activate": ""}})");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const engine::Json scene = Scene("bunker");
    const engine::Json* piece = Named(scene, "finish_bunker");
    const engine::Json* finish = Named(scene, "finish");
    ASSERT_TRUE(piece && finish);
    EXPECT_EQ((*piece)["template"], "finish_bunker");
    // The road starts at -20, so its slope runs from 80 to 120: 30 m past the line is its top, 4 m
    // up, and the offset lifts it 0.5 more.
    EXPECT_EQ((*piece)["transform"]["position"], engine::Json::array({1, 4.5, 120}));
    const engine::Json* component = nullptr;
    for (const auto& c : (*finish)["components"])
        if (c["$type"] == "Finish") component = &c;
    ASSERT_TRUE(component);
    EXPECT_EQ((*component)["obj_for_activate"]["ref"], (*piece)["id"]);
    ASSERT_EQ((*piece)["overrides"].size(), 2u);
    for (const auto& [field, path] : {std::pair{"anim_1", "door_left"}, std::pair{"anim_2", "door_right"}}) {
        bool tied = false;
        for (const auto& o : (*piece)["overrides"])
            if (o["path"] == path) {
                EXPECT_EQ(o["$type"], "Animator");
                EXPECT_EQ(o["$id"], (*component)[field]["ref"]);
                tied = true;
            }
        EXPECT_TRUE(tied) << field;
    }
}

TEST_F(FinishSetPieceToolTest, WhatTheTemplateLacksIsRefusedByName) {
    const struct {
        const char* finish;
        const char* message;
    } cases[] = {
        {R"({"z": 90, "set_piece": {"template": "finish_bunker"}})", "finish.set_piece: needs a finish.type"},
        {R"({"z": 90, "type": "tank", "set_piece": {"template": "finish_nowhere"}})",
         "finish.set_piece.template: no template 'finish_nowhere'"},
        {R"({"z": 90, "type": "tank", "set_piece": {"template": "finish_tank", "anim_1": "gun"}})",
         "finish.set_piece.anim_1: no child 'gun' in the template"},
        {R"({"z": 90, "type": "tank", "set_piece": {"template": "finish_tank", "anim_1": "blast"}})",
         "finish.set_piece.anim_1: 'blast' in finish_tank has no Animator"},
        {R"({"z": 90, "type": "barge", "set_piece": {"template": "finish_barge", "speed": 3}})", "speed"},
    };
    for (const auto& c : cases) {
        const auto run = Make("bad", c.finish);
        EXPECT_EQ(run.exit_code, 2) << c.finish;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(dir_ / "scenes" / "bad.json")) << "nothing written for " << c.finish;
    }
}

}  // namespace
