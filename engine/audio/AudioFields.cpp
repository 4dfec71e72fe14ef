// The authored fields of this folder's types, defined in one file: only here do their field
// lists meet the JSON codecs, so the headers declare them without the JSON library.
#include "engine/audio/AudioSource.h"
#include "engine/resources/ResourceFields.h"
#include "engine/scene/Fields.h"

namespace engine {

void AudioSource::Fields(FieldList<AudioSource>& f) {
    f.Add("clip", &AudioSource::clip)
        .Add("volume", &AudioSource::volume)
        .Add("pitch", &AudioSource::pitch)
        .Add("loop", &AudioSource::loop)
        .Add("playOnAwake", &AudioSource::playOnAwake);
}

}  // namespace engine
