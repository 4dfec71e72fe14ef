#pragma once
// ReplayGUI: one line of the level panel's replay list (a component of the line template).
#include "engine/render/TextMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/online/Replay.h"

namespace game {

class ReplayGUI : public engine::Component {
public:
    engine::Ref<engine::TextMesh> r_pos_name, r_time, r_points;
    engine::Ref<engine::GameObject> r_selected;  // the selection marker
    Replay current_replay;
    bool has_replay = false;  // a line the list filled (the template itself has none)

    static void Fields(engine::FieldList<ReplayGUI>& f);
};

}  // namespace game
