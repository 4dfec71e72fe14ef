#pragma once
// DynamicAccessor: on a breakable prop. When the car smashes it, it says which explosion to
// show, what to switch on, detach or destroy, and which bodies fly apart.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace game {

enum class ObjectPullType {
    None = 0,
    Expl_Fast_Small = 1,
    Expl_Fast_Big = 2,
    Expl_Plus_Small = 3,
    Expl_Plus_Big = 4,
    Wood_Box_Smoke = 5
};

class DynamicAccessor : public engine::Component {
public:
    ObjectPullType obj_type = ObjectPullType::None;
    engine::Vector3 obj_type_delta_pos{0, 0, 0};
    engine::Ref<engine::GameObject> obj;
    engine::Ref<engine::Transform> trans;
    bool is_destroy_self = false;
    engine::Ref<engine::GameObject> destroy_additional_obj;
    std::vector<engine::Ref<engine::Rigidbody>> rigs;
    float force = 3;
    bool is_can_revive = false;

    static void Fields(engine::FieldList<DynamicAccessor>& f);
};

}  // namespace game

template <>
struct engine::EnumNames<game::ObjectPullType> {
    using P = game::ObjectPullType;
    static constexpr std::pair<P, const char*> values[] = {{P::None, "None"},
                                                           {P::Expl_Fast_Small, "Expl_Fast_Small"},
                                                           {P::Expl_Fast_Big, "Expl_Fast_Big"},
                                                           {P::Expl_Plus_Small, "Expl_Plus_Small"},
                                                           {P::Expl_Plus_Big, "Expl_Plus_Big"},
                                                           {P::Wood_Box_Smoke, "Wood_Box_Smoke"}};
};
