// Parsed JSON files kept between loads: the same document while the file is unchanged, the new
// text as soon as it changes, and the parser's reason for a broken one.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "EngineTestSupport.h"
#include "engine/io/Json.h"
#include "engine/resources/JsonFiles.h"
#include "engine/scene/SceneLoader.h"

namespace engine::test {
namespace {

class JsonFilesTest : public EngineTest {
protected:
    std::filesystem::path Path(const std::string& relative) const { return content_ / relative; }
    // Rewrites a file and stamps it `seconds` after the time it had, so a change made within the
    // filesystem's clock tick still shows.
    void Rewrite(const std::string& relative, const std::string& text, int seconds) {
        const auto before = std::filesystem::last_write_time(Path(relative));
        WriteContent(relative, text);
        std::filesystem::last_write_time(Path(relative), before + std::chrono::seconds(seconds));
    }
};

TEST_F(JsonFilesTest, AnUnchangedFileGivesTheSameDocumentAndAChangedOneItsNewText) {
    WriteContent("data/a.json", R"({"speed": 10})");
    std::string error;
    auto first = ReadJsonFile(Path("data/a.json"), &error);
    ASSERT_NE(first, nullptr) << error;
    EXPECT_EQ((*first)["speed"], 10);
    EXPECT_EQ(ReadJsonFile(Path("data/a.json"), &error).get(), first.get());

    Rewrite("data/a.json", R"({"speed": 20})", 2);  // the same size: only its time changed
    auto same_size = ReadJsonFile(Path("data/a.json"), &error);
    ASSERT_NE(same_size, nullptr) << error;
    EXPECT_EQ((*same_size)["speed"], 20);
    EXPECT_EQ((*first)["speed"], 10);  // a document already handed out stays as it was

    Rewrite("data/a.json", R"({"speed": 300})", 0);  // the same time, another size
    auto longer = ReadJsonFile(Path("data/a.json"), &error);
    ASSERT_NE(longer, nullptr) << error;
    EXPECT_EQ((*longer)["speed"], 300);
}

TEST_F(JsonFilesTest, ABrokenOrMissingFileGivesItsReasonEvenAfterAGoodRead) {
    WriteContent("data/b.json", R"({"ok": true})");
    std::string error;
    ASSERT_NE(ReadJsonFile(Path("data/b.json"), &error), nullptr) << error;

    Rewrite("data/b.json", R"({"ok": tru)", 2);
    EXPECT_EQ(ReadJsonFile(Path("data/b.json"), &error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_NE(error, "unreadable file");

    std::filesystem::remove(Path("data/b.json"));
    error.clear();
    EXPECT_EQ(ReadJsonFile(Path("data/b.json"), &error), nullptr);
    EXPECT_EQ(error, "unreadable file");
}

TEST_F(JsonFilesTest, AReloadedSceneFollowsItsEditedFile) {
    WriteContent("scenes/s.json", R"({"objects": [{"id": 1, "name": "Alpha"}]})");
    ASSERT_TRUE(SceneLoader::LoadFile(Path("scenes/s.json"), 1)) << ErrorText();
    EXPECT_NE(GameObject::Find("Alpha"), nullptr);
    World::Reset();

    Rewrite("scenes/s.json", R"({"objects": [{"id": 1, "name": "Omega"}]})", 2);
    ASSERT_TRUE(SceneLoader::LoadFile(Path("scenes/s.json"), 1)) << ErrorText();
    EXPECT_EQ(GameObject::Find("Alpha"), nullptr);
    EXPECT_NE(GameObject::Find("Omega"), nullptr);
}

}  // namespace
}  // namespace engine::test
