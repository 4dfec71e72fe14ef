#pragma once
// Zombie: a body that stands, walks, crawls or runs along the road towards the car, glued to
// the ground by a short ray. It starts once a camera has seen it; two kinds throw something
// when the car comes near. The car's hit logic finds it through its ZombiePartsAccessor.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace game {

enum class ZombieType { walk = 0, with_barrel = 1, crawl = 2, run = 3, fat = 4, tank = 5, with_shield = 6, run_reverse = 7 };

class Zombie : public engine::Component {
public:
    bool always_impulse = false;
    int health = 1;
    ZombieType type = ZombieType::walk;
    float speed = 0.3f;
    float height = 0.05f;
    float impulse = 2500;
    engine::Ref<engine::Transform> ztr;
    engine::Ref<engine::GameObject> barrel;
    engine::Ref<engine::Transform> barrel_trans;
    engine::Ref<engine::GameObject> go_OnVisible;
    bool is_can_revive = false;

    static void Fields(engine::FieldList<Zombie>& f);
};

}  // namespace game

template <>
struct engine::EnumNames<game::ZombieType> {
    static constexpr std::pair<game::ZombieType, const char*> values[] = {
        {game::ZombieType::walk, "walk"},           {game::ZombieType::with_barrel, "with_barrel"},
        {game::ZombieType::crawl, "crawl"},         {game::ZombieType::run, "run"},
        {game::ZombieType::fat, "fat"},             {game::ZombieType::tank, "tank"},
        {game::ZombieType::with_shield, "with_shield"}, {game::ZombieType::run_reverse, "run_reverse"}};
};
