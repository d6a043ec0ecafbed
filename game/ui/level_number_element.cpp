/*
 * Writes a level number into one strip cell and tints the cell's background by state, skipping
 * either part when its reference is unset.
 */
#include "game/ui/level_number_element.h"

#include "engine/core/format.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace quellon {

void LevelNumberElement::SetupElement(int levelNumber, LevelState state) {
    if (eng::ui::Text* label = text.Get()) label->SetText(eng::Text::Int(levelNumber));
    eng::ui::Image* background = bgImageFill.Get();
    // The number is already written by now, so a cell without a background still shows its text.
    if (background == nullptr) return;
    switch (state) {
        case LevelState::Passed:
            background->color = passedLevelColor;
            break;
        case LevelState::Current:
            background->color = currentLevelColor;
            break;
        case LevelState::Future:
            background->color = futureLevelColor;
            break;
    }
}

}  // namespace quellon
