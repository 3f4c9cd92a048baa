// Decodes a compressed sound file (Ogg Vorbis or FLAC; also anything else libsndfile reads)
// into a clip in memory. Errors name the file and what is wrong with it.
#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Result.h"

namespace engine {

// Longest sound kept in memory: ten minutes covers any music loop the game ships.
inline constexpr double kLongestDecodedSeconds = 600.0;

// Mono and stereo stay as they are; more channels are folded into stereo.
Result<AudioClipPtr> DecodeSoundFile(const std::string& path, std::string name);

}  // namespace engine
