#include "game/world/objDestructorHints.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "game/vehicle/CarController.h"

namespace game {

float objDestructorHints::age() const {
    return engine::Time::time() - start_time_;
}

void objDestructorHints::Animate() {
    // Captured once, before any animation has touched the label. Capturing again on a later call
    // would take a half-faded colour or an enlarged scale as the resting look.
    if (!is_init_) {
        is_init_ = true;
        scale_ = transform()->localScale();
        start_scale_ = scale_.x;
        start_height_ = transform()->localPosition().y;
        ren_ = gameObject()->GetComponent<engine::Renderer>();
        if (ren_ && ren_->activeMaterial())
            start_color_ = ren_->activeMaterial()->data.color;
        else if (ren_back && ren_back->activeMaterial())
            start_color_ = ren_back->activeMaterial()->data.color;
        if (tm) start_color_text_ = tm->color;
    }
    gameObject()->SetActive(true);
    start_time_ = engine::Time::time();
    if (type == HintType::damage) {
        engine::Vector3 p = transform()->localPosition();
        transform()->set_localPosition(engine::Vector3(p.x, start_height_, p.z));
        if (tm) tm->color = start_color_text_;
    }
    if (type == HintType::combo) {
        // A combo label stays up while the combo window is open, at least 0.3 s.
        timeToDestruct = std::max(0.3f, CarController::zombie_kill_last_time - start_time_);
    }
    if (ren_) ren_->material()->data.color = start_color_;
    if (ren_back) ren_back->material()->data.color = start_color_;
    // Only the alpha is restored here, so the text keeps its current red, green and blue; a damage
    // label got its whole colour back above.
    if (tm) tm->color.a = start_color_text_.a;
    if (ren_transform && tm) {
        engine::Vector3 s = ren_transform->localScale();
        // The backing's width follows the text: a size of 10 gives 28.
        ren_transform->set_localScale(
            engine::Vector3(static_cast<float>(tm->text().size()) * 2.8f, s.y, s.z));
    }
}

void objDestructorHints::SetDamageToBack() {
    // The grey lasts until the next Animate, which gives a damage label its recorded colour again.
    if (tm) tm->color = engine::Color(0.5f, 0.5f, 0.5f, 1);
    engine::Vector3 p = transform()->localPosition();
    transform()->set_localPosition(engine::Vector3(p.x, p.y, p.z + 0.01f));
}

// Lowers the alpha by amount, stopping at 0. The result stays in the colours between frames, so
// callers pass a multiple of the frame time: 2 * dt takes a full alpha to 0 in half a second.
void objDestructorHints::Fade(float amount, bool with_back) {
    if (tm) tm->color.a = std::max(0.0f, tm->color.a - amount);
    if (ren_) {
        auto& c = ren_->material()->data.color;
        c.a = std::max(0.0f, c.a - amount);
    }
    if (with_back && ren_back) {
        auto& c = ren_back->material()->data.color;
        c.a = std::max(0.0f, c.a - amount);
    }
}

void objDestructorHints::Update() {
    const float dt = engine::Time::deltaTime();
    const float t = age();
    // The floor keeps t / T defined when timeToDestruct is 0.
    const float T = std::max(1e-4f, timeToDestruct);
    float target = start_scale_;
    float rate = 10;
    switch (type) {
        case HintType::standart:
        case HintType::combo:
            target = t < 0.2f ? start_scale_ * 1.3f : start_scale_;
            if (t / T > 0.8f) Fade(2 * dt, false);
            break;
        case HintType::blood:
            // Its own scale as the target means a blood label does not change size.
            target = transform()->localScale().x;
            if (t < 0.1f) {
                // Overrides the alpha set by Animate with a quick fade-in: 0.45 at 0.05 s, nearing
                // 0.9 at 0.1 s.
                if (ren_) ren_->material()->data.color.a = t * 9;
                if (tm) tm->color.a = t * 9;
            }
            if (t / T > 0.8f) Fade(3 * dt, false);
            break;
        case HintType::damage: {
            // Nearer the camera (a short chase distance) the label reads smaller.
            float c = 0.6f;
            if (CarController::I && CarController::max_dist > 0)
                c += 0.4f * std::clamp(CarController::I->distance / CarController::max_dist, 0.0f, 1.0f);
            target = scale_damage * c * start_scale_ * (t < 0.1f ? 1.3f : 1.0f);
            if (t / T > 0.7f) Fade(2 * dt, false);
            if (CarController::I && CarController::I->damage_label_pivot) {
                // The offset grows with the square of time: with T = 1 and speed_damage = 2 it is
                // 0.5 at half a second and 2 at the end. It is taken from the pivot afresh each
                // frame, so the label follows the pivot.
                const float k = std::clamp(t / T, 0.0f, 1.0f) * speed_damage * t;
                transform()->set_position(CarController::I->damage_label_pivot->position() -
                                          vector_damage * k);
            }
            break;
        }
        case HintType::big:
        case HintType::big_top:
        case HintType::out_of_cons:
            target = start_scale_ * (t < 0.3f ? 2.0f : 1.5f);
            rate = 5;
            if (t / T > 0.6f) Fade(dt, true);
            break;
    }
    float current = transform()->localScale().x;
    // Covers a share of the remaining gap each frame, 16% for a dt of 0.016 at rate 10. The clamp
    // stops a long frame from overshooting the target.
    float next = current + (target - current) * std::clamp(dt * rate, 0.0f, 1.0f);
    // The x scale drives y through this ratio, which keeps the label's proportions; a start scale
    // of 0 would otherwise divide by zero.
    float ratio = start_scale_ != 0 ? next / start_scale_ : 1;
    transform()->set_localScale(engine::Vector3(scale_.x * ratio, scale_.y * ratio, scale_.z));
    if (t > T) gameObject()->SetActive(false);
}

}  // namespace game
