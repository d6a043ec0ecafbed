#include "commons/audio/audio_types.h"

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
    types.Record<Entry>("quellon.Commons.Audio.Entry")
        .Field("name", &Entry::name)
        .Field("clip", &Entry::clip)
        .Field("volume", &Entry::volume)
        .Field("output", &Entry::output)
        .Field("isPositional", &Entry::isPositional)
        .Field("alternates", &Entry::alternates);
    types.Asset<Library>("quellon.Commons.Audio.Library").Field("entries", &Library::entries);
    types.Component<AudioSystem>("quellon.Commons.Audio.AudioSystem")
        .Field("masterMixer", &AudioSystem::masterMixer)
        .Field("library", &AudioSystem::library)
        .Field("audioChannelCount", &AudioSystem::audioChannelCount);
}

}  // namespace quellon::Commons::Audio
