#include "game/online/DuelStart.h"

#include "engine/core/Time.h"
#include "engine/io/Json.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Main.h"
#include "game/online/ReplayController.h"
#include "game/ui/Menu.h"
#include "game/vehicle/CarController.h"
#include "game/world/Level.h"
#include "game/world/objDestructorHints.h"

namespace game {

namespace {

struct Countdown {
    std::string text;
    float t = 0;
};

struct Duel {
    bool begun = false;  // a duel was started in this run
    bool armed = false;  // its start time is set
    int level = 0;
    std::string opponent;
    float start_time = 0;
    int next = 0;  // the next number of the countdown
    std::vector<Countdown> countdown;
    float started_at = -1;
};

Duel& TheDuel() {
    static Duel duel;
    return duel;
}

}  // namespace

void DuelStart::ResetStatics() {
    TheDuel() = Duel{};
}

bool DuelStart::Begin(Menu& menu) {
    Level* level = Main::current_level.get();
    const auto& replay = ReplayController::current_replay;
    if (!level || !replay || replay->path.empty()) {
        if (menu.replay_title_label) menu.replay_hint_timer = engine::Time::realtimeSinceStartup() + 1;
        return false;
    }
    int index = -1;
    for (size_t i = 0; i < menu.levels.size(); ++i)
        if (menu.levels[i].get() == level) index = static_cast<int>(i);
    if (index <= 0) return false;
    Duel& duel = TheDuel();
    duel = Duel{};
    duel.begun = true;
    duel.level = level->id;
    duel.opponent = replay->name;
    CarController::is_play_with_ghost = true;
    CarController::is_multiplayer = true;
    CarController::multiplayer_start_time = 0;
    // The duel is driven in the level's own car: the garage's wrong-car warning does not apply.
    menu.is_go_after_attention = true;
    menu.StartRaceGo(index);
    return true;
}

void DuelStart::Tick() {
    Duel& duel = TheDuel();
    if (!CarController::is_multiplayer) {
        duel.armed = false;
        return;
    }
    CarController* car = CarController::I.get();
    Level* level = Main::current_level.get();
    // The garage's car is not the race's: wait for the level's own scene.
    if (!car || !level || !duel.begun || engine::SceneManager::GetActiveScene().name != level->scene_id)
        return;
    const float now = engine::Time::time();
    if (!duel.armed) {
        duel.armed = true;
        duel.start_time = now + kCountdownSeconds;
        CarController::multiplayer_start_time = duel.start_time;
        duel.next = kCountdownSeconds;
    }
    if (CarController::is_started) {
        if (duel.started_at < 0) duel.started_at = car->start_time;
        return;
    }
    if (duel.next > 0 && now >= duel.start_time - static_cast<float>(duel.next)) {
        const std::string text = std::to_string(duel.next);
        car->ShowHint(text, static_cast<int>(HintType::standart));
        duel.countdown.push_back({text, now});
        --duel.next;
    }
}

engine::Json DuelStart::ReportJson() {
    const Duel& duel = TheDuel();
    if (!duel.begun) return nullptr;
    engine::Json countdown = engine::Json::array();
    for (const auto& c : duel.countdown) countdown.push_back({{"text", c.text}, {"t", c.t}});
    return {{"level", duel.level},
            {"opponent", duel.opponent},
            {"start_time", duel.start_time},
            {"countdown", countdown},
            {"started_at", duel.started_at}};
}

}  // namespace game
