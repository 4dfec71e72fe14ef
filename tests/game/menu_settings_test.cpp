// The settings switches: what a toggle stores (several keys store the negation, as the flag stood
// before), what it stops or starts, that a redraw alone changes nothing, and that every switch
// holds over a restart; the graphics quality's cycle and what it asks of the renderer; the frame
// counter.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../engine/FakeHaptics.h"
#include "LoadedGameTest.h"
#include "engine/core/Application.h"
#include "engine/core/EngineAssembly.h"
#include "engine/input/Haptics.h"
#include "engine/render/FrameStats.h"
#include "engine/render/RenderSettings.h"
#include "engine/services/DeviceInfo.h"
#include "game/core/Main.h"
#include "game/core/ProfileKeys.h"
#include "game/core/SoundScript.h"
#include "game/core/Translate.h"
#include "game/core/TranslateTextMesh.h"
#include "game/ui/FPSCounter.h"
#include "game/ui/WindowGUI.h"
#include "game/vehicle/CarController.h"
#include "game/world/Achievement.h"

namespace game::test {
namespace {

using MenuSettingsTest = LoadedGameTest<>;

TEST_F(MenuSettingsTest, MusicToggleStoresTheNegationAndStopsAndRestartsTheMenuMusic) {
    ASSERT_TRUE(Main::isMusic) << "a fresh profile starts with music on";
    ASSERT_TRUE(SoundScript::IsPlaying(SoundScript::MenuMusic)) << "the garage plays its music";

    Menu::I->ChangeMusic(true);
    EXPECT_FALSE(Main::isMusic);
    EXPECT_EQ(Main::GET_SecurePlayersPrefs(keys::kIsMusic, -1), 1);
    EXPECT_FALSE(SoundScript::IsPlaying(SoundScript::MenuMusic));

    Menu::I->ChangeMusic(false);  // a redraw reads the profile back and keeps it off
    EXPECT_FALSE(Main::isMusic);

    Menu::I->ChangeMusic(true);
    EXPECT_TRUE(Main::isMusic);
    EXPECT_EQ(Main::GET_SecurePlayersPrefs(keys::kIsMusic, -1), 0);
    EXPECT_TRUE(SoundScript::IsPlaying(SoundScript::MenuMusic)) << "in the garage the menu music comes back";
}

TEST_F(MenuSettingsTest, SoundToggleStoresTheNegationAndRedrawLeavesTheFlag) {
    ASSERT_TRUE(Main::isSound);
    Menu::I->ChangeSound(true);
    EXPECT_FALSE(Main::isSound);
    EXPECT_EQ(Main::GET_SecurePlayersPrefs(keys::kIsSound, -1), 1);
    Menu::I->ChangeSound(false);
    EXPECT_FALSE(Main::isSound);
    Menu::I->ChangeSound(true);
    EXPECT_TRUE(Main::isSound);
    EXPECT_EQ(Main::GET_SecurePlayersPrefs(keys::kIsSound, -1), 0);
}

// --- every switch: a press stores its key as the settings table says, and a restart shows it ---

struct SwitchCase {
    const char* button;  // the settings window's button, named by its command
    const char* key;     // its profile key
    // After one press on a fresh profile: the key's value, and whether the run shows the change.
    int stored;
    bool (*shown)();
};

engine::Ref<engine::GameObject>& Cross(bool sound) {
    return sound ? Menu::I->cross_sound : Menu::I->cross_music;
}
bool Active(const engine::Ref<engine::GameObject>& go) {
    return go && go->activeSelf();
}
std::string Picture(const engine::Ref<engine::MeshRenderer>& r) {
    return r && r->material() ? r->material()->data.mainTexture : "";
}

const SwitchCase kSwitches[] = {
    {"main_sound", "isSound", 1, [] { return !Main::isSound && Active(Cross(true)); }},
    {"main_music", "isMusic", 1,
     [] {
         return !Main::isMusic && Active(Cross(false)) && !SoundScript::IsPlaying(SoundScript::MenuMusic);
     }},
    {"vibration_toggle", "is_vibro_enabled", 1,
     [] {
         return !CarController::is_vibro_enabled &&
                Picture(Menu::I->vibration_toggle_lamp) == Menu::I->notification_toggle_mat_na;
     }},
    {"fps_toggle", "isFPS", 1,
     [] {
         return Main::isFPS && Active(Menu::I->fps_counter) &&
                Picture(Menu::I->fps_toggle_lamp) == Menu::I->notification_toggle_mat_a;
     }},
    {"tilt_toggle", "isTiltWithButtons", 1,
     [] { return !Main::isTiltWithButtons && Picture(Menu::I->tilt_icon) == Menu::I->tilt_accelerometer; }},
    // The default is HIGH; one press gives ULTRA, which draws everything, with the image effects.
    {"graphics_toggle", "GFX", 2,
     [] {
         const auto& q = engine::RenderQuality::Current();
         return Main::GraphicsQuality == GFX::ULTRA && q.postEffects && q.particleShare == 1 &&
                q.drawDistance == 0;
     }},
    {"lang_selector", "lang", 1, [] { return Translate::lang_id == 1; }},
};

class SettingsSwitchTest : public LoadedGameTest<::testing::TestWithParam<SwitchCase>> {
protected:
    void SetUp() override {
        // A pad that can rumble, so the vibration switch is offered.
        engine::Haptics::SetBackend(std::make_unique<engine::test::FakeHaptics>());
        LoadedGameTest::SetUp();
    }
    void TearDown() override {
        LoadedGameTest::TearDown();
        engine::Haptics::Reset();
        engine::RenderQuality::Reset();
    }
    static void Press(const std::string& button) {
        engine::GameObject* obj = nullptr;
        for (engine::Transform* t : Menu::I->gameObject()->GetComponentsInChildren<engine::Transform>(true))
            if (t->gameObject()->name() == button) obj = t->gameObject();
        ASSERT_NE(obj, nullptr) << button;
        Menu::I->PreClick(obj, false);  // as a finger's press: the command runs a tenth of a second later
        Frames(12);
    }
    // The game starts again on the same profile: every run-wide value from its default.
    void Restart() {
        engine::World::Reset();
        engine::Physics::Reset();
        engine::AssembleEngine();  // the physics reset took its world out of the frame
        engine::SceneManager::Reset();
        ResetStatics();
        engine::RenderQuality::Reset();
        Translate::lang_id = 0;
        auto content = engine::Resources::ContentRoot();
        ASSERT_TRUE(engine::SceneManager::LoadBuildSettings(content / "build.json"));
        engine::SceneManager::LoadSceneNow("loader");
        Frames(2);
        ASSERT_TRUE(Menu::I);
    }
};

TEST_P(SettingsSwitchTest, APressStoresTheKeyAndARestartKeepsTheSwitch) {
    const SwitchCase& c = GetParam();
    ASSERT_TRUE(Menu::I->vibration_butt && Menu::I->vibration_butt->activeSelf()) << "vibration is offered";
    ASSERT_FALSE(c.shown()) << "a fresh profile starts with the default";
    Menu::I->ShowSettings(true);
    Press(c.button);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(c.key, -1), c.stored);
    EXPECT_TRUE(c.shown()) << "at once";
    Restart();
    ASSERT_FALSE(HasFatalFailure());
    Menu::I->ShowSettings(true);
    EXPECT_TRUE(c.shown()) << "after a restart";
    EXPECT_EQ(engine::PlayerPrefs::GetInt(c.key, -1), c.stored);
}

INSTANTIATE_TEST_SUITE_P(EverySwitch, SettingsSwitchTest, ::testing::ValuesIn(kSwitches),
                         [](const auto& info) { return std::string(info.param.button); });

using GraphicsQualityTest = LoadedGameTest<>;
using PauseSwitchesTest = LoadedGameTest<>;
using SettingsWindowTest = LoadedGameTest<>;

class SettingsSwitchLanguageTest : public LoadedGameTest<> {
protected:
    static void Press(const std::string& button) {
        engine::GameObject* obj = nullptr;
        for (engine::Transform* t : Menu::I->gameObject()->GetComponentsInChildren<engine::Transform>(true))
            if (t->gameObject()->name() == button) obj = t->gameObject();
        ASSERT_NE(obj, nullptr) << button;
        Menu::I->PreClick(obj, false);
        Frames(12);
    }
};

TEST_F(GraphicsQualityTest, ThePressesCycleTheQualityAndEachDrawsLessThanTheNext) {
    ASSERT_EQ(Main::GraphicsQuality, GFX::HIGH);
    struct Seen {
        GFX quality;
        engine::RenderQuality render;
        std::string label;
    };
    std::vector<Seen> seen;
    for (int press = 0; press < 3; ++press) {
        Menu::I->GraphicsToggle(true);
        seen.push_back({Main::GraphicsQuality, engine::RenderQuality::Current(),
                        Menu::I->graphics_quality_label->text()});
    }
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].quality, GFX::ULTRA);
    EXPECT_EQ(seen[1].quality, GFX::LOW);
    EXPECT_EQ(seen[2].quality, GFX::HIGH);
    EXPECT_EQ(seen[0].label, Translate::I->DoTranslate("GFX_ULTRA"));
    EXPECT_EQ(seen[1].label, Translate::I->DoTranslate("GFX_LOW"));
    const engine::RenderQuality &ultra = seen[0].render, &low = seen[1].render, &high = seen[2].render;
    EXPECT_LT(low.particleShare, high.particleShare);
    EXPECT_LT(high.particleShare, ultra.particleShare);
    EXPECT_GT(low.drawDistance, 0);
    EXPECT_GT(high.drawDistance, low.drawDistance);
    EXPECT_EQ(ultra.drawDistance, 0) << "ULTRA sees as far as the cameras do";
    EXPECT_TRUE(ultra.postEffects);
    EXPECT_FALSE(low.postEffects);
    engine::RenderQuality::Reset();
}

