#include "app/Options.h"

#include <charconv>
#include <cmath>

#include "engine/io/DateTime.h"
#include "game/online/BridgePHP.h"

namespace app {
namespace {

// True only when the whole text is one number in range for T. Empty text, "12abc", a leading space
// and a leading plus sign all fail. A partial match such as "12abc" still writes 12 to out, so use
// out only on success.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ParseWindow(const std::string& text, int& w, int& h) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w >= 64 && h >= 64 &&
           w <= 16384 && h <= 16384;
}

}  // namespace

std::string UsageText() {
    return R"(Usage: rotten-road [options]

  --headless              run without a window: null renderer, silent audio, virtual clock
  --profile DIR           keep the profile (and analytics) in DIR instead of the user's data folder
  --frames N              stop after N frames
  --seconds S             stop after S seconds of unscaled game time
  --seed N                seed the game's random generator (for repeatable runs)
  --now "M/D/YYYY h:mm:ss AM"
                          the wall-clock date and time the run starts at
  --system-language NAME  the system language the game sees (English, German, ...)
  --window WxH            window size, and the virtual screen of a headless run (default 1280x720)
  --dev                   behave as in the development environment
  --report FILE           write a JSON report of the run to FILE when it ends
  --screenshot FILE       save the last frame of a windowed run to FILE as a PNG when it ends
  --level ID|SCENE        start that level's race from the garage, as GO would (a scene name
                          races that scene under the reserved test record)
  --car ID                the car (0..9) chosen before the race start
  --set-pref KEY=VALUE    a profile value before anything starts (repeatable); dates take
                          "M/D/YYYY h:mm:ss AM" or now-1500s
  --script FILE           timed input: "SECONDS VERB [ARG]" lines (press, release, tap, tilt,
                          key, type, scene, window, quit); see README
  --fixed-step            a windowed run on the virtual clock: every frame is 1/60 s of the
                          game and nothing waits for the wall clock (repeatable recordings)
  --paced                 with --fixed-step: each frame still waits out its 1/60 s of wall
                          clock, so the sound heard keeps time with the game
  --content DIR           read the game's content from DIR
  --ads ready|none        ready: the house adverts stand in for an advert network (interstitials,
                          the banner, rewarded videos); none: a device without adverts (default)
  --server URL            the game server's base address, ending in "vr2/" (plain http only on
                          the loopback); without it the game plays offline
  --autopilot             the driving bot races: it holds the race buttons while a race runs
                          (a script still drives the menus); without a script the run ends
                          a few seconds after the race is over
  --help                  show this text
)";
}

ParseResult ParseOptions(int argc, const char* const* argv) {
    ParseResult result;
    Options& o = result.options;
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--dev") {
            o.dev = true;
        } else if (flag == "--autopilot") {
            o.autopilot = true;
        } else if (flag == "--fixed-step") {
            o.fixed_step = true;
        } else if (flag == "--paced") {
            o.paced = true;
        } else if (flag == "--help" || flag == "-h") {
            o.help = true;
        } else if (flag == "--profile") {
            if (!value(v) || v.empty()) return fail("--profile needs a folder");
            o.profile_dir = v;
        } else if (flag == "--content") {
            if (!value(v) || v.empty()) return fail("--content needs a folder");
            o.content_dir = v;
        } else if (flag == "--frames") {
            int n = 0;
            if (!value(v) || !ParseNumber(v, n) || n < 0)
                return fail("--frames needs a whole number of frames (0 or more)");
            o.frames = n;
        } else if (flag == "--seconds") {
            double s = 0;
            if (!value(v) || !ParseNumber(v, s) || !std::isfinite(s) || s < 0)
                return fail("--seconds needs a number of seconds (0 or more)");
            o.seconds = s;
        } else if (flag == "--seed") {
            unsigned n = 0;
            if (!value(v) || !ParseNumber(v, n))
                return fail("--seed needs a whole number from 0 to 4294967295");
            o.seed = n;
        } else if (flag == "--now") {
            if (!value(v) || !engine::DateTime::ParseEnUs(v))
                return fail("--now needs a date like \"12/23/2026 1:05:09 PM\"");
            o.now = v;
        } else if (flag == "--system-language") {
            if (!value(v) || v.empty()) return fail("--system-language needs a language name, like English");
            o.system_language = v;
        } else if (flag == "--window") {
            if (!value(v) || !ParseWindow(v, o.window_width, o.window_height))
                return fail("--window needs a size like 1280x720 (64 to 16384 on each side)");
        } else if (flag == "--level") {
            if (!value(v) || v.empty()) return fail("--level needs a level id or a scene name");
            o.level = v;
        } else if (flag == "--set-pref") {
            if (!value(v) || v.empty()) return fail("--set-pref needs KEY=VALUE");
            o.set_prefs.push_back(v);
        } else if (flag == "--script") {
            if (!value(v) || v.empty()) return fail("--script needs a file");
            o.script_file = v;
        } else if (flag == "--car") {
            int n = 0;
            if (!value(v) || !ParseNumber(v, n) || n < 0 || n > 9)
                return fail("--car needs a car id from 0 to 9");
            o.car = n;
        } else if (flag == "--report") {
            if (!value(v) || v.empty()) return fail("--report needs a file name");
            o.report_file = v;
        } else if (flag == "--ads") {
            if (!value(v) || (v != "ready" && v != "none")) return fail("--ads needs ready or none");
            o.ads_ready = v == "ready";
        } else if (flag == "--server") {
            if (!value(v) || !v.ends_with("/vr2/") || !game::BridgePHP::IsAllowedServerAddress(v))
                return fail(
                    "--server needs an address ending in /vr2/, https, or http on 127.0.0.1 or localhost");
            o.server = v;
        } else if (flag == "--screenshot") {
            if (!value(v) || v.empty()) return fail("--screenshot needs a file name");
            o.screenshot_file = v;
        } else {
            return fail("unknown option: " + flag);
        }
    }
    if (o.paced && !o.fixed_step) return fail("--paced goes with --fixed-step");
    return result;
}

}  // namespace app
