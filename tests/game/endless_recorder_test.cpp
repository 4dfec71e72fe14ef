// The random level's recorder: every draw is recorded while a level is drawn and replayed from
// the stored list afterwards; a list that runs out or holds a value the draw cannot take is said
// clearly and the rest is drawn afresh (and recorded), never read past its end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/GameTypes.h"
#include "game/core/Main.h"
#include "game/world/EndlessLevel.h"
#include "game/world/Level.h"

namespace game {
namespace {

class EndlessRecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::World::Reset();
        ResetStatics();
        sink_ = engine::Log::AddSink([this](const engine::LogEntry& e) {
            if (e.level == engine::LogLevel::Error) errors_.push_back(e.text);
        });
        level_ = engine::GameObject::Create("random level")->AddComponent<Level>();
        level_->id = 9;
        level_->is_random_lvl = true;
        Main::current_level = level_;
        generator_ = engine::GameObject::Create("EndlessLevel")->AddComponent<EndlessLevel>();
        engine::Random::InitState(11);
    }
    void TearDown() override {
        engine::Log::RemoveSink(sink_);
        engine::World::Reset();
        ResetStatics();
        engine::Log::SetEcho(true);
    }

    std::string Errors() const {
        std::string all;
        for (const auto& e : errors_) all += e + "\n";
        return all;
    }

    Level* level_ = nullptr;
    EndlessLevel* generator_ = nullptr;
    std::vector<std::string> errors_;
    int sink_ = 0;
};

TEST(EndlessPathTextTest, StoredTextsReadBackOrAreRefusedWithAReason) {
    struct Case {
        const char* text;
        bool ok;
        std::vector<int> values;
    };
    const Case cases[] = {
        {"[20,1,5,0,-12]", true, {20, 1, 5, 0, -12}},
        {"", true, {}},  // never drawn, or just redrawn
        {"[]", true, {}},
        {"[20,1,", false, {}},
        {"{\"max_parts\":20}", false, {}},
        {"[20,1.5]", false, {}},
        {"[20,\"1\"]", false, {}},
        {"0;1;2", false, {}},
    };
    for (const auto& c : cases) {
        std::vector<int> out = {99};
        std::string error;
        EXPECT_EQ(EndlessLevel::ParsePath(c.text, &out, &error), c.ok) << c.text;
        EXPECT_EQ(out, c.values) << c.text;
        EXPECT_EQ(error.empty(), c.ok) << c.text << ": " << error;
    }
    EXPECT_EQ(EndlessLevel::PathText({20, 1, 7, -40, 64}), "[20,1,7,-40,64]");
    EXPECT_EQ(EndlessLevel::PathText({}), "[]");
}

TEST_F(EndlessRecorderTest, ADrawnLevelRecordsEveryDrawAndAFloatAsItsHundredths) {
    std::vector<int> ints;
    std::vector<float> floats;
    for (int i = 0; i < 50; ++i) {
        ints.push_back(generator_->MyRandom(0, 22));
        floats.push_back(generator_->MyRandom(-0.4f, 0.65f));
    }
    ASSERT_EQ(EndlessLevel::random_values.size(), 100u);
    bool saw_low = false, saw_high = false;
    for (size_t i = 0; i < 50; ++i) {
        const int as_int = EndlessLevel::random_values[2 * i];
        const int hundredths = EndlessLevel::random_values[2 * i + 1];
        EXPECT_EQ(as_int, ints[i]);
        EXPECT_GE(as_int, 0);
        EXPECT_LT(as_int, 22);
        // -0.4 .. 0.65 is drawn as -40 .. 64 hundredths: 0.65 itself is never drawn.
        EXPECT_GE(hundredths, -40);
        EXPECT_LE(hundredths, 64);
        EXPECT_FLOAT_EQ(floats[i], static_cast<float>(hundredths) / 100.0f);
        saw_low |= hundredths < 0;
        saw_high |= hundredths > 40;
    }
    EXPECT_TRUE(saw_low && saw_high) << "the draws cover the range";
    EXPECT_TRUE(errors_.empty()) << Errors();
}

