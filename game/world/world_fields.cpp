// The authored fields of this folder's types, defined in one file: only here do their field
// lists meet the JSON codecs, so the headers declare them without the JSON library.
#include "engine/resources/ResourceFields.h"
#include "engine/scene/Fields.h"
#include "game/world/Achievement.h"
#include "game/world/AirBalloon.h"
#include "game/world/AirplaneFinish.h"
#include "game/world/Barge.h"
#include "game/world/Bats.h"
#include "game/world/BusDestroy.h"
#include "game/world/Checkpoint.h"
#include "game/world/DynamicAccessor.h"
#include "game/world/DynamicObstacle.h"
#include "game/world/EndlessLevel.h"
#include "game/world/FallPit.h"
#include "game/world/Finish.h"
#include "game/world/Fuel.h"
#include "game/world/Helicopter.h"
#include "game/world/IceCrystal.h"
#include "game/world/Level.h"
#include "game/world/LightingSetting.h"
#include "game/world/MoonWitch.h"
#include "game/world/MoveBackground.h"
#include "game/world/RazlomRoadBombs.h"
#include "game/world/RoadManager.h"
#include "game/world/SceneAnimators.h"
#include "game/world/ScreenPoser.h"
#include "game/world/ScreenScaler.h"
#include "game/world/SnowMan.h"
#include "game/world/SpaceRocket.h"
#include "game/world/SpecialRandomPart.h"
#include "game/world/SpriteSheetAnimation.h"
#include "game/world/TextPlacement.h"
#include "game/world/Tramplin.h"
#include "game/world/Zombie.h"
#include "game/world/ZombieCorpses.h"
#include "game/world/ZombieParts.h"
#include "game/world/ZombiePartsAccessor.h"
#include "game/world/objDestructor.h"
#include "game/world/objDestructorHints.h"
#include "game/world/objDestructorTrail.h"

