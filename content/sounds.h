// The game's sound clips, synthesised at start-up (no sound files are shipped).
//
// Level data names them in AudioSource "clip" fields and clip lists:
//   "cannon"     a gun shot: a sharp crack and bark over a low thump (0.7 s)
//   "explosion"  a blast front, then a long darkening roar (1.8 s)
//   "rotor"      helicopter blades, loops seamlessly (0.5 s)
//   "engine"     a tank's diesel, 40 firings a second at pitch 1, loops seamlessly (1 s)
//   "hit"        a shell striking armour (0.3 s)
//   "click"      a button pressed: a short dry tick (0.06 s)
// The same clips come out on every run: the noise is drawn from a fixed seed.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/sound_clip.h"

namespace eng {
class Audio;
}

namespace content {

inline constexpr int kSampleRate = 22050;  ///< samples per second of every clip

namespace SoundNames {
inline constexpr std::string_view Cannon = "cannon";
inline constexpr std::string_view Explosion = "explosion";
inline constexpr std::string_view Rotor = "rotor";
inline constexpr std::string_view Engine = "engine";
inline constexpr std::string_view Hit = "hit";
inline constexpr std::string_view Click = "click";
}  // namespace SoundNames

/// Makes the clips at kSampleRate.
std::vector<std::shared_ptr<const eng::SoundClip>> SynthesizeGameSounds();

/// Silent: clips of the same names and lengths holding silence, for a game nobody hears
/// (headless runs), which then skips the synthesis.
enum class GameSounds { Synthesised, Silent };
/// Makes them and adds them to the audio module.
void AddGameSounds(eng::Audio& audio, GameSounds kind = GameSounds::Synthesised);

}  // namespace content
