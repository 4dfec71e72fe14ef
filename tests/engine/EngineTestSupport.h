#pragma once
// Shared ground for the scene tests: a fixture that gives every test an empty world, a fresh
// virtual clock, a private content folder and a log it can read, plus a component and an engine
// system that write every hook they receive into one journal, so a test can compare the order.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineAssembly.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/resources/ResourceFields.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"

namespace engine::test {
enum class Surface { Asphalt, Sand, Snow };
}  // namespace engine::test

template <>
struct engine::EnumNames<engine::test::Surface> {
    static constexpr std::pair<engine::test::Surface, const char*> values[] = {
        {engine::test::Surface::Asphalt, "ASPHALT"},
        {engine::test::Surface::Sand, "SAND"},
        {engine::test::Surface::Snow, "SNOW"}};
};

namespace engine::test {

// Every hook of every Recorder and RecordingSystem, in the order they ran: "Name.Hook".
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

inline void Note(std::string entry) {
    Journal().push_back(std::move(entry));
}

// The entries that start with `prefix` (one object's hooks out of a busy journal).
inline std::vector<std::string> JournalOf(std::string_view prefix) {
    std::vector<std::string> out;
    for (const auto& e : Journal())
        if (e.starts_with(prefix)) out.push_back(e);
    return out;
}

// The journal without one hook ("FixedUpdate"), for tests that do not care when physics steps fall.
inline std::vector<std::string> JournalWithout(std::string_view hook) {
    std::vector<std::string> out;
    for (const auto& e : Journal())
        if (!e.ends_with("." + std::string(hook))) out.push_back(e);
    return out;
}

inline int CountInJournal(std::string_view entry) {
    int n = 0;
    for (const auto& e : Journal())
        if (e == entry) n++;
    return n;
}

// Overrides every hook and notes it as "<label or object name>.<Hook>". `action` runs after the
// note, so a test can make a hook destroy, load or throw.
class Recorder : public Component {
public:
    Recorder() = default;
    explicit Recorder(std::string label) : label(std::move(label)) {}

    std::string label;
    std::function<void(Recorder&, std::string_view hook)> action;

    static void Fields(FieldList<Recorder>& f) { f.Add("label", &Recorder::label); }

    ~Recorder() override {
        if (!label.empty()) Note(label + ".~");
    }

    std::string Who() const {
        if (!label.empty()) return label;
        return gameObject() ? gameObject()->name() : std::string("?");
    }

    void Awake() override { Hook("Awake"); }
    void OnEnable() override { Hook("OnEnable"); }
    void Start() override { Hook("Start"); }
    void Update() override { Hook("Update"); }
    void FixedUpdate() override { Hook("FixedUpdate"); }
    void LateUpdate() override { Hook("LateUpdate"); }
    void OnDisable() override { Hook("OnDisable"); }
    void OnDestroy() override { Hook("OnDestroy"); }

private:
    void Hook(std::string_view hook) {
        Note(Who() + "." + std::string(hook));
        if (action) action(*this, hook);
    }
};

// An engine back-end that only notes its callbacks.
class RecordingSystem : public EngineSystem {
public:
    void OnInput() override { Note("sys.Input"); }
    void OnPhysicsStep(float dt) override {
        Note("sys.PhysicsStep");
        step_dts.push_back(dt);
    }
    void OnAnimate() override { Note("sys.Animate"); }
    void OnCull() override { Note("sys.Cull"); }
    void OnRender() override { Note("sys.Render"); }
    void OnObjectDestroyed(GameObject* go) override { destroyed.push_back(go->name()); }

    std::vector<float> step_dts;
    std::vector<std::string> destroyed;
};

// --- types with authored fields -------------------------------------------------------------

struct Spring {
    float stiffness = 100;
    float damper = 10;
    Ref<GameObject> anchor;
    static void Fields(FieldList<Spring>& f) {
        f.Add("stiffness", &Spring::stiffness).Add("damper", &Spring::damper).Add("anchor", &Spring::anchor);
    }
};

struct Part {
    std::string id;
    int price = 0;
    Spring spring;
    static void Fields(FieldList<Part>& f) {
        f.Add("id", &Part::id).Add("price", &Part::price).Add("spring", &Part::spring);
    }
};

class Target : public Component {
public:
    int hp = 3;
    static void Fields(FieldList<Target>& f) { f.Add("hp", &Target::hp); }
};

class Plain : public Component {};

// One field of every kind the loader knows.
class Everything : public Component {
public:
    int count = 7;
    float speed = 1.5f;
    bool armed = true;
    std::string title = "car";
    Surface surface = Surface::Asphalt;
    Vector3 offset{0, 1, 0};
    Quaternion turn = Quaternion::identity;
    Color tint = Color::white;
    Color shade = Color::black;
    LayerMask mask;
    Spring spring;
    std::vector<Part> parts;
    std::vector<int> gears;
    Ref<GameObject> target_object;
    Ref<Target> target;
    Ref<Target> target_by_object;
    Ref<Transform> pivot;
    std::shared_ptr<TextAsset> note;

