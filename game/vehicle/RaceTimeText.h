#pragma once
// The results window's race time: minutes, then seconds with two digits each side of the point.
#include <string>

namespace game {

std::string RaceTimeText(int hundredths);

}  // namespace game
