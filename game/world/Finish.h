#pragma once
// Finish: the set-piece at the end of a level, on the finish collider. The race end drives the
// car into it by its type and switches its parts on at the right moments.
#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace game {

enum class FinishType {
    tunnel = 0,
    bunker_standart = 1,
    forest_camp = 2,
    air_balloon = 3,
    plane_an_72 = 4,
    tank = 5,
    barge = 6,
    mi6 = 7,
    space_rocket = 8,
    tutorial = 9,
    forest_water = 10,
    transport_mode = 11,
};

class Finish : public engine::Component {
public:
    FinishType type = FinishType::tunnel;
    engine::Ref<engine::Animator> anim_1, anim_2;      // the doors, or the tank
    engine::Ref<engine::GameObject> obj_for_activate;  // balloon, barge, helicopter, rocket, effect, splash

    static void Fields(engine::FieldList<Finish>& f);

    void OpenDoors();
    void CloseDoors();
    void TankFire();
};

}  // namespace game

template <>
struct engine::EnumNames<game::FinishType> {
    static constexpr std::pair<game::FinishType, const char*> values[] = {
        {game::FinishType::tunnel, "tunnel"},
        {game::FinishType::bunker_standart, "bunker_standart"},
        {game::FinishType::forest_camp, "forest_camp"},
        {game::FinishType::air_balloon, "air_balloon"},
        {game::FinishType::plane_an_72, "plane_an_72"},
        {game::FinishType::tank, "tank"},
        {game::FinishType::barge, "barge"},
        {game::FinishType::mi6, "mi6"},
        {game::FinishType::space_rocket, "space_rocket"},
        {game::FinishType::tutorial, "tutorial"},
        {game::FinishType::forest_water, "forest_water"},
        {game::FinishType::transport_mode, "transport_mode"}};
};
