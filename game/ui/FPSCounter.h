#pragma once
// FPSCounter: the frame counter of the settings' switch, in a corner of the screen. It counts
// the frames shown over half a second of real time (a paused race still draws) and writes the
// rate as "FPS: 60".
#include "engine/render/TextMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/Ref.h"

namespace game {

class FPSCounter : public engine::Component {
public:
    engine::Ref<engine::TextMesh> label;
    float update_interval = 0.5f;  // real seconds between two readings

    static void Fields(engine::FieldList<FPSCounter>& f);

    void OnEnable() override;
    void Update() override;

    // The rate shown for `frames` frames over `seconds` of real time, to the nearest whole frame.
    static int Rate(int frames, float seconds);
    static std::string Text(int rate) { return "FPS: " + std::to_string(rate); }

private:
    int frames_ = 0;
    float since_ = 0;  // real time the current reading started
};

}  // namespace game
