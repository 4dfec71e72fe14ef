// The music: a small sequencer that plays drums, bass, a chord part and a lead tune over a chord
// progression. Each track is a whole number of bars, at least a minute, and every note's tail
// wraps round to the start, so the loop point cannot be heard. 22.05 kHz keeps the build quick.
#include <algorithm>

#include "sfx.h"

namespace synth {
namespace {

constexpr int kRate = 22050;

enum class Bass { Walking, Eighths, RootFifth };
enum class Comp { Organ, PowerChords, Arpeggio };
enum class Lead { Blues, Square, SurfTremolo, Saw };

// Everything that tells one track from another. Drums reads positions 0 to 15 of each pattern
// string, so all three need sixteen characters. Bars and form must not be empty, since their sizes
// are divisors, and a walking bass needs at least two notes in each chord.
struct Style {
    double bpm;
    int root;                            // midi note of the key's tonic (bass octave)
    std::vector<int> scale;              // semitones above the tonic
    std::vector<std::vector<int>> bars;  // chord per bar, semitones above the tonic, root first
    double swing;                        // delay of the off-beat eighths, in eighths
    const char* kick;                    // sixteen sixteenths per bar
    const char* snare;
    const char* hat;
    Bass bass;
    Comp comp;
    Lead lead;
    double echo_seconds, echo_mix;
    uint32_t seed;
    // Per two-bar phrase of a pass through the progression: which motif plays (-1 rests).
    std::vector<int> form;
};

// Builds and renders one track. The constructor fixes the length and draws the motifs; Render then
// walks the bars, with pitched parts adding into buffer_ and percussion into drums_. One generator
// serves motifs, drum noise and plucked strings in turn, so an extra draw changes the random
// sounds after it. Render moves the buffer out, so a Song is good for one rendering.
class Song {
public:
    explicit Song(const Style& style) : st_(style), rng_(style.seed) {
        // Four beats to the bar. At 84 bpm a bar lasts 2.857 s and twelve of them 34.29 s, so 62 /
        // 34.29 rounds up to 2 passes: 24 bars, or 68.57 s.
        const double bar = 4 * 60.0 / st_.bpm;
        const int per_pass = static_cast<int>(st_.bars.size());
        passes_ = static_cast<int>(std::ceil(62.0 / (bar * per_pass)));
        total_bars_ = passes_ * per_pass;
        buffer_ = std::make_unique<Buffer>(kRate, total_bars_ * bar);
        // Fix the length to whole bars exactly.
        buffer_->s.resize(static_cast<size_t>(std::llround(total_bars_ * bar * kRate)));
        // Motifs 0 to 2 serve the even passes and 3 to 5 the odd ones, matching the offset of 3
        // that Render adds.
        for (int m = 0; m < 6; ++m) motifs_.push_back(MakeMotif());
    }

    Buffer Render() {
        Buffer& b = *buffer_;
        drums_ = std::vector<float>(b.size());
        for (int bar = 0; bar < total_bars_; ++bar) {
            const auto& chord = st_.bars[bar % st_.bars.size()];
            const auto& next = st_.bars[(bar + 1) % st_.bars.size()];
            const int pass = bar / static_cast<int>(st_.bars.size());
            const bool last_of_pass = (bar + 1) % st_.bars.size() == 0;
            Drums(bar, last_of_pass, bar % st_.bars.size() == 0);
            BassBar(bar, chord, next);
            CompBar(bar, chord);
            const int in_pass = bar % static_cast<int>(st_.bars.size());
            if (in_pass % 2 == 0) {
                const int motif = st_.form[(in_pass / 2) % st_.form.size()];
                // Every other pass takes the second set of motifs: a verse, then a chorus.
                if (motif >= 0)
                    LeadPhrase(bar, motif + (pass % 2) * 3,
                               in_pass / 2 == static_cast<int>(st_.form.size()) - 1);
            }
        }
        // The echo has to run before the drums are mixed in, or they would repeat too. tanh then
        // rounds off the peaks of the sum, and since that changes the level, Normalize comes last.
        LoopEcho(b, st_.echo_seconds, 0.35, st_.echo_mix);
        for (size_t i = 0; i < b.size(); ++i)
            b.s[i] = static_cast<float>(std::tanh((b.s[i] + drums_[i]) * 0.9));
        Normalize(b, 0.85f);
        return std::move(b);
    }

private:
    struct Step {
        int onset;   // in eighths within the phrase (0..15)
        int length;  // in eighths
        int degree;  // scale step relative to the phrase's first note
    };
    using Motif = std::vector<Step>;