// The language button walks the nine languages and back to the first; at every step the windows'
// fixed texts, the settings' own words and an achievement entry (when its window opens) are in
// the new language.
TEST_F(SettingsSwitchLanguageTest, TheLanguageButtonWalksAllNineLanguagesAndEveryWindowFollows) {
    Translate& tr = *Translate::I;
    ASSERT_EQ(tr.languages.size(), 9u);
    ASSERT_EQ(Translate::lang_id, 0);
    std::vector<TranslateTextMesh*> fixed =
        Menu::I->gameObject()->GetComponentsInChildren<TranslateTextMesh>(true);
    ASSERT_GT(fixed.size(), 100u);
    Menu::I->ShowSettings(true);
    Achievement* entry = Menu::I->achievements.empty() ? nullptr : Menu::I->achievements[0].get();
    ASSERT_NE(entry, nullptr);
    std::set<std::string> titles;
    for (int press = 1; press <= 9; ++press) {
        SCOPED_TRACE(press);
        Press("lang_selector");
        ASSERT_FALSE(HasFatalFailure());
        const int lang = press % 9;
        EXPECT_EQ(Translate::lang_id, lang);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("lang", -1), lang);
        EXPECT_EQ(Menu::I->setting_lang_text_mesh->text(),
                  tr.languages[static_cast<size_t>(lang)].native_name);
        EXPECT_EQ(Menu::I->graphics_quality_label->text(), tr.DoTranslate("GFX_HIGH"));
        for (TranslateTextMesh* t : fixed) {
            if (!t->gameObject()->activeInHierarchy() || !t->text_mesh()) continue;
            std::string shown = t->text_mesh()->text();
            while (!shown.empty() && (shown.back() == ' ' || shown.back() == '\n')) shown.pop_back();
            std::string want = tr.DoTranslate(t->translate_key);
            // Long texts are wrapped into lines: compare them without their breaks.
            auto flat = [](std::string text) {
                std::string out;
                for (char ch : text)
                    if (ch != '\n' && ch != ' ' && ch != '^') out += ch;
                return out;
            };
            EXPECT_EQ(flat(shown), flat(want)) << t->translate_key;
        }
        // The achievements window retranslates its entries as it opens.
        Menu::I->w_achiements->Show();
        Frames(2);
        EXPECT_EQ(entry->title->text(), tr.DoTranslate("ACH_FIRST_LVL"));
        titles.insert(entry->title->text());
        Menu::I->ShowSettings(true);
        Frames(2);
    }
    EXPECT_GE(titles.size(), 8u) << "the entry's title changed with the languages";
}

