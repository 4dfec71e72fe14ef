#pragma once
// Shared ground for the animation tests: clips written into the test's content folder, and a
// component that notes the animation events it receives.
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"

namespace engine::test {

class EventProbe : public Component {
public:
    std::vector<std::string> events;
    void OnAnimationEvent(const std::string& function) override { events.push_back(function); }
};

class AnimTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Resources::ClearCache();  // clip names repeat between tests with other content
    }
    void TearDown() override {
        Resources::ClearCache();
        EngineTest::TearDown();
    }

    // content/anim/<name>.json
    void Clip(const std::string& name, const std::string& json) {
        WriteContent("anim/" + name + ".json", json);
    }

    // A clip that moves the object's x from `from` to `to` over one second.
    void SlideClip(const std::string& name, float from, float to, const std::string& wrap = "once") {
        Clip(name, R"({"length": 1, "wrap": ")" + wrap +
                       R"(", "curves": [{"path": "", "property": "localPosition",
            "keys": [[0, )" +
                       std::to_string(from) + R"(, 0, 0], [1, )" + std::to_string(to) + R"(, 0, 0]]}]})");
    }

    // Frames of the virtual clock (1/60 s each) for a span of game time.
    void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds * 60 + 0.5f)); }
};

}  // namespace engine::test
