// The engine is assembled once, in one place: a system's getter only gets, and fails with its
// name when the system is not in the frame; a world reset keeps the assembly.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "EngineTestSupport.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/EngineAssembly.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Visibility.h"
#include "tests/engine/AssembledEngine.h"

namespace engine {
namespace {

class EngineAssembly : public test::EngineTest {
protected:
    void TearDown() override {
        AssembleEngine();  // whatever a case took out
        EngineTest::TearDown();
    }
};

// The message a getter throws, or "" when it returned.
std::string Thrown(const std::function<void()>& get) {
    try {
        get();
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return "";
}

TEST_F(EngineAssembly, AGetterOfASystemOutOfTheFrameThrowsNamingIt) {
    struct Case {
        const char* name;              // what the message names
        std::function<void()> remove;  // takes the system out of the frame
        std::function<void()> get;
    };
    const Case cases[] = {
        {"The input system", [] { World::Get().RemoveSystem(&InputSystem::Instance()); },
         [] { InputSystem::Get(); }},
        // Resetting physics deletes its world: nothing is there until the next assembly.
        {"The physics world", [] { Physics::Reset(); }, [] { PhysicsWorld::Get(); }},
        {"The animation system", [] { World::Get().RemoveSystem(&AnimationSystem::Instance()); },
         [] { AnimationSystem::Get(); }},
        {"The visibility pass", [] { World::Get().RemoveSystem(&Visibility::Instance()); },
         [] { Visibility::Get(); }},
        {"The audio system", [] { World::Get().RemoveSystem(&AudioSystem::Instance()); },
         [] { AudioSystem::Get(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Thrown(c.get), "") << "assembled, the getter gets";
        c.remove();
        const std::string message = Thrown(c.get);
        EXPECT_NE(message.find(c.name), std::string::npos) << message;
        EXPECT_NE(message.find("AssembleEngine"), std::string::npos) << message;
        AssembleEngine();
        EXPECT_EQ(Thrown(c.get), "") << "assembled again";
    }
}

TEST_F(EngineAssembly, ABodyWokenWithoutAPhysicsWorldFailsLoudly) {
    Physics::Reset();
    // Its enable hook asks for the world: the frame's guard logs what was missing, by name.
    GameObject::Create("crate")->AddComponent<Rigidbody>();
    EXPECT_TRUE(LoggedError({"OnEnable", "Rigidbody", "The physics world", "AssembleEngine"})) << ErrorText();
}

TEST_F(EngineAssembly, AWorldResetKeepsTheEngineAndDropsWhatWasAdded) {
    test::RecordingSystem added;
    World::Get().AddSystem(&added);
    World::Reset();
    EXPECT_FALSE(added.joined());
    EXPECT_TRUE(PhysicsWorld::Get().joined());
    // Physics still steps in the fresh world: a body falls (a little over 0.4 m in 0.3 s at
    // g = 9.81, less the damping), and the dropped recorder hears nothing.
    test::Journal().clear();
    GameObject* crate = GameObject::Create("crate");
    crate->transform()->set_position(Vector3(0, 10, 0));
    crate->AddComponent<Rigidbody>();
    for (int i = 0; i < 18; ++i) World::Get().Frame();
    EXPECT_LT(crate->transform()->position().y, 9.7f);
    EXPECT_TRUE(test::Journal().empty());
}

TEST_F(EngineAssembly, AssemblingAgainKeepsAnAddedSystemInTheFrame) {
    World::Get().AddSystem(&system);
    AssembleEngine();
    test::Journal().clear();
    World::Get().Frame();
    EXPECT_EQ(test::JournalOf("sys.Input"), std::vector<std::string>{"sys.Input"});
    World::Get().RemoveSystem(&system);
    test::Journal().clear();
    World::Get().Frame();
    EXPECT_TRUE(test::JournalOf("sys.").empty());
}

}  // namespace
}  // namespace engine
