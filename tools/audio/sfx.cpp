// The sound effects. Rates: 44.1 kHz for the effects (noise bursts need the top end).
#include "sfx.h"

namespace synth {
namespace {

constexpr int kRate = 44100;

// Low-passed noise filtered around the loop twice, so its end flows into its start.
std::vector<float> LoopNoise(size_t n, double cutoff, uint32_t seed) {
    Rng rng(seed);
    std::vector<float> white(n);
    for (auto& v : white) v = static_cast<float>(rng.Bipolar());
    std::vector<float> out(n);
    LowPass lp(cutoff, kRate);
    // The white noise is stored so both passes filter the same samples. The second pass starts
    // with the filter in the state the first one ended in and overwrites its output, so the start
    // already carries the tail.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < n; ++i) out[i] = static_cast<float>(lp.Run(white[i]));
    return out;
}

// Every partial is a whole number of cycles in one second, and the firing pattern repeats
// each second: the loop is seamless by construction. Pitch follows the car's speed.
Buffer EngineLoop() {
    Buffer b(kRate, 1.0);
    Rng rng(11);
    const double base = 22;  // half the firing rate of a lumpy four-cylinder at idle
    std::vector<double> amp, phase;
    for (int h = 1; h <= 60; ++h) {
        // Levels fall as 1/h, but the second partial rises to 0.5 * 2.5 = 1.25. The boost around
        // the exhaust band reaches h = 12 (264 Hz) to h = 31 (682 Hz). A random factor of 0.7 to
        // 1.3 then roughens the spectrum.
        double a = 1.0 / h;
        if (h == 2) a *= 2.5;                            // firing order
        if (h * base > 250 && h * base < 700) a *= 1.8;  // exhaust resonance
        amp.push_back(a * (0.7 + 0.6 * rng.Uniform()));
        phase.push_back(rng.Uniform() * kTwoPi);
    }
    auto noise = LoopNoise(b.size(), 900, 12);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double v = 0;
        for (size_t h = 0; h < amp.size(); ++h)
            v += amp[h] * std::sin(kTwoPi * base * (h + 1) * t + phase[h]);
        // Pulses the hiss at 44 Hz, the second partial of base; squaring narrows each puff. 44
        // must stay a whole number, or the pulse would break at the loop point.
        const double firing = 0.5 + 0.5 * std::sin(kTwoPi * 44 * t);
        v += noise[i] * 6 * firing * firing;
        b.s[i] = static_cast<float>(std::tanh(v * 0.6));
    }
    // No FadeEdges here: fades would leave a dip at each repeat of the loop.
    Normalize(b, 0.8f);
    return b;
}

// A nitro burner: band-limited roaring hiss, seamless.
Buffer Nitro(double cutoff, double whine_hz, uint32_t seed) {
    // Over 2 s, 7 Hz and 13 Hz make 14 and 26 full cycles. whine_hz has to be a multiple of 0.5
    // for the same reason, or the loop clicks.
    Buffer b(kRate, 2.0);
    auto low = LoopNoise(b.size(), cutoff, seed);
    auto high = LoopNoise(b.size(), cutoff * 4, seed + 1);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double flutter = 1 + 0.25 * std::sin(kTwoPi * 7 * t) + 0.15 * std::sin(kTwoPi * 13 * t);
        const double whine = 0.08 * std::sin(kTwoPi * whine_hz * t);
        b.s[i] = static_cast<float>((low[i] * 3 + (high[i] - low[i]) * 1.5) * flutter + whine);
    }
    Normalize(b, 0.75f);
    return b;
}

