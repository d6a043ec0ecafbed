/*
 * Declares the one call that registers the audio types with the engine.
 */
#pragma once

namespace eng {
class TypeRegistry;
}

namespace quellon::Commons::Audio {

void RegisterAudioTypes(eng::TypeRegistry& types);

}  // namespace quellon::Commons::Audio
