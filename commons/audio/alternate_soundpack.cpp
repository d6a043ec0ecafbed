/*
 * Chooses the next take of a sound. Initialize lays out the slot order and must run before TryGet
 * can return a clip; lastIndex then holds the position to read next and wraps at the end. With two
 * clips, Sequential gives the base, clip 0, clip 1, then the base again.
 */
#include "commons/audio/alternate_soundpack.h"

#include "commons/utility/list_extensions.h"
#include "engine/core/random.h"

namespace quellon::Commons::Audio {

void AlternateSoundpack::Initialize() {
    if (clips.empty()) return;
    std::vector<int> slots;
    slots.reserve(clips.size() + 1);
    for (int slot = -1; slot < Count(); ++slot)
        slots.push_back(slot);
    if (type == Type::Shuffle) Utility::ListExtensions::Shuffle(slots);
    indices = std::move(slots);
}

bool AlternateSoundpack::TryGet(std::shared_ptr<eng::AudioClip>& clip) {
    clip = nullptr;
    if (!indices) return false;
    const int slots = static_cast<int>(indices->size());
    if (type == Type::Random) lastIndex = eng::Random::Range(0, slots);
    const int slot = (*indices)[static_cast<std::size_t>(lastIndex)];
    lastIndex = (lastIndex + 1) % slots;
    if (slot == -1) return false;
    clip = clips[static_cast<std::size_t>(slot)];
    return clip != nullptr;
}

}  // namespace quellon::Commons::Audio
