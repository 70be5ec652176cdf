/*
 * Holds one provider for the whole process in a function-local static, so the default recorder is
 * made on first use, whichever call comes first.
 */
#include "engine/services/Haptics.h"

#include <utility>

#include "engine/services/HapticsRecorder.h"

namespace engine {
namespace {
std::shared_ptr<Haptics>& Slot() {
  static std::shared_ptr<Haptics> provider = std::make_shared<HapticsRecorder>();
  return provider;
}
}  // namespace

std::string_view HapticEffectName(HapticEffect effect) {
  switch (effect) {
    case HapticEffect::LightImpact:
      return "light impact";
    case HapticEffect::MediumImpact:
      return "medium impact";
    case HapticEffect::HeavyImpact:
      return "heavy impact";
    case HapticEffect::SuccessNotification:
      return "success notification";
    case HapticEffect::FailureNotification:
      return "failure notification";
  }
  return "unknown";
}

Haptics& Haptics::Current() { return *Slot(); }

std::shared_ptr<Haptics> Haptics::SetCurrent(std::shared_ptr<Haptics> provider) {
  if (!provider) provider = std::make_shared<HapticsRecorder>();
  // The returned pointer may be the old provider's last owner; once it is dropped, references
  // taken earlier from Current() dangle.
  return std::exchange(Slot(), std::move(provider));
}

}  // namespace engine
