// The interface widgets as a scene file authors them: every field by the game's own name, with
// references resolved, and the defaults where a field is left out. A misspelt field is a load
// error naming it.
#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "engine/scene/SceneManager.h"
#include "game/ui/ConsoleTipsBottom.h"
#include "game/ui/HintsInLoading.h"
#include "game/ui/InputNickname.h"
#include "game/ui/LevelTasks.h"
#include "game/ui/LogsScroll.h"
#include "game/ui/ScrollUniversal.h"
#include "game/ui/TutorialArrowAnim.h"

namespace game::test {
namespace {

template <class T>
T* Find(const char* object) {
    engine::GameObject* go = engine::GameObject::Find(object);
    return go ? go->GetComponent<T>() : nullptr;
}

class InterfaceWidgetsSceneTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::SceneManager::SetBuildScenes({"widgets"});
    }
    void Load(const std::string& json) {
        WriteContent("scenes/widgets.json", json);
        engine::SceneManager::LoadSceneNow("widgets");
    }
};

TEST_F(InterfaceWidgetsSceneTest, EveryAuthoredFieldLoadsByItsName) {
    Load(R"({"objects": [
 {"id": 1, "name": "window_bottom"},
 {"id": 2, "name": "content_bottom"},
 {"id": 3, "name": "thumb"},
 {"id": 4, "name": "list", "components": [{"$type": "ScrollUniversal",
   "bottom_limit_point": {"ref": 1}, "container_bottom_point": {"ref": 2}, "scroll_point": {"ref": 3},
   "offset": 0.5, "is_autoscroll": true, "autoscroll_speed": 0.3, "minSwipeDist": 40, "maxSwipeTime": 0.2}]},
 {"id": 10, "name": "select_icon"},
 {"id": 11, "name": "select_label", "components": [{"$type": "TextMesh"}]},
 {"id": 12, "name": "back_icon"},
 {"id": 13, "name": "back_label", "components": [{"$type": "TextMesh"}]},
 {"id": 14, "name": "start_icon"},
 {"id": 15, "name": "start_label", "components": [{"$type": "TextMesh"},
   {"$type": "TranslateTextMesh", "translate_key": "START_RACE"}]},
 {"id": 16, "name": "tip", "components": [{"$type": "ScreenPoser"}]},
 {"id": 17, "name": "console_tips_bottom", "components": [{"$type": "ConsoleTipsBottom",
   "selectIcon": {"ref": 10}, "selectLabel": {"ref": 11}, "backIcon": {"ref": 12}, "backLabel": {"ref": 13},
   "startRaceIcon": {"ref": 14}, "startRaceLabel": {"ref": 15}, "screenPosers": [{"ref": 16}]}]},
 {"id": 20, "name": "nickname_text", "components": [{"$type": "TextMesh"}, {"$type": "BoxCollider"}]},
 {"id": 21, "name": "nickname", "components": [{"$type": "InputNickname", "input": {"ref": 20}}]},
 {"id": 30, "name": "hint_label", "components": [{"$type": "TextMesh"}]},
 {"id": 31, "name": "hint_bg"},
 {"id": 32, "name": "hints", "components": [{"$type": "HintsInLoading", "label": {"ref": 30}, "bg_container": {"ref": 31}}]},
 {"id": 40, "name": "arrow", "components": [{"$type": "TutorialArrowAnim", "delta_move": 0.4}]},
 {"id": 50, "name": "logs", "components": [{"$type": "LogsScroll", "speedFactor": 6}]},
 {"id": 60, "name": "rating_tab_2", "components": [{"$type": "TabItem", "id": 2}]}
]})");
    ASSERT_EQ(ErrorText(), "");
    auto* list = Find<ScrollUniversal>("list");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->bottom_limit_point->gameObject()->name(), "window_bottom");
    EXPECT_EQ(list->container_bottom_point->gameObject()->name(), "content_bottom");
    EXPECT_EQ(list->scroll_point->gameObject()->name(), "thumb");
    EXPECT_FLOAT_EQ(list->offset, 0.5f);
    EXPECT_TRUE(list->is_autoscroll);
    EXPECT_FLOAT_EQ(list->autoscroll_speed, 0.3f);
    EXPECT_FLOAT_EQ(list->minSwipeDist, 40);
    EXPECT_FLOAT_EQ(list->maxSwipeTime, 0.2f);

    auto* tips = Find<ConsoleTipsBottom>("console_tips_bottom");
    ASSERT_TRUE(tips);
    EXPECT_EQ(tips->selectIcon->name(), "select_icon");
    EXPECT_EQ(tips->selectLabel->gameObject()->name(), "select_label");
    EXPECT_EQ(tips->backIcon->name(), "back_icon");
    EXPECT_EQ(tips->backLabel->gameObject()->name(), "back_label");
    EXPECT_EQ(tips->startRaceIcon->name(), "start_icon");
    EXPECT_EQ(tips->startRaceLabel->translate_key, "START_RACE");
    ASSERT_EQ(tips->screenPosers.size(), 1u);
    EXPECT_EQ(tips->screenPosers[0]->gameObject()->name(), "tip");

    auto* nick = Find<InputNickname>("nickname");
    ASSERT_TRUE(nick);
    EXPECT_EQ(nick->input->name(), "nickname_text");

    auto* hints = Find<HintsInLoading>("hints");
    ASSERT_TRUE(hints);
    EXPECT_EQ(hints->label->gameObject()->name(), "hint_label");
    EXPECT_EQ(hints->bg_container->gameObject()->name(), "hint_bg");

    EXPECT_FLOAT_EQ(Find<TutorialArrowAnim>("arrow")->delta_move, 0.4f);
    EXPECT_FLOAT_EQ(Find<LogsScroll>("logs")->speedFactor, 6);
    EXPECT_EQ(Find<TabItem>("rating_tab_2")->id, 2);
}

TEST_F(InterfaceWidgetsSceneTest, FieldsLeftOutTakeTheGamesDefaults) {
    Load(R"({"objects": [
 {"id": 1, "name": "list", "components": [{"$type": "ScrollUniversal"}]},
 {"id": 2, "name": "arrow", "components": [{"$type": "TutorialArrowAnim"}]},
 {"id": 3, "name": "logs", "components": [{"$type": "LogsScroll"}]},
 {"id": 4, "name": "hints", "components": [{"$type": "HintsInLoading"}]}
]})");
    ASSERT_EQ(ErrorText(), "");
    auto* list = Find<ScrollUniversal>("list");
    EXPECT_FLOAT_EQ(list->offset, 0);
    EXPECT_FALSE(list->is_autoscroll);
    EXPECT_FLOAT_EQ(list->autoscroll_speed, 0.1f);
    EXPECT_FLOAT_EQ(list->minSwipeDist, 50);
    EXPECT_FLOAT_EQ(list->maxSwipeTime, 0.25f);
    EXPECT_FLOAT_EQ(Find<TutorialArrowAnim>("arrow")->delta_move, 0.7f);
    EXPECT_FLOAT_EQ(Find<LogsScroll>("logs")->speedFactor, 10);
    EXPECT_EQ(Find<HintsInLoading>("hints")->hintList,
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
}

TEST_F(InterfaceWidgetsSceneTest, AMisspeltFieldIsAnErrorNamingIt) {
    Load(R"({"objects": [
 {"id": 1, "name": "list", "components": [{"$type": "ScrollUniversal", "minSwipeDistance": 40}]}
]})");
    EXPECT_NE(ErrorText().find("minSwipeDistance"), std::string::npos) << ErrorText();
}

}  // namespace
}  // namespace game::test
