// The authored fields of this folder's types, defined in one file: only here do their field
// lists meet the JSON codecs, so the headers declare them without the JSON library.
#include "engine/resources/ResourceFields.h"
#include "engine/scene/Fields.h"
#include "game/vehicle/Car.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/F3DLightningEasy.h"
#include "game/vehicle/Spring.h"
#include "game/vehicle/Springs.h"

namespace game {

void Car::Fields(engine::FieldList<Car>& f) {
    f.Add("name", &Car::name)
        .Add("prefab_name", &Car::prefab_name)
        .Add("price", &Car::price)
        .Add("upgrades_koef", &Car::upgrades_koef)
        .Add("random_lvl_max_parts", &Car::random_lvl_max_parts)
        .Add("random_razlom_difficulty", &Car::random_razlom_difficulty)
        .Add("is_tutorial_car", &Car::is_tutorial_car)
        .Add("last_hp", &Car::last_hp);
}

void F3DLightningEasy::Fields(engine::FieldList<F3DLightningEasy>& f) {
    f.Add("MaxBeamLength", &F3DLightningEasy::MaxBeamLength)
        .Add("beamScale", &F3DLightningEasy::beamScale)
        .Add("AnimateUV", &F3DLightningEasy::AnimateUV)
        .Add("UVTime", &F3DLightningEasy::UVTime)
        .Add("rayImpact", &F3DLightningEasy::rayImpact)
        .Add("rayMuzzle", &F3DLightningEasy::rayMuzzle)
        .Add("lineRenderer", &F3DLightningEasy::lineRenderer)
        .Add("trans", &F3DLightningEasy::trans);
}

void CarController::Fields(engine::FieldList<CarController>& f) {
    f.Add("suspensionDistance", &CarController::suspensionDistance)
        .Add("suspensionDistanceGarage", &CarController::suspensionDistanceGarage)
        .Add("springs", &CarController::springs)
        .Add("dampers", &CarController::dampers)
        .Add("wheelRadius", &CarController::wheelRadius)
        .Add("wheelWeight", &CarController::wheelWeight)
        .Add("stiffness", &CarController::stiffness)
        .Add("torque", &CarController::torque)
        .Add("max_speed", &CarController::max_speed)
        .Add("splatter_bonus_speed", &CarController::splatter_bonus_speed)
        .Add("nitro_power", &CarController::nitro_power)
        .Add("steer_sens", &CarController::steer_sens)
        .Add("steer_input_sens", &CarController::steer_input_sens)
        .Add("impulse_decrease", &CarController::impulse_decrease)
        .Add("shiftCentre", &CarController::shiftCentre)
        .Add("fuel", &CarController::fuel)
        .Add("fuel_decrease", &CarController::fuel_decrease)
        .Add("min_fuel", &CarController::min_fuel)
        .Add("max_fuel", &CarController::max_fuel)
        .Add("fuel_low_value", &CarController::fuel_low_value)
        .Add("nitro", &CarController::nitro)
        .Add("nitro_decrease", &CarController::nitro_decrease)
        .Add("max_nitro", &CarController::max_nitro)
        .Add("max_ammo", &CarController::max_ammo)
        .Add("stuntman_distanse", &CarController::stuntman_distanse)
        .Add("nitro_vibro_duration", &CarController::nitro_vibro_duration)
        .Add("is_nitro_destroy", &CarController::is_nitro_destroy)
        .Add("cost_bird", &CarController::cost_bird)
        .Add("cost_flip", &CarController::cost_flip)
        .Add("cost_zombie_bonus", &CarController::cost_zombie_bonus)
        .Add("projector_FOV", &CarController::projector_FOV)
        .Add("projector_aspect", &CarController::projector_aspect)
        .Add("is_record_path", &CarController::is_record_path)
        .Add("posStabParams", &CarController::posStabParams)
        .Add("rotStabParams", &CarController::rotStabParams)
        .Add("maxAngZ", &CarController::maxAngZ)
        .Add("stabForce", &CarController::stabForce)
        .Add("visShakeTransform", &CarController::visShakeTransform)
        .Add("visShakeParams", &CarController::visShakeParams)
        .Add("shootShakeImpulse", &CarController::shootShakeImpulse)
        .Add("shootShakeVariability", &CarController::shootShakeVariability)
        .Add("shootShakeDelay", &CarController::shootShakeDelay)
        .Add("distance", &CarController::distance)
        .Add("additional_lenght_z", &CarController::additional_lenght_z)
        .Add("camtrans", &CarController::camtrans)
        .Add("wheelFR", &CarController::wheelFR)
        .Add("wheelFL", &CarController::wheelFL)
        .Add("wheelBR", &CarController::wheelBR)
        .Add("wheelBL", &CarController::wheelBL)
        .Add("wheelBR2", &CarController::wheelBR2)
        .Add("wheelBL2", &CarController::wheelBL2)
        .Add("wheel_low", &CarController::wheel_low)
        .Add("wheel_middle", &CarController::wheel_middle)
        .Add("wheel_top", &CarController::wheel_top)
        .Add("skyboxForScale", &CarController::skyboxForScale)
        .Add("gun_go", &CarController::gun_go)
        .Add("gun_go_2", &CarController::gun_go_2)
        .Add("gun_effect_trans", &CarController::gun_effect_trans)
        .Add("electro", &CarController::electro)
        .Add("fire_laser", &CarController::fire_laser)
        .Add("weapon_type", &CarController::weapon_type)
        .Add("nitro_go", &CarController::nitro_go)
        .Add("nitro_propeller", &CarController::nitro_propeller)
        .Add("nitro_effects_new", &CarController::nitro_effects_new)
        .Add("armor_go", &CarController::armor_go)
        .Add("armor_rotate", &CarController::armor_rotate)
        .Add("armor_rotate_axis", &CarController::armor_rotate_axis)
        .Add("smoke_new", &CarController::smoke_new)
        .Add("smoke_damage_low_hp", &CarController::smoke_damage_low_hp)
        .Add("blood_particle", &CarController::blood_particle)
        .Add("lamps_objects", &CarController::lamps_objects)
        .Add("body_material", &CarController::body_material)
        .Add("color_body_garage", &CarController::color_body_garage)
        .Add("color_body_game", &CarController::color_body_game)
        .Add("decals_textures", &CarController::decals_textures)
        .Add("decals", &CarController::decals)
        .Add("damage_label_pivot", &CarController::damage_label_pivot)
        .Add("colliders_normal", &CarController::colliders_normal)
        .Add("colliders_transport", &CarController::colliders_transport)
        .Add("fuel_canisters", &CarController::fuel_canisters)
        .Add("slogger_door_open", &CarController::slogger_door_open)
        .Add("slogger_door_close", &CarController::slogger_door_close)
        .Add("engine_sound", &CarController::engine_sound);
}

void SpringParams::Fields(engine::FieldList<SpringParams>& f) {
    f.Add("force", &SpringParams::force).Add("dampingRatio", &SpringParams::dampingRatio);
}

// Every field of the spring, as a scene stores it. Like any authored value, _dampingRatio is
// written directly: damping is only recomputed when code goes through set_dampingRatio.
void SerializableSprings::SpringDirVec3::Fields(engine::FieldList<SpringDirVec3>& f) {
    f.Add("force", &SpringDirVec3::force)
        .Add("damping", &SpringDirVec3::damping)
        .Add("enabled", &SpringDirVec3::enabled)
        .Add("desValue", &SpringDirVec3::desValue)
        .Add("_currentVel", &SpringDirVec3::_currentVel)
        .Add("impulseSum", &SpringDirVec3::impulseSum)
        .Add("externalVelUsed", &SpringDirVec3::externalVelUsed)
        .Add("_dampingRatio", &SpringDirVec3::_dampingRatio)
        .Add("isInit", &SpringDirVec3::isInit)
        .Add("zero", &SpringDirVec3::zero)
        .Add("delta", &SpringDirVec3::delta)
        .Add("acceleration", &SpringDirVec3::acceleration);
}

}  // namespace game
