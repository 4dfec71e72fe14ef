#pragma once
// The menus' pictures: the game's logo, the filled plates of the buttons a window wants pressed,
// list rows, the dimmer, the spinner, the menu icons, the switches' lamps and the language flags.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Texture.h"

namespace paint {

std::vector<std::pair<std::string, std::function<engine::Pixels()>>> MenuTextures();

}  // namespace paint
