// A mutator over the real content files: level scenes and templates through the scene loader,
// the language file through the INI reader and the translation parser. Every mutated file
// either loads or is refused with a logged error; none crashes or hangs the loader (the cases
// are few hundred and each is bounded by the loader's own limits).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/EngineAssembly.h"
#include "engine/core/Log.h"
#include "engine/io/Ini.h"
#include "engine/io/Json.h"
#include "engine/physics/Physics.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/core/GameTypes.h"
#include "game/core/Translate.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Text mutations: what a bad disk, a bad merge or a careless edit does to a file.
class Mutator {
public:
    explicit Mutator(unsigned seed) : random_(seed) {}

    std::string Text(std::string s) {
        if (s.empty()) return s;
        switch (Pick(6)) {
            case 0:  // a flipped byte
                s[Pick(s.size())] ^= static_cast<char>(1 + Pick(255));
                break;
            case 1: {  // a span gone
                size_t at = Pick(s.size());
                s.erase(at, Pick(200));
                break;
            }
            case 2: {  // a span twice
                size_t at = Pick(s.size());
                s.insert(at, s.substr(at, Pick(300)));
                break;
            }
            case 3:  // cut short
                s.resize(Pick(s.size()));
                break;
            case 4:  // bytes that are not UTF-8
                s.insert(Pick(s.size()), "\xff\xfe\xc0");
                break;
            default: {  // a line moved elsewhere
                size_t a = s.find('\n', Pick(s.size()));
                if (a == std::string::npos) break;
                size_t b = s.find('\n', a + 1);
                std::string line = s.substr(a, b == std::string::npos ? std::string::npos : b - a);
                s.erase(a, line.size());
                s.insert(Pick(s.size()), line);
            }
        }
        return s;
    }

    // Structural mutations of a parsed scene or template: keys dropped, values of the wrong
    // kind, huge or deeply nested values, a template naming itself, objects nested very deep.
    void Json(engine::Json& root, const std::string& self_template) {
        std::vector<engine::Json*> objects;
        Collect(root, objects);
        if (objects.empty()) return;
        engine::Json& o = *objects[Pick(objects.size())];
        std::vector<std::string> keys;
        for (auto it = o.begin(); it != o.end(); ++it) keys.push_back(it.key());
        const std::string key = keys.empty() ? "name" : keys[Pick(keys.size())];
        switch (Pick(7)) {
            case 0:
                o.erase(key);
                break;
            case 1:
                o[key] = Pick(2) ? engine::Json(-1e300) : engine::Json("\xff not a value");
                break;
            case 2: {
                // Far deeper than any scene nests; not deeper, because the test writes the file
                // with the JSON library's serialiser, which recurses per level.
                engine::Json deep = 1;
                for (int i = 0; i < 1000; ++i) deep = engine::Json::array({deep});
                o[key] = deep;
                break;
            }
            case 3:
                o[key] = std::string(100000, 'z');
                break;
            case 4:
                if (!self_template.empty())
                    o["children"] = engine::Json::array({{{"template", self_template}}});
                break;
            case 5: {
                engine::Json nest = {{"name", "n"}};
                for (int i = 0; i < 300; ++i)
                    nest = {{"name", "n"}, {"children", engine::Json::array({nest})}};
                o["children"] = engine::Json::array({nest});
                break;
            }
            default:
                o[key] = engine::Json::object();
        }
    }

    size_t Pick(size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(random_) : 0; }

private:
    static void Collect(engine::Json& j, std::vector<engine::Json*>& out) {
        if (j.is_object()) {
            out.push_back(&j);
            for (auto& [k, v] : j.items()) Collect(v, out);
        } else if (j.is_array()) {
            for (auto& v : j) Collect(v, out);
        }
    }
    std::mt19937 random_;
};

