#pragma once
// The command line of rotten-road. These flags are stable: tools and tests depend on them.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    bool dev = false;
    bool fixed_step = false;  // --fixed-step: a window on the virtual clock, unpaced
    bool paced = false;       // --paced: a fixed-step window's frames still take 1/60 s of wall clock each
    bool help = false;
    std::string profile_dir;  // empty: the XDG data folder
    std::string content_dir;  // empty: the installed content
    std::optional<int> frames;
    std::optional<double> seconds;  // unscaled
    std::optional<unsigned> seed;
    std::string now;  // "M/D/YYYY h:mm:ss AM"
    std::string system_language;
    int window_width = 1280;
    int window_height = 720;
    std::string report_file;
    std::string level;       // a catalogue level id, or a scene raced under the reserved record
    std::optional<int> car;  // the car chosen before the race start
    std::string script_file;
    std::vector<std::string> set_prefs;  // KEY=VALUE, in order
    std::string screenshot_file;         // the last frame of a windowed run, as a PNG
    bool ads_ready = false;              // --ads ready: the advert stand-in has a rewarded video loaded
    std::string server;                  // --server URL: the game server's base address ("…/vr2/")
    bool autopilot = false;              // --autopilot: the driving bot holds the race buttons
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line is good
};

ParseResult ParseOptions(int argc, const char* const* argv);
std::string UsageText();

}  // namespace app
