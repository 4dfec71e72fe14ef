#pragma once
// ScreenScaler: stretches an interface object to the screen's shape. Its height follows the
// interface camera's size and its width that height times the screen's aspect, so a backdrop
// authored for a 5-unit camera spans any screen. It scales once at start and again whenever
// the menu lays the interface out for a new screen shape.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"

namespace game {

class ScreenScaler : public engine::Component {
public:
    bool is_disable_add_to_scalers_list = false;

    static void Fields(engine::FieldList<ScreenScaler>& f);

    void Start() override;
    void updateScale();

private:
    engine::Vector3 start_scale_{1, 1, 1};
};

}  // namespace game
