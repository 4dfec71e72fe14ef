#include "game/vehicle/Car.h"

#include <algorithm>

#include "game/core/Main.h"
#include "game/core/ProfileKeys.h"

namespace game {

int Car::Resolve(int car_id) {
    return car_id == -1 ? Main::current_car_id : car_id;
}

// Points into the catalogue's own storage, so the result must not be kept while that list changes
// size. Null without Main or with an id out of range.
Car* Car::Current() {
    if (!Main::I) return nullptr;
    auto& cars = Main::I->cars;
    int id = Main::current_car_id;
    if (id < 0 || id >= static_cast<int>(cars.size())) return nullptr;
    return &cars[static_cast<size_t>(id)];
}

bool Car::CurrentAvailable(int car_id) {
    int id = Resolve(car_id);
    // A tutorial car counts as owned with no purchase saved.
    if (Main::I && id >= 0 && id < static_cast<int>(Main::I->cars.size()) &&
        Main::I->cars[static_cast<size_t>(id)].is_tutorial_car)
        return true;
    return Main::GET_SecurePlayersPrefs(keys::Car(id), 0) != 0;
}

void Car::BuyCar(int car_id) {
    Main::SET_SecurePlayersPrefs(keys::Car(Resolve(car_id)), 1);
}

int Car::GetCurrentDecal(int car_id) {
    return Main::GET_SecurePlayersPrefs(keys::Car(Resolve(car_id), keys::kCarDecal), -1);
}

void Car::SaveDecal(int decal_id) {
    Main::SET_SecurePlayersPrefs(keys::Car(Main::current_car_id, keys::kCarDecal), decal_id);
}

int Car::GetHP(int car_id) {
    // The halloween car is always worn out, as its paint job suggests.
    if (Main::current_car_id == static_cast<int>(CarName::Halloween)) return min_hp;
    return Main::GET_SecurePlayersPrefs(keys::Car(Resolve(car_id), keys::kCarHp), 100);
}

void Car::SetHP(int value, int car_id) {
    if (Main::current_car_id == static_cast<int>(CarName::Halloween)) return;
    int id = Resolve(car_id);
    // The old condition is noted before the write below replaces it, where 5 is saved as 20 and
    // 130 as 100.
    if (Main::I && id >= 0 && id < static_cast<int>(Main::I->cars.size()))
        Main::I->cars[static_cast<size_t>(id)].last_hp = GetHP(id);
    Main::SET_SecurePlayersPrefs(keys::Car(id, keys::kCarHp), std::clamp(value, min_hp, 100));
}

int Car::GetLastCarID() {
    return Main::GET_SecurePlayersPrefs(keys::kCarLastId, 0);
}

void Car::SetLastCarID(int car_id) {
    if (CurrentAvailable(car_id)) Main::SET_SecurePlayersPrefs(keys::kCarLastId, Resolve(car_id));
}

int Car::GetLastCarBoughtID() {
    return Main::GET_SecurePlayersPrefs(keys::kCarLastBoughtId, -1);
}

void Car::SetLastCarBoughtID() {
    Main::SET_SecurePlayersPrefs(keys::kCarLastBoughtId, Main::current_car_id);
}

}  // namespace game
