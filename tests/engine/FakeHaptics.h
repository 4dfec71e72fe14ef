#pragma once
// A haptics back-end that records every request and fails on demand. Install() puts it in
// place and hands back a pointer the test reads; Haptics::Reset() removes it.
#include <memory>
#include <vector>

#include "engine/input/Haptics.h"

namespace engine::test {

class FakeHaptics : public HapticsBackend {
public:
    struct Play {
        float strength, frequency, duration;
    };
    bool supported = true;
    bool fail_play = false;
    bool fail_stop = false;
    std::vector<Play> plays;
    int stops = 0;

    bool IsSupported() const override { return supported; }
    bool PlayConstant(float strength, float frequency, float duration) override {
        plays.push_back({strength, frequency, duration});
        return !fail_play;
    }
    bool Stop() override {
        ++stops;
        return !fail_stop;
    }

    static FakeHaptics* Install() {
        auto fake = std::make_unique<FakeHaptics>();
        FakeHaptics* raw = fake.get();
        Haptics::SetBackend(std::move(fake));
        return raw;
    }
};

}  // namespace engine::test
