/*
 * Declares the function that registers the audio types with a TypeRegistry.
 */
#pragma once

namespace eng {

class TypeRegistry;

void RegisterAudioTypes(TypeRegistry& types);

}  // namespace eng
