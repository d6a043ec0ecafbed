/*
 * Fits the game's screen into a drawable and maps drawable positions back to game ones. Both
 * conversions subtract the box's offset and divide by its size, so a box holds for the sizes Fit
 * was given and must be made again when they change.
 */
#include "app/desktop/letterbox.h"

#include <algorithm>
#include <cmath>

namespace vantrel::app {

Letterbox Letterbox::Fit(int drawableWidth, int drawableHeight, int gameWidth, int gameHeight) {
    // The smaller ratio keeps both sides inside: a 1080×1920 game in a 1920×1080 drawable takes
    // min(1.78, 0.5625), giving a 608×1080 box at x 656.
    const double scale = std::min(static_cast<double>(drawableWidth) / gameWidth,
                                  static_cast<double>(drawableHeight) / gameHeight);
    Letterbox box;
    box.width = std::max(1, static_cast<int>(std::lround(gameWidth * scale)));
    box.height = std::max(1, static_cast<int>(std::lround(gameHeight * scale)));
    box.x = (drawableWidth - box.width) / 2;
    box.y = (drawableHeight - box.height) / 2;
    return box;
}

std::optional<eng::Vec2> Letterbox::ToGame(eng::Vec2 drawable, int gameWidth, int gameHeight) const {
    const float u = (drawable.x - static_cast<float>(x)) / static_cast<float>(width);
    const float v = (drawable.y - static_cast<float>(y)) / static_cast<float>(height);
    if (u < 0.0f || u > 1.0f || v < 0.0f || v > 1.0f) return std::nullopt;
    // v grows downwards, so 1 - v makes it grow upwards.
    return eng::Vec2(u * static_cast<float>(gameWidth), (1.0f - v) * static_cast<float>(gameHeight));
}

eng::Vec2 Letterbox::ToGameClamped(eng::Vec2 drawable, int gameWidth, int gameHeight) const {
    const float u = std::clamp((drawable.x - static_cast<float>(x)) / static_cast<float>(width), 0.0f, 1.0f);
    const float v = std::clamp((drawable.y - static_cast<float>(y)) / static_cast<float>(height), 0.0f, 1.0f);
    return {u * static_cast<float>(gameWidth), (1.0f - v) * static_cast<float>(gameHeight)};
}

}  // namespace vantrel::app
