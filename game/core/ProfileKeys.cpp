#include "game/core/ProfileKeys.h"

namespace game::keys {
namespace {

std::string Join(const char* prefix, int number, std::string_view suffix) {
    std::string key = prefix;
    key += std::to_string(number);
    key += suffix;
    return key;
}

}  // namespace

std::string Car(int car_id, std::string_view suffix) { return Join("c", car_id, suffix); }
std::string Level(int level_id, std::string_view suffix) { return Join("l", level_id, suffix); }
std::string LevelTask(int level_id, int task_type) {
    return Join("l", level_id, std::string(kLevelRaceTime) + std::to_string(task_type));
}
std::string Achievement(int achievement_id, std::string_view suffix) { return Join("a", achievement_id, suffix); }
std::string Help(int page_type) { return Join("h", page_type, ""); }
std::string Decal(int decal_index) { return "d_" + std::to_string(decal_index); }
std::string Hash(std::string_view key) { return std::string(key) + kHashSuffix; }

}  // namespace game::keys
