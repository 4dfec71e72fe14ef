#pragma once
// The figures of one race as one value: what the car counts while it races and what the race end
// settles. The car is made of it (CarController derives from it, so the game keeps reading
// car->points, car->fuel and the rest by their own names, and the authored fuel and nitro stay
// fields of the car); the run report and the race end read it whole through stats().
#include <string>
#include <vector>

namespace game {

struct RaceStats {
    // --- counted while racing ---
    float car_real_distance = 0;  // metres driven from the start
    float max_speed_kmh = 0;      // fastest this race
    float fuel = 1500;            // the tank; authored per car as its start value
    float nitro = 0;              // the nitro left; authored per car as its start value
    int GunAmmo = 0;
    int points = 0;
    int total_flips = 0;
    float start_time = 0;   // game time the race started
    float finish_time = 0;  // game time the finish routine began a finish; 0: no finish
    int zombies_kill = 0;
    int birds_kill = 0;
    int pumpkins_kill = 0;
    std::vector<int> kills_by_type = std::vector<int>(8, 0);  // zombies killed, by ZombieType
    bool revive_offered = false;                              // a revive was offered at some crash
    std::vector<std::string> race_hints;                      // every hint shown, in order
    std::string end_cause = "none";                           // what started the finish routine

    // --- settled by the race end ---
    int final_coins = 0;
    int race_time = 0;  // hundredths of a second from the start to the finish line; 0: not finished
    int new_distance = 0;
};

}  // namespace game
