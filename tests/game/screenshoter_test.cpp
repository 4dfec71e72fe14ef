// The screenshot service's pieces a test can hold in its hand: the share pages' addresses and
// the preview's shape.
#include <gtest/gtest.h>

#include <string>

#include "GameTestSupport.h"
#include "engine/render/Screenshot.h"
#include "game/device/Screenshoter.h"

namespace game::test {
namespace {

TEST(ScreenshoterShareTest, EachSocialTargetOpensItsOwnSharePageWithTheTextEncoded) {
    struct Case {
        ShareType type;
        const char* page;
    };
    const Case cases[] = {{ShareType::to_vk, "https://vk.com/share.php?"},
                          {ShareType::to_facebook, "https://www.facebook.com/sharer/sharer.php?"},
                          {ShareType::to_twitter, "https://twitter.com/intent/tweet?"}};
    for (const Case& c : cases) {
        const std::string address = Screenshoter::ShareAddress(c.type, "Zombies 0, my car 1. #RottenRoad");
        EXPECT_EQ(address.rfind(c.page, 0), 0u) << address;
        EXPECT_NE(address.find("Zombies%200%2C%20my%20car%201.%20%23RottenRoad"), std::string::npos)
            << address;
        EXPECT_EQ(address.find(' '), std::string::npos) << address;
        EXPECT_EQ(address.find('#'), std::string::npos) << "a raw # would cut the text off: " << address;
    }
    EXPECT_TRUE(Screenshoter::ShareAddress(ShareType::to_disk, "x").empty()) << "saving opens no page";
}

class ScreenshoterPreviewTest : public GameTest {};

// The preview takes the picture's shape at the height asked for and keeps its depth.
TEST_F(ScreenshoterPreviewTest, ThePreviewIsAsWideAsThePictureIsAtTheHeightAsked) {
    struct Case {
        int width, height;
        float preview_height;
    };
    const Case cases[] = {{1280, 720, 1.8f}, {2100, 1000, 1.5f}, {1300, 1000, 5.25f}, {960, 540, 2.21f}};
    for (const Case& c : cases) {
        engine::GameObject* preview = engine::GameObject::Create("preview");
        preview->transform()->set_localScale(engine::Vector3(1, 1, 3));
        engine::Image image{c.width, c.height,
                            std::vector<uint8_t>(static_cast<size_t>(c.width) * c.height * 3)};
        Screenshoter::PreviewScaler(preview, c.preview_height, &image, nullptr);
        const engine::Vector3 s = preview->transform()->localScale();
        EXPECT_NEAR(s.x, c.preview_height * c.width / c.height, 1e-4f) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(s.y, c.preview_height);
        EXPECT_FLOAT_EQ(s.z, 3);
    }
}

}  // namespace
}  // namespace game::test
