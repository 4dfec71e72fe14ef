#pragma once
// The ten cars of the roster as test parameters, for suites that check every car the same way.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Fields.h"
#include "game/vehicle/Car.h"

namespace game::test {

inline constexpr CarName kRosterCars[] = {
    CarName::Veteran,  CarName::Peacemaker, CarName::Slogger, CarName::Snowstorm, CarName::Speedy,
    CarName::Electric, CarName::Butcher,    CarName::Justice, CarName::Halloween, CarName::HarvesterVR1};

// Test names read as the car's name: Roster/CarFeelTest.SettlesWithinASecond.../Slogger.
inline std::string RosterCarName(const ::testing::TestParamInfo<CarName>& info) {
    return std::string(engine::EnumToName(info.param));
}

}  // namespace game::test
