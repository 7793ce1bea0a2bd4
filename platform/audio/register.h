// Component classes of the audio module, for level data.
#pragma once

namespace eng {
class Registry;
/// AudioSource, AudioListener.
void RegisterAudioComponents(Registry& registry);
}  // namespace eng
