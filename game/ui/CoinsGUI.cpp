#include "game/ui/CoinsGUI.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace game {

engine::TextMesh* CoinsGUI::Text() const {
    return gameObject()->GetComponent<engine::TextMesh>();
}

void CoinsGUI::Start() {
    start_scale_ = transform()->localScale();
    start_position_ = transform()->localPosition();
    recorded_ = true;
    if (type == CoinsType::decrease)
        if (auto* tm = Text()) tm->set_text("");
}

void CoinsGUI::Anim() {
    if (!recorded_) Start();
    started_ = engine::Time::time();
    animating_ = true;
}

void CoinsGUI::Anim(int coins) {
    Anim();
    if (type != CoinsType::decrease) return;
    fade_ = engine::Color(1, 1, 1, 1);
    transform()->set_localPosition(start_position_);
    if (auto* tm = Text()) {
        tm->color = fade_;
        tm->set_text("-" + std::to_string(coins));
    }
}

void CoinsGUI::Update() {
    if (!animating_) return;
    const float t = (engine::Time::time() - started_) * 1.5f;
    const float dt = engine::Time::deltaTime();
    engine::Transform* tr = transform();
    if (type == CoinsType::add) {
        const engine::Vector3 target = t < 0.2f ? start_scale_ * 1.2f : start_scale_;
        const engine::Vector3 s = tr->localScale();
        tr->set_localScale(s + (target - s) * std::min(10 * dt, 1.0f));
    } else {
        if (t / length > 0.3f) {
            fade_.a = std::max(0.0f, fade_.a - 2.5f * dt);
            if (auto* tm = Text()) tm->color = fade_;
        }
        const engine::Vector3 p = tr->localPosition();
        tr->set_localPosition(engine::Vector3(start_position_.x, p.y - dt, start_position_.z));
    }
    if (t > length) {
        animating_ = false;
        if (type == CoinsType::add) tr->set_localScale(start_scale_);
        if (type == CoinsType::decrease)
            if (auto* tm = Text()) tm->set_text("");
    }
}

}  // namespace game
