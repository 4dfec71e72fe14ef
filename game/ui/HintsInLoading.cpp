#include "game/ui/HintsInLoading.h"

#include <algorithm>
#include <string>

#include "engine/core/Random.h"
#include "game/core/Main.h"
#include "game/core/Translate.h"
#include "game/core/TranslationKeys.h"
#include "game/ui/PlayerIdentity.h"
#include "game/world/Fuel.h"

namespace game {

namespace {
constexpr float kScalePerLine = 4;
constexpr float kScaleMargin = 2;
}  // namespace

void HintsInLoading::OnEnable() {
    if (!Translate::I || !label) return;
    RemoveUnavailable(PlayerIdentity::IsCanChangeNickname(), Fuel::is_unlimit);
    ShowRandomHint();
}

void HintsInLoading::RemoveUnavailable(bool can_change_nickname, bool fuel_unlimited) {
    auto drop = [this](int hint) {
        hintList.erase(std::remove(hintList.begin(), hintList.end(), hint), hintList.end());
    };
    if (!can_change_nickname) drop(kNicknameHint);
    if (fuel_unlimited) drop(kFuelHint);
}

int HintsInLoading::ShowRandomHint() {
    if (hintList.empty() || !label || !Translate::I) return 0;
    const int hint =
        hintList[static_cast<size_t>(engine::Random::CosmeticRange(0, static_cast<int>(hintList.size())))];
    last_hint = hint;
    const int lines =
        Main::SetText(label.get(), Translate::I->DoTranslate(translation_keys::HintKey(hint)), kWrapWidth);
    if (bg_container) {
        engine::Vector3 s = bg_container->localScale();
        bg_container->set_localScale(engine::Vector3(s.x, lines * kScalePerLine + kScaleMargin, s.z));
    }
    return hint;
}

}  // namespace game