Buffer Explosion() {
    Buffer b(kRate, 2.6);
    Rng rng(21);
    // Two low-passes in series cut the highs more steeply than one. The 4000 Hz is replaced by Set
    // before the first sample; the first cutoff falls from 5120 Hz to about 674 Hz after one
    // second.
    LowPass lp(4000, kRate), lp2(4000, kRate);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        lp.Set(5000 * std::exp(-t * 2.2) + 120);
        lp2.Set(3000 * std::exp(-t * 1.5) + 80);
        // The chance per sample starts at 0.002, some 88 clicks a second at 44100, and falls with
        // time, so the debris thins out.
        const double crackle = rng.Uniform() < 0.002 * std::exp(-t * 2) ? rng.Bipolar() * 4 : 0;
        const double rumble = lp2.Run(lp.Run(rng.Bipolar() + crackle));
        // The phase is f(t) * t, so the heard pitch is the slope of that product: 75 Hz at the
        // start, 30 Hz at 0.125 s, a dip to about 24 Hz at 0.25 s, then back towards 30.
        const double thump = std::sin(kTwoPi * (30 + 45 * std::exp(-t * 8)) * t) * std::exp(-t * 3.5);
        b.s[i] = static_cast<float>((rumble * 3 + thump * 0.9) * Perc(t, 0.004, 0.7));
    }
    // A fade-in of 0 leaves the attack untouched. Normalize follows the fades so that it measures
    // the finished sound.
    FadeEdges(b, 0.0, 0.3);
    Normalize(b, 0.95f);
    return b;
}

Buffer Gun() {
    Buffer b(kRate, 0.3);
    Rng rng(31);
    HighPass hp(700, kRate);
    LowPass lp(6000, kRate);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double crack = lp.Run(hp.Run(rng.Bipolar())) * Perc(t, 0.0005, 0.025);
        const double body = std::sin(kTwoPi * (90 + 200 * std::exp(-t * 60)) * t) * Perc(t, 0.001, 0.05);
        b.s[i] = static_cast<float>(crack * 1.5 + body * 0.8);
    }
    FadeEdges(b, 0.0, 0.05);
    Normalize(b, 0.9f);
    return b;
}

// The flamethrower: a gusty, flickering roar.
Buffer GunFire() {
    Buffer b(kRate, 1.6);
    Rng rng(41);
    BandPass bp(700, 0.6, kRate);
    LowPass lp(2500, kRate), gust(6, kRate);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Noise below about 6 Hz is a slow random drift, but very weak, hence the 40. abs keeps
        // the flicker at 0.6 or more, so the roar never drops out.
        const double flicker = 0.6 + 0.8 * std::abs(gust.Run(rng.Bipolar()) * 40);
        const double roar = bp.Run(rng.Bipolar()) * 2 + lp.Run(rng.Bipolar()) * 1.5;
        b.s[i] = static_cast<float>(roar * flicker * Gate(t, 1.3, 0.06, 0.1));
    }
    FadeEdges(b, 0.01, 0.15);
    Normalize(b, 0.85f);
    return b;
}

// The electric beam: a buzzing, wobbling arc with crackles.
Buffer GunElectro() {
    Buffer b(kRate, 1.2);
    Rng rng(51);
    Osc saw(Osc::Shape::Saw, kRate), sq(Osc::Shape::Square, kRate);
    HighPass hp(2000, kRate);
    double crack = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double wobble = 1 + 0.08 * std::sin(kTwoPi * 9 * t);
        const double buzz = saw.Run(110 * wobble) * 0.6 + sq.Run(220.5 * wobble) * 0.3;
        // Each random hit adds 1 and the sum shrinks by 0.5 percent per sample, a fade of about
        // 200 samples or 4.5 ms. Hits can pile up past 1, which the min in the next line caps.
        crack = crack * 0.995 + (rng.Uniform() < 0.004 ? 1 : 0);
        const double sparks = hp.Run(rng.Bipolar()) * std::min(1.0, crack) * 1.5;
        b.s[i] = static_cast<float>(std::tanh((buzz + sparks) * 1.5) * Gate(t, 1.0, 0.02, 0.05));
    }
    FadeEdges(b, 0.005, 0.1);
    Normalize(b, 0.8f);
    return b;
}

