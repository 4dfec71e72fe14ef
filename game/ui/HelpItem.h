#pragma once
// HelpItem: one page of the help window, which is also a tutorial page of the race. The page
// keeps its object, the arrow that points at the control it teaches, one variant per kind of
// input, and whether the tutorial has taught it (kept in the profile under "h" + page).
#include <string>

#include "engine/scene/FieldsFwd.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace game {

enum class HelpPage {
    accel = 0,
    fire = 1,
    nitro = 2,
    tilt = 3,
    fuel = 4,
    tramplin = 5,
    zombie_boss = 6,
    plasma_crystal = 7
};

struct HelpItem {
    HelpPage type = HelpPage::accel;
    engine::Ref<engine::GameObject> go;
    engine::Ref<engine::GameObject> arrow_go;
    engine::Ref<engine::GameObject> go_touch;
    engine::Ref<engine::GameObject> go_tvos;
    engine::Ref<engine::GameObject> go_pc;
    engine::Ref<engine::GameObject> go_gamepad;
    engine::Ref<engine::GameObject> go_nintendo;
    engine::Ref<engine::GameObject> go_playstation;
    bool is_repeatability = false;  // the tutorial may show the page again once taught
    bool is_completed = false;

    static void Fields(engine::FieldList<HelpItem>& f);

    int page() const { return static_cast<int>(type); }
    // Stores the page as taught and marks it.
    void SetCompleted();
    // What the profile says; the in-memory mark is left alone.
    bool GetCompleted() const;
};

// The "tutorial step completed" events of both analytics sinks (silent for cheat profiles).
void AnalyticsTutorial(const HelpItem& help_item);

}  // namespace game

template <>
struct engine::EnumNames<game::HelpPage> {
    static constexpr std::pair<game::HelpPage, const char*> values[] = {
        {game::HelpPage::accel, "accel"},
        {game::HelpPage::fire, "fire"},
        {game::HelpPage::nitro, "nitro"},
        {game::HelpPage::tilt, "tilt"},
        {game::HelpPage::fuel, "fuel"},
        {game::HelpPage::tramplin, "tramplin"},
        {game::HelpPage::zombie_boss, "zombie_boss"},
        {game::HelpPage::plasma_crystal, "plasma_crystal"}};
};
