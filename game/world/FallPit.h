#pragma once
// FallPit: the floor of a level. A car that sinks below its height has fallen past every pit
// and road (under a landing slope, off the road's end, over the side), and its race ends as in a
// pit instead of falling for ever. The level tool puts one well below the lowest road.
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"

namespace game {

class FallPit : public engine::Component {
public:
    float y = -100;  // world height

    static void Fields(engine::FieldList<FallPit>& f);
};

}  // namespace game
