/*
 * Appends each request with its time and counts by scanning the whole list, which keeps growing
 * until Clear().
 */
#include "engine/services/HapticsRecorder.h"

#include <algorithm>

#include "engine/loop/Time.h"

namespace engine {

void HapticsRecorder::Play(HapticEffect effect) { requests_.push_back({effect, Time::realtimeSinceStartup()}); }

std::size_t HapticsRecorder::Count(HapticEffect effect) const {
  return static_cast<std::size_t>(
      std::count_if(requests_.begin(), requests_.end(), [&](const Request& r) { return r.effect == effect; }));
}

}  // namespace engine