    double Eighth() const { return 30.0 / st_.bpm; }
    double BarStart(int bar) const { return bar * 8 * Eighth(); }
    // The time of eighth `e` of a bar, with swing on the off-beats.
    double EighthTime(int bar, double e) const {
        // Swing follows the whole part of e, so the sixteenth after an off-beat shifts with it: 3
        // and 3.5 are both late, 2 and 2.5 are not. At 84 bpm and a swing of 0.33 the delay is
        // 0.33 * 0.357 = 0.118 s.
        const double whole = std::floor(e);
        const double swing = (static_cast<int>(whole) % 2 == 1) ? st_.swing * Eighth() : 0.0;
        return BarStart(bar) + e * Eighth() + swing;
    }

    // Picks a rhythm of sixteen eighths, then walks up and down the scale. In the string x starts
    // a note, each dash after it adds an eighth, and a dot is silence: x--x gives length 3 at 0,
    // then a new note at 3.
    Motif MakeMotif() {
        static const char* rhythms[] = {"x-x-x.x-x---x.x.", "x.xxx-x.x-x-x---", "x--x--x-x-x-x---",
                                        "..x-x-xxx-x-x---", "x-xxx.x-x.x.x---", "x.x.x.x-x-xxx---"};
        const std::string r = rhythms[rng_.Below(6)];
        Motif m;
        int degree = 0;
        for (int i = 0; i < 16; ++i) {
            if (r[i] != 'x') continue;
            int len = 1;
            while (i + len < 16 && r[i + len] == '-') ++len;
            // The note is stored before the next move is drawn, so a motif starts at degree 0. The
            // clamp keeps the walk within -4 to 6: from 5, a move of 3 ends at 6.
            m.push_back({i, len, degree});
            static const int moves[] = {-2, -1, -1, 1, 1, 2, 0, 3, -3, 1};
            degree = std::clamp(degree + moves[rng_.Below(10)], -4, 6);
        }
        return m;
    }

    // --- drums -------------------------------------------------------------------------------

    void Drums(int bar, bool fill, bool crash) {
        for (int s = 0; s < 16; ++s) {
            const double t = EighthTime(bar, s / 2.0);
            if (st_.kick[s] == 'x') Kick(t);
            // On the last bar of a pass, steps 12 to 15 all get a snare. Those the pattern lacks
            // are played at 0.6, so the written beat still stands out.
            const bool roll = fill && s >= 12;
            if (st_.snare[s] == 'x' || roll) Snare(t, roll && st_.snare[s] != 'x' ? 0.6 : 1.0);
            if (st_.hat[s] == 'x') Hat(t, 0.035, 0.5);
            if (st_.hat[s] == 'o') Hat(t, 0.18, 0.45);
        }
        if (crash) Hat(BarStart(bar), 0.9, 0.8);
    }

    void AddDrum(int64_t at, float v) {
        const auto n = static_cast<int64_t>(drums_.size());
        drums_[static_cast<size_t>(((at % n) + n) % n)] += v;
    }

    void Kick(double at) {
        const auto start = static_cast<int64_t>(at * kRate);
        double phase = 0;
        for (int64_t i = 0; i < static_cast<int64_t>(0.35 * kRate); ++i) {
            const double t = static_cast<double>(i) / kRate;
            // The pitch drops from 125 Hz towards 45 Hz. Summing the phase step by step keeps the
            // wave continuous while the frequency changes.
            phase += kTwoPi * (45 + 80 * std::exp(-t * 30)) / kRate;
            AddDrum(start + i, static_cast<float>(std::sin(phase) * Perc(t, 0.001, 0.12) * 0.9));
        }
    }

