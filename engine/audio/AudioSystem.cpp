/*
 * Advances the mixer's voices each frame by unscaled time and silences them on destruction.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioMixer.h"
#include "engine/loop/Time.h"

namespace engine {

AudioSystem::~AudioSystem() { AudioMixer::StopAll(); }

void AudioSystem::LateFrame() { AudioMixer::Advance(Time::unscaledDeltaTime()); }

}  // namespace engine
