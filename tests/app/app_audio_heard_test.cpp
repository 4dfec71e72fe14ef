// What a player hears: a windowed race under Xvfb plays through OpenAL Soft, whose wave-writer
// driver records the final mix to a file instead of a sound card. The recording is then
// listened to: the engine's pitch rises with the car's speed, a voice line is found by the shape
// of its clip, the music plays in the garage and the race, and the two switches silence it all.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/Json.h"

namespace {

namespace fs = std::filesystem;

struct Recording {
    int rate = 0;
    std::vector<float> mono;  // the left channel, -1..1
    std::string error;

    double seconds() const { return rate ? static_cast<double>(mono.size()) / rate : 0; }
    // The part from t0 to t1 seconds (clamped to the recording).
    std::vector<float> Slice(double t0, double t1) const {
        size_t a = std::min(mono.size(), static_cast<size_t>(std::max(0.0, t0) * rate));
        size_t b = std::min(mono.size(), static_cast<size_t>(std::max(0.0, t1) * rate));
        return std::vector<float>(mono.begin() + a, mono.begin() + std::max(a, b));
    }
};

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t(b[at + 3]) << 24);
}
uint16_t Le16(const std::vector<uint8_t>& b, size_t at) {
    return uint16_t(b[at] | (b[at + 1] << 8));
}

// 16-bit integer or 32-bit float WAV, plain or extensible: what our clips and OpenAL's writer give.
Recording ReadWave(const fs::path& file) {
    Recording r;
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        r.error = "not a WAV file: " + file.string();
        return r;
    }
    int format = 0, channels = 0, bits = 0;
    for (size_t i = 12; i + 8 <= b.size();) {
        const uint32_t size = Le32(b, i + 4);
        const size_t body = i + 8;
        if (std::memcmp(b.data() + i, "fmt ", 4) == 0 && body + 16 <= b.size()) {
            format = Le16(b, body);
            channels = Le16(b, body + 2);
            r.rate = static_cast<int>(Le32(b, body + 4));
            bits = Le16(b, body + 14);
            if (format == 0xFFFE && body + 26 <= b.size()) format = Le16(b, body + 24);  // the sub-format
        } else if (std::memcmp(b.data() + i, "data", 4) == 0) {
            const size_t end = std::min(b.size(), body + size);
            const size_t frame = static_cast<size_t>(channels) * bits / 8;
            if (frame == 0 || (!(format == 1 && bits == 16) && !(format == 3 && bits == 32))) {
                r.error = "unexpected sample format " + std::to_string(format) + "/" + std::to_string(bits);
                return r;
            }
            for (size_t at = body; at + frame <= end; at += frame) {
                if (format == 1) {
                    r.mono.push_back(static_cast<int16_t>(Le16(b, at)) / 32768.0f);
                } else {
                    float v;
                    std::memcpy(&v, b.data() + at, 4);
                    r.mono.push_back(v);
                }
            }
            return r;
        }
        i = body + size + (size & 1);
    }
    r.error = "no samples in " + file.string();
    return r;
}

double Rms(const std::vector<float>& x) {
    double sum = 0;
    for (float v : x) sum += double(v) * v;
    return x.empty() ? 0 : std::sqrt(sum / x.size());
}

// The engine loop's lowest partial, by the strongest autocorrelation between 10 and 60 Hz of a
// 5.5 kHz copy (the loop is built on a 22 Hz fundamental at pitch 1).
double FundamentalHz(const std::vector<float>& x, int rate) {
    const int step = std::max(1, rate / 5512);
    std::vector<double> y;
    for (size_t i = 0; i + step <= x.size(); i += step) {
        double s = 0;
        for (int k = 0; k < step; ++k) s += x[i + k];
        y.push_back(s / step);
    }
    const double fs = static_cast<double>(rate) / step;
    const int lo = static_cast<int>(fs / 60),
              hi = std::min(static_cast<int>(fs / 10), static_cast<int>(y.size()) - 1);
    std::vector<double> r(hi + 2, 0);
    double best = 0;
    for (int lag = lo; lag <= hi + 1; ++lag) {
        for (size_t i = 0; i + lag < y.size(); ++i) r[lag] += y[i] * y[i + lag];
        r[lag] /= static_cast<double>(y.size() - lag);
        if (lag <= hi) best = std::max(best, r[lag]);
    }
    // Whole multiples of the period correlate as well as the period itself: take the shortest
    // lag that peaks near the best.
    for (int lag = lo + 1; lag <= hi; ++lag)
        if (r[lag] >= 0.85 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) return fs / lag;
    return 0;
}

// Loudness every 25 ms.
std::vector<double> Envelope(const Recording& r) {
    const size_t n = static_cast<size_t>(r.rate * 0.025);
    std::vector<double> e;
    for (size_t i = 0; n && i + n <= r.mono.size(); i += n)
        e.push_back(Rms(std::vector<float>(r.mono.begin() + i, r.mono.begin() + i + n)));
    return e;
}

