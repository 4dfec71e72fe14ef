#pragma once
// MoveBackground: a scenery tile behind the road (ground, mountains, sky, water). Each follows the
// car's z by its parallax factor; strip tiles repeat: the first of a strip clones itself into the
// rest, and a tile the car has left far enough behind jumps a whole strip ahead (a ground tile also
// jumps back when the car reverses past it), so the strip never ends. A space-rocket level stops its
// ground at the launch pad so the set-piece stands still.
#include <array>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/world/FloatingObject.h"

namespace game {

enum class MoveType { ground = 0, mountain = 1, skybox = 2, water = 3 };

class MoveBackground : public engine::Component {
public:
    MoveType type = MoveType::ground;
    float speed = 0;  // how much of the car's z movement the tile follows
    bool is_manual_index = false;
    int index = 1;
    int move_index = 0;
    bool is_constructor = false;  // part of a repeating strip
    int length = 280;
    int max_parts = 2;
    engine::Ref<engine::GameObject> additional_object;  // shown on every third place
    std::vector<engine::Ref<FloatingObject>> floating_objects;
    int start_offset_z = -28;
    bool attach_to_camera = false;
    bool is_final_scene = false;
    float final_scene_stopper_pos_z = 1726.6f;
    int move_offset_for_wide_aspect = 25;

    static inline engine::Ref<engine::Transform> car_trans;
    static inline std::array<int, 4> count_parts{0, 0, 0, 0};
    static inline bool is_final_scene_stopper = false;

    static void Fields(engine::FieldList<MoveBackground>& f);

    // The car being followed; a fresh count of tiles (once per level load, before any tile starts).
    static void SetTargetTransform(engine::Transform* tr);
    static void ResetStatics();
    // The skybox's width factor for a screen of that aspect.
    static float SkyboxScaleFactor(float aspect);

    void Start() override;
    void Update() override;

    void ChangeSkyboxScale();
    void CreatePart();
    void MovePart();
    void MovePartBack();
    void Decor();

    bool is_first_part() const { return is_first_part_; }
    bool already_copypaste() const { return already_copypaste_; }
    // Where a strip tile stands for a car at `car_z` (its place and shifts as they are now).
    float StripZ(float car_z) const;

private:
    bool IsStrip() const { return is_constructor; }

    bool already_copypaste_ = false;
    bool already_moved_ = false;
    engine::Vector3 start_pos_{0, 0, 0};
    engine::Vector3 new_pos_{0, 0, 0};
    engine::Vector3 startScale_{1, 1, 1};
    bool is_first_part_ = false;
};

}  // namespace game

template <>
struct engine::EnumNames<game::MoveType> {
    static constexpr std::pair<game::MoveType, const char*> values[] = {
        {game::MoveType::ground, "ground"},
        {game::MoveType::mountain, "mountain"},
        {game::MoveType::skybox, "skybox"},
        {game::MoveType::water, "water"}};
};
