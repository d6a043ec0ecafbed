#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/data/asset.h"

namespace quellon::Commons::Audio {

// Other takes of an entry's sound. Slot -1 is the entry's own clip, 0..n-1 the alternates.
struct AlternateSoundpack {
    enum class Type { Random = 0, Shuffle = 1, Sequential = 2 };

    Type type = Type::Random;
    std::vector<std::shared_ptr<eng::AudioClip>> clips;
    // Unset until Initialize, and left unset without clips.
    std::optional<std::vector<int>> indices;
    int lastIndex = 0;

    int Count() const { return static_cast<int>(clips.size()); }
    // [-1, 0, ..., n-1]; shuffled once for Shuffle.
    void Initialize();
    // False when the slot drawn is the base clip (or nothing is set up); the caller plays the base.
    bool TryGet(std::shared_ptr<eng::AudioClip>& clip);
};

}  // namespace quellon::Commons::Audio