    // Not fields: what Awake saw.
    bool awake_saw_target = false;
    Vector3 awake_position;

    static void Fields(FieldList<Everything>& f) {
        f.Add("count", &Everything::count)
            .Add("speed", &Everything::speed)
            .Add("armed", &Everything::armed)
            .Add("title", &Everything::title)
            .Add("surface", &Everything::surface)
            .Add("offset", &Everything::offset)
            .Add("turn", &Everything::turn)
            .Add("tint", &Everything::tint)
            .Add("shade", &Everything::shade)
            .Add("mask", &Everything::mask)
            .Add("spring", &Everything::spring)
            .Add("parts", &Everything::parts)
            .Add("gears", &Everything::gears)
            .Add("target_object", &Everything::target_object)
            .Add("target", &Everything::target)
            .Add("target_by_object", &Everything::target_by_object)
            .Add("pivot", &Everything::pivot)
            .Add("note", &Everything::note);
    }

    void Awake() override {
        awake_saw_target = static_cast<bool>(target);
        awake_position = transform()->position();
    }
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        AssembleEngine();  // as the program does before its first object (a death test's child too)
        for (int i = 0; i < SceneManager::sceneCountInBuildSettings(); ++i)
            saved_build_.push_back(SceneManager::SceneNameAt(i));
        SceneManager::Reset();
        SceneManager::SetBuildScenes({});
        Journal().clear();

        saved_root_ = Resources::ContentRoot();
        std::string pattern = (std::filesystem::temp_directory_path() / "rr-scene-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        content_ = pattern;
        Resources::SetContentRoot(content_);

        saved_echo_ = Log::Echo();
        Log::SetEcho(false);
        sink_ = Log::AddSink([this](const LogEntry& e) { log_.push_back(e); });

        // Test types keep test-only names, so leaving them registered afterwards disturbs no
        // other suite (the registry has no way to take one type out again).
        TypeRegistry::Register<Recorder>("TestRecorder");
        TypeRegistry::Register<Everything>("TestEverything");
        TypeRegistry::Register<Target>("TestTarget");
        TypeRegistry::Register<Plain>("TestPlain");
    }

    void TearDown() override {
        World::Reset();
        SceneManager::Reset();
        SceneManager::SetBuildScenes(saved_build_);
        Journal().clear();
        Log::RemoveSink(sink_);
        Log::SetEcho(saved_echo_);
        Resources::SetContentRoot(saved_root_);
        std::error_code ec;
        std::filesystem::remove_all(content_, ec);
    }

    // Writes a file under the test's content folder ("scenes/Garage.json").
    void WriteContent(const std::string& relative, const std::string& text) {
        auto file = content_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) World::Get().Frame();
    }

    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& e : log_)
            if (e.level == LogLevel::Error) out.push_back(e.text);
        return out;
    }

    // True when some error line contains every one of `parts`.
    bool LoggedError(const std::vector<std::string_view>& parts) const {
        for (const auto& e : Errors()) {
            bool all = true;
            for (auto p : parts) all = all && e.find(p) != std::string::npos;
            if (all) return true;
        }
        return false;
    }

    std::string ErrorText() const {
        std::string out;
        for (const auto& e : Errors()) out += e + "\n";
        return out;
    }

    std::filesystem::path content_;
    std::vector<LogEntry> log_;
    // Outlives TearDown's World::Reset, which still calls the systems it knows.
    RecordingSystem system;

private:
    std::filesystem::path saved_root_;
    std::vector<std::string> saved_build_;
    bool saved_echo_ = true;
    int sink_ = 0;
};

}  // namespace engine::test