class ContentFuzz : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        sink_ = engine::Log::AddSink([this](const engine::LogEntry& e) {
            if (e.level == engine::LogLevel::Error) errors_++;
        });
        engine::Audio::Init(engine::AudioBackend::Silent);
        RegisterGameTypes();
        std::string pattern = (fs::temp_directory_path() / "rr-fuzz-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        engine::World::Reset();
        engine::Physics::Reset();
        engine::SceneManager::Reset();
        engine::Audio::Shutdown();
        ResetStatics();
        engine::Log::RemoveSink(sink_);
        engine::Log::SetEcho(true);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    std::vector<fs::path> Files(const std::string& folder) const {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(engine::Resources::ContentRoot() / folder))
            if (e.path().extension() == ".json") files.push_back(e.path());
        std::sort(files.begin(), files.end());
        return files;
    }

    fs::path dir_;
    int errors_ = 0;
    int sink_ = 0;
};

TEST_F(ContentFuzz, MutatedScenesAndTemplatesLoadOrAreRefusedWithAnError) {
    std::vector<fs::path> files = Files("scenes");
    for (const auto& t : Files("templates")) files.push_back(t);
    ASSERT_GT(files.size(), 10u);
    Mutator mutate(20261223);
    int refused = 0, loaded = 0;
    constexpr int kCases = 300;
    for (int i = 0; i < kCases; ++i) {
        const fs::path& file = files[mutate.Pick(files.size())];
        const bool is_template = file.parent_path().filename() == "templates";
        std::string text = ReadText(file);
        std::optional<engine::Json> json;
        if (mutate.Pick(2)) {
            text = mutate.Text(text);
        } else {
            json = engine::ParseJson(text);
            ASSERT_TRUE(json) << file << " is valid content before it is mutated";
            mutate.Json(*json, is_template ? file.stem().string() : "");
        }
        // Templates go through the same builder as the objects of a scene.
        if (json && is_template) *json = engine::Json{{"objects", engine::Json::array({*json})}};
        if (json) text = json->dump(-1, ' ', false, engine::Json::error_handler_t::replace);
        const fs::path mutated = dir_ / ("case-" + std::to_string(i) + ".json");
        std::ofstream(mutated, std::ios::binary) << text;
        const int errors_before = errors_;
        const bool ok = engine::SceneLoader::LoadFile(mutated, 1);
        fs::remove(mutated);
        if (ok) {
            loaded++;
        } else {
            refused++;
            EXPECT_GT(errors_, errors_before)
                << "case " << i << ": " << file << " was refused without a word";
        }
        engine::World::Reset();
        engine::Physics::Reset();
        engine::AssembleEngine();  // the physics reset took its world out of the frame
    }
    // The mutations are not all harmless, and not all fatal: both ways are exercised.
    EXPECT_GT(refused, kCases / 4);
    EXPECT_GT(loaded, 0);
    RecordProperty("loaded", loaded);
    RecordProperty("refused", refused);
}

// Every line of a mutated language file is a header, a comment, a `key=value` line, or one of
// the reader's warnings; neither reader crashes on any of them.
TEST_F(ContentFuzz, MutatedLanguageFilesReportEveryLineTheyDrop) {
    const std::string original = ReadText(engine::Resources::ContentRoot() / "text" / "translate.ini");
    ASSERT_FALSE(original.empty());
    Mutator mutate(7);
    for (int i = 0; i < 200; ++i) {
        std::string text = original;
        for (int m = 0; m < 1 + static_cast<int>(mutate.Pick(5)); ++m) text = mutate.Text(text);
        const engine::Ini ini = engine::Ini::Parse(text);
        int broken = 0;
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find_first_of("\r\n", start);
            if (end == std::string::npos) end = text.size();
            std::string line = text.substr(start, end - start);
            const size_t a = line.find_first_not_of(" \t\f\v");
            line = a == std::string::npos ? "" : line.substr(a);
            if (!line.empty() && line[0] != ';' && line[0] != '#' && line[0] != '[' &&
                (line.find('=') == std::string::npos || line[0] == '='))
                broken++;
            start = end + 1;
        }
        EXPECT_GE(static_cast<int>(ini.Warnings().size()), broken) << "case " << i;
        const auto sections = Translate::ParseLanguageFile(text);
        EXPECT_FALSE(sections.empty()) << "case " << i;
    }
}

}  // namespace
}  // namespace game::test
