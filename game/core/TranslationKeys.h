#pragma once
// TranslationKeys: the one list of every key the game can ask the language file for. Some keys
// are computed at run time (a hint number, a level setting, a graphics quality), so they are
// spelled out here from the same enums and ranges the callers use; the language tests check
// every language against this list.
#include <string>
#include <vector>

#include "game/core/Main.h"

namespace game::translation_keys {

// The loading-screen hints are numbered 1 to 13.
inline constexpr int kFirstHint = 1;
inline constexpr int kLastHint = 13;

std::string HintKey(int number);  // "HINT_" + number
std::string GfxKey(GFX quality);  // "GFX_" + the quality's name

// Every key, sorted, without repeats.
const std::vector<std::string>& All();

}  // namespace game::translation_keys
