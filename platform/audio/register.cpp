/*
 * Makes the audio component classes known to a registry, ready for level data.
 */
#include "platform/audio/register.h"

#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"

namespace eng {

void RegisterAudioComponents(Registry& registry) {
    registry.Register<AudioSource>();
    registry.Register<AudioListener>();
}

}  // namespace eng
