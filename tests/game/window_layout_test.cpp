// The race's windows as the loader scene authors them: in every language and at every screen
// shape the interface lays out for, each text is large enough to read, every picture is painted,
// every element lies inside its window's panel and the panel on the screen.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "game/ui/WindowGUI.h"

namespace game::test {
namespace {

// World units per em. The interface camera shows 9 to 12.8 units of height, so at 720 pixels
// this is 14 to 19 pixels per em: the smallest size still read at a glance on a phone.
constexpr float kMinEm = 0.24f;
// The panel's rim and rounded corners are no place for an element.
constexpr float kRim = 0.08f;
// ButtonPlate compares this with an ancestor's layer to tell that a text sits on a button.
constexpr int kButtonLayer = 8;

// The width and height go to Screen::SetResolution and give the aspect ratio. The name serves the
// failure message alone.
struct ScreenShape {
    const char* name;
    int width, height;
};
// The ratios run from 0.75, the one shape taller than it is wide, up to 2.33 for 2520 x 1080.
const ScreenShape kScreens[] = {{"16:9", 1280, 720},  {"4:3", 1024, 768},  {"18:9", 1440, 720},
                                {"21:9", 2520, 1080}, {"5:4", 1280, 1024}, {"3:4 tablet", 768, 1024}};

// Windows() returns its transforms in this order, and both tests pair them with these names by
// index. The size check at the start of each test keeps that pairing true.
const char* const kWindows[] = {"w_complete", "w_revive", "w_intro_1", "w_intro_2", "w_pause", "w_help"};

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
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // the bytes of a non-English word can be where char is signed.
    std::transform(best.begin(), best.end(), best.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::string m = Tr("METR");
    std::string car = "Car";
    // The longest car name replaces the short default. Without a Main the default stays, so the
    // label still gets a text.
    if (Main::I)
        for (const auto& c : Main::I->cars)
            if (c.name.size() > car.size()) car = c.name;
    // The keys are the object names of the labels. A label that is not listed keeps the text it
    // already shows and is measured with that.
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

class WindowLayoutTest : public LoadedGameTest<> {
protected:
    // The windows with every part shown at once: each part is a state some race gives it.
    static std::vector<engine::Transform*> Windows() {
        std::vector<engine::Transform*> out;
        // A missing interface gives an empty list and a missing window is left out, so the
        // caller's size check reports either one before anything is dereferenced.
        engine::Transform* interface = Menu::I->transform()->Find("interface");
        if (!interface) return out;
        for (const char* name : kWindows)
            if (engine::Transform* w = FindChild(interface, name)) {
                ActivateAll(w);
                out.push_back(w);
            }
        return out;
    }

    // The screen size is global and the shape test leaves it at its last entry, so it is put back
    // before the next test can see it.
    void TearDown() override {
        engine::Screen::SetResolution(1280, 720);
        LoadedGameTest<>::TearDown();
    }

    // The race's widest texts written in, each text and picture is held against the panel.
    void CheckWindow(engine::Transform* window, const std::string& where) {
        SCOPED_TRACE(where);
        engine::MeshRenderer* panel = Panel(window);
        // An ASSERT in this helper returns from the helper alone, so the caller's loop still goes
        // on to the next window.
        ASSERT_NE(panel, nullptr) << "no panel";
        engine::Bounds panel_box;
        ASSERT_TRUE(RendererWorldBounds(*panel, &panel_box));
        const engine::Bounds room = Inset(panel_box, kRim);

        // Built anew on each call, after the caller has changed the language, so the words come in
        // the language under test.
        const auto texts = RaceTexts();
        for (engine::TextMesh* tm : window->gameObject()->GetComponentsInChildren<engine::TextMesh>(false)) {
            auto it = texts.find(tm->gameObject()->name());
            if (it != texts.end()) tm->set_text(it->second);
            // An empty label draws nothing, so it has no size or position to judge.
            if (tm->text().empty()) continue;
            const std::string name = Path(tm->transform(), window);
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
            // This comes on top of the panel check: a text on a button must also stay 0.05 inside
            // the plate. Texts without a plate are held to the panel alone.
            if (auto* ren = ButtonPlate(tm->transform(), window); ren && RendererWorldBounds(*ren, &plate)) {
                EXPECT_TRUE(Inside(box, Inset(plate, 0.05f)))
                    << name << " \"" << tm->text() << "\" is " << box.size().x << " wide on a plate of "
                    << plate.size().x;
            }
        }
        for (auto* ren : window->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(false)) {
            // The panel would fail against its own inset box, and a disabled renderer paints
            // nothing.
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

}  // namespace
}  // namespace game::test
