/*
 * Checks which renderers count as seen by a camera and which messages their objects get when that
 * changes. A test places cameras and one-metre boxes, runs whole frames, then reads isVisible() or
 * compares the journal that the probes write through Note. The journal grows through a test, so an
 * expected list holds everything noted so far, not just the latest change. Changes to positions,
 * masks and switches are judged when the next frame runs, so each needs a RunFrames before its
 * check. The last test repeats a scripted scene and requires the same journal with and without a
 * render system.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "EngineTestSupport.h"
#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Visibility.h"
#include "engine/scene/Transform.h"

namespace engine::test {
namespace {

// Notes "<object>.Visible" / "<object>.Invisible" as they arrive.
class SeenProbe : public Component {
public:
    void OnBecameVisible() override { Note(gameObject()->name() + ".Visible"); }
    void OnBecameInvisible() override { Note(gameObject()->name() + ".Invisible"); }
};

class VisibilityTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The volume tests depend on this 16:9 shape: an orthographic half height of 5 gives a
        // half width of 5 * 1280 / 720 = 8.89.
        Screen::SetResolution(1280, 720);
    }

    Camera* MakeCamera(const Vector3& at, bool ortho = false) {
        auto* go = GameObject::Create("camera");
        go->transform()->set_position(at);
        auto* cam = go->AddComponent<Camera>();
        cam->orthographic = ortho;
        return cam;
    }

    GameObject* MakeBox(const std::string& name, const Vector3& at, int layer = 0) {
        auto* go = GameObject::Create(name);
        go->set_layer(layer);
        go->transform()->set_position(at);
        go->AddComponent<MeshRenderer>();
        go->AddComponent<SeenProbe>();
        return go;
    }

    // Builds a throwaway box, lets one frame judge it and reads the answer before destroying it.
    // The second frame lets the destruction finish, so that cases run in a loop do not pile up
    // boxes. The probe also writes to the journal here, so callers compare the returned flag
    // instead.
    bool Seen(const Vector3& at, const Vector3& scale = Vector3(1, 1, 1)) {
        auto* box = MakeBox("probe", at);
        box->transform()->set_localScale(scale);
        RunFrames(1);
        const bool seen = box->GetComponent<MeshRenderer>()->isVisible();
        World::Get().Destroy(box);
        RunFrames(1);
        return seen;
    }
};

TEST_F(VisibilityTest, EnteringAndLeavingThePerspectiveViewSendsOneMessageEach) {
    MakeCamera(Vector3(0, 0, 0));
    auto* box = MakeBox("zombie", Vector3(100, 0, 10));
    // Three frames, not one, so that a message repeated on every frame would show up as extra
    // journal entries.
    RunFrames(3);
    EXPECT_TRUE(Journal().empty());
    box->transform()->set_position(Vector3(0, 0, 10));
    RunFrames(3);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"zombie.Visible"}));
    EXPECT_TRUE(box->GetComponent<MeshRenderer>()->isVisible());
    box->transform()->set_position(Vector3(100, 0, 10));
    RunFrames(3);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"zombie.Visible", "zombie.Invisible"}));
    EXPECT_FALSE(box->GetComponent<MeshRenderer>()->isVisible());
}

TEST_F(VisibilityTest, PerspectiveVolumeEdges) {
    // The 60 degree view of a 16:9 screen reaches 1.026 m sideways and 0.577 m up per metre ahead;
    // boxes are 1 m unless scaled, so a box at z 10 reaches into view where its far face is
    // (10.78 m sideways, 6.06 m up at z 10.5).
    MakeCamera(Vector3(0, 0, 0));
    struct Case {
        Vector3 at;
        Vector3 scale;
        bool seen;
    } cases[] = {
        {{0, 0, 10}, {1, 1, 1}, true},      {{11.2f, 0, 10}, {1, 1, 1}, true},
        {{11.4f, 0, 10}, {1, 1, 1}, false}, {{-11.4f, 0, 10}, {1, 1, 1}, false},
        {{0, 6.5f, 10}, {1, 1, 1}, true},   {{0, -6.7f, 10}, {1, 1, 1}, false},
        {{0, 0, -5}, {1, 1, 1}, false},    // behind
        {{0, 0, 1200}, {1, 1, 1}, false},  // past the far plane
        {{14, 0, 10}, {8, 1, 1}, true},    // the scaled box reaches into view
        {{14, 0, 10}, {1, 8, 1}, false},
    };
    // A box counts once its nearest edge is inside the limit at its far face. At x 11.2 that edge
    // is 11.2 - 0.5 = 10.7, within 10.78; at 11.4 it is 10.9, outside. At x 14 a width of 8 brings
    // the edge to 10, while a height of 8 leaves it at 13.5.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.at << " scale " << c.scale);
        EXPECT_EQ(Seen(c.at, c.scale), c.seen);
    }
}

TEST_F(VisibilityTest, OrthographicVolumeEdges) {
    // Size 5 on 16:9: 8.89 m to each side, 5 m up and down.
    MakeCamera(Vector3(0, 0, -10), true);
    struct Case {
        Vector3 at;
        bool seen;
    } cases[] = {
        {{9.3f, 0, 0}, true},   {{9.45f, 0, 0}, false}, {{0, 5.4f, 0}, true},
        {{0, -5.6f, 0}, false}, {{0, 0, -20}, false},   {{0, 0, 500}, true},
    };
    // Half a metre of box again decides the edge cases: 9.3 - 0.5 = 8.8 is within 8.89 and 9.45 -
    // 0.5 = 8.95 is not; 5.4 gives 4.9, within 5, and 5.6 gives 5.1. The box at z -20 lies behind
    // the camera, which stands at z -10.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.at);
        EXPECT_EQ(Seen(c.at), c.seen);
    }
}

TEST_F(VisibilityTest, TurningTheCameraBringsObjectsIntoView) {
    Camera* cam = MakeCamera(Vector3(0, 0, 0));
    MakeBox("behind", Vector3(0, 0, -10));
    RunFrames(2);
    EXPECT_TRUE(Journal().empty());
    // Half a turn about the vertical axis points the camera down negative z. The box itself never
    // moves, so a change of camera alone must be enough to send the message.
    cam->transform()->set_rotation(Quaternion::Euler(0, 180, 0));
    RunFrames(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"behind.Visible"}));
}

TEST_F(VisibilityTest, OnlyCamerasThatWakeObjectsAndDrawTheLayerCount) {
    Camera* world_cam = MakeCamera(Vector3(0, 0, 0));
    // Every layer but 9, so the bat can be seen only through the second camera, which draws layer
    // 9 alone. The crate on layer 0 depends on the first camera in the same way.
    world_cam->cullingMask = LayerMask{~(1u << 9)};
    Camera* ui_cam = MakeCamera(Vector3(0, 0, 0));
    ui_cam->cullingMask = LayerMask{1u << 9};
    ui_cam->wakesObjects = false;
    MakeBox("bat", Vector3(0, 0, 10), 9);
    MakeBox("crate", Vector3(0, 0, 10), 0);
    RunFrames(3);
    // The bat is in view of a camera that draws its layer, yet gets nothing, because that camera
    // has wakesObjects off.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"crate.Visible"}));
    ui_cam->wakesObjects = true;
    RunFrames(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"crate.Visible", "bat.Visible"}));
    ui_cam->set_enabled(false);
    RunFrames(1);
    EXPECT_EQ(Journal().back(), "bat.Invisible");
}

TEST_F(VisibilityTest, SwitchingOffTheObjectOrRendererEndsVisibility) {
    MakeCamera(Vector3(0, 0, 0));
    auto* box = MakeBox("corpse", Vector3(0, 0, 10));
    // With a second probe on the same object, every message is noted twice, which is why the
    // expected list comes in pairs: four changes, eight entries.
    auto* dormant = box->AddComponent<SeenProbe>();
    dormant->set_enabled(false);  // messages reach it while disabled
    RunFrames(1);
    box->SetActive(false);
    // The leaving message must arrive although the object is inactive by now; the extra frame
    // shows that it is not sent again.
    RunFrames(2);
    box->SetActive(true);
    RunFrames(1);
    box->GetComponent<MeshRenderer>()->set_enabled(false);
    RunFrames(2);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"corpse.Visible", "corpse.Visible", "corpse.Invisible",
                                                   "corpse.Invisible", "corpse.Visible", "corpse.Visible",
                                                   "corpse.Invisible", "corpse.Invisible"}));
}

TEST_F(VisibilityTest, NeverInvisibleBeforeVisible) {
    MakeCamera(Vector3(0, 0, 0));
    // Behind the camera, so it is never seen. Deactivating the object, disabling its renderer and
    // destroying it must then all pass without a leaving message.
    auto* box = MakeBox("far", Vector3(0, 0, -50));
    RunFrames(2);
    box->SetActive(false);
    RunFrames(1);
    box->SetActive(true);
    box->GetComponent<MeshRenderer>()->set_enabled(false);
    RunFrames(1);
    World::Get().Destroy(box);
    RunFrames(1);
    EXPECT_TRUE(Journal().empty());
}

// The pass walks the renderers that exist: one destroyed in a frame is never judged again (and
// its memory going leaves no trace), one added later is judged from its first frame.
TEST_F(VisibilityTest, RenderersDestroyedOrAddedBetweenFramesAreJudgedCorrectly) {
    MakeCamera(Vector3(0, 0, 0));
    auto* first = MakeBox("first", Vector3(0, 0, 10));
    auto* second = MakeBox("second", Vector3(1, 0, 10));
    RunFrames(1);
    // Counted while both boxes exist, so that destroying one and adding one must bring the total
    // back to the same number.
    const size_t before = Renderer::All().size();
    World::Get().Destroy(first);
    auto* third = MakeBox("third", Vector3(-1, 0, 10));
    RunFrames(2);
    EXPECT_EQ(Renderer::All().size(), before);  // one gone, one come
    EXPECT_TRUE(second->GetComponent<MeshRenderer>()->isVisible());
    EXPECT_TRUE(third->GetComponent<MeshRenderer>()->isVisible());
    second->transform()->set_position(Vector3(100, 0, 10));
    RunFrames(1);
    // There is no "first.Invisible": destroying an object while it is visible sends no leaving
    // message.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"first.Visible", "second.Visible", "third.Visible",
                                                   "second.Invisible"}));
}

// Mesh bounds are kept between calls; a mesh given new vertices is measured anew.
TEST_F(VisibilityTest, AMeshRefilledWithNewVerticesIsMeasuredAgain) {
    auto mesh = Mesh::Box(Vector3(2, 2, 2));
    // This call measures the box and so fills the kept bounds; without it the later checks would
    // not prove that old bounds are replaced. The vertices are then changed directly, once by
    // assignment and once by appending, with no call that announces it.
    EXPECT_FLOAT_EQ(mesh->bounds().max().x, 1);
    mesh->vertices = {Vector3(0, 0, 0), Vector3(5, 1, 1)};
    EXPECT_FLOAT_EQ(mesh->bounds().max().x, 5);
    mesh->vertices.push_back(Vector3(9, 0, 0));
    EXPECT_FLOAT_EQ(mesh->bounds().max().x, 9);
}

TEST_F(VisibilityTest, LineRendererBoundsComeFromItsPoints) {
    MakeCamera(Vector3(0, 0, 0));
    auto* go = GameObject::Create("trail");
    go->AddComponent<SeenProbe>();
    auto* line = go->AddComponent<LineRenderer>();
    line->positions = {Vector3(50, 0, 10), Vector3(60, 0, 10)};
    RunFrames(1);
    EXPECT_FALSE(line->isVisible());
    // At z 10 the view reaches about 10.26 m sideways. The first line ran from 50 to 60, wholly
    // outside; this one runs from 50 to 0 and so crosses into view.
    line->positions = {Vector3(50, 0, 10), Vector3(0, 0, 10)};
    RunFrames(1);
    EXPECT_TRUE(line->isVisible());
}

// A little scene that moves boxes across the view on a fixed path, noting each message with its
// frame, so two runs can be compared.
std::vector<std::string> RunScripted(bool with_renderer) {
    // Mover reads the time and FramedProbe the frame count, so runs can match only if both start
    // alike after this reset.
    World::Reset();
    Journal().clear();
    std::unique_ptr<RenderSystem> render;
    if (with_renderer) {
        render = std::make_unique<RenderSystem>(std::make_unique<NullRenderer>());
        World::Get().AddSystem(render.get());
    }
    struct Mover : Component {
        float phase = 0;
        void Update() override {
            const float t = Time::time() + phase;
            // The boxes swing 14 m each way but drop out of view beyond about 11.28 m (10.78 plus
            // half a box), so each swing carries them out and back. The phases keep the five boxes
            // from crossing together.
            transform()->set_position(Vector3(14 * std::sin(t * 3), 0, 10));
        }
    };
    struct FramedProbe : Component {
        void OnBecameVisible() override {
            Note(std::to_string(Time::frameCount()) + " " + gameObject()->name() + " in");
        }
        void OnBecameInvisible() override {
            Note(std::to_string(Time::frameCount()) + " " + gameObject()->name() + " out");
        }
    };
    GameObject::Create("camera")->AddComponent<Camera>();
    for (int i = 0; i < 5; ++i) {
        auto* go = GameObject::Create("box" + std::to_string(i));
        go->AddComponent<MeshRenderer>();
        go->AddComponent<FramedProbe>();
        go->AddComponent<Mover>()->phase = static_cast<float>(i) * 0.7f;
    }
    for (int f = 0; f < 240; ++f) World::Get().Frame();
    // Copied out because the next run begins by clearing the journal.
    std::vector<std::string> journal = Journal();
    // The world was given a raw pointer while this function owns the system, so it is taken out
    // before the unique_ptr frees it on return.
    if (render) World::Get().RemoveSystem(render.get());
    World::Reset();
    return journal;
}

TEST_F(VisibilityTest, SameAnswersOnEveryRunAndWithTheNullBackEnd) {
    const auto first = RunScripted(false);
    // Without these minimum counts, runs that noted nothing at all would also compare equal.
    ASSERT_GT(first.size(), 10u);
    int outs = 0;
    for (const auto& e : first) outs += e.ends_with(" out");
    EXPECT_GT(outs, 3);
    EXPECT_EQ(RunScripted(false), first);
    EXPECT_EQ(RunScripted(true), first);  // drawing asks for the pass but never runs it twice
}

}  // namespace
}  // namespace engine::test
