#pragma once
// The haptics provider of machines without a vibration motor: it keeps every request with the
// real time it came at, which is what tests of vibration pacing read.
#include <cstddef>
#include <vector>

#include "engine/services/Haptics.h"

namespace engine {

class HapticsRecorder : public Haptics {
 public:
  struct Request {
    HapticEffect effect;
    double realTime;  // Time::realtimeSinceStartup() when asked, seconds
  };

  void Play(HapticEffect effect) override;

  const std::vector<Request>& requests() const { return requests_; }
  std::size_t Count(HapticEffect effect) const;
  void Clear() { requests_.clear(); }

 private:
  std::vector<Request> requests_;
};

}  // namespace engine
