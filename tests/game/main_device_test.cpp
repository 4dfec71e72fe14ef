// The default graphics level and what the game reads from the device.
#include <string>

#include "GameTestSupport.h"
#include "engine/core/Application.h"
#include "game/core/Main.h"

namespace game::test {
namespace {

// Checks what Main derives from the device: the default graphics level, the Android API level and
// the identifiers. Each test writes to the fake device or the editor flag, calls a static function
// of Main and compares the answer. The fake device is shared by the rows of a table, so a row sets
// the values its answer depends on before the call.
class MainDeviceTest : public GameTest {};

struct GfxCase {
    int memory_mb;
    const char* gpu;
    bool editor;
    GFX expected;
};

TEST_F(MainDeviceTest, GraphicsDefaultFollowsMemoryAndGraphicsDevice) {
    // ULTRA outside the editor needs two things at once: more than 3400 MB, and a device text that
    // has "vulkan" or has both "opengl" and "3.2". The 3401 MB row passes on memory, so its HIGH
    // comes from the text alone.
    const GfxCase cases[] = {
        {3400, "Vulkan 1.3", false, GFX::HIGH},  // 3400 MB or less is never ULTRA
        {1024, "OpenGL ES 3.2", false, GFX::HIGH},
        {3401, "Adreno (TM) 640", false, GFX::HIGH},
        {4000, "Vulkan 1.1.128", false, GFX::ULTRA},
        {4000, "VULKAN", false, GFX::ULTRA},  // compared lower-cased
        {4000, "OpenGL ES 3.2 V@415.0", false, GFX::ULTRA},
        {4000, "OpenGL 3.2", false, GFX::ULTRA},
        {4000, "OpenGL ES 3.0", false, GFX::HIGH},
        {4000, "Direct3D 11 3.2", false, GFX::HIGH},  // "3.2" without "opengl"
        {8000, "Metal", false, GFX::HIGH},
        {512, "Null Device", true, GFX::ULTRA},  // the editor always gets the best
    };
    for (const auto& c : cases) {
        FakeDevice& device = Device();
        device.memory_mb = c.memory_mb;
        device.gpu = c.gpu;
        engine::Application::SetEditor(c.editor);
        EXPECT_EQ(Main::GFXDefault(), c.expected)
            << c.memory_mb << " MB, " << c.gpu << (c.editor ? ", editor" : "");
    }
    EXPECT_NE(Main::GFXDefault(), GFX::LOW);
}

struct ApiCase {
    const char* os;
    int expected;
};

TEST_F(MainDeviceTest, AndroidApiLevelIsReadFromTheSystemDescription) {
    // The two characters after "API-" are read as the number, so "API-24 (NRD90M" gives 24 and the
    // rest is ignored. Every failure gives -1 instead of an exception.
    const ApiCase cases[] = {
        {"Android OS 10 / API-29 (QKQ1.190910.002/V12.0.3.0)", 29},
        {"Android OS 7.0 / API-24 (NRD90M/G930FXXU1DQJ8)", 24},
        {"Android OS 14 / API-34", 34},
        {"Linux 6.1 x86_64", -1},          // no "API-"
        {"API-29 at the very start", -1},  // found at position 0
        {"Android OS / API-xy", -1},       // not a number
        {"Android OS / API-3", -1},        // too short to hold two characters
        {"", -1},
    };
    for (const auto& c : cases) {
        Device().os = c.os;
        EXPECT_EQ(Main::GetAndroidAPI(), c.expected) << '"' << c.os << '"';
    }
}

TEST_F(MainDeviceTest, AnAndroidIdFailureLeavesTheIdUnset) {
    Main::InitAndroidID();  // the fake device throws, as a desktop does
    // The flag means that the id was asked for, not that it was found. Callers have to look at
    // android_id itself to learn whether there is a value.
    EXPECT_TRUE(Main::android_id_init);
    EXPECT_FALSE(Main::android_id.has_value());
    EXPECT_TRUE(Errors().empty()) << ErrorText();  // not an error worth reporting
}

TEST_F(MainDeviceTest, AMissingAdvertisingIdFallsBackToTheDeviceId) {
    // No advertising id is set on the fake device here, and that request fails. The failure is
    // logged as an error, and the caller still gets a usable id.
    Device().unique_id = "desktop-unique";
    EXPECT_EQ(Main::GetGoogleAdvertisingID(), "desktop-unique");
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "GetGoogleAdvertisingID FAILED: ")) << ErrorText();
}

TEST_F(MainDeviceTest, AnAdvertisingIdShorterThan20CharactersIsNotUsed) {
    // The limit is inclusive: 20 digits are accepted as they are, 19 digits fall back to the
    // device id, and so does an empty text.
    const struct {
        const char* id;
        const char* expected;
    } cases[] = {
        {"38400000-8cf0-11bd-b23e-10b96e40000d", "38400000-8cf0-11bd-b23e-10b96e40000d"},
        {"12345678901234567890", "12345678901234567890"},
        {"1234567890123456789", "desktop-unique"},
        {"", "desktop-unique"},
    };
    for (const auto& c : cases) {
        FakeDevice& device = Device();
        device.unique_id = "desktop-unique";
        device.advertising_id = c.id;
        EXPECT_EQ(Main::GetGoogleAdvertisingID(), c.expected) << '"' << c.id << '"';
    }
    // A short id is replaced silently, unlike a failed request, which leaves an error in the log.
    EXPECT_TRUE(Errors().empty()) << ErrorText();
}

}  // namespace
}  // namespace game::test
