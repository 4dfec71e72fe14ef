#pragma once
// The interface's small records: a leaderboard tab (found on a tab button's object, so it is a
// component), one task row of the map panel or the loading screen, and, from the level
// catalogue, a level's task.
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/Ref.h"
#include "game/world/Level.h"  // LevelTasks and TaskType

namespace game {

class TabItem : public engine::Component {
public:
    int id = 0;  // the leaderboard tab this button opens
    static void Fields(engine::FieldList<TabItem>& f);
};

struct LevelTaskGUI {
    engine::Ref<engine::MeshRenderer> icon;
    engine::Ref<engine::TextMesh> text;
    static void Fields(engine::FieldList<LevelTaskGUI>& f);
};

}  // namespace game