// A zombie roar: a rough glottal buzz through vowel formants, with a growl and breath.
Buffer ZombieRoar(double pitch, double f1, double f2, double length, uint32_t seed) {
    Buffer b(kRate, length);
    Rng rng(seed);
    Osc glottis(Osc::Shape::Saw, kRate);
    BandPass form1(f1, 5, kRate), form2(f2, 7, kRate), form3(2600, 9, kRate);
    LowPass jitter(12, kRate);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double x = t / length;
        // With x from 0 to 1 the factor is 1 at the start, 1 + 0.35 - 0.125 = 1.225 in the middle
        // and 0.75 at the end.
        const double contour = 1 + 0.35 * std::sin(kPi * x) - 0.25 * x;  // rises, then sags
        const double hz = pitch * contour * (1 + jitter.Run(rng.Bipolar()) * 3);
        const double growl = 0.6 + 0.4 * std::sin(kTwoPi * 31 * t);
        const double src = glottis.Run(hz) * growl + rng.Bipolar() * 0.25;
        // The formants run side by side on the same source and are summed; in series each would
        // remove what the others let through.
        const double voice = form1.Run(src) * 1.0 + form2.Run(src) * 0.6 + form3.Run(src) * 0.25;
        b.s[i] = static_cast<float>(std::tanh(voice * 4) * Gate(t, length * 0.75, 0.08, length * 0.12));
    }
    FadeEdges(b, 0.01, 0.1);
    Normalize(b, 0.85f);
    return b;
}

// Blood: a wet splat with a few drips.
Buffer Splat() {
    Buffer b(kRate, 0.6);
    Rng rng(61);
    LowPass lp(1500, kRate);
    BandPass drip(900, 8, kRate);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        lp.Set(2500 * std::exp(-t * 6) + 200);
        const double body = lp.Run(rng.Bipolar()) * Perc(t, 0.002, 0.07);
        // The filter runs on every sample, mostly on 0, because that is how one impulse keeps
        // ringing until the next. The chance stays constant, so the drops go on after the splat
        // has died down.
        const double drops = drip.Run(rng.Uniform() < 0.0015 ? rng.Bipolar() * 8 : 0);
        b.s[i] = static_cast<float>(body * 3 + drops * 0.5);
    }
    FadeEdges(b, 0.0, 0.1);
    Normalize(b, 0.85f);
    return b;
}

// Resonant knocks of a plank at the given times (seconds) and pitches (Hz).
void Knock(Buffer& b, double at, double hz, double decay, double gain, Rng& rng) {
    // A 4 ms noise burst sets two resonators ringing, and the separate exp(-t / decay) sets how
    // soon the wood goes dead. The 2.4 ratio is not a whole number, so the knock sounds like wood,
    // not a note.
    BandPass res(hz, 12, kRate), res2(hz * 2.4, 10, kRate);
    const auto start = static_cast<int64_t>(at * kRate);
    const auto len = static_cast<int64_t>(decay * 8 * kRate);
    for (int64_t i = 0; i < len; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double exc = rng.Bipolar() * Perc(t, 0.0005, 0.004);
        b.Add(start + i,
              static_cast<float>((res.Run(exc) * 6 + res2.Run(exc) * 3) * gain * std::exp(-t / decay)),
              false);
    }
}

Buffer WoodBox() {
    Buffer b(kRate, 0.7);
    Rng rng(71);
    // Two knocks 12 ms apart merge into one hit; the later, softer ones are the box coming to
    // rest. They share rng, so moving or adding a knock changes the noise in those after it.
    Knock(b, 0.0, 320, 0.05, 1.0, rng);
    Knock(b, 0.012, 510, 0.04, 0.8, rng);
    Knock(b, 0.09, 410, 0.035, 0.6, rng);
    Knock(b, 0.2, 290, 0.03, 0.4, rng);
    Knock(b, 0.31, 600, 0.02, 0.25, rng);
    FadeEdges(b, 0.0, 0.1);
    Normalize(b, 0.9f);
    return b;
}

// Splintering: a crackle that thickens into a break, then the thud of the pieces.
Buffer WoodCrack() {
    Buffer b(kRate, 0.9);
    Rng rng(81);
    for (int k = 0; k < 26; ++k) {
        // The square root packs later cracks closer: the first gap is 0.069 s and the last 0.007
        // s, before the random shift of up to 0.02 s. All start by 0.363 s, around the big break
        // at 0.36 s.
        const double at = 0.35 * std::sqrt(k / 26.0) + rng.Uniform() * 0.02;
        Knock(b, at, 900 + rng.Uniform() * 1800, 0.008, 0.3 + 0.5 * k / 26.0, rng);
    }
    Knock(b, 0.36, 180, 0.08, 1.2, rng);
    Knock(b, 0.52, 240, 0.05, 0.5, rng);
    FadeEdges(b, 0.0, 0.1);
    Normalize(b, 0.9f);
    return b;
}

