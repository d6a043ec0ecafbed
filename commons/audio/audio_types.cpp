/*
 * Tells the engine's type registry which audio types there are and under what names, pairing text
 * names with C++ types and members. The names are plain strings, separate from the C++
 * identifiers, so renaming a member in code leaves its registered name alone, while data that uses
 * a name no longer matches once the string here is changed.
 */
#include "commons/audio/audio_types.h"

#include "commons/audio/audio_producer_2d.h"
#include "commons/audio/audio_registry.h"
#include "commons/audio/audio_system.h"
#include "commons/audio/library.h"
#include "engine/data/type_registry.h"

namespace quellon::Commons::Audio {

void RegisterAudioTypes(eng::TypeRegistry& types) {
    types.Enum<AlternateSoundpack::Type>("quellon.Commons.Audio.AlternateSoundpack.Type",
                                         {{"Random", AlternateSoundpack::Type::Random},
                                          {"Shuffle", AlternateSoundpack::Type::Shuffle},
                                          {"Sequential", AlternateSoundpack::Type::Sequential}});
    types.Record<AlternateSoundpack>("quellon.Commons.Audio.AlternateSoundpack")
        .Field("type", &AlternateSoundpack::type)
        .Field("clips", &AlternateSoundpack::clips);
    // hasInitialized and hasAlternates are left out: they are runtime state that starts false and
    // is set by Entry::GetNext.
    types.Record<Entry>("quellon.Commons.Audio.Entry")
        .Field("name", &Entry::name)
        .Field("clip", &Entry::clip)
        .Field("volume", &Entry::volume)
        .Field("output", &Entry::output)
        .Field("isPositional", &Entry::isPositional)
        .Field("alternates", &Entry::alternates);
    types.Asset<Library>("quellon.Commons.Audio.Library").Field("entries", &Library::entries);
    types.Enum<AudioType>("quellon.Commons.Audio.AudioType",
                          {{"SFX", AudioType::SFX}, {"MUSIC", AudioType::MUSIC}});
    types.Record<AudioEntry>("quellon.Commons.Audio.AudioEntry")
        .Field("path", &AudioEntry::path)
        .Field("loadLevel", &AudioEntry::loadLevel)
        .Field("inherentVolume", &AudioEntry::inherentVolume)
        .Field("type", &AudioEntry::type)
        .Field("loadType", &AudioEntry::loadType);
    types.Record<AudioRegistryAsset::Item>("quellon.Commons.Audio.AudioRegistry.Item")
        .Field("id", &AudioRegistryAsset::Item::id)
        .Field("entry", &AudioRegistryAsset::Item::entry);
    // Registered as AudioRegistry although the C++ type is AudioRegistryAsset; the class
    // AudioRegistry is the map built from this asset and is not registered here.
    types.Asset<AudioRegistryAsset>("quellon.Commons.Audio.AudioRegistry")
        .Field("items", &AudioRegistryAsset::items);
    types.Component<AudioProducer2D>("quellon.Commons.Audio.AudioProducer2D")
        .Field("isDebug", &AudioProducer2D::isDebug);
    types.Component<AudioSystem>("quellon.Commons.Audio.AudioSystem")
        .Field("masterMixer", &AudioSystem::masterMixer)
        .Field("library", &AudioSystem::library)
        .Field("audioChannelCount", &AudioSystem::audioChannelCount);
}

}  // namespace quellon::Commons::Audio
