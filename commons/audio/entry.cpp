/*
 * Chooses the clip for a play: the alternates are set up once, on first use, and the base clip
 * fills in when they give none.
 */
#include "commons/audio/entry.h"

namespace quellon::Commons::Audio {

std::shared_ptr<eng::AudioClip> Entry::GetNext() {
    if (!hasInitialized) {
        if (alternates.Count() > 0) {
            alternates.Initialize();
            hasAlternates = true;
        }
        hasInitialized = true;
    }
    std::shared_ptr<eng::AudioClip> alternate;
    if (hasAlternates && alternates.TryGet(alternate)) return alternate;
    return clip;
}

}  // namespace quellon::Commons::Audio
