#pragma once
// One replay of a level's list, as the game server describes it.
#include <string>

namespace game {

struct Replay {
    int pos = 0;       // rank in the list
    int id = 0;        // the server's replay id
    int user_id = 0;   // its player's id
    std::string name;  // its player's nickname
    int time = 0;      // race time, hundredths of a second
    int points = 0;
    std::string path;  // the path text; empty until downloaded
};

}  // namespace game
