#pragma once

namespace quellon {

// The three kinds of skin the store sells; the numbers index the saved equipped-skin slots.
enum class SkinTypes {
    BallSkin = 0,
    ShooterSkin = 1,
    PoolSkin = 2,
};

}  // namespace quellon