// A startled bird: squawk and flapping chirps.
Buffer Bird() {
    Buffer b(kRate, 0.9);
    Rng rng(91);
    const double starts[] = {0.0, 0.14, 0.3, 0.5};
    for (int c = 0; c < 4; ++c) {
        double phase = 0;
        // Each chirp is longer and lower than the one before. They never overlap: the third ends
        // at 0.45 s and the fourth starts at 0.5 s.
        const double len = 0.09 + 0.03 * c;
        const double top = 3800 - 300 * c;
        for (int64_t i = 0; i < static_cast<int64_t>(len * kRate); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double hz = top - 1800 * (t / len) + 300 * std::sin(kTwoPi * 40 * t);
            phase += kTwoPi * hz / kRate;
            const double env = std::sin(kPi * t / len);
            b.Add(static_cast<int64_t>(starts[c] * kRate) + i,
                  static_cast<float>(std::sin(phase) * env * env), false);
        }
    }
    HighPass hp(500, kRate);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // max drops the negative half of the sine, which an even power would turn positive,
        // doubling 14 flaps a second to 28. The eighth power narrows each flap to a short puff.
        const double flap = std::pow(std::max(0.0, std::sin(kTwoPi * 14 * t)), 8) * std::exp(-t * 2.5);
        b.s[i] += static_cast<float>(hp.Run(rng.Bipolar()) * flap * 0.4);
    }
    FadeEdges(b, 0.002, 0.05);
    Normalize(b, 0.8f);
    return b;
}

// Bell-like inharmonic partials with a sparkle of high ticks.
Buffer IceCrystal() {
    Buffer b(kRate, 1.4);
    Rng rng(101);
    const double partials[] = {1760, 2637, 3951, 4699, 5920};
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double v = 0;
        for (int p = 0; p < 5; ++p)
            v += std::sin(kTwoPi * partials[p] * t) * std::exp(-t * (2.5 + p * 1.5)) / (1 + p * 0.5);
        v += (rng.Uniform() < 0.003 * std::exp(-t * 2) ? rng.Bipolar() : 0);
        // A decay of 10 s hardly matters over 1.4 s; Perc is used for its 2 ms attack, and the
        // partials fade by themselves.
        b.s[i] = static_cast<float>(v * Perc(t, 0.002, 10));
    }
    FadeEdges(b, 0.0, 0.2);
    Normalize(b, 0.7f);
    return b;
}

// A snowman bursting: a soft poof and crunching snow.
Buffer SnowMan() {
    Buffer b(kRate, 0.8);
    Rng rng(111);
    LowPass lp(1200, kRate);
    BandPass crunch(2200, 2, kRate);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double poof = lp.Run(rng.Bipolar()) * Perc(t, 0.01, 0.12) * 3;
        const double grains = crunch.Run(rng.Uniform() < 0.02 * std::exp(-t * 4) ? rng.Bipolar() * 5 : 0);
        b.s[i] = static_cast<float>(poof + grains * 0.6);
    }
    FadeEdges(b, 0.0, 0.1);
    Normalize(b, 0.85f);
    return b;
}

Buffer Button() {
    Buffer b(kRate, 0.09);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        b.s[i] = static_cast<float>((std::sin(kTwoPi * 1400 * t) * 0.7 + std::sin(kTwoPi * 2800 * t) * 0.2) *
                                    Perc(t, 0.001, 0.015));
    }
    FadeEdges(b, 0.0005, 0.01);
    Normalize(b, 0.7f);
    return b;
}

// A purchase: two bright coin notes.
Buffer Buy() {
    Buffer b(kRate, 0.8);
    // Start in seconds and pitch in Hz. Each note lasts 0.7 s, so the second ends at 0.79 s, just
    // inside the buffer.
    const double notes[][2] = {{0.0, 988}, {0.09, 1319}};
    for (const auto& n : notes) {
        Osc sq(Osc::Shape::Square, kRate);
        for (int64_t i = 0; i < static_cast<int64_t>(0.7 * kRate); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double v =
                (sq.Run(n[1]) * 0.3 + std::sin(kTwoPi * n[1] * 2 * t) * 0.3) * Perc(t, 0.002, 0.18);
            b.Add(static_cast<int64_t>(n[0] * kRate) + i, static_cast<float>(v), false);
        }
    }
    FadeEdges(b, 0.0, 0.1);
    Normalize(b, 0.7f);
    return b;
}