namespace game {

void AchievementCatalogue::Fields(engine::FieldList<AchievementCatalogue>& f) {
    f.Add("achievements", &AchievementCatalogue::achievements);
}

void EndlessLevel::Parts::Fields(engine::FieldList<Parts>& f) {
    f.Add("go", &Parts::go).Add("is_yama", &Parts::is_yama);
}

void EndlessLevel::Obstacles::Fields(engine::FieldList<Obstacles>& f) {
    f.Add("go", &Obstacles::go).Add("offset_y", &Obstacles::offset_y);
}

void EndlessLevel::LvlSettingParts::Fields(engine::FieldList<LvlSettingParts>& f) {
    f.Add("sky", &LvlSettingParts::sky)
        .Add("bg_near", &LvlSettingParts::bg_near)
        .Add("bg_far", &LvlSettingParts::bg_far)
        .Add("road_material", &LvlSettingParts::road_material)
        .Add("particle_effect", &LvlSettingParts::particle_effect)
        .Add("sky_color", &LvlSettingParts::sky_color)
        .Add("fog_color", &LvlSettingParts::fog_color);
}

void EndlessLevel::Razlom::Fields(engine::FieldList<Razlom>& f) {
    f.Add("prefab", &Razlom::prefab).Add("length", &Razlom::length);
}

void FallPit::Fields(engine::FieldList<FallPit>& f) {
    f.Add("y", &FallPit::y);
}

void LevelTasks::Fields(engine::FieldList<LevelTasks>& f) {
    f.Add("type", &LevelTasks::type).Add("count", &LevelTasks::count);
}

void LMSetting::Fields(engine::FieldList<LMSetting>& f) {
    f.Add("ren", &LMSetting::ren)
        .Add("lm_index", &LMSetting::lm_index)
        .Add("lm_offset", &LMSetting::lm_offset);
}

void LightingSetting::Fields(engine::FieldList<LightingSetting>& f) {
    f.Add("lm_new_index", &LightingSetting::lm_new_index)
        .Add("baked_objects", &LightingSetting::baked_objects)
        .Add("additional_lm_texture", &LightingSetting::additional_lm_texture);
}

void RazlomRoadBombs::Fields(engine::FieldList<RazlomRoadBombs>& f) {
    f.Add("gos", &RazlomRoadBombs::gos);
}

void RoadManager::Fields(engine::FieldList<RoadManager>& f) {
    f.Add("road_parts", &RoadManager::road_parts);
}

void RotateObj::Fields(engine::FieldList<RotateObj>& f) {
    f.Add("vector", &RotateObj::vector);
}

void ScaleAnimator::Fields(engine::FieldList<ScaleAnimator>& f) {
    f.Add("scale_factor", &ScaleAnimator::scale_factor);
}

void ScreenScaler::Fields(engine::FieldList<ScreenScaler>& f) {
    f.Add("is_disable_add_to_scalers_list", &ScreenScaler::is_disable_add_to_scalers_list);
}

void SpecialRandomPart::Fields(engine::FieldList<SpecialRandomPart>& f) {
    f.Add("tramplins_for_move", &SpecialRandomPart::tramplins_for_move)
        .Add("zombies_respawn_area", &SpecialRandomPart::zombies_respawn_area);
}

void SpriteSheetAnimation::Fields(engine::FieldList<SpriteSheetAnimation>& f) {
    AddFields(f);
}

void SpriteSheetAnimationGIF::Fields(engine::FieldList<SpriteSheetAnimationGIF>& f) {
    AddFields(f);
}

void AchievementEntry::Fields(engine::FieldList<AchievementEntry>& f) {
    f.Add("id", &AchievementEntry::id)
        .Add("GPGSID", &AchievementEntry::GPGSID)
        .Add("GCID", &AchievementEntry::GCID)
        .Add("xboxID", &AchievementEntry::xboxID)
        .Add("is_check_in_PlayerPrefs", &AchievementEntry::is_check_in_PlayerPrefs)
        .Add("count", &AchievementEntry::count);
}

void Achievement::Fields(engine::FieldList<Achievement>& f) {
    f.Add("id", &Achievement::id)
        .Add("GPGSID", &Achievement::GPGSID)
        .Add("GCID", &Achievement::GCID)
        .Add("xboxID", &Achievement::xboxID)
        .Add("is_check_in_PlayerPrefs", &Achievement::is_check_in_PlayerPrefs)
        .Add("count", &Achievement::count)
        .Add("additional_label_stat", &Achievement::additional_label_stat)
        .Add("title", &Achievement::title)
        .Add("desc", &Achievement::desc)
        .Add("icon_trans", &Achievement::icon_trans)
        .Add("circle_ren", &Achievement::circle_ren);
}

void AirBalloon::Fields(engine::FieldList<AirBalloon>& f) {
    f.Add("trans", &AirBalloon::trans)
        .Add("anim", &AirBalloon::anim)
        .Add("door_trans", &AirBalloon::door_trans)
        .Add("fire_effect", &AirBalloon::fire_effect)
        .Add("is_animate", &AirBalloon::is_animate)
        .Add("is_move_up", &AirBalloon::is_move_up)
        .Add("collider_kostyl", &AirBalloon::collider_kostyl);
}

void AirplaneFinish::Fields(engine::FieldList<AirplaneFinish>& f) {
    f.Add("count_zombies", &AirplaneFinish::count_zombies)
        .Add("door_trans", &AirplaneFinish::door_trans)
        .Add("plane_trans", &AirplaneFinish::plane_trans)
        .Add("collider_lock_car", &AirplaneFinish::collider_lock_car)
        .Add("collider_stop_zombie", &AirplaneFinish::collider_stop_zombie)
        .Add("wheels", &AirplaneFinish::wheels)
        .Add("zombie_run_reverse_prefab", &AirplaneFinish::zombie_run_reverse_prefab);
}

void Barge::Fields(engine::FieldList<Barge>& f) {
    f.Add("trans", &Barge::trans)
        .Add("door_trans", &Barge::door_trans)
        .Add("collider_kostyl", &Barge::collider_kostyl)
        .Add("finish_stop", &Barge::finish_stop);
}

void TheBat::Fields(engine::FieldList<TheBat>& f) {
    f.Add("trans", &TheBat::trans).Add("anim", &TheBat::anim);
}

void TheBatOnVisible::Fields(engine::FieldList<TheBatOnVisible>& f) {
    f.Add("anim", &TheBatOnVisible::anim).Add("col", &TheBatOnVisible::col);
}

void BusDestroy::Fields(engine::FieldList<BusDestroy>& f) {
    f.Add("expl", &BusDestroy::expl);
}

void Checkpoint::Fields(engine::FieldList<Checkpoint>& f) {
    f.Add("id", &Checkpoint::id)
        .Add("coins", &Checkpoint::coins)
        .Add("turnpike", &Checkpoint::turnpike)
        .Add("lamp", &Checkpoint::lamp)
        .Add("marker", &Checkpoint::marker);
}

void DynamicObstacle::Fields(engine::FieldList<DynamicObstacle>& f) {
    f.Add("isWakeUpOnVisible", &DynamicObstacle::isWakeUpOnVisible);
}

void EndlessLevel::Fields(engine::FieldList<EndlessLevel>& f) {
    f.Add("is_endless", &EndlessLevel::is_endless)
        .Add("lvl_setting", &EndlessLevel::lvl_setting)
        .Add("lvl_settings_parts", &EndlessLevel::lvl_settings_parts)
        .Add("spawn_checkpoint", &EndlessLevel::spawn_checkpoint)
        .Add("min_rate_spawn", &EndlessLevel::min_rate_spawn)
        .Add("max_rate_spawn", &EndlessLevel::max_rate_spawn)
        .Add("max_parts", &EndlessLevel::max_parts)
        .Add("parts", &EndlessLevel::parts)
        .Add("additional_parts", &EndlessLevel::additional_parts)
        .Add("razloms_yama", &EndlessLevel::razloms_yama)
        .Add("razlom_bombs", &EndlessLevel::razlom_bombs)
        .Add("razlom", &EndlessLevel::razlom)
        .Add("zombies", &EndlessLevel::zombies)
        .Add("zombie_boss", &EndlessLevel::zombie_boss)
        .Add("sign_zombie_boss", &EndlessLevel::sign_zombie_boss)
        .Add("zombie_run", &EndlessLevel::zombie_run)
        .Add("barrels_boxes", &EndlessLevel::barrels_boxes)
        .Add("bus", &EndlessLevel::bus)
        .Add("current_part", &EndlessLevel::current_part)
        .Add("checkpoint", &EndlessLevel::checkpoint)
        .Add("finish_go", &EndlessLevel::finish_go);
}

void Finish::Fields(engine::FieldList<Finish>& f) {
    f.Add("type", &Finish::type)
        .Add("anim_1", &Finish::anim_1)
        .Add("anim_2", &Finish::anim_2)
        .Add("obj_for_activate", &Finish::obj_for_activate);
}

void Fuel::Fields(engine::FieldList<Fuel>& f) {
    f.Add("fuel_panel", &Fuel::fuel_panel)
        .Add("fuel_timer_label", &Fuel::fuel_timer_label)
        .Add("fuel_count_label", &Fuel::fuel_count_label)
        .Add("fuel_decrease_label", &Fuel::fuel_decrease_label)
        .Add("fuel_progress_bar", &Fuel::fuel_progress_bar);
}

void Helicopter::Fields(engine::FieldList<Helicopter>& f) {
    f.Add("trans", &Helicopter::trans)
        .Add("door_bottom", &Helicopter::door_bottom)
        .Add("door_right", &Helicopter::door_right)
        .Add("door_left", &Helicopter::door_left)
        .Add("propeller_big", &Helicopter::propeller_big)
        .Add("propeller_small", &Helicopter::propeller_small)
        .Add("dust", &Helicopter::dust);
}

void IceCrystal::Fields(engine::FieldList<IceCrystal>& f) {
    f.Add("parts", &IceCrystal::parts).Add("angles", &IceCrystal::angles).Add("smoke", &IceCrystal::smoke);
}

void MoonWitch::Fields(engine::FieldList<MoonWitch>& f) {
    f.Add("start_time", &MoonWitch::start_time)
        .Add("spawn_pos_right", &MoonWitch::spawn_pos_right)
        .Add("spawn_pos_left", &MoonWitch::spawn_pos_left)
        .Add("trans", &MoonWitch::trans);
}

void MoveBackground::Fields(engine::FieldList<MoveBackground>& f) {
    f.Add("type", &MoveBackground::type)
        .Add("speed", &MoveBackground::speed)
        .Add("is_manual_index", &MoveBackground::is_manual_index)
        .Add("index", &MoveBackground::index)
        .Add("move_index", &MoveBackground::move_index)
        .Add("is_constructor", &MoveBackground::is_constructor)
        .Add("length", &MoveBackground::length)
        .Add("max_parts", &MoveBackground::max_parts)
        .Add("additional_object", &MoveBackground::additional_object)
        .Add("floating_objects", &MoveBackground::floating_objects)
        .Add("start_offset_z", &MoveBackground::start_offset_z)
        .Add("attach_to_camera", &MoveBackground::attach_to_camera)
        .Add("is_final_scene", &MoveBackground::is_final_scene)
        .Add("final_scene_stopper_pos_z", &MoveBackground::final_scene_stopper_pos_z)
        .Add("move_offset_for_wide_aspect", &MoveBackground::move_offset_for_wide_aspect);
}

void ScreenPoser::Fields(engine::FieldList<ScreenPoser>& f) {
    f.Add("pos", &ScreenPoser::pos)
        .Add("margin_left", &ScreenPoser::margin_left)
        .Add("margin_top", &ScreenPoser::margin_top);
}

void SnowMan::Fields(engine::FieldList<SnowMan>& f) {
    f.Add("trans", &SnowMan::trans)
        .Add("start_scale", &SnowMan::start_scale)
        .Add("smoke", &SnowMan::smoke)
        .Add("col", &SnowMan::col)
        .Add("rigs", &SnowMan::rigs)
        .Add("dynamic_obstacles", &SnowMan::dynamic_obstacles)
        .Add("expl_point", &SnowMan::expl_point)
        .Add("force_min", &SnowMan::force_min)
        .Add("force_max", &SnowMan::force_max);
}

void SpaceRocket::Fields(engine::FieldList<SpaceRocket>& f) {
    f.Add("trans", &SpaceRocket::trans)
        .Add("engine_fire", &SpaceRocket::engine_fire)
        .Add("smoke_column", &SpaceRocket::smoke_column)
        .Add("small_dust", &SpaceRocket::small_dust)
        .Add("big_dust", &SpaceRocket::big_dust)
        .Add("Start_Fire", &SpaceRocket::Start_Fire)
        .Add("zombies", &SpaceRocket::zombies)
        .Add("winter_snow", &SpaceRocket::winter_snow)
        .Add("camera_1", &SpaceRocket::camera_1)
        .Add("camera_2", &SpaceRocket::camera_2)
        .Add("camera_3", &SpaceRocket::camera_3)
        .Add("background_skybox", &SpaceRocket::background_skybox)
        .Add("decreaseFactor", &SpaceRocket::decreaseFactor);
}

void TextCentering::Fields(engine::FieldList<TextCentering>& f) {
    f.Add("icon", &TextCentering::icon)
        .Add("icon_offset", &TextCentering::icon_offset)
        .Add("icon_align", &TextCentering::icon_align);
}

void TextScaler::Fields(engine::FieldList<TextScaler>& f) {
    f.Add("bg_for_scale", &TextScaler::bg_for_scale).Add("scale_multiplier", &TextScaler::scale_multiplier);
}

void Tramplin::Fields(engine::FieldList<Tramplin>& f) {
    f.Add("plane", &Tramplin::plane)
        .Add("for_destroy", &Tramplin::for_destroy)
        .Add("palki_destructor", &Tramplin::palki_destructor)
        .Add("for_activate", &Tramplin::for_activate);
}

void TramplinBarrel::Fields(engine::FieldList<TramplinBarrel>& f) {
    f.Add("max_angle", &TramplinBarrel::max_angle)
        .Add("plane", &TramplinBarrel::plane)
        .Add("is_anim", &TramplinBarrel::is_anim)
        .Add("anim_speed", &TramplinBarrel::anim_speed)
        .Add("barrel", &TramplinBarrel::barrel);
}

void TramplinCircle::Fields(engine::FieldList<TramplinCircle>& f) {
    f.Add("tramplin_type", &TramplinCircle::tramplin_type)
        .Add("platfrom_rotate", &TramplinCircle::platfrom_rotate)
        .Add("objects_for_destroy", &TramplinCircle::objects_for_destroy)
        .Add("expl_point", &TramplinCircle::expl_point)
        .Add("anim_delay", &TramplinCircle::anim_delay);
}

void TramplinJumper::Fields(engine::FieldList<TramplinJumper>& f) {
    f.Add("platform", &TramplinJumper::platform)
        .Add("expl_pivot_1", &TramplinJumper::expl_pivot_1)
        .Add("expl_pivot_2", &TramplinJumper::expl_pivot_2)
        .Add("bombs", &TramplinJumper::bombs);
}

void ZombieCorpses::Fields(engine::FieldList<ZombieCorpses>& f) {
    f.Add("colliders", &ZombieCorpses::colliders);
}

void ZombieParts::Fields(engine::FieldList<ZombieParts>& f) {
    f.Add("timeToDestruct", &ZombieParts::timeToDestruct)
        .Add("rigs", &ZombieParts::rigs)
        .Add("rigs_for_camera", &ZombieParts::rigs_for_camera)
        .Add("force_min", &ZombieParts::force_min)
        .Add("force_max", &ZombieParts::force_max)
        .Add("expl_pos", &ZombieParts::expl_pos)
        .Add("isExplosionOnStart", &ZombieParts::isExplosionOnStart)
        .Add("isTimerDestroy", &ZombieParts::isTimerDestroy)
        .Add("isSleepOnStart", &ZombieParts::isSleepOnStart)
        .Add("isExplosionToCamera", &ZombieParts::isExplosionToCamera)
        .Add("isExplosionBoss", &ZombieParts::isExplosionBoss);
}

void Zombie::Fields(engine::FieldList<Zombie>& f) {
    f.Add("always_impulse", &Zombie::always_impulse)
        .Add("health", &Zombie::health)
        .Add("type", &Zombie::type)
        .Add("speed", &Zombie::speed)
        .Add("height", &Zombie::height)
        .Add("impulse", &Zombie::impulse)
        .Add("anim", &Zombie::anim)
        .Add("ztr", &Zombie::ztr)
        .Add("barrel", &Zombie::barrel)
        .Add("barrel_trans", &Zombie::barrel_trans)
        .Add("go_OnVisible", &Zombie::go_OnVisible)
        .Add("is_can_revive", &Zombie::is_can_revive);
}

void ZombiePartsAccessor::Fields(engine::FieldList<ZombiePartsAccessor>& f) {
    f.Add("zombie", &ZombiePartsAccessor::zombie)
        .Add("root_obj", &ZombiePartsAccessor::root_obj)
        .Add("parts_type", &ZombiePartsAccessor::parts_type)
        .Add("parts_spawn_pivot", &ZombiePartsAccessor::parts_spawn_pivot)
        .Add("blood_delta_pos", &ZombiePartsAccessor::blood_delta_pos)
        .Add("barrel_fire", &ZombiePartsAccessor::barrel_fire);
}

void DynamicAccessor::Fields(engine::FieldList<DynamicAccessor>& f) {
    f.Add("obj_type", &DynamicAccessor::obj_type)
        .Add("obj_type_delta_pos", &DynamicAccessor::obj_type_delta_pos)
        .Add("obj", &DynamicAccessor::obj)
        .Add("trans", &DynamicAccessor::trans)
        .Add("is_destroy_self", &DynamicAccessor::is_destroy_self)
        .Add("destroy_additional_obj", &DynamicAccessor::destroy_additional_obj)
        .Add("rigs", &DynamicAccessor::rigs)
        .Add("force", &DynamicAccessor::force)
        .Add("is_can_revive", &DynamicAccessor::is_can_revive);
}

void objDestructor::Fields(engine::FieldList<objDestructor>& f) {
    f.Add("timeToDestruct", &objDestructor::timeToDestruct).Add("is_bird", &objDestructor::is_bird);
}

void objDestructorHints::Fields(engine::FieldList<objDestructorHints>& f) {
    f.Add("timeToDestruct", &objDestructorHints::timeToDestruct)
        .Add("type", &objDestructorHints::type)
        .Add("FadeColor", &objDestructorHints::FadeColor)
        .Add("ren_transform", &objDestructorHints::ren_transform)
        .Add("ren_back", &objDestructorHints::ren_back)
        .Add("tm", &objDestructorHints::tm)
        .Add("scale_damage", &objDestructorHints::scale_damage)
        .Add("speed_damage", &objDestructorHints::speed_damage)
        .Add("vector_damage", &objDestructorHints::vector_damage);
}

void objDestructorTrail::Fields(engine::FieldList<objDestructorTrail>& f) {
    f.Add("timeToDestruct", &objDestructorTrail::timeToDestruct);
}

}  // namespace game
