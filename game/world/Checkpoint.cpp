/*
 * Lists the checkpoint's id and its four object references under the names scene data stores them
 * by.
 */
#include "game/world/Checkpoint.h"

namespace game {

void Checkpoint::Fields(engine::FieldList<Checkpoint>& f) {
    f.Add("id", &Checkpoint::id)
        .Add("coins", &Checkpoint::coins)
        .Add("turnpike", &Checkpoint::turnpike)
        .Add("lamp", &Checkpoint::lamp)
        .Add("marker", &Checkpoint::marker);
}

}  // namespace game
