#pragma once

#include <memory>

#include "engine/data/asset.h"
#include "engine/math/color.h"

namespace eng::platform {

// How the simulated ads are drawn. The defaults are the game's palette on plain rectangles; the
// runner hands over the content's sprites and colours, which platform code does not know by name.
struct SimulatedAdLook {
    // Nine-sliced: the card under an ad's texts and the pill of its buttons and progress bar.
    std::shared_ptr<Sprite> card;
    std::shared_ptr<Sprite> pill;
    // Opaque: an ad hides the game.
    Color backdrop{0.137f, 0.196f, 0.29f, 1.0f};
    Color cardColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color text{0.137f, 0.196f, 0.29f, 1.0f};
    // The button that ends an ad as the player wants it (close, collect), and the one that gives up.
    Color primary{1.0f, 0.714f, 0.153f, 1.0f};
    Color secondary{0.239f, 0.482f, 1.0f, 1.0f};
    // The empty part of the progress bar.
    Color track{0.9f, 0.92f, 0.95f, 1.0f};
};

}  // namespace eng::platform
