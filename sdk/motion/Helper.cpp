#include "sdk/motion/Helper.h"

#include <cmath>
#include <memory>
#include <stdexcept>

#include "engine/core/TextCase.h"
#include "engine/loop/Time.h"
#include "engine/scene/DelayScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/services/Haptics.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "sdk/data/CultureText.h"
#include "sdk/data/DataModel.h"

namespace KiteSDK {
namespace {

std::string Whole(float v) { return std::to_string(static_cast<std::int64_t>(std::floor(v))); }

// The "k" and "M" forms: `unit` is 1000 or 1000000. `twoDigits` writes the first two digits of
// the remainder (dropped when both are 0), otherwise the first one (dropped when 0).
std::string Compact(float f, float unit, bool twoDigits, const char* suffix) {
  const float rest = std::fmod(f, unit);
  // Built by appending: GCC 12 warns falsely (restrict) on "." + std::string in release builds.
  std::string fraction = ".";
  fraction += Whole(rest / (unit / 10.0f));
  if (twoDigits) {
    fraction += Whole(std::fmod(rest, unit / 10.0f) / (unit / 100.0f));
    if (fraction == ".00") fraction.clear();
  } else if (fraction == ".0") {
    fraction.clear();
  }
  std::string out = Whole(f / unit);
  out += fraction;
  out += suffix;
  return out;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

float ScreenRatio() {
  return static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width());
}

}  // namespace

void Helper::Vibrate(VibrationType type) {
  if (!DataModel::IsVibrationOpen().Value()) return;
  engine::Haptics& haptics = engine::Haptics::Current();
  switch (type) {
    case VibrationType::Light:
    case VibrationType::Click:
      haptics.Play(engine::HapticEffect::LightImpact);
      break;
    case VibrationType::Medium:
      haptics.Play(engine::HapticEffect::MediumImpact);
      break;
    case VibrationType::Success:
      haptics.Play(engine::HapticEffect::SuccessNotification);
      break;
    case VibrationType::Fail:
      haptics.Play(engine::HapticEffect::FailureNotification);
      break;
    case VibrationType::Hard:
      haptics.Play(engine::HapticEffect::HeavyImpact);
      break;
  }
}

void Helper::VibrateSeries(VibrationType type, float tickDuration) {
  if (!DataModel::IsVibrationOpen().Value() || !isNextVibrateReady) return;
  isNextVibrateReady = false;
  Vibrate(type);
  // Real time, not cancellable, whatever the time scale. Whole milliseconds, as the delays of
  // KiteCoroutine.
  const float ms = tickDuration * 1000.0f;
  const auto whole = std::isfinite(ms) ? static_cast<std::int64_t>(ms) : std::int64_t{-1};
  // NOTE: the gate is process-wide but the tick waits in one world's scheduler, which drops it
  // unrun when that world is torn down; the guard then opens the gate, so the next game in the
  // process still vibrates. Once the tick has run it is disarmed: its action may be destroyed
  // after another delayed action of the same frame has started the next tick.
  struct TickGuard {
    bool pending = true;
    ~TickGuard() {
      if (pending) isNextVibrateReady = true;
    }
  };
  auto guard = std::make_shared<TickGuard>();
  const bool scheduled =
      engine::World::Current() && engine::DelayScheduler::Main().Delay(whole, engine::CancellationToken{}, [guard] {
        guard->pending = false;
        isNextVibrateReady = true;
      });
  // NOTE: a tick the scheduler refuses (negative, or no running world) would shut the gate for
  // good and silence every later series vibration; it opens again at once instead.
  if (!scheduled) isNextVibrateReady = true;
}

std::string Helper::NumSimplification(std::int64_t gold) {
  const float f = static_cast<float>(gold);
  if (gold <= 999) return std::to_string(gold);
  if (gold <= 9'999) return Compact(f, 1000.0f, true, "k");
  if (gold <= 99'999) return Compact(f, 1000.0f, false, "k");
  if (gold <= 999'999) return Whole(f / 1000.0f) + "k";
  if (gold <= 9'999'999) return Compact(f, 1000000.0f, true, "M");
  if (gold <= 99'999'999) return Compact(f, 1000000.0f, false, "M");
  if (gold <= 999'999'999) return Whole(f / 1000000.0f) + "M";
  return std::to_string(gold);
}

int Helper::ToInt(std::string_view text) { return CultureText::ToInt(text); }

DateTime Helper::ToDateTime(std::optional<std::string_view> text) { return CultureText::ToDateTime(text); }

int Helper::ToInt(const std::any& value) {
  if (const bool* b = std::any_cast<bool>(&value)) return ToInt(*b);
  if (const std::string* s = std::any_cast<std::string>(&value)) return ToInt(*s);
  if (const char* const* c = std::any_cast<const char*>(&value)) return ToInt(*c);
  return 0;
}

bool Helper::ToBool(const std::any& value) {
  if (const int* i = std::any_cast<int>(&value)) return ToBool(*i);
  if (const std::string* s = std::any_cast<std::string>(&value)) return ToBool(*s);
  if (const char* const* c = std::any_cast<const char*>(&value)) return ToBool(*c);
  return false;
}

bool Helper::ToBool(std::string_view text) {
  if (text.size() != 4) return false;
  std::string lower;
  for (char c : text) lower += Lower(c);
  return lower == "true";
}

bool Helper::isIpad() { return ScreenRatio() <= 1.34f; }
bool Helper::isIphone8_iphone5() {
  const float r = ScreenRatio();
  return r >= 1.36f && r < 2.0f;
}
bool Helper::isIphoneX() { return ScreenRatio() >= 2.0f; }

std::string Helper::ToPascalCase(std::string_view text) {
  return engine::TextCase::CapitalizeWords(engine::TextCase::Lower(text));
}

std::string Helper::ToUpperCase(std::string_view text) { return engine::TextCase::Upper(text); }

bool Helper::EventCheck() {
  constexpr int kUiLayer = 5;
  const engine::EventSystem* events = engine::EventSystem::current();
  const engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
  return !selected || selected->layer() != kUiLayer;
}

void Helper::StopTween(engine::GameObject& obj) { engine::Tween::Stop(obj); }

}  // namespace KiteSDK
