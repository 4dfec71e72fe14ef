// The windows as the loader scene authors them: in every language and at every screen shape the
// interface lays out for, each text is large enough to read, every picture is painted, every
// element lies inside its window's panel and the panel on the screen. The full-screen windows (the
// title menu, the map, the garage, ...) keep every text and button on the screen and their buttons
// apart; every fixed text is a translation that every language has.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "LoadedGameTest.h"
#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Visibility.h"
#include "game/core/Main.h"
#include "game/core/Translate.h"
#include "game/core/TranslateTextMesh.h"
#include "game/ui/ListClip.h"
#include "game/ui/WindowGUI.h"
#include "game/world/Achievement.h"
#include "game/world/Level.h"

namespace game::test {
namespace {

// World units per em. The interface camera shows 9 to 12.8 units of height, so at 720 pixels
// this is 14 to 19 pixels per em: the smallest size still read at a glance on a phone.
constexpr float kMinEm = 0.24f;
// The panel's rim and rounded corners are no place for an element.
constexpr float kRim = 0.08f;
// ButtonPlate compares this with an ancestor's layer to tell that a text sits on a button.
constexpr int kButtonLayer = 8;

struct ScreenShape {
    const char* name;
    int width, height;
};
using ShapeList = std::vector<ScreenShape>;
// The ratios run from 0.75, the one shape taller than it is wide, up to 2.33 for 2520 x 1080.
const ScreenShape kScreens[] = {{"16:9", 1280, 720},  {"4:3", 1024, 768},  {"18:9", 1440, 720},
                                {"21:9", 2520, 1080}, {"5:4", 1280, 1024}, {"3:4 tablet", 768, 1024}};

// Windows() returns its transforms in this order, and both tests pair them with these names by
// index. The size check at the start of each test keeps that pairing true.
const char* const kWindows[] = {"w_complete", "w_revive", "w_intro_1", "w_intro_2", "w_pause", "w_help"};

// The menus lay out from 5:4 to 21:9 (a phone or a monitor, held wide).
const ShapeList kMenuScreens = {{"16:9", 1280, 720},  {"4:3", 1024, 768},  {"18:9", 1440, 720},
                                {"21:9", 2520, 1080}, {"5:4", 1280, 1024}, {"2560x1080", 2560, 1080}};

// Windows drawn on a panel of their own.
const char* const kDialogs[] = {"w_settings",
                                "w_about",
                                "w_achiements",
                                "w_rating",
                                "w_reset_profile",
                                "w_exit",
                                "w_fuel_low",
                                "w_bad_car",
                                "w_hp_info",
                                "w_donate",
                                "w_garage_no_money",
                                "w_item_buy",
                                "w_garage_tutorial",
                                "w_save_fuel",
                                "w_saves",
                                "w_saves_confirm",
                                "w_rate_me_old",
                                "w_rate_me",
                                "w_gdpr",
                                "w_cheats",
                                "w_adv_vr_cubeland"};

// Windows that fill the screen, their parts anchored to its edges.
const char* const kScreenWindows[] = {"w_main_menu", "w_map",        "w_garage",
                                      "w_loader",    "w_take_photo", "w_loader_login"};

// Looks at direct children and not deeper, and returns the first match, or null when there is
// none.
engine::Transform* FindChild(engine::Transform* t, const std::string& name) {
    for (engine::Transform* c : t->children())
        if (c->gameObject()->name() == name) return c;
    return nullptr;
}

// The window's own backing: the child that draws the window picture.
engine::MeshRenderer* Panel(engine::Transform* window) {
    // The panel is recognised by its texture, not by its object name, so a window whose backing
    // uses another picture has no panel here and fails the test.
    for (engine::Transform* c : window->children())
        if (auto* ren = c->gameObject()->GetComponent<engine::MeshRenderer>())
            if (const engine::Material* m = ren->activeMaterial(); m && m->data.mainTexture == "ui_window")
                return ren;
    return nullptr;
}

// The parent is switched on before its children, down the whole subtree, so parts that normally
// exclude one another are all up for measuring.
void ActivateAll(engine::Transform* t) {
    t->gameObject()->SetActive(true);
    for (engine::Transform* c : t->children()) ActivateAll(c);
}

// Reads the language current at the moment of the call, so a text fetched before Localize stays in
// the previous language.
std::string Tr(const std::string& key) {
    return Translate::I->DoTranslate(key);
}

// Length is counted in bytes, and the first of equally long texts wins. The list must not be
// empty, because the iterator is dereferenced at once.
std::string Longest(const std::vector<std::string>& texts) {
    return *std::max_element(texts.begin(), texts.end(),
                             [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
}

// The widest text the race writes into each label the window leaves to it.
std::map<std::string, std::string> RaceTexts() {
    std::string best = Tr("BEST");
    std::transform(best.begin(), best.end(), best.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::string m = Tr("METR");
    std::string car = "Car";
    if (Main::I)
        for (const auto& c : Main::I->cars)
            if (c.name.size() > car.size()) car = c.name;
    return {
        {"complete_title_label", Longest({Tr("RESULTS"), Tr("WIN"), Tr("LOSS")})},
        {"complete_delta_time_label", "(+88:58.88)"},
        {"complete_ghost_label", "Driver_8888888 <color=#EEBAB4FF>vs</color> \nDriver_8888888"},
        {"complete_points_label", "888888"},
        {"complete_coins_label", "8888+888"},
        {"complete_zombies_label", "888/888"},
        {"complete_time_label", "88:58.88"},
        // The survival line is the longest the distance label shows.
        {"complete_distance_label", "<color=#D9421EFF>88888 " + m + ".</color> <color=#A65E1DFF>(" + best +
                                        ": 88888 " + m + ".)</color>"},
        {"complete_hp_label", "100%"},
        {"complete_recommended_car_label", car},
        {"coins_rewarded_label", "+8888 " + Tr("TO_REWARD")},
        {"revive_timer_label", "8"},
        {"help_timer", "8.8 " + Tr("SECOND")},
        {"car_label", car},
        {"car_create_price", "99999"},
        {"coins_label", "99999"},
        {"car_hp_value", "100%"},
        {"fuel_count", "24/24"},
        {"fuel_decrease", "-1"},
        {"fuel_timer", "88:88"},
        {"total_points_label", "888888"},
        {"user_nickname", "Driver_8888888"},
        {"car_locked_label", Longest({Tr("LOCK_CAR_IN_THIS_MODE"), Tr("NO_MONEY_1_A")})},
        {"graphics_quality_label", Longest({Tr("GFX_LOW"), Tr("GFX_HIGH"), Tr("GFX_ULTRA")})},
        {"setting_lang_text_mesh", "Українська"},
        {"item_price", "99999"},
        {"about_version_label", Tr("VERSION") + " 8.88.88"},
        {"sync_hint_label", Tr("SYNC_HINT_GOOGLE_PLAY")},
        {"input", "Driver_8888888"},
    };
}

// Extents are half sizes, so each side moves in by the given amount and the full width loses twice
// that: a panel 4 wide with a rim of 0.08 leaves 3.84.
engine::Bounds Inset(engine::Bounds b, float by) {
    b.extents.x -= by;
    b.extents.y -= by;
    return b;
}

// Depth is ignored, since the windows are judged as flat pictures. The tolerance lets a box that
// just touches the edge pass in spite of float rounding.
bool Inside(const engine::Bounds& inner, const engine::Bounds& outer) {
    const float e = 1e-4f;
    return inner.min().x >= outer.min().x - e && inner.max().x <= outer.max().x + e &&
           inner.min().y >= outer.min().y - e && inner.max().y <= outer.max().y + e;
}

// The plate of the button a text is written on, or none.
engine::MeshRenderer* ButtonPlate(engine::Transform* t, engine::Transform* window) {
    // The walk starts at the parent and stops below the window. A button-layer ancestor without an
    // "img" child does not end it; the search goes on further up.
    for (engine::Transform* up = t->parent(); up && up != window; up = up->parent())
        if (up->gameObject()->layer() == kButtonLayer)
            if (engine::Transform* img = FindChild(up, "img"))
                return img->gameObject()->GetComponent<engine::MeshRenderer>();
    return nullptr;
}

// Names the element in failure messages without the root: a "label" inside "btn" inside the window
// becomes "btn/label".
std::string Path(engine::Transform* t, engine::Transform* root) {
    std::string p = t->gameObject()->name();
    for (engine::Transform* up = t->parent(); up && up != root; up = up->parent())
        p = up->gameObject()->name() + "/" + p;
    return p;
}

bool Overlap(const engine::Bounds& a, const engine::Bounds& b) {
    const float e = 0.02f;
    return a.min().x < b.max().x - e && b.min().x < a.max().x - e && a.min().y < b.max().y - e &&
           b.min().y < a.max().y - e;
}

bool Under(engine::Transform* t, engine::Transform* root, const std::string& name) {
    for (engine::Transform* up = t; up && up != root; up = up->parent())
        if (up->gameObject()->name() == name) return true;
    return false;
}

// Latin and Cyrillic letters, read from UTF-8; symbols (stars, arrows) are no words.
bool HasLetters(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        char32_t cp = c;
        size_t n = 1;
        if (c >= 0xF0)
            n = 4, cp = c & 0x07;
        else if (c >= 0xE0)
            n = 3, cp = c & 0x0F;
        else if (c >= 0xC0)
            n = 2, cp = c & 0x1F;
        for (size_t k = 1; k < n && i + k < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += n;
        if ((cp < 0x80 && std::isalpha(static_cast<int>(cp))) || (cp >= 0xC0 && cp <= 0x24F) ||
            (cp >= 0x400 && cp <= 0x4FF))
            return true;
    }
    return false;
}

class WindowLayoutTest : public LoadedGameTest<> {
protected:
    // The windows with every part shown at once: each part is a state some race gives it.
    static std::vector<engine::Transform*> Windows() {
        return Windows(std::begin(kWindows), std::end(kWindows));
    }
    template <class It>
    static std::vector<engine::Transform*> Windows(It first, It last) {
        std::vector<engine::Transform*> out;
        engine::Transform* interface = Menu::I->transform()->Find("interface");
        if (!interface) return out;
        for (It it = first; it != last; ++it)
            if (engine::Transform* w = FindChild(interface, *it)) {
                ActivateAll(w);
                // A scrolled list shows only the entries inside its frame, as on screen.
                for (ListClip* clip : w->gameObject()->GetComponentsInChildren<ListClip>(true)) clip->Clip();
                out.push_back(w);
            }
        return out;
    }
    static engine::Transform* Interface() { return Menu::I->transform()->Find("interface"); }

    // What the camera shows at this shape, after the menu has laid out for it.
    static engine::Bounds View(const ScreenShape& s) {
        Menu& menu = *Menu::I;
        engine::Screen::SetResolution(s.width, s.height);
        menu.ChangeScreenOrthographicSize();
        const engine::Camera& cam = *menu.cam_menu;
        const float half_h = cam.orthographicSize, half_w = half_h * s.width / s.height;
        return engine::Bounds(cam.transform()->position(), engine::Vector3(2 * half_w, 2 * half_h, 0));
    }

    // A full-screen window as the player first sees it (with the user panel when it shows one):
    // its texts readable and on the screen, its buttons on the screen and apart. The map's own
    // picture and points scroll with the map and are left to the map's checks.
    void CheckScreen(engine::Transform* window, const engine::Bounds& view, const std::string& where) {
        SCOPED_TRACE(where);
        const engine::Bounds room = Inset(view, 0.1f);
        std::vector<engine::Transform*> parts = {window};
        auto* gui = window->gameObject()->GetComponent<WindowGUI>();
        ASSERT_NE(gui, nullptr);
        if (gui->isShowUserPanel && Menu::I->user_panel) parts.push_back(Menu::I->user_panel->transform());
        const auto texts = RaceTexts();
        std::vector<std::pair<std::string, engine::Bounds>> plates;
        for (engine::Transform* part : parts) {
            for (engine::TextMesh* tm :
                 part->gameObject()->GetComponentsInChildren<engine::TextMesh>(false)) {
                if (Under(tm->transform(), part, "map")) continue;
                auto it = texts.find(tm->gameObject()->name());
                if (it != texts.end()) tm->set_text(it->second);
                if (tm->text().empty()) continue;
                const std::string name = Path(tm->transform(), part);
                const auto font = engine::Font::Load(tm->font);
                ASSERT_TRUE(font) << tm->font;
                const engine::Bounds box = engine::TextWorldBounds(*tm);
                const float em =
                    box.size().y / static_cast<float>(tm->lineCount()) / font->LineHeight() / tm->lineSpacing;
                EXPECT_GE(em, kMinEm) << name << " \"" << tm->text() << "\"";
                EXPECT_TRUE(Inside(box, room))
                    << name << " \"" << tm->text() << "\" spans x " << box.min().x << ".." << box.max().x
                    << ", y " << box.min().y << ".." << box.max().y << " of the screen's " << room.min().x
                    << ".." << room.max().x << ", " << room.min().y << ".." << room.max().y;
                engine::Bounds plate;
                if (auto* ren = ButtonPlate(tm->transform(), part);
                    ren && RendererWorldBounds(*ren, &plate)) {
                    EXPECT_TRUE(Inside(box, Inset(plate, 0.05f)))
                        << name << " \"" << tm->text() << "\" is " << box.size().x << " wide on a plate of "
                        << plate.size().x;
                }
            }
            for (auto* ren : part->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(false)) {
                if (!ren->enabled() || Under(ren->transform(), part, "map")) continue;
                const std::string name = Path(ren->transform(), part);
                const engine::Material* mat = ren->activeMaterial();
                ASSERT_NE(mat, nullptr) << name;
                EXPECT_FALSE(mat->data.mainTexture.empty())
                    << name << " is a plain square, not a painted picture";
                engine::Transform* t = ren->transform();
                if (t->gameObject()->name() != "img" || !t->parent() ||
                    t->parent()->gameObject()->layer() != kButtonLayer)
                    continue;
                engine::Bounds box;
                if (!RendererWorldBounds(*ren, &box)) continue;
                EXPECT_TRUE(Inside(box, room)) << name << " spans x " << box.min().x << ".." << box.max().x
                                               << ", y " << box.min().y << ".." << box.max().y;
                plates.emplace_back(Path(t->parent(), part), box);
            }
        }
        for (size_t i = 0; i < plates.size(); ++i)
            for (size_t j = i + 1; j < plates.size(); ++j)
                EXPECT_FALSE(Overlap(plates[i].second, plates[j].second))
                    << plates[i].first << " and " << plates[j].first << " overlap";
    }

    // The screen size is global and the shape test leaves it at its last entry, so it is put back
    // before the next test can see it.
    void TearDown() override {
        engine::Screen::SetResolution(1280, 720);
        LoadedGameTest<>::TearDown();
    }

    // The race's widest texts written in, each text and picture is held against the panel. With
    // `apart`, every part shown at once, texts keep clear of each other and of the pictures
    // that are not their backing (the race windows show some parts in turn, in one place).
    void CheckWindow(engine::Transform* window, const std::string& where, bool apart = false) {
        SCOPED_TRACE(where);
        engine::MeshRenderer* panel = Panel(window);
        ASSERT_NE(panel, nullptr) << "no panel";
        engine::Bounds panel_box;
        ASSERT_TRUE(RendererWorldBounds(*panel, &panel_box));
        const engine::Bounds room = Inset(panel_box, kRim);

        const auto texts = RaceTexts();
        std::vector<std::pair<std::string, engine::Bounds>> text_boxes;
        for (engine::TextMesh* tm : window->gameObject()->GetComponentsInChildren<engine::TextMesh>(false)) {
            auto it = texts.find(tm->gameObject()->name());
            if (it != texts.end()) tm->set_text(it->second);
            if (tm->text().empty()) continue;
            const std::string name = Path(tm->transform(), window);
            text_boxes.emplace_back(name + " \"" + tm->text() + "\"", engine::TextWorldBounds(*tm));
            const auto font = engine::Font::Load(tm->font);
            ASSERT_TRUE(font) << tm->font;
            const engine::Bounds box = engine::TextWorldBounds(*tm);
            const float em =
                box.size().y / static_cast<float>(tm->lineCount()) / font->LineHeight() / tm->lineSpacing;
            EXPECT_GE(em, kMinEm) << name << " \"" << tm->text() << "\"";
            EXPECT_TRUE(Inside(box, room))
                << name << " \"" << tm->text() << "\" spans x " << box.min().x << ".." << box.max().x
                << ", y " << box.min().y << ".." << box.max().y << "; the panel leaves x " << room.min().x
                << ".." << room.max().x << ", y " << room.min().y << ".." << room.max().y;
            engine::Bounds plate;
            if (auto* ren = ButtonPlate(tm->transform(), window); ren && RendererWorldBounds(*ren, &plate)) {
                EXPECT_TRUE(Inside(box, Inset(plate, 0.05f)))
                    << name << " \"" << tm->text() << "\" is " << box.size().x << " wide on a plate of "
                    << plate.size().x;
            }
        }
        for (auto* ren : window->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(false)) {
            if (ren == panel || !ren->enabled()) continue;
            const std::string name = Path(ren->transform(), window);
            const engine::Material* mat = ren->activeMaterial();
            ASSERT_NE(mat, nullptr) << name;
            EXPECT_FALSE(mat->data.mainTexture.empty())
                << name << " is a plain square, not a painted picture";
            engine::Bounds box;
            if (!RendererWorldBounds(*ren, &box)) continue;
            EXPECT_TRUE(Inside(box, room)) << name << " spans x " << box.min().x << ".." << box.max().x
                                           << ", y " << box.min().y << ".." << box.max().y;
            // Plates, rows, tracks and fields are backings; icons and pictures stand beside words.
            const std::string& own = ren->gameObject()->name();
            if (apart && own != "img" && own != "plate" && own != "track" && own != "field") {
                for (const auto& [text_name, text_box] : text_boxes) {
                    EXPECT_FALSE(Overlap(box, text_box)) << text_name << " runs into " << name;
                }
            }
        }
        if (!apart) return;
        for (size_t i = 0; i < text_boxes.size(); ++i)
            for (size_t j = i + 1; j < text_boxes.size(); ++j) {
                EXPECT_FALSE(Overlap(text_boxes[i].second, text_boxes[j].second))
                    << text_boxes[i].first << " and " << text_boxes[j].first << " overlap";
            }
    }
};

TEST_F(WindowLayoutTest, EveryRaceWindowIsReadableAndHeldInsideItsPanelInEveryLanguage) {
    const std::vector<engine::Transform*> windows = Windows();
    ASSERT_EQ(windows.size(), std::size(kWindows));
    Translate& tr = *Translate::I;
    // The exact count keeps the loop below from passing on an empty or shortened list, and must be
    // changed along with the languages.
    ASSERT_EQ(tr.languages.size(), 9u);
    for (const auto& lang : tr.languages) {
        ASSERT_TRUE(tr.Localize(lang.system_name));
        for (size_t i = 0; i < windows.size(); ++i)
            CheckWindow(windows[i], lang.system_name + " " + kWindows[i]);
    }
}

TEST_F(WindowLayoutTest, EveryRaceWindowsPanelLiesOnTheScreenAtEveryShape) {
    Menu& menu = *Menu::I;
    const std::vector<engine::Transform*> windows = Windows();
    ASSERT_EQ(windows.size(), std::size(kWindows));
    for (const ScreenShape& s : kScreens) {
        engine::Screen::SetResolution(s.width, s.height);
        // The camera is refitted after the resolution changes and before its size is read;
        // otherwise the view would belong to the previous shape.
        menu.ChangeScreenOrthographicSize();
        const engine::Camera& cam = *menu.cam_menu;
        // The orthographic size is half the visible height. A size of 5 at 16:9 gives a half width
        // of 8.89.
        const float half_h = cam.orthographicSize, half_w = half_h * s.width / s.height;
        const engine::Bounds view(cam.transform()->position(), engine::Vector3(2 * half_w, 2 * half_h, 0));
        for (size_t i = 0; i < windows.size(); ++i) {
            engine::MeshRenderer* panel = Panel(windows[i]);
            ASSERT_NE(panel, nullptr) << kWindows[i];
            engine::Bounds box;
            ASSERT_TRUE(RendererWorldBounds(*panel, &box));
            EXPECT_TRUE(Inside(box, view))
                << kWindows[i] << " on " << s.name << ": the panel spans x " << box.min().x << ".."
                << box.max().x << ", y " << box.min().y << ".." << box.max().y << " of the screen's "
                << view.min().x << ".." << view.max().x << ", " << view.min().y << ".." << view.max().y;
        }
    }
}

TEST_F(WindowLayoutTest, EveryMenuDialogIsReadableAndHeldInsideItsPanelInEveryLanguage) {
    const std::vector<engine::Transform*> windows = Windows(std::begin(kDialogs), std::end(kDialogs));
    ASSERT_EQ(windows.size(), std::size(kDialogs));
    Translate& tr = *Translate::I;
    for (const auto& lang : tr.languages) {
        ASSERT_TRUE(tr.Localize(lang.system_name));
        for (size_t i = 0; i < windows.size(); ++i)
            CheckWindow(windows[i], lang.system_name + " " + kDialogs[i], true);
    }
}

TEST_F(WindowLayoutTest, EveryMenuDialogsPanelLiesOnTheScreenFromFiveByFourToTwentyOneByNine) {
    const std::vector<engine::Transform*> windows = Windows(std::begin(kDialogs), std::end(kDialogs));
    ASSERT_EQ(windows.size(), std::size(kDialogs));
    for (const ScreenShape& s : kMenuScreens) {
        const engine::Bounds view = View(s);
        for (size_t i = 0; i < windows.size(); ++i) {
            engine::MeshRenderer* panel = Panel(windows[i]);
            ASSERT_NE(panel, nullptr) << kDialogs[i];
            engine::Bounds box;
            ASSERT_TRUE(RendererWorldBounds(*panel, &box));
            EXPECT_TRUE(Inside(box, view))
                << kDialogs[i] << " on " << s.name << ": the panel spans x " << box.min().x << ".."
                << box.max().x << ", y " << box.min().y << ".." << box.max().y;
        }
    }
}

TEST_F(WindowLayoutTest, EveryFullScreenWindowKeepsItsTextsAndButtonsOnTheScreenAndApart) {
    engine::Transform* interface = Interface();
    ASSERT_NE(interface, nullptr);
    std::vector<engine::Transform*> windows;
    for (const char* name : kScreenWindows) {
        engine::Transform* w = FindChild(interface, name);
        ASSERT_NE(w, nullptr) << name;
        windows.push_back(w);
    }
    Translate& tr = *Translate::I;
    for (size_t i = 0; i < windows.size(); ++i) {
        // One window at a time, as the player sees it, its screen anchors placed by a frame.
        for (engine::Transform* w : windows) w->gameObject()->SetActive(w == windows[i]);
        if (Menu::I->user_panel) Menu::I->user_panel->SetActive(true);
        Frames(1);
        for (const ScreenShape& s : kMenuScreens) {
            const engine::Bounds view = View(s);
            for (const auto& lang : tr.languages) {
                ASSERT_TRUE(tr.Localize(lang.system_name));
                CheckScreen(windows[i], view,
                            std::string(kScreenWindows[i]) + " on " + s.name + " in " + lang.system_name);
            }
        }
    }
}

TEST_F(WindowLayoutTest, TheStoryLevelsOfTheMapLieOnTheScreenAtEveryShape) {
    ASSERT_TRUE(Menu::I->w_map);
    // Every story level open, so each shows its name.
    for (int id = 0; id <= 8; ++id) Menu::I->levels[static_cast<size_t>(id)]->SetPoints(100);
    Menu::I->w_map->Show();
    Frames(1);
    for (const ScreenShape& s : kMenuScreens) {
        const engine::Bounds view = Inset(View(s), 0.1f);
        for (int id = 0; id <= 8; ++id) {
            Level* level = Menu::I->levels[static_cast<size_t>(id)].get();
            ASSERT_NE(level, nullptr);
            engine::Transform* point = FindChild(level->transform(), "lvl_1");
            ASSERT_NE(point, nullptr) << "level " << id << " has no pressable point";
            EXPECT_EQ(point->gameObject()->layer(), kButtonLayer);
            EXPECT_NE(point->gameObject()->GetComponent<engine::Collider>(), nullptr);
            const engine::Vector3 p = point->position();
            EXPECT_TRUE(view.Contains(engine::Vector3(p.x, p.y, view.center.z)))
                << "level " << id << " at " << p.x << ", " << p.y << " on " << s.name;
            // An open level's name is written under its point and must be read whole.
            engine::TextMesh* name = level->name_label.get();
            if (!name || !name->gameObject()->activeInHierarchy() || name->text().empty()) continue;
            const engine::Bounds box = engine::TextWorldBounds(*name);
            EXPECT_TRUE(Inside(box, view)) << "level " << id << " \"" << name->text() << "\" spans x "
                                           << box.min().x << ".." << box.max().x << " on " << s.name;
        }
    }
}

// Every fixed text of the interface is a translation every language has; a text the scene writes
// in itself carries no words (numbers and symbols only), so nothing shows in one language only.
TEST_F(WindowLayoutTest, EveryFixedTextIsTranslatedInEveryLanguage) {
    engine::Transform* interface = Interface();
    ASSERT_NE(interface, nullptr);
    ActivateAll(interface);
    Frames(1);
    auto* root = interface->gameObject();
    Translate& tr = *Translate::I;
    const auto translated = root->GetComponentsInChildren<TranslateTextMesh>(true);
    ASSERT_GT(translated.size(), 100u);
    for (const auto& lang : tr.languages) {
        ASSERT_TRUE(tr.Localize(lang.system_name));
        for (TranslateTextMesh* t : translated) {
            t->TranslateTM();
            const std::string name = Path(t->transform(), interface);
            ASSERT_NE(t->text_mesh(), nullptr) << name;
            const std::string shown = t->text_mesh()->text();
            EXPECT_NE(tr.DoTranslate(t->translate_key), "error")
                << lang.system_name << " has no " << t->translate_key << " (" << name << ")";
            EXPECT_FALSE(shown.empty()) << name;
            EXPECT_NE(shown, "error") << name;
        }
    }
    // The labels the game writes (names, numbers, the language's own name) are its business.
    auto written = RaceTexts();
    // The loading hint and the tips bar's back word are the widgets' own (tested with them), and
    // so are an achievement entry's title and description.
    written["hint"] = written["tip_back_label"] = "";
    for (engine::TextMesh* tm : root->GetComponentsInChildren<engine::TextMesh>(true)) {
        if (tm->gameObject()->GetComponent<TranslateTextMesh>() || written.count(tm->gameObject()->name()) ||
            tm->gameObject()->GetComponentInParent<Achievement>())
            continue;
        EXPECT_FALSE(HasLetters(tm->text()))
            << Path(tm->transform(), interface) << " shows \"" << tm->text() << "\" in every language";
    }
}

}  // namespace
}  // namespace game::test
