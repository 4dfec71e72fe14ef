#pragma once
// BridgeStatusView: the bridge's state on screen. The status light beside the player's name takes
// the bridge's colour (grey at sign-in, green after a request that went well, red after one that
// failed) while the name shows; the global spinner turns while a request is in flight, on real
// time so it also turns over a paused race.
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/Ref.h"

namespace game {

class BridgeStatusView : public engine::Component {
public:
    static constexpr float kSpinnerDegreesPerSecond = -150;
    engine::Ref<engine::MeshRenderer> server_status_renderer;

    static void Fields(engine::FieldList<BridgeStatusView>& f);
    void Update() override;

private:
    float spinner_angle_ = 0;
};

}  // namespace game
