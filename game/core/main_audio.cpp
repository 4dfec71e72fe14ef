// Main's audio routine: fades a source in or out over a number of seconds of game time.
#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "game/core/Main.h"

namespace game {

namespace {
constexpr float kFadeInVolume = 0.7f;  // a faded-in source sits below full volume
}  // namespace

engine::Routine Main::FadeAudio(engine::Ref<engine::AudioSource> _audio, float timer, Fade fadeType) {
    if (!_audio) co_return;
    float start = 0;
    float end = 0;
    if (fadeType == Fade::In) {
        end = kFadeInVolume;
        _audio->volume = start;
        _audio->Play();
    } else {
        start = _audio->volume;
    }
    // A fade of no length lands at once (and a zero frame time cannot turn the step into NaN).
    const float step = timer > 0 ? 1.0f / timer : 0.0f;
    float i = timer > 0 ? 0.0f : 2.0f;
    if (timer <= 0) _audio->volume = end;
    while (i <= 1) {
        const float dt = engine::Time::deltaTime();
        i += step * dt;
        _audio->volume = start + std::clamp(i, 0.0f, 1.0f) * (end - start);
        co_await engine::WaitSeconds(step * dt);
        if (!_audio) co_return;
    }
    if (fadeType == Fade::Out) _audio->Stop();
}

}  // namespace game
