#pragma once
// CrossPromoManager: the title menu's panel promoting one of our other two games. The server
// configuration says which (SetCrossPromo); the panel then shows that game's animated picture,
// poster and name and slides up into view.
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace game {

class CrossPromoManager : public engine::Component {
public:
    static inline engine::Ref<CrossPromoManager> I;
    static inline bool isSkarrow = true;
    static constexpr const char* kSpinOffName = "Vorrak: Cubeland";
    static constexpr const char* kOtherGameName = "Skarrow";

    std::string textureVR_CL = "ui_icon_cube", textureSkarrow = "ui_icon_ghost";
    std::string posterVR_CL = "ui_icon_globe", posterSkarrow = "ui_icon_zombie";
    engine::Ref<engine::MeshRenderer> gifMeshRenderer, posterMeshRenderer;
    engine::Ref<engine::TextMesh> windowTitle, windowDesc;
    engine::Ref<engine::Transform> animateGroup;
    engine::Ref<engine::GameObject> panel_social_vr1;
    float startY = -2;
    float finalY = 0;
    float animLength = 0.9f;

    static void Fields(engine::FieldList<CrossPromoManager>& f);

    // Promotes "Skarrow" with true, the spin-off with false, and slides the panel in.
    void SetCrossPromo(bool flag);
    engine::Routine WindowSlide();
    // The promoted game's name, for texts that name the spin-off by default.
    static std::string PromotedName() { return isSkarrow ? kOtherGameName : kSpinOffName; }
    // `text` with every mention of the other game turned into the promoted one.
    static std::string WithPromotedName(std::string text);
    bool sliding() const { return static_cast<bool>(slide_); }

    void Awake() override;
    void OnDestroy() override;
    static void ResetStatics();

private:
    engine::RoutineHandle slide_;
};

}  // namespace game
