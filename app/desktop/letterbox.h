#pragma once

#include <optional>

#include "engine/math/vector.h"

namespace vantrel::app {

// The game's viewport inside a drawable of another shape: as large as fits, centred, bars on the two
// other sides. Pixels of the drawable, origin top-left as SDL gives them.
struct Letterbox {
    int x = 0;
    int y = 0;
    int width = 1;
    int height = 1;

    static Letterbox Fit(int drawableWidth, int drawableHeight, int gameWidth, int gameHeight);

    // A drawable pixel (top-left origin) as a pixel of the game screen (bottom-left origin, y up);
    // none in the bars.
    std::optional<eng::Vec2> ToGame(eng::Vec2 drawable, int gameWidth, int gameHeight) const;
    // The same, clamped to the screen: a finger that slides into a bar stays at the edge.
    eng::Vec2 ToGameClamped(eng::Vec2 drawable, int gameWidth, int gameHeight) const;
};

}  // namespace vantrel::app
