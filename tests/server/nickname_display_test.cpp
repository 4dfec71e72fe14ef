// The user-name label: short names whole, long ones cut at the first character that takes the
// label past 4.2 units (that character still shows), measured with the real font.
#include <gtest/gtest.h>

#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/online/BridgePHP.h"
#include "protocol/Nickname.h"

namespace game {
namespace {

class NicknameDisplayTest : public ::testing::Test {
protected:
    void SetUp() override { engine::World::Reset(); }
    void TearDown() override { engine::World::Reset(); }
    engine::TextMesh* Label(float size) {
        auto* label = engine::GameObject::Create("user_nickname_label")->AddComponent<engine::TextMesh>();
        label->characterSize = size;
        return label;
    }
};

TEST_F(NicknameDisplayTest, TenCharactersOrFewerShowWholeHoweverWide) {
    auto* label = Label(3.0f);  // ten of these are far wider than 4.2 units
    BridgePHP::SetNicknameScale(*label, "WWWWWWWWWW");
    EXPECT_EQ(label->text(), "WWWWWWWWWW");
    BridgePHP::SetNicknameScale(*label, "Жжжжжжжжжж");
    EXPECT_EQ(label->text(), "Жжжжжжжжжж");
}

TEST_F(NicknameDisplayTest, ALongNameStopsAtTheCharacterThatCrossesTheWidth) {
    const std::string name = "Roadkill_Reaper_9000_Extra";  // 26 characters
    auto* wide = Label(3.0f);
    BridgePHP::SetNicknameScale(*wide, name);
    EXPECT_EQ(wide->text(), name.substr(0, 11));  // the eleventh already crosses

    auto* narrow = Label(0.05f);
    BridgePHP::SetNicknameScale(*narrow, name);
    EXPECT_EQ(narrow->text(), name);  // never crosses: whole

    for (float size : {0.4f, 0.5f, 0.6f}) {
        auto* label = Label(size);
        BridgePHP::SetNicknameScale(*label, name);
        const std::string shown = label->text();
        ASSERT_GT(shown.size(), 10u);
        ASSERT_LT(shown.size(), name.size()) << size;
        EXPECT_GT(label->width(), BridgePHP::kNameWidth) << size;
        label->set_text(shown.substr(0, shown.size() - 1));
        EXPECT_LE(label->width(), BridgePHP::kNameWidth) << size;
    }
}

}  // namespace
}  // namespace game