    void Snare(double at, double gain) {
        const auto start = static_cast<int64_t>(at * kRate);
        HighPass hp(1200, kRate);
        for (int64_t i = 0; i < static_cast<int64_t>(0.25 * kRate); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double v = hp.Run(rng_.Bipolar()) * Perc(t, 0.001, 0.06) * 0.7 +
                             std::sin(kTwoPi * 185 * t) * Perc(t, 0.001, 0.03) * 0.5;
            AddDrum(start + i, static_cast<float>(v * gain * 0.8));
        }
    }

    void Hat(double at, double decay, double gain) {
        const auto start = static_cast<int64_t>(at * kRate);
        HighPass hp(6000, kRate);
        // Five decay constants bring the level to about 0.7 percent, low enough to stop: 0.175 s
        // for an x in the pattern, 0.9 s for an o.
        for (int64_t i = 0; i < static_cast<int64_t>(decay * 5 * kRate); ++i) {
            const double t = static_cast<double>(i) / kRate;
            AddDrum(start + i,
                    static_cast<float>(hp.Run(rng_.Bipolar()) * Perc(t, 0.0005, decay) * gain * 0.35));
        }
    }

    // --- bass --------------------------------------------------------------------------------

    void BassBar(int bar, const std::vector<int>& chord, const std::vector<int>& next) {
        // Chords seven or more semitones up drop an octave so the line stays low. With a tonic of
        // 40, a chord on 5 gives 45 but one on 7 gives 35.
        const int root = st_.root + chord[0] - (chord[0] >= 7 ? 12 : 0);
        const int fifth = root + 7;
        switch (st_.bass) {
            case Bass::Walking: {
                const int third = root + (chord[1] - chord[0]);
                const int target = st_.root + next[0] - (next[0] >= 7 ? 12 : 0);
                // The fourth beat sits a semitone from the next bar's root, below it when the line
                // rises and above it when it falls or stays: 40 to 45 plays 44, 45 to 40 plays 41.
                const int approach = target + (target > root ? -1 : 1);
                const int walk[] = {root, third, fifth, approach};
                for (int q = 0; q < 4; ++q) BassNote(EighthTime(bar, q * 2), Eighth() * 1.8, walk[q], 0.9);
                break;
            }
            case Bass::Eighths:
                for (int e = 0; e < 8; ++e) {
                    const int note = e == 6 ? fifth : (e == 7 ? root + 12 : root);
                    BassNote(EighthTime(bar, e), Eighth() * 0.8, note, e % 2 == 0 ? 1.0 : 0.8);
                }
                break;
            case Bass::RootFifth: {
                const int line[] = {root, -1, root, fifth, -1, fifth, root + 12, fifth};
                for (int e = 0; e < 8; ++e)
                    if (line[e] >= 0) BassNote(EighthTime(bar, e), Eighth() * 1.4, line[e], 0.9);
                break;
            }
        }
    }

    void BassNote(double at, double length, int midi, double gain) {
        Osc saw(Osc::Shape::Saw, kRate), sub(Osc::Shape::Sine, kRate);
        // The 800 Hz is only a starting value: Set replaces it before the first sample runs. The
        // cutoff then falls from 1500 Hz towards 300 Hz, which gives the note a bright front and a
        // dull tail.
        LowPass lp(800, kRate);
        const double hz = MidiToHz(midi);
        const auto start = static_cast<int64_t>(at * kRate);
        for (int64_t i = 0; i < static_cast<int64_t>((length + 0.08) * kRate); ++i) {
            const double t = static_cast<double>(i) / kRate;
            lp.Set(300 + 1200 * std::exp(-t * 12));
            const double v = (lp.Run(saw.Run(hz)) * 0.7 + sub.Run(hz) * 0.6) * Gate(t, length, 0.004, 0.03);
            buffer_->Add(start + i, static_cast<float>(v * gain * 0.45), true);
        }
    }

    // --- chords ------------------------------------------------------------------------------

