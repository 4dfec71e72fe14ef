#include "game/world/EndlessLevel.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/io/Json.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/World.h"
#include "game/core/Main.h"
#include "game/vehicle/CarController.h"
#include "game/world/RoadManager.h"

namespace game {

int EndlessLevel::count_all_zombies = 0;
std::vector<int> EndlessLevel::random_values;
std::vector<int> EndlessLevel::built_parts;
int EndlessLevel::count_random_ = 2;
bool EndlessLevel::is_random_path_ = true;

namespace {
// Longer recordings than this are not a level we made: a damaged value is taken for a fresh draw.
constexpr int kMaxPartsLimit = 200;
}  // namespace

void EndlessLevel::ResetStatics() {
    count_all_zombies = 0;
    random_values.clear();
    built_parts.clear();
    count_random_ = 2;
    is_random_path_ = true;
}

bool EndlessLevel::Records() const {
    const Level* level = Main::current_level.get();
    return !is_endless && level && !level->is_random_lvl_test;
}

// --- the recorder ---

int EndlessLevel::MyRandom(int _min, int _max) {
    if (!is_random_path_) {
        if (count_random_ >= static_cast<int>(random_values.size())) {
            RecordAfresh("random error!! The recorded random level ran out after " +
                         std::to_string(random_values.size()) + " values");
            return MyRandom(_min, _max);
        }
        const int v = random_values[static_cast<size_t>(count_random_)];
        const bool fits = _max > _min ? (v >= _min && v < _max) : v == _min;
        if (!fits) {
            RecordAfresh("random error!! The recorded value " + std::to_string(v) + " at position " +
                         std::to_string(count_random_) + " is outside " + std::to_string(_min) + ".." +
                         std::to_string(_max - 1));
            return MyRandom(_min, _max);
        }
        count_random_++;
        return v;
    }
    const int v = engine::Random::Range(_min, _max);
    if (Records()) random_values.push_back(v);
    return v;
}

float EndlessLevel::MyRandom(float _min, float _max) {
    // Hundredths, so a float draw is stored as an integer; float arithmetic as the draw's bounds
    // are written (100 * 0.65f is 65, not 64).
    const int lo = static_cast<int>(100.0f * _min);
    const int hi = static_cast<int>(100.0f * _max);
    return static_cast<float>(MyRandom(lo, hi)) / 100.0f;
}

void EndlessLevel::RecordAfresh(const std::string& why) {
    Main::DebugLogError(why + "; the rest of the random level is drawn afresh and recorded.");
    // What was replayed so far stays: it is what has been built.
    random_values.resize(std::min(random_values.size(), static_cast<size_t>(std::max(count_random_, 0))));
    is_random_path_ = true;
}

void EndlessLevel::ReplayFrom(std::vector<int> values, int position) {
    random_values = std::move(values);
    count_random_ = position;
    is_random_path_ = false;
}

std::string EndlessLevel::PathText(const std::vector<int>& values) {
    std::string text = "[";
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) text += ",";
        text += std::to_string(values[i]);
    }
    return text + "]";
}

bool EndlessLevel::ParsePath(const std::string& text, std::vector<int>* out, std::string* error) {
    out->clear();
    if (text.empty()) return true;  // never drawn, or just redrawn
    std::string parse_error;
    auto json = engine::ParseJson(text, &parse_error);
    if (!json) {
        *error = parse_error;
        return false;
    }
    if (!json->is_array()) {
        *error = "expected a list of integers, got " + json->dump();
        return false;
    }
    for (const auto& v : *json) {
        if (!v.is_number_integer()) {
            *error = "expected an integer, got " + v.dump();
            out->clear();
            return false;
        }
        out->push_back(v.get<int>());
    }
    return true;
}

void EndlessLevel::SavePath() {
    Level* level = Main::current_level.get();
    if (!level || level->is_random_lvl_test || random_values.empty()) return;
    level->SetRandomLevelPath(PathText(random_values));
}

// --- start-up ---

