#pragma once
// Flip-books: a renderer whose material shows one cell of a sprite sheet at a time, stepped at
// `fps` by the frame time. SpriteSheetAnimation plays once (a hit flash, a splash) and switches
// its object off afterwards, ready to play again when re-activated; SpriteSheetAnimationGIF
// loops for as long as its object is active.
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"

namespace game {

// What both flip-books have: the sheet's shape, the speed and the play state.
class SpriteSheetBase : public engine::Component {
public:
    engine::Ref<engine::Renderer> rend;  // the object's own renderer when left empty
    int colCount = 3;
    int rowCount = 3;
    int totalCells = 9;
    float fps = 20;

    float timer = 0;      // seconds played
    int last_index = -1;  // the cell shown, -1 before the first

    template <class T>
    static void AddFields(engine::FieldList<T>& f) {
        f.Add("rend", &SpriteSheetBase::rend)
            .Add("colCount", &SpriteSheetBase::colCount)
            .Add("rowCount", &SpriteSheetBase::rowCount)
            .Add("totalCells", &SpriteSheetBase::totalCells)
            .Add("fps", &SpriteSheetBase::fps);
    }

    void Awake() override;
    void Update() override;
    virtual void SetSpriteAnimation(int colCount, int rowCount, int totalCells, float fps) = 0;

protected:
    // The renderer and its own material instance; null when there is nothing to show on.
    engine::Material* Sheet();
    static bool Valid(int cols, int rows, int cells, float fps) {
        return cols > 0 && rows > 0 && cells > 0 && fps >= 0;
    }
};

// One pass over a colCount x colCount grid (rowCount is not read), then hidden and switched
// off: cells show while the next one exists; the last one hides the renderer, and once 0.7 s
// have passed the object deactivates itself and rewinds.
class SpriteSheetAnimation : public SpriteSheetBase {
public:
    static void Fields(engine::FieldList<SpriteSheetAnimation>& f);
    void SetSpriteAnimation(int colCount, int rowCount, int totalCells, float fps) override;
};

// A looping flip-book over a colCount x rowCount grid, each cell read with a small inset so the
// neighbours' edges do not bleed in.
class SpriteSheetAnimationGIF : public SpriteSheetBase {
public:
    static void Fields(engine::FieldList<SpriteSheetAnimationGIF>& f);
    void SetSpriteAnimation(int colCount, int rowCount, int totalCells, float fps) override;
};

}  // namespace game
