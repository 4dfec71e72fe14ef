#pragma once
// Fuel: the global fuel pool. Starting a race costs one unit; one unit comes back every 600
// seconds of wall-clock time until the pool is full, the time the game was closed included.
// Unrelated to the car's own tank.
#include "engine/render/TextMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/GameObject.h"

namespace game {

class Fuel : public engine::Component {
public:
    static engine::Ref<Fuel> I;
    static bool is_unlimit;
    static int fuel_max;
    static constexpr int fuel_max_const = 24;

    engine::Ref<engine::GameObject> fuel_panel;
    engine::Ref<engine::TextMesh> fuel_timer_label;
    engine::Ref<engine::TextMesh> fuel_count_label;
    engine::Ref<engine::TextMesh> fuel_decrease_label;
    engine::Ref<engine::Transform> fuel_progress_bar;

    static void Fields(engine::FieldList<Fuel>& f);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

    static int GetGlobalFuel();
    static void SetGlobalFuel(int value);
    void DecreaseGlobalFuel();
    void IncreaseFuel(int value);
    void FuelInit();
    void FuelUpdate();
    void FuelDisable();
    void AdditionalMaxFuelUpdate();
    void CheckFuelForRefresh();
    void StartTimer(int start_value);
    void StopTimer();
    void UpdateFuelValueGUI(int current_value);

    int fuel_timer() const { return fuel_timer_; }
    bool is_init() const { return is_init_; }
    // The countdown text, "{0}:{1:00}" of the seconds left in the period.
    std::string TimerText() const;
    static void ResetStatics();

private:
    static constexpr int fuel_timeout_ = 600;
    static constexpr float fuel_progress_bar_scale_x_ = 230;
    bool is_init_ = false;
    int fuel_timer_ = fuel_timeout_;
    float fuel_timer_last_update_ = 0;
};

}  // namespace game
