#pragma once
// ZombiePartsAccessor: sits on the zombie object the car's trigger meets and tells the hit
// logic which zombie it is, what to destroy and which part set replaces it.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/world/Zombie.h"

namespace game {

enum class ZombieTypeParts {
    zombie1_full_v1_parts = 0,
    zombie1_full_v2_parts = 1,
    zombie1_full_v3_parts = 2,
    zombie1_full_v4_parts = 3,
    zombie_barrel_parts = 4,
    zombie_crawl_parts = 5,
    zombie_fat_parts = 6,
    zombie_run_parts = 7,
    zombie_tank_parts = 8
};

class ZombiePartsAccessor : public engine::Component {
public:
    engine::Ref<Zombie> zombie;
    engine::Ref<engine::GameObject> root_obj;  // destroyed on a kill; the accessor's own object when empty
    ZombieTypeParts parts_type = ZombieTypeParts::zombie1_full_v1_parts;
    engine::Ref<engine::Transform> parts_spawn_pivot;
    engine::Vector3 blood_delta_pos{0, 0, 0};
    engine::Ref<engine::GameObject> barrel_fire;

    static void Fields(engine::FieldList<ZombiePartsAccessor>& f);
};

}  // namespace game

template <>
struct engine::EnumNames<game::ZombieTypeParts> {
    using P = game::ZombieTypeParts;
    static constexpr std::pair<P, const char*> values[] = {
        {P::zombie1_full_v1_parts, "zombie1_full_v1_parts"},
        {P::zombie1_full_v2_parts, "zombie1_full_v2_parts"},
        {P::zombie1_full_v3_parts, "zombie1_full_v3_parts"},
        {P::zombie1_full_v4_parts, "zombie1_full_v4_parts"},
        {P::zombie_barrel_parts, "zombie_barrel_parts"},
        {P::zombie_crawl_parts, "zombie_crawl_parts"},
        {P::zombie_fat_parts, "zombie_fat_parts"},
        {P::zombie_run_parts, "zombie_run_parts"},
        {P::zombie_tank_parts, "zombie_tank_parts"}};
};