void EndlessLevel::Start() {
    if (!current_part) {
        Main::DebugLogError("Generation Error - OnStart");
        generation_failed_ = true;
        return;
    }
    current_part_trans_ = current_part->transform();
    count_all_zombies = 0;
    built_parts.clear();
    if (engine::GameObject* go = engine::GameObject::Find("_RoadManager"))
        road_manager = go->GetComponent<RoadManager>();

    is_random_path_ = true;
    count_random_ = 2;
    Level* level = Main::current_level.get();
    if (!is_endless && level && !level->is_random_lvl_test) {
        std::vector<int> list;
        std::string error;
        if (!ParsePath(level->GetRandomLevelPath(), &list, &error)) {
            Main::DebugLogError("Failed  Deserialize GetRandomLevelPath: " + error);
            list.clear();
        }
        random_values = list;
        is_random_path_ = random_values.empty();
    }

    if (is_endless) {
        is_can_respawn_zombie_boss_ = 1;
        razlom_difficulty_ = RazlomDifficulty::normal;
        // The first part is switched off behind the car like the ones the road grows.
        if (road_manager) road_manager->road_parts.assign(1, current_part_trans_);
        return;
    }

    const int cars = Main::I ? static_cast<int>(Main::I->cars.size()) : 0;
    const bool last_car = Main::current_car_id == cars - 1;
    const Car* car = Main::current_car_id >= 0 && Main::current_car_id < cars
                         ? &Main::I->cars[static_cast<size_t>(Main::current_car_id)]
                         : nullptr;
    if (level) {
        if (!is_random_path_) {
            if (random_values.size() < 2 || random_values[0] < 1 || random_values[0] > kMaxPartsLimit ||
                (random_values[1] != 0 && random_values[1] != 1)) {
                Main::DebugLogError(random_values.empty()
                                        ? std::string("max_parts not loaded.")
                                        : "The stored random level " + PathText(random_values) +
                                              " has no valid part count and boss flag; it is "
                                              "drawn afresh.");
                random_values.clear();
                is_random_path_ = true;
            } else {
                max_parts = random_values[0];
                is_can_respawn_zombie_boss_ = random_values[1];
            }
        }
        if (is_random_path_) {
            Level* with_bosses = Level::FindById(3);
            is_can_respawn_zombie_boss_ = with_bosses && with_bosses->GetCurrentPoints() > 0 ? 1 : 0;
            if (!last_car && car) max_parts = car->random_lvl_max_parts;
            if (!level->is_random_lvl_test) {
                random_values.push_back(max_parts);
                random_values.push_back(is_can_respawn_zombie_boss_);
            }
        }
        if (road_manager) {
            road_manager->road_parts.assign(static_cast<size_t>(max_parts) + 1, nullptr);
            road_manager->road_parts[0] = current_part_trans_;  // the scene's own first part
        }
    }
    if (!last_car && car) razlom_difficulty_ = car->random_razlom_difficulty;

    SetLvlSetting();
    Main::DebugLog("is_endless: " + std::string(is_endless ? "True" : "False") +
                   ", max_parts: " + std::to_string(max_parts) +
                   ", is_can_respawn_zombie_boss: " + std::to_string(is_can_respawn_zombie_boss_));
    Generate();
    // The race compares its kills with what was placed.
    if (CarController::I) CarController::I->count_all_zombie_on_level = count_all_zombies;
    set_enabled(false);  // the finite road is complete
}

void EndlessLevel::OnDestroy() {
    built_parts.clear();
    random_values.clear();
    count_random_ = 2;
    is_random_path_ = true;
}

void EndlessLevel::Update() {
    if (!is_endless || is_endless_already_generating || generation_failed_ || !current_part) return;
    CarController* car = CarController::I.get();
    if (!car) return;
    if (car->transform()->position().z <= current_part->transform()->position().z) return;
    is_endless_already_generating = true;
    max_parts += 3;
    Generate();
}

// --- the landscape ---

void EndlessLevel::SetLvlSetting() {
    const int n = static_cast<int>(lvl_settings_parts.size());
    int chosen = engine::Random::Range(0, std::max(n, 1));  // not recorded: the level's own draw decides
    const Level* level = Main::current_level.get();
    if (level && !level->is_random_lvl_test) chosen = static_cast<int>(level->GetRandomSetting());
    if (chosen < 0 || chosen >= std::max(n, 1)) chosen = 0;
    lvl_setting = static_cast<LvlSetting>(chosen);

    engine::Camera* camera = engine::Camera::main();
    if (!is_endless) {
        if (auto* settings = engine::FindObjectOfType<engine::RenderSettings>())
            settings->fog = lvl_setting != LvlSetting::LVL_FOREST;
        auto* filter = camera ? camera->gameObject()->GetComponent<engine::ImageEffect>() : nullptr;
        if (filter && Main::GraphicsQuality == GFX::ULTRA) {
            static const std::pair<const char*, float> kFilters[] = {
                {"1977", 0.4f}, {"Nashville", 0.5f}, {"Valencia", 0.8f}, {"Hudson", 0.7f}};
            filter->preset = kFilters[chosen % 4].first;
            filter->strength = kFilters[chosen % 4].second;
        }
    }
    for (int i = 0; i < n; ++i) {
        LvlSettingParts& entry = lvl_settings_parts[static_cast<size_t>(i)];
        if (i == chosen) {
            for (auto* go : {entry.sky.get(), entry.bg_near.get(), entry.bg_far.get()})
                if (go) go->SetActive(true);
            if (camera && entry.sky_color.a > 0) camera->backgroundColor = entry.sky_color;
            if (entry.fog_color.a > 0)
                if (auto* settings = engine::FindObjectOfType<engine::RenderSettings>())
                    settings->fogColor = entry.fog_color;
            if (entry.particle_effect && camera && Main::GraphicsQuality > GFX::LOW) {
                engine::GameObject* fx = engine::Instantiate(*entry.particle_effect);
                const engine::Vector3 local = fx->transform()->position();
                const engine::Quaternion rotation = fx->transform()->rotation();
                fx->transform()->set_position(camera->transform()->TransformPoint(local));
                fx->transform()->SetParent(camera->transform());
                fx->transform()->set_localRotation(rotation);
            }
        } else {
            for (auto* go : {entry.sky.get(), entry.bg_near.get(), entry.bg_far.get()})
                if (go) engine::Destroy(go);
            entry.road_material.reset();
        }
    }
}

}  // namespace game
