#include "game/device/CrossPromoManager.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "game/core/Main.h"

namespace game {
namespace {

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    if (from.empty()) return text;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

void SetPicture(const engine::Ref<engine::MeshRenderer>& renderer, const std::string& texture) {
    if (!renderer) return;
    if (engine::Material* m = renderer->material()) m->data.mainTexture = texture;
}

}  // namespace

std::string CrossPromoManager::WithPromotedName(std::string text) {
    // The spin-off's name contains neither name of the other, so one pass cannot undo the other.
    return isSkarrow ? ReplaceAll(std::move(text), kSpinOffName, kOtherGameName)
                     : ReplaceAll(std::move(text), kOtherGameName, kSpinOffName);
}

void CrossPromoManager::SetCrossPromo(bool flag) {
    isSkarrow = flag;
    SetPicture(gifMeshRenderer, isSkarrow ? textureSkarrow : textureVR_CL);
    SetPicture(posterMeshRenderer, isSkarrow ? posterSkarrow : posterVR_CL);
    if (windowTitle) windowTitle->set_text(isSkarrow ? "Skarrow" : "Vorrak 2");
    if (windowDesc) windowDesc->set_text(WithPromotedName(windowDesc->text()));
    if (slide_) StopRoutine(slide_);
    slide_ = {};
    if (gameObject()->activeInHierarchy()) slide_ = StartRoutine(WindowSlide());
}

engine::Routine CrossPromoManager::WindowSlide() {
    if (!animateGroup) co_return;
    engine::Ref<engine::Transform> group = animateGroup;
    auto at_y = [&group](float y) {
        engine::Vector3 p = group->localPosition();
        p.y = y;
        group->set_localPosition(p);
    };
    at_y(startY);
    if (panel_social_vr1) panel_social_vr1->SetActive(true);
    const float start = engine::Time::unscaledTime();
    for (;;) {
        co_await engine::NextFrame();
        if (!group) co_return;
        const float elapsed = engine::Time::unscaledTime() - start;
        if (elapsed >= animLength) break;
        at_y(Main::easeOutExpo(startY, finalY, std::clamp(elapsed / animLength, 0.0f, 1.0f)));
    }
    at_y(finalY);
    slide_ = {};
}

void CrossPromoManager::Awake() {
    I = this;
}

void CrossPromoManager::OnDestroy() {
    if (I == this) I.reset();
}

void CrossPromoManager::ResetStatics() {
    I.reset();
    isSkarrow = true;
}

}  // namespace game
