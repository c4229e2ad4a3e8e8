#include "engine/audio/AudioSettings.h"

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

// Acts on the whole output, so it affects every source playing there.
void AudioSettings::Reset() { AudioSystem::Output().Reset(); }

} // namespace engine
