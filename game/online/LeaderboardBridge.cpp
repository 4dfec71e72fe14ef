// What the bridge hands to the leaderboard window and the save choice, and where a request's
// error is shown.
#include <functional>

#include "game/core/Main.h"
#include "game/core/Translate.h"
#include "game/online/Leaderboard.h"
#include "game/ui/Menu.h"
#include "game/ui/WindowGUI.h"

namespace game {

void ApplyRatingReply(const std::vector<std::string>& param, const std::vector<Rating>& list,
                      std::optional<BridgeError>& error) {
    if (!RatingController::I) return;
    try {
        if (param.size() != 2) throw std::invalid_argument("no tab and segment");
        RatingController::I->LoadRatingFromWWW(std::stoi(param[0]), std::stoi(param[1]), list);
    } catch (const std::exception& e) {
        if (!error) error.emplace("ERROR_UNKNOWN", WWW_MODE::LOAD_RATING);
        Main::DebugLogError(std::string("ERROR_GET_INFORMATION_Rating: ") + e.what());
    }
}

void OnServerSaveArrived() {
    Menu* menu = Menu::I.get();
    if (!menu || !WindowGUI::current) return;
    for (const auto* w : {&menu->w_main_menu, &menu->w_map, &menu->w_garage, &menu->w_settings,
                          &menu->w_achiements, &menu->w_rating})
        if (*w && (*w)->IsCurrent()) {
            menu->CheckSaveWindow();
            return;
        }
}

engine::TextMesh* FindInterfaceLabel(const std::string& name) {
    if (!Menu::I) return nullptr;
    std::function<engine::TextMesh*(engine::Transform*)> find =
        [&](engine::Transform* t) -> engine::TextMesh* {
        if (t->gameObject()->name() == name)
            if (auto* text = t->gameObject()->GetComponent<engine::TextMesh>()) return text;
        for (engine::Transform* child : t->children())
            if (auto* hit = find(child)) return hit;
        return nullptr;
    };
    return find(Menu::I->transform());
}

void ShowBridgeErrorLabel(const BridgeError& error, bool results_list) {
    engine::TextMesh* label = nullptr;
    float width = 5;
    switch (error.mode) {
        case WWW_MODE::LOAD_REPLAYS:
            label = FindInterfaceLabel("replay_error_label_1");
            break;
        case WWW_MODE::LOAD_RATING:
            label = RatingController::I ? RatingController::I->error_label.get() : nullptr;
            width = 7;
            break;
        case WWW_MODE::LOAD_REPLAY_PATH:
            label = FindInterfaceLabel("replay_error_label_2");
            break;
        case WWW_MODE::LOAD_HALLOWEEN_RATING:
            label = FindInterfaceLabel("halloween_error_label_1");
            break;
        case WWW_MODE::SAVE_RESULTS:
            if (results_list) label = FindInterfaceLabel("rating_surv_error_label");
            width = 7;
            break;
        default:
            break;
    }
    if (!label) return;
    const std::string text = Translate::I ? Translate::I->DoTranslate(error.name) : error.name;
    Main::SetText(label, text, width);
}

}  // namespace game