// The pause window's row of switches: where they sit with and without vibration, and the crosses
// its presses show.
TEST_F(PauseSwitchesTest, TheyMakeRoomForVibrationOnlyWhereAPadCanRumble) {
    struct Case {
        bool pad;
        float sound_x, music_x;
    } cases[] = {{false, -0.8f, 0.8f}, {true, -1.47f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pad ? "a pad that rumbles" : "nothing to rumble");
        if (c.pad) engine::Haptics::SetBackend(std::make_unique<engine::test::FakeHaptics>());
        Menu::I->VibrationCheckButtons();
        ASSERT_TRUE(Menu::I->pause_sound && Menu::I->pause_music && Menu::I->pause_vibration);
        EXPECT_NEAR(Menu::I->pause_sound->transform()->position().x, c.sound_x, 1e-4);
        EXPECT_NEAR(Menu::I->pause_music->transform()->position().x, c.music_x, 1e-4);
        EXPECT_EQ(Menu::I->pause_vibration->activeSelf(), c.pad);
        EXPECT_EQ(Menu::I->vibration_butt->activeSelf(), c.pad);
        engine::Haptics::Reset();
    }
    Menu::I->ChangeSound(true);
    Menu::I->ChangeMusic(true);
    Menu::I->VibrationToggle(true);
    EXPECT_TRUE(Menu::I->pause_cross_sound->activeSelf());
    EXPECT_TRUE(Menu::I->pause_cross_music->activeSelf());
    EXPECT_TRUE(Menu::I->pause_cross_vibration->activeSelf());
    EXPECT_TRUE(Menu::I->cross_sound->activeSelf());
    Menu::I->ChangeSound(true);
    EXPECT_FALSE(Menu::I->pause_cross_sound->activeSelf());
}

