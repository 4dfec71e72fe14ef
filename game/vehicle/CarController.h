#pragma once
// CarController: the player's car. Its race state statics are read all over the game; the
// car itself is assembled and driven by the vehicle code that grows around this class.
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class CarController : public engine::Component {
public:
    static engine::Ref<CarController> I;
    static bool is_started;
    static bool is_gameover;
    static bool is_finished;
    static bool is_play_with_ghost;
    static bool is_multiplayer;

    engine::Ref<engine::AudioSource> engine_sound;
    int fuel_canisters = 0;  // collected in this race (transport levels)

    void Awake() override;
    void OnDestroy() override;

    static void ResetStatics();
};

}  // namespace game
