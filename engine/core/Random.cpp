#include "engine/core/Random.h"

#include <algorithm>
#include <random>

namespace engine {
namespace {

struct Xoshiro128 {
    uint32_t s[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x85A308D3u};

    static uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

    uint32_t Next() {
        const uint32_t result = Rotl(s[1] * 5, 7) * 9;
        const uint32_t t = s[1] << 9;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 11);
        return result;
    }

    void Seed(uint32_t seed) {
        // splitmix32 spreads a small seed over the whole state
        for (auto& word : s) {
            seed += 0x9E3779B9u;
            uint32_t z = seed;
            z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
            z = (z ^ (z >> 13)) * 0xC2B2AE35u;
            word = z ^ (z >> 16);
        }
        if ((s[0] | s[1] | s[2] | s[3]) == 0) s[0] = 1;
    }
};

Xoshiro128& Gen() {
    static Xoshiro128 gen;
    return gen;
}

Xoshiro128& CosmeticGen() {
    static Xoshiro128 gen;
    return gen;
}

// Lemire's multiply-and-reject: unbiased for every span.
int RangeOf(Xoshiro128& gen, int a, int b) {
    if (b <= a) return a;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    uint64_t m = static_cast<uint64_t>(gen.Next()) * span;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < span) {
        const uint32_t threshold = static_cast<uint32_t>((0x100000000ull - span) % span);
        while (low < threshold) {
            m = static_cast<uint64_t>(gen.Next()) * span;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int>(a + static_cast<int64_t>(m >> 32));
}

// The cosmetic stream's seed: another state from the same seed.
constexpr uint32_t kCosmeticSalt = 0x5BD1E995u;

}  // namespace

int Random::Range(int a, int b) {
    return RangeOf(Gen(), a, b);
}

int Random::CosmeticRange(int a, int b) {
    return RangeOf(CosmeticGen(), a, b);
}

float Random::Range(float a, float b) {
    // a + (b - a) * t can round past b (or fall short of it at t = 1): both ends are promised.
    const float t = value();
    if (t >= 1.0f) return b;
    return std::clamp(a + (b - a) * t, std::min(a, b), std::max(a, b));
}

float Random::value() {
    // 24 bits spread over [0, 1] inclusive at both ends
    return static_cast<float>(Gen().Next() >> 8) / static_cast<float>((1u << 24) - 1);
}

void Random::InitState(uint32_t seed) {
    Gen().Seed(seed);
    CosmeticGen().Seed(seed ^ kCosmeticSalt);
}

void Random::Randomize() {
    std::random_device rd;
    Gen().Seed(rd());
    CosmeticGen().Seed(rd());
}

}  // namespace engine
