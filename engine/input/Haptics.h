#pragma once
// Haptics: a constant vibration of a given strength for a while, and stopping it. On a desktop
// the only thing that vibrates is a game controller, so the default back-end rumbles the first
// attached pad through SDL and does nothing (unsupported) when there is none. Tests install a
// back-end of their own to record what was asked.
//
// Strength and frequency run from 0 to 1. A pad has two motors: a heavy, low-frequency one and
// a light, high-frequency one; the frequency shares the strength between them (0 all low,
// 1 all high).
#include <cstdint>
#include <memory>

namespace engine {

class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    virtual bool IsSupported() const = 0;
    // False when the device refused or there is none to play on.
    virtual bool PlayConstant(float strength, float frequency, float duration) = 0;
    virtual bool Stop() = 0;
};

// Nothing to vibrate: unsupported, and every request fails.
class NoHaptics : public HapticsBackend {
public:
    bool IsSupported() const override { return false; }
    bool PlayConstant(float, float, float) override { return false; }
    bool Stop() override { return false; }
};

// The rumble of the first attached game controller that SDL has open (the window opens them as
// they are plugged in). Holds no SDL handle, so it outlives the window safely.
class SdlRumbleHaptics : public HapticsBackend {
public:
    bool IsSupported() const override;
    bool PlayConstant(float strength, float frequency, float duration) override;
    bool Stop() override;
    // True when SDL runs its controller part and a pad is attached.
    static bool PadPresent();
};

// The two motor levels SDL takes for a strength and frequency (both clamped to 0..1).
struct RumbleLevels {
    uint16_t low = 0;   // the heavy motor
    uint16_t high = 0;  // the light motor
    bool operator==(const RumbleLevels&) const = default;
};
RumbleLevels RumbleFor(float strength, float frequency);

class Haptics {
public:
    static bool IsSupported();
    // Strength and frequency are clamped to 0..1; a duration that is not positive plays nothing
    // and fails.
    static bool PlayConstant(float strength, float frequency, float duration);
    static bool Stop();

    // The back-end in use: one set with SetBackend, else SDL rumble while a pad is attached,
    // else none.
    static HapticsBackend& backend();
    static void SetBackend(std::unique_ptr<HapticsBackend> backend);
    static void Reset();  // back to the automatic choice
};

}  // namespace engine