    void CompBar(int bar, const std::vector<int>& chord) {
        const int base = st_.root + 12;
        switch (st_.comp) {
            case Comp::Organ: {
                std::vector<int> notes;
                for (int c : chord) notes.push_back(base + c);
                Pad(EighthTime(bar, 0), 8 * Eighth(), notes, 0.16);
                break;
            }
            case Comp::PowerChords: {
                const int r = base + chord[0] - (chord[0] >= 5 ? 12 : 0);
                for (int e = 0; e < 8; ++e) {
                    const bool accent = e == 0 || e == 3 || e == 6;
                    Power(EighthTime(bar, e), accent ? Eighth() * 0.9 : Eighth() * 0.35, r,
                          accent ? 0.3 : 0.18);
                }
                break;
            }
            case Comp::Arpeggio: {
                for (int e = 0; e < 8; ++e) {
                    const int pick[] = {0, 1, 2, 1, 0, 2, 1, 2};
                    // The modulo lets a shorter chord repeat its notes. A root in the second half
                    // of the bar goes up an octave: on a tonic of 43, {0, 4, 7} plays 55, 59, 62,
                    // 59, 67, 62, 59, 62.
                    const int idx = pick[e] % static_cast<int>(chord.size());
                    Pluck(EighthTime(bar, e), base + chord[idx] + (e >= 4 && idx == 0 ? 12 : 0), 0.22);
                }
                break;
            }
        }
    }

    // An organ: three drawbars with a slow tremolo, swelling in.
    void Pad(double at, double length, const std::vector<int>& notes, double gain) {
        const auto start = static_cast<int64_t>(at * kRate);
        for (int i = 0; i < static_cast<int>((length + 0.2) * kRate); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double env = Gate(t, length, 0.08, 0.08) * (0.85 + 0.15 * std::sin(kTwoPi * 5.5 * t));
            double v = 0;
            for (int n : notes) {
                const double hz = MidiToHz(n);
                v += std::sin(kTwoPi * hz * t) + 0.5 * std::sin(kTwoPi * hz * 2 * t) +
                     0.25 * std::sin(kTwoPi * hz * 3 * t);
            }
            buffer_->Add(start + i, static_cast<float>(v * env * gain / notes.size()), true);
        }
    }

    // A distorted power chord (root, fifth, octave).
    void Power(double at, double length, int root, double gain) {
        Osc a(Osc::Shape::Saw, kRate), b(Osc::Shape::Saw, kRate), c(Osc::Shape::Saw, kRate);
        LowPass lp(2200, kRate);
        const auto start = static_cast<int64_t>(at * kRate);
        const double h = MidiToHz(root);
        for (int i = 0; i < static_cast<int>((length + 0.06) * kRate); ++i) {
            const double t = static_cast<double>(i) / kRate;
            // 1.4983 is the tempered fifth. The top voice is a little sharper than the octave, so
            // it beats slowly against the root's second harmonic: about 0.25 Hz on an 82.4 Hz
            // root.
            const double raw = a.Run(h) + b.Run(h * 1.4983) + c.Run(h * 2.003);
            // Clipping the sum with tanh makes the voices distort each other, and the filter then
            // tames the new harmonics. The gate comes after, since fading ahead of tanh would
            // flatten the fade.
            const double v = lp.Run(std::tanh(raw * 2.5)) * Gate(t, length, 0.003, 0.03);
            buffer_->Add(start + i, static_cast<float>(v * gain), true);
        }
    }

    // A plucked string (Karplus-Strong), for clean guitar.
    void Pluck(double at, int midi, double gain) {
        // The line holds one cycle, so its length sets the pitch, rounded down to whole samples:
        // midi 55 is 196 Hz, 22050 / 196 = 112.5, giving 112. At least two are kept so that each
        // sample has a neighbour to average with.
        const int period = std::max(2, static_cast<int>(kRate / MidiToHz(midi)));
        std::vector<double> line(period);
        for (double& v : line) v = rng_.Bipolar();
        const auto start = static_cast<int64_t>(at * kRate);
        for (int i = 0; i < static_cast<int>(1.2 * kRate); ++i) {
            const int k = i % period;
            const double out = line[k];
            line[k] = 0.498 * (line[k] + line[(k + 1) % period]);
            buffer_->Add(start + i, static_cast<float>(out * gain), true);
        }
    }

    // --- the tune ----------------------------------------------------------------------------

