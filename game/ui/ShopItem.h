#pragma once
// ShopItem: one upgrade or paint job of the garage shop. Its price list sets its levels;
// the bought level is kept per car in the profile under "c" + car id + the item's name,
// which is the name of its buy button. The item draws its own level bar (with a separator
// between levels), its price and its icon, which pulses while the next level is affordable.
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/GameObject.h"

namespace game {

class ShopItem : public engine::Component {
public:
    engine::Ref<engine::GameObject> buy_button;
    std::string analytics_item_type;
    std::string translate_name_key;
    std::string translate_desc_key;
    std::vector<int> price;
    engine::Ref<engine::TextMesh> price_text;
    engine::Ref<engine::Transform> progress;  // the bar's fill; its x scale is the level
    engine::Ref<engine::MeshRenderer> progress_renderer;
    engine::Ref<engine::Transform> progress_frame;  // receives the separators
    float progress_scale = 1.34f;
    bool is_already_splitted = false;
    engine::Ref<engine::MeshRenderer> ren;  // the icon
    bool is_need_color_animation = false;
    bool is_need_respawn_car = false;
    int view_cam = 0;  // the garage camera's view after a purchase (none, forward, back, wheels, doors)
    bool is_decal = false;
    int decal_id = 0;
    engine::Ref<engine::GameObject> is_selected;  // marks the paint on the car

    static void Fields(engine::FieldList<ShopItem>& f);

    // The item's name: its buy button's object name.
    std::string ItemName() const;
    int MaxLvl() const { return static_cast<int>(price.size()); }
    int CurrentLvl(int car_id = -1) const;
    void Buy(int new_level, int car_id = -1);
    // Redraws the bar, the price and the icon for the item at `level`.
    void UpdateProgressBarAndPrice(int level);
    // Lifts the item in front of the garage's dimmer (the garage tutorial points at it), or puts
    // it back in its row.
    void SetActiveByPosition(bool is_active);

private:
    void SplitProgress();
    void Tint(const engine::Color& colour);

    bool lifted_ = false;
    float row_z_ = 0;
};

}  // namespace game
