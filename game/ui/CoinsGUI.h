#pragma once
// CoinsGUI: a coin label that answers a change of the balance: the balance swells for a moment
// when coins come in; a "-250" under it sinks and fades when coins are spent.
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"

namespace game {

enum class CoinsType { add = 0, decrease = 1 };

class CoinsGUI : public engine::Component {
public:
    CoinsType type = CoinsType::add;
    float length = 1;  // in units of 1.5 x seconds

    static void Fields(engine::FieldList<CoinsGUI>& f);

    void Start() override;
    void Update() override;
    void Anim();
    void Anim(int coins);
    bool animating() const { return animating_; }

private:
    engine::TextMesh* Text() const;

    engine::Vector3 start_scale_{1, 1, 1};
    engine::Vector3 start_position_{0, 0, 0};
    engine::Color fade_{1, 1, 1, 1};
    float started_ = 0;
    bool animating_ = false;
    bool recorded_ = false;
};

}  // namespace game

template <>
struct engine::EnumNames<game::CoinsType> {
    static constexpr std::pair<game::CoinsType, const char*> values[] = {
        {game::CoinsType::add, "add"}, {game::CoinsType::decrease, "decrease"}};
};
