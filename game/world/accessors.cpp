/*
 * Binds text names to members for three components, so that data can be matched to fields by name.
 * Each Fields function chains Add calls on the list it is given and touches no component object.
 * The names are plain strings: renaming a member does not change them, and changing a string
 * breaks the match with data that uses the old one.
 */
#include "game/world/DynamicAccessor.h"
#include "game/world/Zombie.h"
#include "game/world/ZombiePartsAccessor.h"

namespace game {

// Runtime state such as is_init_ and starting_throw_ is left out, so it starts from the defaults
// in the header.
void Zombie::Fields(engine::FieldList<Zombie>& f) {
    f.Add("always_impulse", &Zombie::always_impulse)
        .Add("health", &Zombie::health)
        .Add("type", &Zombie::type)
        .Add("speed", &Zombie::speed)
        .Add("height", &Zombie::height)
        .Add("impulse", &Zombie::impulse)
        .Add("anim", &Zombie::anim)
        .Add("ztr", &Zombie::ztr)
        .Add("barrel", &Zombie::barrel)
        .Add("barrel_trans", &Zombie::barrel_trans)
        .Add("go_OnVisible", &Zombie::go_OnVisible)
        .Add("is_can_revive", &Zombie::is_can_revive);
}

void ZombiePartsAccessor::Fields(engine::FieldList<ZombiePartsAccessor>& f) {
    f.Add("zombie", &ZombiePartsAccessor::zombie)
        .Add("root_obj", &ZombiePartsAccessor::root_obj)
        .Add("parts_type", &ZombiePartsAccessor::parts_type)
        .Add("parts_spawn_pivot", &ZombiePartsAccessor::parts_spawn_pivot)
        .Add("blood_delta_pos", &ZombiePartsAccessor::blood_delta_pos)
        .Add("barrel_fire", &ZombiePartsAccessor::barrel_fire);
}

void DynamicAccessor::Fields(engine::FieldList<DynamicAccessor>& f) {
    f.Add("obj_type", &DynamicAccessor::obj_type)
        .Add("obj_type_delta_pos", &DynamicAccessor::obj_type_delta_pos)
        .Add("obj", &DynamicAccessor::obj)
        .Add("trans", &DynamicAccessor::trans)
        .Add("is_destroy_self", &DynamicAccessor::is_destroy_self)
        .Add("destroy_additional_obj", &DynamicAccessor::destroy_additional_obj)
        .Add("rigs", &DynamicAccessor::rigs)
        .Add("force", &DynamicAccessor::force)
        .Add("is_can_revive", &DynamicAccessor::is_can_revive);
}

}  // namespace game