TEST_F(SettingsWindowTest, OpeningHidesTheTogglesThisBuildHasNoUseForAndTheFullScreenToggleFlips) {
    for (auto* go : {&Menu::I->resolution_toggle, &Menu::I->fullscreen_toggle, &Menu::I->game_center_toggle})
        if (*go) (*go)->SetActive(true);
    Menu::I->ShowSettings(true);
    for (auto* go :
         {&Menu::I->resolution_toggle, &Menu::I->fullscreen_toggle, &Menu::I->game_center_toggle}) {
        if (*go) {
            EXPECT_FALSE((*go)->activeSelf()) << (*go)->name();
        }
    }
    EXPECT_TRUE(Menu::I->w_settings->gameObject()->activeSelf());
    EXPECT_EQ(Menu::I->sync_hint_label->text(), Translate::I->DoTranslate("SYNC_HINT_GOOGLE_PLAY"));

    const bool before = engine::Screen::fullScreen();
    Menu::I->FullScreenToggle(false);
    EXPECT_EQ(engine::Screen::fullScreen(), before) << "a redraw changes nothing";
    Menu::I->FullScreenToggle(true);
    EXPECT_EQ(engine::Screen::fullScreen(), !before);
    Menu::I->FullScreenToggle(true);
    EXPECT_EQ(engine::Screen::fullScreen(), before);
}

class WeakDevice : public engine::DesktopDeviceInfo {
public:
    std::string deviceModel() const override { return "Samsung Galaxy Nexus"; }
};

TEST_F(GraphicsQualityTest, AGalaxyNexusSkipsUltra) {
    engine::DeviceInfo::Set(std::make_unique<WeakDevice>());
    Menu::I->GraphicsToggle(true);
    EXPECT_EQ(Main::GraphicsQuality, GFX::LOW);
    Menu::I->GraphicsToggle(true);
    EXPECT_EQ(Main::GraphicsQuality, GFX::HIGH);
    engine::DeviceInfo::Reset();
    engine::RenderQuality::Reset();
}

TEST_F(GraphicsQualityTest, TheFrameCounterShowsTheFramesOfHalfASecond) {
    Menu::I->FPSToggle(true);
    ASSERT_TRUE(Menu::I->fps_counter && Menu::I->fps_counter->activeInHierarchy());
    auto* counter = Menu::I->fps_counter->GetComponent<FPSCounter>();
    ASSERT_NE(counter, nullptr);
    // A run without a window draws nothing of its own: the figure is the one the back-end gave.
    engine::FrameStats::RecordFrame(87);
    Frames(40);  // the virtual clock runs 60 frames a second: 30 frames in half a second
    EXPECT_EQ(counter->label->text(), "FPS: 60  16.7 ms  87 draws");
    engine::FrameStats::Reset();
    Menu::I->FPSToggle(true);
    EXPECT_FALSE(Menu::I->fps_counter->activeSelf());
    EXPECT_EQ(FPSCounter::Rate(45, 1.5f), 30);
    EXPECT_EQ(FPSCounter::Rate(10, 0), 0) << "no time, no rate";
}

}  // namespace
}  // namespace game::test
