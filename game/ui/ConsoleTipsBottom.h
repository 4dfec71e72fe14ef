#pragma once
// ConsoleTipsBottom: the bar along the screen's bottom edge that names the pad's buttons
// (select, back, start race). It slides in and out over half a second of real time; its
// screen-anchored children are frozen while it moves and re-anchored when it stops.
#include <vector>

#include "engine/render/TextMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/core/TranslateTextMesh.h"
#include "game/world/ScreenPoser.h"

namespace game {

class ConsoleTipsBottom : public engine::Component {
public:
    engine::Ref<engine::GameObject> selectIcon;
    engine::Ref<engine::TextMesh> selectLabel;
    engine::Ref<engine::GameObject> backIcon;
    engine::Ref<engine::TextMesh> backLabel;
    engine::Ref<engine::GameObject> startRaceIcon;
    engine::Ref<TranslateTextMesh> startRaceLabel;
    std::vector<engine::Ref<ScreenPoser>> screenPosers;

    bool isAnimInProgress = false;
    bool isShowAnimInProgress = false;

    static constexpr float kHiddenY = -1.2f;
    static constexpr float kSlideSeconds = 0.5f;

    static void Fields(engine::FieldList<ConsoleTipsBottom>& f);

    void OnEnable() override;

    void TranslateConsoleTips();
    void ShowTipsForCurrentWindow() {}  // the tips are the same on every window in this build
    void AnimPanelVoid(bool show);
    bool sliding() const { return static_cast<bool>(slide_); }

private:
    engine::Routine AnimPanel(bool show);
    engine::RoutineHandle slide_;
};

}  // namespace game
