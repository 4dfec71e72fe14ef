#include "game/ui/ConsoleTipsBottom.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/core/Main.h"
#include "game/core/Translate.h"

namespace game {

namespace {
constexpr float kShowRequestFloor = -1;  // a show slide above this is left to finish
}  // namespace

void ConsoleTipsBottom::OnEnable() {
    TranslateConsoleTips();
}

void ConsoleTipsBottom::TranslateConsoleTips() {
    if (!Translate::I) return;
    if (backLabel) backLabel->set_text(Translate::I->DoTranslate("BACK"));
    if (startRaceLabel) startRaceLabel->TranslateTM();
}

void ConsoleTipsBottom::AnimPanelVoid(bool show) {
    if (show && isShowAnimInProgress && transform()->localPosition().y >= kShowRequestFloor) return;
    if (slide_) StopRoutine(slide_);
    slide_ = {};
    gameObject()->SetActive(true);
    slide_ = StartRoutine(AnimPanel(show));
}

// The posers are anchored with the bar at rest and then ride along with it, so the tips keep
// their places on the bar while it moves; the slide runs on real time, as window slides do.
engine::Routine ConsoleTipsBottom::AnimPanel(bool show) {
    isAnimInProgress = true;
    isShowAnimInProgress = show;
    engine::Ref<ConsoleTipsBottom> self(this);
    const engine::Vector3 was = transform()->localPosition();
    transform()->set_localPosition(engine::Vector3(0, 0, was.z));
    for (auto& poser : screenPosers) {
        if (!poser) continue;
        poser->isSkipUpdatePosition = false;
        poser->updatePosition();
        poser->isSkipUpdatePosition = true;
    }
    const float start = show ? kHiddenY : was.y;
    const float end = show ? 0.0f : kHiddenY;
    transform()->set_localPosition(engine::Vector3(0, start, was.z));
    const float begin = engine::Time::realtimeSinceStartup();
    while (true) {
        co_await engine::NextFrame();
        if (!self) co_return;
        const float v = std::min(1.0f, (engine::Time::realtimeSinceStartup() - begin) / kSlideSeconds);
        const float y = v >= 1 ? end : Main::easeOutExpo(start, end, v);
        engine::Vector3 p = self->transform()->localPosition();
        self->transform()->set_localPosition(engine::Vector3(p.x, y, p.z));
        if (v >= 1) break;
    }
    for (auto& poser : self->screenPosers) {
        if (!poser) continue;
        poser->isSkipUpdatePosition = false;
        poser->updatePosition();
    }
    self->isAnimInProgress = false;
    self->isShowAnimInProgress = false;
    self->slide_ = {};
    if (!show) self->gameObject()->SetActive(false);
}

}  // namespace game