Buffer Tone(double hz, double length, double harmonic_mix) {
    Buffer b(kRate, length);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double v = std::sin(kTwoPi * hz * t) + harmonic_mix * std::sin(kTwoPi * hz * 2 * t);
        b.s[i] = static_cast<float>(v * Gate(t, length - 0.05, 0.005, 0.015));
    }
    FadeEdges(b, 0.002, 0.02);
    Normalize(b, 0.7f);
    return b;
}

// A camera shutter: the blade click, the mirror slap and a short wind-on whirr.
Buffer Photo() {
    Buffer b(kRate, 0.4);
    Rng rng(121);
    BandPass click(3500, 3, kRate), slap(1200, 4, kRate);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double n = rng.Bipolar();
        // Both filters hear the same noise from the start, but Perc is 0 for negative times, so
        // the slap stays silent until 0.07 s.
        double v = click.Run(n) * Perc(t, 0.0005, 0.006) * 4 + slap.Run(n) * Perc(t - 0.07, 0.0005, 0.01) * 4;
        if (t > 0.12 && t < 0.32)
            v += std::sin(kTwoPi * 180 * t) * (0.5 + 0.5 * std::sin(kTwoPi * 45 * t)) * 0.15;
        b.s[i] = static_cast<float>(v);
    }
    FadeEdges(b, 0.0, 0.05);
    Normalize(b, 0.8f);
    return b;
}

Buffer WaterSplash() {
    Buffer b(kRate, 1.1);
    Rng rng(131);
    LowPass lp(3000, kRate);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        lp.Set(6000 * std::exp(-t * 3) + 300);
        b.s[i] = static_cast<float>(lp.Run(rng.Bipolar()) * Perc(t, 0.015, 0.25) * 2.5);
    }
    for (int k = 0; k < 14; ++k) {  // bubbles: rising blips
        // The latest bubble starts at 0.9 s and lasts 0.04 s, so all of them fit. The pitch of
        // each climbs by a factor of 1.8 on the way.
        const double at = 0.1 + rng.Uniform() * 0.8, hz = 500 + rng.Uniform() * 900;
        double phase = 0;
        for (int64_t i = 0; i < static_cast<int64_t>(0.04 * kRate); ++i) {
            const double t = static_cast<double>(i) / kRate;
            phase += kTwoPi * hz * (1 + t * 20) / kRate;
            b.Add(static_cast<int64_t>(at * kRate) + i,
                  static_cast<float>(std::sin(phase) * std::exp(-t * 80) * 0.3), false);
        }
    }
    FadeEdges(b, 0.0, 0.15);
    Normalize(b, 0.85f);
    return b;
}

// The start signal: a bright, held double tone an octave above the countdown beeps.
Buffer Go() {
    Buffer b(kRate, 0.9);
    Osc sq(Osc::Shape::Square, kRate);
    LowPass lp(5000, kRate);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double v = lp.Run(sq.Run(1760)) * 0.5 + std::sin(kTwoPi * 880 * t) * 0.5;
        b.s[i] = static_cast<float>(v * Gate(t, 0.7, 0.005, 0.06));
    }
    FadeEdges(b, 0.002, 0.05);
    Normalize(b, 0.75f);
    return b;
}

// A road sign crumpling: metallic clang with a scrape.
Buffer SignCrush() {
    Buffer b(kRate, 0.8);
    Rng rng(141);
    const double partials[] = {523, 1231, 1874, 2693, 3511};
    BandPass scrape(2500, 1.5, kRate);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double v = 0;
        // The pitches are not multiples of one another, which makes it ring as metal. Decay rates
        // run from 5 to 17, so the clang darkens as it fades.
        for (int p = 0; p < 5; ++p) v += std::sin(kTwoPi * partials[p] * t) * std::exp(-t * (5 + 3 * p));
        v += scrape.Run(rng.Bipolar()) * Perc(t, 0.001, 0.12) * 3;
        b.s[i] = static_cast<float>(v);
    }
    FadeEdges(b, 0.0, 0.1);
    Normalize(b, 0.85f);
    return b;
}

