#pragma once
// The car catalogue record and the per-car values kept in the profile. The car id is the
// index into Main::cars and the number in every per-car profile key.
#include <string>

#include "engine/scene/FieldsFwd.h"

namespace game {

enum class CarName {
    Veteran = 0,
    Peacemaker = 1,
    Slogger = 2,
    Snowstorm = 3,
    Speedy = 4,
    Electric = 5,
    Butcher = 6,
    Justice = 7,
    Halloween = 8,
    HarvesterVR1 = 9,
};

enum class RazlomDifficulty { small = 0, normal = 1, big = 2 };

struct Car {
    std::string name;
    std::string prefab_name;
    int price = 0;
    float upgrades_koef = 1;
    int random_lvl_max_parts = 20;
    RazlomDifficulty random_razlom_difficulty = RazlomDifficulty::small;
    bool is_tutorial_car = false;
    int last_hp = 0;

    static constexpr int min_hp = 20;
    static constexpr int middle_hp = 40;

    static void Fields(engine::FieldList<Car>& f);

    // A car_id of -1 means the current car (Main::current_car_id).
    static Car* Current();
    static bool CurrentAvailable(int car_id = -1);
    static void BuyCar(int car_id);
    static int GetCurrentDecal(int car_id = -1);
    static void SaveDecal(int decal_id);
    static int GetHP(int car_id = -1);
    static void SetHP(int value, int car_id = -1);
    static int GetLastCarID();
    static void SetLastCarID(int car_id);
    static int GetLastCarBoughtID();
    static void SetLastCarBoughtID();
    // Resolves -1 to the current car.
    static int Resolve(int car_id);
};

}  // namespace game

template <>
struct engine::EnumNames<game::RazlomDifficulty> {
    static constexpr std::pair<game::RazlomDifficulty, const char*> values[] = {
        {game::RazlomDifficulty::small, "small"},
        {game::RazlomDifficulty::normal, "normal"},
        {game::RazlomDifficulty::big, "big"}};
};

template <>
struct engine::EnumNames<game::CarName> {
    static constexpr std::pair<game::CarName, const char*> values[] = {
        {game::CarName::Veteran, "Veteran"},     {game::CarName::Peacemaker, "Peacemaker"},
        {game::CarName::Slogger, "Slogger"},     {game::CarName::Snowstorm, "Snowstorm"},
        {game::CarName::Speedy, "Speedy"},       {game::CarName::Electric, "Electric"},
        {game::CarName::Butcher, "Butcher"},     {game::CarName::Justice, "Justice"},
        {game::CarName::Halloween, "Halloween"}, {game::CarName::HarvesterVR1, "HarvesterVR1"}};
};