TEST_F(EndlessRecorderTest, OnlyTheRandomLevelItselfIsRecorded) {
    level_->is_random_lvl_test = true;  // the editor's test level is drawn afresh each time
    generator_->MyRandom(0, 10);
    EXPECT_TRUE(EndlessLevel::random_values.empty());

    level_->is_random_lvl_test = false;
    generator_->is_endless = true;  // the survival road is never replayed
    generator_->MyRandom(0, 10);
    EXPECT_TRUE(EndlessLevel::random_values.empty());

    generator_->is_endless = false;
    Main::current_level = nullptr;  // a scene opened without a level
    generator_->MyRandom(0, 10);
    EXPECT_TRUE(EndlessLevel::random_values.empty());
}

TEST_F(EndlessRecorderTest, AStoredLevelReplaysItsDrawsInOrderWithoutTouchingTheGenerator) {
    EndlessLevel::ReplayFrom({20, 1, 7, -12, 3, 64}, 2);
    engine::Random::InitState(5);
    const int untouched = engine::Random::Range(0, 1000000);
    engine::Random::InitState(5);
    EXPECT_EQ(generator_->MyRandom(0, 22), 7);
    EXPECT_FLOAT_EQ(generator_->MyRandom(-0.4f, 0.65f), -0.12f);
    EXPECT_EQ(generator_->MyRandom(3, 7), 3);
    EXPECT_FLOAT_EQ(generator_->MyRandom(-0.4f, 0.65f), 0.64f);
    EXPECT_EQ(EndlessLevel::count_random(), 6);
    EXPECT_FALSE(EndlessLevel::is_random_path());
    EXPECT_EQ(engine::Random::Range(0, 1000000), untouched) << "a replay draws nothing from the generator";
    EXPECT_TRUE(errors_.empty()) << Errors();
}

TEST_F(EndlessRecorderTest, ARecordingThatRunsOutIsSaidAndTheRestIsDrawnAfreshAndRecorded) {
    EndlessLevel::ReplayFrom({20, 1, 4}, 2);
    EXPECT_EQ(generator_->MyRandom(0, 22), 4);
    ASSERT_TRUE(errors_.empty());
    const int fresh = generator_->MyRandom(0, 22);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("random error!!"), std::string::npos) << errors_[0];
    EXPECT_NE(errors_[0].find("ran out after 3 values"), std::string::npos) << errors_[0];
    EXPECT_GE(fresh, 0);
    EXPECT_LT(fresh, 22);
    EXPECT_TRUE(EndlessLevel::is_random_path());
    // The recording goes on from where it stopped, so storing it makes the level whole again.
    EXPECT_EQ(EndlessLevel::random_values, (std::vector<int>{20, 1, 4, fresh}));
    generator_->MyRandom(0, 22);
    EXPECT_EQ(EndlessLevel::random_values.size(), 5u);
    EXPECT_EQ(errors_.size(), 1u) << Errors();
}

TEST_F(EndlessRecorderTest, ARecordedValueTheDrawCannotTakeIsRefusedAndDrawnAfresh) {
    struct Case {
        std::vector<int> stored;
        int lo, hi;
        const char* said;
    };
    const Case cases[] = {
        {{20, 1, 57}, 0, 22, "value 57 at position 2 is outside 0..21"},
        {{20, 1, -1}, 0, 22, "value -1 at position 2 is outside 0..21"},
        {{20, 1, 22}, 0, 22, "value 22 at position 2 is outside 0..21"},  // the upper bound is never drawn
        {{20, 1, 65}, -40, 65, "value 65 at position 2 is outside -40..64"},
    };
    for (const auto& c : cases) {
        errors_.clear();
        EndlessLevel::ReplayFrom(c.stored, 2);
        const int v = generator_->MyRandom(c.lo, c.hi);
        EXPECT_GE(v, c.lo);
        EXPECT_LT(v, c.hi);
        ASSERT_EQ(errors_.size(), 1u) << c.said;
        EXPECT_NE(errors_[0].find(c.said), std::string::npos) << errors_[0];
        EXPECT_EQ(EndlessLevel::random_values, (std::vector<int>{20, 1, v})) << c.said;
    }
}

}  // namespace
}  // namespace game
