/*
 * Checks two sprite sheet animations by reading which part of the texture a quad's material shows,
 * either frame by frame or after a direct call to SetSpriteAnimation. The fixture builds a quad
 * with one of the two components and turns the material's offset back into a cell number. The
 * one-shot plays through, switches its object off and rewinds, while the looping book keeps
 * running with slightly inset cells. Playback state sits in timer and last_index, which some tests
 * write directly to jump to a chosen moment.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GameTestSupport.h"
#include "engine/render/Renderer.h"
#include "engine/scene/TypeRegistry.h"
#include "game/world/SpriteSheetAnimation.h"

namespace game::test {
namespace {

using engine::GameObject;
using engine::Vector2;

class SpriteSheetTest : public GameTest {
protected:
    template <class T>
    T* Book(const std::string& name) {
        // The renderer goes on before the animation, so the animation can find it from the start.
        GameObject* go = GameObject::Create(name);
        go->AddComponent<engine::MeshRenderer>()->mesh = engine::MeshKind::Quad;
        return go->AddComponent<T>();
    }
    static engine::MeshRenderer* Rend(engine::Component* c) {
        return c->gameObject()->GetComponent<engine::MeshRenderer>();
    }
    static Vector2 Offset(engine::Component* c) { return Rend(c)->material()->data.mainTextureOffset; }
    static Vector2 Scale(engine::Component* c) { return Rend(c)->material()->data.mainTextureScale; }

    // The cell of a 3 x 3 one-shot sheet that an offset shows.
    static int OneShotCell(Vector2 offset) {
        const int col = static_cast<int>(std::lround(offset.x * 3));
        // Texture offsets count from the bottom, so the top row sits at 2/3. An offset of (1/3,
        // 1/3) gives column 1 and row (2/3 - 1/3) * 3 = 1, which is cell 4. Rounding absorbs the
        // float error.
        const int row = static_cast<int>(std::lround((1 - 1.0f / 3 - offset.y) * 3));
        return row * 3 + col;
    }
};

TEST_F(SpriteSheetTest, OneShotShowsEightCellsThenSwitchesOffAfterAboutPointEightFiveSeconds) {
    auto* book = Book<SpriteSheetAnimation>("fx_hit");
    GameObject* go = book->gameObject();
    std::vector<int> shown;
    int frames = 0;
    // The limit of 200 frames ends the loop if the object never switches off.
    while (go->activeSelf() && frames < 200) {
        engine::World::Get().Frame();
        ++frames;
        // Leaving before the read keeps the rewound offset of the finished animation out of the
        // list.
        if (!go->activeSelf()) break;
        const int cell = OneShotCell(Offset(book));
        if (Rend(book)->enabled() && (shown.empty() || shown.back() != cell)) shown.push_back(cell);
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));  // the ninth never
    EXPECT_GE(frames, 50);
    EXPECT_LE(frames, 53);
    EXPECT_FLOAT_EQ(book->timer, 0);
    EXPECT_EQ(book->last_index, -1);
    EXPECT_NEAR(Scale(book).x, 1.0f / 3, 1e-6f);

    // Switched on again, it plays from the first cell, shown.
    go->SetActive(true);
    RunFrames(1);
    EXPECT_TRUE(Rend(book)->enabled());
    EXPECT_EQ(OneShotCell(Offset(book)), 0);
    EXPECT_NEAR(Offset(book).y, 2.0f / 3, 1e-6f);
}

TEST_F(SpriteSheetTest, OneShotCellOffsetsReadTheGridLeftToRightTopToBottom) {
    auto* book = Book<SpriteSheetAnimation>("fx_splash");
    book->colCount = 4;
    book->totalCells = 16;
    // A cell lasts 0.1 seconds at this rate. Timer 0.65 is cell 6, so column 2 and row 1, with
    // offset 2 / 4 = 0.5 across and 1 - 0.25 - 0.25 = 0.5 up.
    book->fps = 10;
    struct Case {
        float timer;
        Vector2 offset;
    } cases[] = {
        {0.0f, {0, 0.75f}},    {0.3f, {0.75f, 0.75f}}, {0.45f, {0, 0.5f}},
        {0.65f, {0.5f, 0.5f}}, {1.55f, {0.75f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timer);
        book->timer = c.timer;
        // -1 forgets the cell shown by the previous case.
        book->last_index = -1;
        book->SetSpriteAnimation(book->colCount, book->rowCount, book->totalCells, book->fps);
        EXPECT_NEAR(Offset(book).x, c.offset.x, 1e-5f);
        EXPECT_NEAR(Offset(book).y, c.offset.y, 1e-5f);
        EXPECT_NEAR(Scale(book).y, 0.25f, 1e-6f);
    }
}

TEST_F(SpriteSheetTest, LoopingBookUsesTheInsetCellsAndNeverStops) {
    auto* book = Book<SpriteSheetAnimationGIF>("fire");
    book->timer = 0.2f;  // cell 4: column 1, row 1
    book->SetSpriteAnimation(3, 3, 9, 20);
    // The column step is 0.991 / 3, about 0.330, plus an inset of 0.002. The width checked below
    // is 0.986 / 3, about 0.329, so a cell is a little narrower than its step.
    EXPECT_NEAR(Offset(book).x, 0.991f / 3 + 0.002f, 1e-5f);
    EXPECT_NEAR(Offset(book).y, 1 - 0.3f - 0.3f - 0.1f / 3 * 2, 1e-5f);
    EXPECT_NEAR(Scale(book).x, 0.986f / 3, 1e-6f);
    EXPECT_NEAR(Scale(book).y, 0.33f, 1e-6f);

    book->timer = 0;
    book->last_index = -1;
    // Hidden by hand, so that the book has to show itself again.
    Rend(book)->set_enabled(false);
    RunFrames(180);
    EXPECT_TRUE(book->gameObject()->activeSelf());
    EXPECT_TRUE(Rend(book)->enabled());  // shown at its first cell, never hidden again
    EXPECT_EQ(book->last_index, static_cast<int>(std::floor(book->timer * 20)) % 9);
}

TEST_F(SpriteSheetTest, ABrokenSheetOrNoRendererDoesNothing) {
    auto* book = Book<SpriteSheetAnimation>("fx_bad");
    // Zero columns leave no cell size to divide by; the timer must not even start. The 100 frames
    // are more than a whole one-shot takes.
    book->colCount = 0;
    RunFrames(100);
    EXPECT_TRUE(book->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(book->timer, 0);
    EXPECT_EQ(Offset(book), Vector2(0, 0));

    GameObject* bare = GameObject::Create("fx_bare");
    auto* lonely = bare->AddComponent<SpriteSheetAnimationGIF>();
    RunFrames(10);
    EXPECT_FLOAT_EQ(lonely->timer, 0);
}

TEST_F(SpriteSheetTest, BothBooksAreKnownByName) {
    EXPECT_NE(engine::TypeRegistry::Find("SpriteSheetAnimation"), nullptr);
    EXPECT_NE(engine::TypeRegistry::Find("SpriteSheetAnimationGIF"), nullptr);
}

}  // namespace
}  // namespace game::test
