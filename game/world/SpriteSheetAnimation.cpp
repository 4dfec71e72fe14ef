/*
 * Steps a material's texture offset through the cells of a sheet. The shared Update hands the
 * component's settings to the subclass, which turns the seconds played into a cell number,
 * rewrites offset and scale when that number differs from last_index, and adds the frame time.
 * Both subclasses switch the renderer on only at cell 0 with timer still exactly 0, so a replay
 * needs both fields rewound.
 */
#include "game/world/SpriteSheetAnimation.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

namespace game {
namespace {

// How long the one-shot book stays on after it hides, before it switches its object off.
constexpr float kSwitchOffAfter = 0.7f;

}  // namespace

void SpriteSheetBase::Awake() {
    if (!rend) rend = gameObject()->GetComponent<engine::Renderer>();
}

void SpriteSheetBase::Update() {
    SetSpriteAnimation(colCount, rowCount, totalCells, fps);
}

engine::Material* SpriteSheetBase::Sheet() {
    engine::Renderer* r = rend.get();
    return r ? r->material() : nullptr;
}

void SpriteSheetAnimation::SetSpriteAnimation(int cols, int rows, int cells, float rate) {
    engine::Material* sheet = Sheet();
    if (!sheet || !Valid(cols, rows, cells, rate)) return;  // rows only guards: the grid is cols x cols
    const int raw = static_cast<int>(std::floor(timer * rate));
    int c = raw;
    if (raw != last_index) {
        const int cell = raw % cells;
        last_index = cell;
        const float a = 1.0f / static_cast<float>(cols);
        // Texture v runs upwards, so row 0 sits at the top: cell 4 of a 3 by 3 sheet gives offset
        // (1/3, 1/3).
        sheet->data.mainTextureOffset =
            engine::Vector2(a * static_cast<float>(cell % cols), 1 - a - a * static_cast<float>(cell / cols));
        sheet->data.mainTextureScale = engine::Vector2(a, a);
        if (cell == 0 && timer == 0) rend->set_enabled(true);
        c = cell;
    }
    if (c + 1 < cells) {
        timer += engine::Time::deltaTime();
        return;
    }
    // The last cell is never shown: reaching it ends the flash.
    rend->set_enabled(false);
    // Tested only on a last cell: 9 cells at 20 fps hide at 0.4 s, run unseen through a second
    // round and switch off near 0.85 s.
    if (timer > kSwitchOffAfter) {
        timer = 0;
        last_index = -1;
        gameObject()->SetActive(false);
    } else {
        timer += engine::Time::deltaTime();
    }
}

void SpriteSheetAnimationGIF::SetSpriteAnimation(int cols, int rows, int cells, float rate) {
    engine::Material* sheet = Sheet();
    if (!sheet || !Valid(cols, rows, cells, rate)) return;
    const int raw = static_cast<int>(std::floor(timer * rate));
    if (raw != last_index) {
        const int cell = raw % cells;
        last_index = cell;
        const float col = static_cast<float>(cell % cols), row = static_cast<float>(cell / cols);
        const float n_cols = static_cast<float>(cols), n_rows = static_cast<float>(rows);
        const float r = 0.9f / n_rows;
        // The vertical terms add up to 1 - (row + 1) / n_rows, the cell's lower edge; the scale
        // then reads 0.99 of its height.
        sheet->data.mainTextureOffset = engine::Vector2(0.991f / n_cols * col + 0.001f * (col + 1),
                                                        1 - r - r * row + (0.9f - 1) / n_rows * (row + 1));
        sheet->data.mainTextureScale = engine::Vector2(0.986f / n_cols, 1.1f * r);
        if (cell == 0 && timer == 0) rend->set_enabled(true);
    }
    timer += engine::Time::deltaTime();
}

}  // namespace game
