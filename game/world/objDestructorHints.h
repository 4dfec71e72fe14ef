#pragma once
// objDestructorHints: a floating hint label of the race interface, reused for every hint of
// its type. Animate shows it; it grows, settles, fades and switches itself off.
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"

namespace game {

enum class HintType { standart = 0, big = 1, big_top = 2, blood = 3, combo = 4, out_of_cons = 5, damage = 6 };

class objDestructorHints : public engine::Component {
public:
    float timeToDestruct = 0.1f;
    HintType type = HintType::standart;
    engine::Color FadeColor{1, 1, 1, 1};
    engine::Ref<engine::Transform> ren_transform;
    engine::Ref<engine::MeshRenderer> ren_back;
    engine::Ref<engine::TextMesh> tm;
    float scale_damage = 1;
    float speed_damage = 1;
    engine::Vector3 vector_damage{0, 0, 0};

    static void Fields(engine::FieldList<objDestructorHints>& f);

    void Animate();
    // A damage label pushed behind a newer one: grey text, 0.01 further back.
    void SetDamageToBack();
    void Update() override;
    bool showing() const { return gameObject()->activeSelf(); }
    float age() const;

private:
    void Fade(float amount, bool with_back);

    bool is_init_ = false;
    engine::Ref<engine::Renderer> ren_;  // the label's own renderer, when it has one
    float start_time_ = 0;
    float start_scale_ = 1;
    float start_height_ = 0;
    engine::Color start_color_{1, 1, 1, 1};
    engine::Color start_color_text_{1, 1, 1, 1};
    engine::Vector3 scale_{1, 1, 1};
};

}  // namespace game

template <>
struct engine::EnumNames<game::HintType> {
    static constexpr std::pair<game::HintType, const char*> values[] = {
        {game::HintType::standart, "standart"}, {game::HintType::big, "big"},
        {game::HintType::big_top, "big_top"},   {game::HintType::blood, "blood"},
        {game::HintType::combo, "combo"},       {game::HintType::out_of_cons, "out_of_cons"},
        {game::HintType::damage, "damage"}};
};
