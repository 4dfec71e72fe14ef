/*
 * Sends vibration requests to a back-end picked afresh on each call. Haptics clamps the values and
 * forwards them; the SDL back-end then finds the pad, splits the strength between its motors with
 * RumbleFor and starts the rumble. No pad pointer is kept between calls.
 */
#include "engine/input/Haptics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Both fallbacks live here so that backend() can return a reference to them at any time. A
// reference to the installed one lasts only until SetBackend or Reset.
struct HapticsState {
    std::unique_ptr<HapticsBackend> installed;
    SdlRumbleHaptics sdl;
    NoHaptics none;
};

HapticsState& S() {
    static HapticsState state;
    return state;
}

// The pad to rumble: the first attached game controller SDL already has open. Looked up on
// every call, so a pad unplugged in between is never touched.
SDL_GameController* FirstPad() {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        // i is a device index, which shifts as pads come and go, so the pad is found by its
        // instance id. This lookup opens nothing, so there is nothing to close.
        SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
        if (pad && SDL_GameControllerGetAttached(pad)) return pad;
    }
    return nullptr;
}

// 0..1, and not-a-number as 0.
float Unit(float v) {
    return v > 0 ? std::min(v, 1.0f) : 0.0f;
}

}  // namespace

RumbleLevels RumbleFor(float strength, float frequency) {
    const float s = Unit(strength);
    const float f = Unit(frequency);
    auto level = [](float v) { return static_cast<uint16_t>(std::lround(v * 0xFFFF)); };
    // Strength 0.5 at frequency 0.25 gives 0.375 of full range to the low motor and 0.125 to the
    // high one: 24576 and 8192.
    return RumbleLevels{level(s * (1 - f)), level(s * f)};
}

bool SdlRumbleHaptics::PadPresent() {
    return FirstPad() != nullptr;
}

bool SdlRumbleHaptics::IsSupported() const {
    SDL_GameController* pad = FirstPad();
    return pad && SDL_GameControllerHasRumble(pad);
}

bool SdlRumbleHaptics::PlayConstant(float strength, float frequency, float duration) {
    SDL_GameController* pad = FirstPad();
    if (!pad) return false;
    RumbleLevels levels = RumbleFor(strength, frequency);
    // The lower bound keeps a very short duration from being cut to 0 ms; the upper one keeps the
    // value within what Uint32 can hold.
    auto ms = static_cast<Uint32>(std::clamp(duration * 1000.0f, 1.0f, 4.0e9f));
    return SDL_GameControllerRumble(pad, levels.low, levels.high, ms) == 0;
}

bool SdlRumbleHaptics::Stop() {
    SDL_GameController* pad = FirstPad();
    if (!pad) return false;
    return SDL_GameControllerRumble(pad, 0, 0, 0) == 0;
}

HapticsBackend& Haptics::backend() {
    HapticsState& s = S();
    // Checked first, so an installed back-end wins even with a pad attached.
    if (s.installed) return *s.installed;
    if (SdlRumbleHaptics::PadPresent()) return s.sdl;
    return s.none;
}

bool Haptics::IsSupported() {
    return backend().IsSupported();
}

bool Haptics::PlayConstant(float strength, float frequency, float duration) {
    // Written as a negation so that not-a-number is refused as well; duration <= 0 would let it
    // through.
    if (!(duration > 0)) return false;
    return backend().PlayConstant(Unit(strength), Unit(frequency), duration);
}

bool Haptics::Stop() {
    return backend().Stop();
}

void Haptics::SetBackend(std::unique_ptr<HapticsBackend> backend) {
    // Null drops the installed back-end and returns to the automatic choice, as Reset does.
    S().installed = std::move(backend);
}

void Haptics::Reset() {
    S().installed.reset();
}

}  // namespace engine
