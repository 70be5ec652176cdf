#pragma once
// The haptics service: fire-and-forget requests for a short vibration; the provider decides what
// the device can do. Desktop and headless runs have no motor, so their provider records requests
// (HapticsRecorder) for tests and the debug overlay.
#include <memory>
#include <string_view>

namespace engine {

enum class HapticEffect { LightImpact, MediumImpact, HeavyImpact, SuccessNotification, FailureNotification };

std::string_view HapticEffectName(HapticEffect effect);

class Haptics {
 public:
  virtual ~Haptics() = default;
  virtual void Play(HapticEffect effect) = 0;

  /// The provider in use: a HapticsRecorder unless another one was installed.
  static Haptics& Current();
  /// Installs `provider` (null: a fresh HapticsRecorder) and returns the previous one.
  static std::shared_ptr<Haptics> SetCurrent(std::shared_ptr<Haptics> provider);
};

}  // namespace engine
