#pragma once
// Sound effects and music, each a named clip (the file name without ".wav").
#include <functional>
#include <string>
#include <vector>

#include "dsp.h"

namespace synth {

struct ClipMaker {
    std::string name;
    std::function<Buffer()> make;
};

std::vector<ClipMaker> SoundEffects();
std::vector<ClipMaker> MusicTracks();

}  // namespace synth
