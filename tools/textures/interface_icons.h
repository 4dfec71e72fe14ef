#pragma once
// The race interface's pictures: button plates with their icons, bars, the speedometer, the
// distance markers and the window panel. Each is painted at the size it is shown at on a large
// screen, so it stays crisp.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Texture.h"

namespace paint {

std::vector<std::pair<std::string, std::function<engine::Pixels()>>> InterfaceTextures();

}  // namespace paint
