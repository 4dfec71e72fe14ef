#pragma once
// The achievements' own pictures, one per achievement, in colour on a clear ground.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Texture.h"

namespace paint {

// "ui_achiev_<id in lower case>" for every achievement.
std::vector<std::pair<std::string, std::function<engine::Pixels()>>> AchievementIcons();

}  // namespace paint