    int ScaleNote(int degree) const {
        const int n = static_cast<int>(st_.scale.size());
        // floor and the double modulo make negative degrees step down the scale: with seven notes,
        // -2 becomes octave -1, step 5. Plain integer division would give octave 0.
        const int octave = static_cast<int>(std::floor(static_cast<double>(degree) / n));
        return st_.root + 24 + octave * 12 + st_.scale[((degree % n) + n) % n];
    }

    // The nearest chord tone to `midi` (so strong beats sit on the harmony).
    static int Snap(int midi, int key_root, const std::vector<int>& chord) {
        // Tries the chord in four octaves. The strict comparison keeps the earlier candidate on a
        // tie. With a tonic of 40 and {0, 4, 7, 10}, 69 is one away from 68 and two from 71, so it
        // becomes 68.
        int best = midi, dist = 99;
        for (int o = -1; o <= 2; ++o)
            for (int c : chord) {
                const int cand = key_root + 24 + o * 12 + c;
                if (std::abs(cand - midi) < dist) dist = std::abs(cand - midi), best = cand;
            }
        return best;
    }

    void LeadPhrase(int bar, int motif, bool cadence) {
        const Motif& m = motifs_[motif % motifs_.size()];
        const int start_degree = motif >= 3 ? 4 : 2;  // the chorus sits higher
        for (size_t k = 0; k < m.size(); ++k) {
            const Step& s = m[k];
            // Onsets 8 to 15 fall in the second bar, so the chord is looked up per note: onset 10
            // is eighth 2 of the next bar.
            const int b = bar + s.onset / 8;
            const auto& chord = st_.bars[b % st_.bars.size()];
            int midi = ScaleNote(start_degree + s.degree);
            // Onsets 0, 4, 8 and 12 are moved to chord tones; the rest keep their scale step. In a
            // cadence the last note overrides both and lands on the tonic two octaves above the
            // bass root.
            if (s.onset % 4 == 0) midi = Snap(midi, st_.root, chord);
            if (cadence && k + 1 == m.size()) midi = Snap(st_.root + 24, st_.root, {0});
            LeadNote(EighthTime(b, s.onset % 8), s.length * Eighth() * 0.92, midi);
        }
    }

    void LeadNote(double at, double length, int midi) {
        const auto start = static_cast<int64_t>(at * kRate);
        const double hz = MidiToHz(midi);
        Osc::Shape shape = st_.lead == Lead::Square ? Osc::Shape::Square : Osc::Shape::Saw;
        Osc o1(shape, kRate), o2(shape, kRate);
        LowPass lp(st_.lead == Lead::Blues ? 1800 : 3200, kRate);
        for (int i = 0; i < static_cast<int>((length + 0.12) * kRate); ++i) {
            const double t = static_cast<double>(i) / kRate;
            double f = hz * (1 + 0.006 * std::sin(kTwoPi * 5.5 * t) * std::min(1.0, t * 4));
            if (st_.lead == Lead::Blues)
                f *= std::pow(2.0, -std::max(0.0, 1 - t / 0.05) / 12);  // bend up into it
            double env = Gate(t, length, 0.01, 0.06);
            // Two tremolo cycles per eighth tie the pulse to the tempo: at 168 bpm that is 11.2
            // Hz, between 0.1 and 1.
            if (st_.lead == Lead::SurfTremolo) env *= 0.55 + 0.45 * std::cos(kTwoPi * t / Eighth() * 2);
            const double v = lp.Run(o1.Run(f) + (st_.lead == Lead::Saw ? o2.Run(f * 1.005) : 0.0));
            buffer_->Add(start + i, static_cast<float>(v * env * 0.28), true);
        }
    }

