#pragma once
// Every test starts as the program does, with the engine assembled (engine::AssembleEngine): one
// test process may run many tests, and a test that reset physics must not leave the next one
// without it. A fixture that resets physics itself assembles again after it.
#include <gtest/gtest.h>

#include "engine/core/EngineAssembly.h"

namespace engine::test {

class AssembleEngineForEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { AssembleEngine(); }
};

inline const bool kEngineAssembledForEachTest = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new AssembleEngineForEachTest);
    return true;
}();

}  // namespace engine::test
