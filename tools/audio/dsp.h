#pragma once
// The synthesiser's building blocks: a seeded noise source, oscillators, envelopes, filters,
// and a mono buffer written as 16-bit WAV. Everything is deterministic: the same build makes
// the same bytes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace synth {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;

inline double MidiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// xorshift32: small, fast and the same everywhere.
class Rng {
public:
    explicit Rng(uint32_t seed) : s_(seed ? seed : 0x9E3779B9u) {}
    uint32_t Next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    double Uniform() { return Next() / 4294967296.0; }  // 0..1
    double Bipolar() { return Uniform() * 2 - 1; }      // -1..1
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }

private:
    uint32_t s_;
};

struct Buffer {
    Buffer(int rate, double seconds) : rate(rate), s(static_cast<size_t>(seconds * rate + 0.5), 0.0f) {}
    int rate;
    std::vector<float> s;
    size_t size() const { return s.size(); }
    double seconds() const { return static_cast<double>(s.size()) / rate; }
    // Adds into the buffer; with `wrap` a sound running past the end continues at the start,
    // which is what makes a loop seamless.
    void Add(int64_t at, float v, bool wrap) {
        const auto n = static_cast<int64_t>(s.size());
        if (wrap) {
            s[static_cast<size_t>(((at % n) + n) % n)] += v;
        } else if (at >= 0 && at < n) {
            s[static_cast<size_t>(at)] += v;
        }
    }
};

// One-pole low-pass; `Set` may move the cutoff every sample.
class LowPass {
public:
    LowPass(double cutoff, int rate) : rate_(rate) { Set(cutoff); }
    void Set(double cutoff) { a_ = 1 - std::exp(-kTwoPi * std::max(1.0, cutoff) / rate_); }
    double Run(double x) { return y_ += a_ * (x - y_); }

private:
    int rate_;
    double a_ = 0, y_ = 0;
};

class HighPass {
public:
    HighPass(double cutoff, int rate) : lp_(cutoff, rate) {}
    double Run(double x) { return x - lp_.Run(x); }

private:
    LowPass lp_;
};

// Resonant band-pass (the usual biquad), for formants and knocks.
class BandPass {
public:
    BandPass(double centre, double q, int rate) : rate_(rate) { Set(centre, q); }
    void Set(double centre, double q) {
        const double w = kTwoPi * centre / rate_;
        const double alpha = std::sin(w) / (2 * q);
        const double a0 = 1 + alpha;
        b0_ = alpha / a0;
        b2_ = -alpha / a0;
        a1_ = -2 * std::cos(w) / a0;
        a2_ = (1 - alpha) / a0;
    }
    double Run(double x) {
        const double y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    int rate_;
    double b0_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Band-limited saw and square (polyBLEP), so leads and basses do not alias.
class Osc {
public:
    enum class Shape { Sine, Saw, Square, Triangle };
    Osc(Shape shape, int rate) : shape_(shape), rate_(rate) {}
    double Run(double hz) {
        const double dt = hz / rate_;
        double v = 0;
        switch (shape_) {
            case Shape::Sine:
                v = std::sin(kTwoPi * phase_);
                break;
            case Shape::Saw:
                v = 2 * phase_ - 1 - Blep(phase_, dt);
                break;
            case Shape::Square:
                v = (phase_ < 0.5 ? 1 : -1) + Blep(phase_, dt) - Blep(std::fmod(phase_ + 0.5, 1.0), dt);
                break;
            case Shape::Triangle:
                v = 1 - 4 * std::abs(phase_ - 0.5);
                break;
        }
        phase_ += dt;
        if (phase_ >= 1) phase_ -= std::floor(phase_);
        return v;
    }

private:
    static double Blep(double t, double dt) {
        if (dt <= 0) return 0;
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1;
        }
        if (t > 1 - dt) {
            t = (t - 1) / dt;
            return t * t + t + t + 1;
        }
        return 0;
    }
    Shape shape_;
    int rate_;
    double phase_ = 0;
};

// Attack, then exponential decay to silence with time constant `decay`.
inline double Perc(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Attack-sustain-release over a note of `length` seconds.
inline double Gate(double t, double length, double attack, double release) {
    if (t < 0) return 0;
    double a = t < attack ? t / attack : 1;
    if (t > length) a *= std::exp(-(t - length) / release);
    return a;
}

// Scales to `peak` (largest absolute sample).
void Normalize(Buffer& b, float peak);
// Short fades so a one-shot starts and ends without a click.
void FadeEdges(Buffer& b, double in_seconds, double out_seconds);
// Feedback echo that wraps around the buffer (run twice, so a loop's tail feeds its start).
void LoopEcho(Buffer& b, double delay_seconds, double feedback, double mix);
// 16-bit PCM mono; false on a write error.
bool WriteWav(const std::filesystem::path& file, const Buffer& b);

}  // namespace synth
