// Menu: the help window, browsed from the pause window or opened by the race as a tutorial page.
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/SceneLoader.h"
#include "game/core/Main.h"
#include "game/ui/Menu.h"
#include "game/ui/WindowGUI.h"

namespace game {

namespace {

constexpr float kPointSpacing = 0.6f;

void Show(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}

bool Visible(const engine::Ref<engine::GameObject>& go) {
    return go && go->activeInHierarchy();
}

// Page dot i of n, along the container's right axis, the row centred on the container.
float PointOffset(int i, int n) {
    const float centre = n % 2 == 0 ? n / 2 - 0.5f : static_cast<float>(n / 2);
    return (static_cast<float>(i) - centre) * kPointSpacing;
}

}  // namespace

void Menu::ShowHelp(int page, bool is_auto) {
    if (!IsHelpIndex(page)) {
        Main::DebugLogError("ShowHelp: no help page " + std::to_string(page));
        return;
    }
    const int n = static_cast<int>(help_items.size());
    is_now_auto_tutorial = is_auto;
    if (help_points_container) {
        const std::vector<engine::Transform*> points = help_points_container->children();
        for (engine::Transform* point : points)
            if (point->gameObject()->alive()) engine::Destroy(point->gameObject());
    }
    if (is_auto) {
        last_time_show_tutorial = engine::Time::realtimeSinceStartup();
        UpdateTutorialTimer();
        auto_tutorial_index = page;
        if (help_timer_label) help_timer_label->gameObject()->SetActive(true);
    } else {
        help_page_index = page;
        if (help_timer_label) help_timer_label->gameObject()->SetActive(false);
        // Dots for the pages a player can browse to: the first and those the tutorial taught
        // in a row after it; one page alone needs none.
        const int shown_pages = BrowsablePages();
        if (help_points_container && help_point_big && shown_pages > 1) {
            for (int i = 0; i < shown_pages; ++i) {
                const engine::Vector3 at(PointOffset(i, shown_pages), 0, 0);
                engine::GameObject* big =
                    engine::Instantiate(help_point_big.get(), help_points_container.get());
                if (!big) continue;
                big->SetActive(true);
                big->transform()->set_localPosition(at);
                if (i != page || !help_point_small) continue;
                // The current page's mark sits in front of its dot, nearer the camera.
                engine::GameObject* small =
                    engine::Instantiate(help_point_small.get(), help_points_container.get());
                if (!small) continue;
                small->SetActive(true);
                small->transform()->set_localPosition(at + engine::Vector3(0, 0, -1));
            }
        }
    }
    Main::DebugLog("ShowHelp: " + std::to_string(page));
    Show(help_page_prev, !is_auto && page > 0);
    Show(help_page_next, !is_auto && page < BrowsablePages() - 1);
    Show(help_close, !is_auto);
    // Page 0 teaches the throttle while the car stands at the start: nothing to pause.
    if (is_auto && page != 0 && !is_tutorial_paused) Pause(false, true);
    for (int i = 0; i < n; ++i) Show(help_items[static_cast<size_t>(i)].go, i == page);
    HelpItem& shown = help_items[static_cast<size_t>(page)];
    // The variant for the input in use: a pad's buttons, the keys, or the touch controls; the
    // console makers' own pads are not among this build's inputs.
    const bool pad = Main::isJoystick, keys = !Main::isJoystick && !Main::isTouch;
    Show(shown.go_touch, !pad && !keys);
    Show(shown.go_pc, keys);
    Show(shown.go_gamepad, pad);
    for (auto* variant : {&shown.go_tvos, &shown.go_nintendo, &shown.go_playstation}) Show(*variant, false);
    if (shown.type == HelpPage::fuel) {
        Show(help_fuel_tap, is_auto);
        Show(help_fuel_speed_block, !is_auto);
        for (auto& prompt : help_fuel_tap_platforms) Show(prompt, false);
    } else if (shown.type == HelpPage::tilt) {
        Show(help_tilt_accelerometer, !Main::isTiltWithButtons);
        Show(help_tilt_buttons, Main::isTiltWithButtons);
    }
    if (is_auto) {
        // Several pages may point at the same control: switch the others off first.
        for (auto& item : help_items)
            if (item.arrow_go != shown.arrow_go) Show(item.arrow_go, false);
        Show(shown.arrow_go, true);
    }
    if (w_help) w_help->Show(is_auto);
}

int Menu::BrowsablePages() const {
    const int n = static_cast<int>(help_items.size());
    int pages = n > 0 ? 1 : 0;
    while (pages < n && help_items[static_cast<size_t>(pages)].is_completed) pages++;
    return pages;
}

void Menu::ButtonPauseHelpLeft() {
    if (!Visible(help_close)) return;
    if (help_page_index > 0) ShowHelp(help_page_index - 1, false);
}

void Menu::ButtonPauseHelpRight() {
    if (!Visible(help_close)) return;
    // Browsing never runs ahead of the tutorial: only pages already taught open.
    const int next = help_page_index + 1;
    if (IsHelpIndex(next) && help_items[static_cast<size_t>(next)].is_completed) ShowHelp(next, false);
}

void Menu::ButtonHelp() {
    // Over a tutorial page the pause window's help would lose the page being taught.
    if (is_tutorial_paused) return;
    ShowHelp(0, false);
}

void Menu::UpdateHelpItemsStatus() {
    for (auto& item : help_items) item.is_completed = item.GetCompleted();
}

void Menu::ResetHelpItemsStatus() {
    for (auto& item : help_items) item.is_completed = false;
}

}  // namespace game
