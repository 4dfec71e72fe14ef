#pragma once
// Checkpoint: an endless-level checkpoint (or a finish used as one). The car switches its lamp
// on when it drives through.
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace game {

class Checkpoint : public engine::Component {
public:
    int id = -1;
    engine::Ref<engine::GameObject> coins;
    engine::Ref<engine::GameObject> turnpike;
    engine::Ref<engine::GameObject> lamp;
    engine::Ref<engine::GameObject> marker;

    static void Fields(engine::FieldList<Checkpoint>& f);
};

}  // namespace game