// A riverboat's horn.
Buffer ForestShip() {
    Buffer b(kRate, 3.2);
    Osc a(Osc::Shape::Saw, kRate), c(Osc::Shape::Saw, kRate);
    LowPass lp(900, kRate);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // 138.6 / 110 = 1.26 is a major third, so the horn sounds a chord.
        const double v = lp.Run(a.Run(110) + c.Run(138.6) * 0.7);
        b.s[i] = static_cast<float>(v * Gate(t, 2.6, 0.25, 0.2));
    }
    FadeEdges(b, 0.01, 0.3);
    Normalize(b, 0.8f);
    return b;
}

// The finish: a short brass fanfare over a timpani roll.
Buffer FinalScene() {
    Buffer b(kRate, 4.5);
    Rng rng(151);
    // Start time, midi note and hold time. With 0.6 s of release the last note ends at 1.85 + 1.8
    // + 0.6 = 4.25 s, inside the 4.5 s buffer.
    const double notes[][3] = {{0.0, 60, 0.2},  {0.25, 64, 0.2}, {0.5, 67, 0.2},
                               {0.75, 72, 0.7}, {1.6, 67, 0.2},  {1.85, 72, 1.8}};
    for (const auto& n : notes) {
        Osc s1(Osc::Shape::Saw, kRate), s2(Osc::Shape::Saw, kRate);
        LowPass lp(1800, kRate);
        const double hz = MidiToHz(n[1]);
        for (int64_t i = 0; i < static_cast<int64_t>((n[2] + 0.6) * kRate); ++i) {
            const double t = static_cast<double>(i) / kRate;
            // The filter opens from 600 to 3000 Hz in 0.125 s, so each note grows brighter as it
            // swells, as brass does.
            lp.Set(600 + 2400 * std::min(1.0, t * 8));
            const double v = lp.Run(s1.Run(hz) + s2.Run(hz * 1.004)) * Gate(t, n[2], 0.03, 0.15);
            b.Add(static_cast<int64_t>(n[0] * kRate) + i, static_cast<float>(v * 0.5), false);
        }
    }
    LowPass drum(200, kRate);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // After 1.8 s the roll gives way to one stroke at full level that decays, just ahead of
        // the final note at 1.85 s.
        const double roll = t < 1.8 ? 0.6 + 0.4 * std::sin(kTwoPi * 16 * t) : std::exp(-(t - 1.8) * 2);
        b.s[i] += static_cast<float>(drum.Run(rng.Bipolar()) * roll * 2.5);
    }
    FadeEdges(b, 0.005, 0.4);
    Normalize(b, 0.85f);
    return b;
}

}  // namespace

// Each effect that uses noise seeds its own generator, so clips can be added, dropped or reordered
// without changing the others. Makers with parameters are wrapped in lambdas, which turn one voice
// into several clips.
std::vector<ClipMaker> SoundEffects() {
    return {
        {"engine_loop", EngineLoop},
        {"nitro_1", [] { return Nitro(500, 1200, 1); }},
        {"nitro_2", [] { return Nitro(900, 1800, 3); }},
        {"explosion", Explosion},
        {"gun", Gun},
        {"gun_fire", GunFire},
        {"gun_electro", GunElectro},
        {"zombie_roar_1", [] { return ZombieRoar(82, 650, 1100, 1.3, 201); }},
        {"zombie_roar_2", [] { return ZombieRoar(64, 450, 800, 1.6, 202); }},
        {"zombie_roar_3", [] { return ZombieRoar(105, 750, 1250, 1.1, 203); }},
        {"zombie_roar_4", [] { return ZombieRoar(72, 380, 950, 1.8, 204); }},
        {"zombie_blood_sfx", Splat},
        {"wood_box", WoodBox},
        {"wood_crack", WoodCrack},
        {"bird", Bird},
        {"ice_crystal", IceCrystal},
        {"snow_man", SnowMan},
        {"button", Button},
        {"buy", Buy},
        {"beep", [] { return Tone(880, 0.25, 0.15); }},
        {"photo", Photo},
        {"water_splash", WaterSplash},
        {"go", Go},
        {"sign_crush", SignCrush},
        {"forest_ship", ForestShip},
        {"final_scene", FinalScene},
    };
}

}  // namespace synth
