#pragma once
// BusDestroy: the wrecked bus. Its crash animation calls Explosion (an animation event) at the
// moment the bus blows up.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace game {

class BusDestroy : public engine::Component {
public:
    engine::Ref<engine::GameObject> expl;

    static void Fields(engine::FieldList<BusDestroy>& f);

    void Explosion();
    void OnAnimationEvent(const std::string& function) override;
};

}  // namespace game