struct Match {
    double correlation = -1;
    double at_seconds = 0;
    double elsewhere = -1;  // the best correlation more than 1.5 s away from the match
};

// Where the clip's loudness contour best fits the recording's (Pearson correlation).
Match FindClip(const Recording& recording, const Recording& clip) {
    const std::vector<double> e = Envelope(recording), c = Envelope(clip);
    Match m;
    if (c.size() < 4 || e.size() < c.size()) return m;
    const size_t k = c.size();
    double mc = 0;
    for (double v : c) mc += v;
    mc /= k;
    double sc = 0;
    for (double v : c) sc += (v - mc) * (v - mc);
    std::vector<double> r(e.size() - k, -1);
    for (size_t t = 0; t + k < e.size(); ++t) {
        double me = 0;
        for (size_t i = 0; i < k; ++i) me += e[t + i];
        me /= k;
        double se = 0, cross = 0;
        for (size_t i = 0; i < k; ++i) {
            se += (e[t + i] - me) * (e[t + i] - me);
            cross += (e[t + i] - me) * (c[i] - mc);
        }
        r[t] = cross / (std::sqrt(se * sc) + 1e-12);
        if (r[t] > m.correlation) m.correlation = r[t], m.at_seconds = t * 0.025;
    }
    for (size_t t = 0; t < r.size(); ++t)
        if (std::abs(t * 0.025 - m.at_seconds) > 1.5) m.elsewhere = std::max(m.elsewhere, r[t]);
    return m;
}

class HeardTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "xvfb-run is not installed";
        dir_ = fs::temp_directory_path() / ("rr-heard-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    // A windowed race of test_flat_road with that script, recorded; the report is kept in report_.
    // The game runs on the virtual clock, so a busy machine cannot move what the script does in
    // the game's time; its frames are paced to the wall clock, as the mixer writes the recording.
    Recording Play(const std::string& script, const std::string& prefs, double seconds) {
        const fs::path wave = dir_ / "mix.wav";
        std::ofstream(dir_ / "alsoft.conf")
            << "[general]\ndrivers = wave\n[wave]\nfile = " << wave.string() << "\n";
        std::ofstream(dir_ / "script.txt") << script;
#if defined(__SANITIZE_ADDRESS__)
        const std::string env = "ASAN_OPTIONS=detect_leaks=0 ";
#else
        const std::string env;
#endif
        const std::string command =
            env + "ALSOFT_CONF=" + (dir_ / "alsoft.conf").string() +
            " xvfb-run -a -s '-screen 0 640x360x24' " + RR_BINARY_DIR +
            "/rotten-road --fixed-step --paced --window 640x360 --profile " + (dir_ / "profile").string() +
            " " + prefs + " --level test_flat_road --script " + (dir_ / "script.txt").string() +
            " --seconds " + std::to_string(seconds) + " --report " + (dir_ / "report.json").string() + " >" +
            (dir_ / "out.txt").string() + " 2>&1";
        const int status = std::system(command.c_str());
        exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(dir_ / "report.json");
        report_ = engine::Json::parse(in, nullptr, false);
        return ReadWave(wave);
    }

    std::string Output() const {
        std::ifstream in(dir_ / "out.txt");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // The first half second with sound in it, from `from` on.
    double FirstSound(const Recording& r, double from) const {
        for (double t = from; t + 0.5 <= r.seconds(); t += 0.25)
            if (Rms(r.Slice(t, t + 0.5)) > 0.01) return t;
        return -1;
    }

    fs::path dir_;
    int exit_code_ = -1;
    engine::Json report_;
};

constexpr const char* kMusicOff = "--set-pref isMusic=1";

TEST_F(HeardTest, TheEnginePlaysAndItsPitchRisesWithTheSpeed) {
    Recording r = Play("0 scene test_flat_road\n1 press butt_accel\n9 quit\n", kMusicOff, 16);
    ASSERT_EQ(exit_code_, 0) << Output();
    ASSERT_EQ(r.error, "") << Output();
    ASSERT_TRUE(report_.is_object()) << Output();
    ASSERT_GT(report_["race"]["max_speed_kmh"].get<double>(), 50.0);

    // With the music off, the garage only plays its GO click; after a quiet loading the engine
    // starts with the race scene, idling.
    const double go = FirstSound(r, 0);
    ASSERT_GE(go, 0) << "nothing was heard";
    double quiet = go;
    while (quiet + 0.25 <= r.seconds() && Rms(r.Slice(quiet, quiet + 0.25)) > 0.01) quiet += 0.125;
    const double engine_on = FirstSound(r, quiet);
    ASSERT_GE(engine_on, 0) << "nothing was heard";
    const double idle = FundamentalHz(r.Slice(engine_on + 0.25, engine_on + 0.75), r.rate);
    EXPECT_NEAR(idle, 11.0, 1.5) << "the engine idles at half pitch";
    const double fast = FundamentalHz(r.Slice(r.seconds() - 1.0, r.seconds() - 0.5), r.rate);
    EXPECT_GT(fast, idle * 1.5) << "idle " << idle << " Hz, at speed " << fast << " Hz";
    EXPECT_GT(Rms(r.Slice(r.seconds() - 1.0, r.seconds() - 0.5)), 0.05);
}

TEST_F(HeardTest, TheTooSlowVoiceLineIsSpoken) {
    Recording r =
        Play("0 scene test_flat_road\n0.5 press butt_accel\n0.7 release butt_accel\n", kMusicOff, 14);
    ASSERT_EQ(exit_code_, 0) << Output();
    ASSERT_EQ(r.error, "") << Output();
    ASSERT_TRUE(report_.is_object()) << Output();
    const auto hints = report_["race"]["hints"];
    ASSERT_NE(std::find(hints.begin(), hints.end(), "TOO SLOW!"), hints.end()) << hints.dump();

    Recording clip = ReadWave(fs::path(RR_GENERATED_DIR) / "audio" / "0_4_too_slow.wav");
    ASSERT_EQ(clip.error, "");
    Match m = FindClip(r, clip);
    EXPECT_GT(m.correlation, 0.6) << "the voice line's contour is not in the recording (best "
                                  << m.correlation << " at " << m.at_seconds << " s, elsewhere "
                                  << m.elsewhere << ")";
    EXPECT_GT(m.at_seconds, FirstSound(r, 0) + 1.0) << "the line is heard in the race, not before it";
}

TEST_F(HeardTest, MusicPlaysInTheGarageAndTheRaceAndTheSwitchesSilenceEverything) {
    const std::string drive = "0 scene test_flat_road\n0.5 press butt_accel\n3 quit\n";
    Recording music = Play(drive, "--set-pref isSound=1", 10);
    ASSERT_EQ(exit_code_, 0) << Output();
    ASSERT_EQ(music.error, "") << Output();
    EXPECT_GT(Rms(music.Slice(0, 0.4)), 0.01) << "the menu music plays in the garage";
    EXPECT_GT(Rms(music.Slice(music.seconds() - 1.0, music.seconds())), 0.01) << "the race music plays";

    Recording silent = Play(drive, "--set-pref isSound=1 --set-pref isMusic=1", 10);
    ASSERT_EQ(exit_code_, 0) << Output();
    ASSERT_EQ(silent.error, "") << Output();
    ASSERT_GT(silent.seconds(), 2.0);
    float peak = 0;
    for (float v : silent.mono) peak = std::max(peak, std::abs(v));
    EXPECT_LT(peak, 1e-4f) << "with sound and music off nothing is heard";
}

// The same switches pressed by a finger in the pause window: from the taps on nothing is heard,
// the profile keeps both off, and the next start on that profile is silent from the first frame.
TEST_F(HeardTest, TheSwitchesTappedInThePauseWindowSilenceTheMixAndStayOffAfterARestart) {
    Recording tapped = Play(
        "0 scene test_flat_road\n0.5 press butt_accel\n0.9 release butt_accel\n1 tap butt_pause\n"
        "0 window w_pause\n0.5 tap w_pause/main_sound\n1 tap w_pause/main_music\n1.5 tap pause_cancel\n"
        "0 window w_gameplay\n0.5 press butt_accel\n4 quit\n",
        "", 20);
    ASSERT_EQ(exit_code_, 0) << Output();
    ASSERT_EQ(tapped.error, "") << Output();
    ASSERT_TRUE(report_.is_object()) << Output();
    EXPECT_EQ(report_["profile"]["isSound"]["value"], 1);
    EXPECT_EQ(report_["profile"]["isMusic"]["value"], 1);
    EXPECT_GT(Rms(tapped.Slice(0, 0.4)), 0.01) << "the menu music plays before the taps";
    // The last seconds: the race runs on with the throttle held, and nothing is heard.
    float peak = 0;
    for (float v : tapped.Slice(tapped.seconds() - 2.0, tapped.seconds())) peak = std::max(peak, std::abs(v));
    EXPECT_LT(peak, 1e-4f) << "the engine and the music are silent after the taps";

    Recording restarted = Play("0 scene test_flat_road\n0.5 press butt_accel\n3 quit\n", "", 10);
    ASSERT_EQ(exit_code_, 0) << Output();
    ASSERT_EQ(restarted.error, "") << Output();
    ASSERT_GT(restarted.seconds(), 2.0);
    peak = 0;
    for (float v : restarted.mono) peak = std::max(peak, std::abs(v));
    EXPECT_LT(peak, 1e-4f) << "a restart keeps both switches off";
}

}  // namespace