    Style st_;
    Rng rng_;
    int passes_ = 1, total_bars_ = 0;
    std::unique_ptr<Buffer> buffer_;
    std::vector<float> drums_;
    std::vector<Motif> motifs_;
};

const std::vector<int> kMinorPentaBlues = {0, 3, 5, 6, 7, 10};
const std::vector<int> kMajor = {0, 2, 4, 5, 7, 9, 11};
const std::vector<int> kMinor = {0, 2, 3, 5, 7, 8, 10};
// The raised seventh, 11, is also the third of the chord on 7, {7, 11, 14}, which the surf track
// uses; with 10 the tune would clash with it.
const std::vector<int> kHarmonicMinor = {0, 2, 3, 5, 7, 8, 11};

// Menu 1: a slow shuffle blues in E, organ and walking bass, call and response.
Style MenuBlues() {
    const std::vector<int> I = {0, 4, 7, 10}, IV = {5, 9, 12, 15}, V = {7, 11, 14, 17};
    return {84,
            40,
            kMinorPentaBlues,
            {I, I, I, I, IV, IV, I, I, V, IV, I, V},
            0.33,
            "x.......x.......",
            "....x.......x...",
            "x.xxx.xxx.xxx.x.",
            Bass::Walking,
            Comp::Organ,
            Lead::Blues,
            0.36,
            0.18,
            1001,
            {0, -1, 1, -1, 2, -1}};
}

// Menu 2: an easy rock ballad in G, clean picked guitar.
Style MenuRock() {
    const std::vector<int> G = {0, 4, 7}, D = {7, 11, 14}, Em = {9, 12, 16}, C = {5, 9, 12};
    return {96,
            43,
            kMajor,
            {G, D, Em, C, G, D, C, D},
            0.0,
            "x.....x.x.......",
            "....x.......x...",
            "x.x.x.x.x.x.x.x.",
            Bass::RootFifth,
            Comp::Arpeggio,
            Lead::Square,
            0.47,
            0.15,
            2002,
            {0, 0, 1, 2}};
}

// Race 1: driving hard rock in E minor.
Style RaceRock() {
    const std::vector<int> Em = {0, 3, 7}, C = {8, 12, 15}, G = {3, 7, 10}, D = {10, 14, 17};
    // Five passes of 13.71 s give 68.57 s. The count is odd, so the last pass and the first one
    // after the loop both use the first set of motifs.
    return {140,
            40,
            kMinor,
            {Em, Em, C, D, Em, G, D, D},
            0.0,
            "x.x...x.x.x...x.",
            "....x.......x...",
            "x.x.x.x.x.x.x.x.",
            Bass::Eighths,
            Comp::PowerChords,
            Lead::Saw,
            0.21,
            0.12,
            3003,
            {0, 1, 0, 2}};
}

// Race 2: surf punk in A minor, the falling cadence, tremolo lead drenched in echo.
Style RaceSurf() {
    const std::vector<int> Am = {0, 3, 7}, G = {10, 14, 17}, F = {8, 12, 15}, E = {7, 11, 14};
    return {168,
            45,
            kHarmonicMinor,
            {Am, G, F, E, Am, G, F, E},
            0.0,
            "x...x...x...x...",
            "..x...x...x...x.",
            "xxxxxxxxxxxxxxxx",
            Bass::Eighths,
            Comp::PowerChords,
            Lead::SurfTremolo,
            0.18,
            0.25,
            4004,
            {0, 1, 0, 2}};
}

// Race 3: bright pop punk in A major.
Style RacePunk() {
    const std::vector<int> A = {0, 4, 7}, E = {7, 11, 14}, Fsm = {9, 12, 16}, D = {5, 9, 12};
    return {156,
            45,
            kMajor,
            {A, E, Fsm, D, A, E, D, E},
            0.0,
            "x.x...x.x.x.....",
            "....x.......x..x",
            "x.x.x.x.x.x.x.x.",
            Bass::Eighths,
            Comp::PowerChords,
            Lead::Square,
            0.19,
            0.1,
            5005,
            {0, 0, 1, 2}};
}

}  // namespace

// Nothing is rendered until a maker is called, and each call builds a new Song, so a track can be
// made again with the same result.
std::vector<ClipMaker> MusicTracks() {
    return {
        {"menu_music_1", [] { return Song(MenuBlues()).Render(); }},
        {"menu_music_2", [] { return Song(MenuRock()).Render(); }},
        {"race_music_1", [] { return Song(RaceRock()).Render(); }},
        {"race_music_2", [] { return Song(RaceSurf()).Render(); }},
        {"race_music_3", [] { return Song(RacePunk()).Render(); }},
    };
}

}  // namespace synth
