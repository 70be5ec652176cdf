#pragma once
// The SDK's toolbox: haptics behind the player's vibration switch, a throttled vibration for rapid
// series of events, compact counts ("1.23k"), the conversions the value store relies on, in-place
// shuffles, JSON, screen-shape checks and culture-fixed case helpers.
#include <any>
#include <chrono>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "sdk/data/DateTime.h"
#include "sdk/motion/ClockSeed.h"
#include "sdk/motion/VibrationType.h"

namespace engine {
class GameObject;
}

namespace KiteSDK {

class Helper {
 public:
  /// False while a throttled vibration's tick runs; shared by every caller of VibrateSeries.
  static inline bool isNextVibrateReady = true;

  /// Asks the haptics provider for `type`'s effect when the vibration switch is on; a number
  /// outside VibrationType does nothing.
  static void Vibrate(VibrationType type);
  /// Vibrates unless the switch is off or a tick is running, then keeps every request of any type
  /// out for `tickDuration` real seconds. Dropped requests are not queued.
  static void VibrateSeries(VibrationType type, float tickDuration = 0.3f);

  /// "999", "1.05k", "12.3k", "999k", "1.23M", "12.3M", "123M"; digits truncated, never rounded;
  /// at most 999 and from 1,000,000,000 on, the plain number. NOTE: computed in single precision,
  /// so 99,999,999 gives "100M".
  static std::string NumSimplification(std::int64_t gold);

  /// Reads a date-time text in the game's culture (CultureText); an absent text gives
  /// DateTime::MinValue(). A text that does not parse throws ParseError.
  static DateTime ToDateTime(std::optional<std::string_view> text);
  /// A time span's total seconds, with fraction.
  template <class Rep, class Period>
  static double ConvertTimeToSecond(std::chrono::duration<Rep, Period> span) {
    return std::chrono::duration<double>(span).count();
  }

  // ToInt: a bool gives 1 or 0, a text is parsed as a decimal integer (CultureText::ToInt: spaces
  // around and one sign allowed), anything else (an int included) gives 0. A text that is not a
  // decimal integer in the int range throws ParseError.
  static int ToInt(bool value) { return value ? 1 : 0; }
  static int ToInt(std::string_view text);
  static int ToInt(const char* text) { return ToInt(std::string_view(text)); }
  static int ToInt(const std::string& text) { return ToInt(std::string_view(text)); }
  /// A type-erased value (the value store's cache) converts by what it holds.
  static int ToInt(const std::any& value);
  template <class T>
  requires(!std::is_same_v<std::remove_cvref_t<T>, bool> && !std::is_same_v<std::remove_cvref_t<T>, std::any> &&
           !std::is_convertible_v<const T&, std::string_view>) static int ToInt(const T&) {
    return 0;
  }

  // ToBool: an int gives true exactly when it is 1, a text exactly when its lower-case form is
  // "true"; anything else (a bool included) gives false.
  static bool ToBool(int value) { return value == 1; }
  static bool ToBool(std::string_view text);
  static bool ToBool(const char* text) { return ToBool(std::string_view(text)); }
  static bool ToBool(const std::string& text) { return ToBool(std::string_view(text)); }
  static bool ToBool(const std::any& value);
  template <class T>
  requires(!std::is_same_v<std::remove_cvref_t<T>, int> && !std::is_same_v<std::remove_cvref_t<T>, std::any> &&
           !std::is_convertible_v<const T&, std::string_view>) static bool ToBool(const T&) {
    return false;
  }

  /// In place: for k from n down to 2, swap a[j] and a[k-1] with j uniform in 0..k-1, drawn from
  /// a generator made for this call.
  template <class Array>
  static void ShuffleArray(Array& a) {
    std::mt19937 rng = ClockSeed::NewGenerator();
    for (std::size_t k = std::size(a); k >= 2; --k) {
      std::uniform_int_distribution<std::size_t> pick(0, k - 1);
      const std::size_t j = pick(rng);
      using std::swap;
      swap(a[j], a[k - 1]);
    }
  }
  /// The same walk on a list: pick j in 0..k-1, step k down, swap list[j] with list[k].
  template <class T, class Alloc>
  static void ShuffleList(std::vector<T, Alloc>& list) {
    std::mt19937 rng = ClockSeed::NewGenerator();
    std::size_t k = list.size();
    while (k > 1) {
      std::uniform_int_distribution<std::size_t> pick(0, k - 1);
      const std::size_t j = pick(rng);
      --k;
      using std::swap;
      swap(list[j], list[k]);
    }
  }

  /// Reads a T (anything nlohmann::json converts to) from JSON text; bad JSON throws
  /// nlohmann::json::exception.
  template <class T>
  static T FromJson(std::string_view text) {
    return nlohmann::json::parse(text).template get<T>();
  }
  template <class T>
  static std::string ToJson(const T& obj) {
    return nlohmann::json(obj).dump();
  }
  /// Each element written on its own, joined with "|". Texts and maps are single objects.
  template <std::ranges::input_range R>
  requires(!std::is_convertible_v<const R&, std::string_view> &&
           !requires { typename R::mapped_type; }) static std::string ToJson(const R& sequence) {
    std::string out;
    bool first = true;
    for (const auto& item : sequence) {
      if (!first) out += '|';
      first = false;
      out += nlohmann::json(item).dump();
    }
    return out;
  }

  // Screen shapes by height / width in single precision.
  static bool isIpad();             // <= 1.34
  static bool isIphone8_iphone5();  // 1.36 up to 2.0 (excluded)
  static bool isIphoneX();          // >= 2.0

  /// Lower-cases the text, then upper-cases the first letter of every word (en-US rules: only
  /// ASCII letters change case; other characters pass through and count as letters).
  static std::string ToPascalCase(std::string_view text);
  static std::string ToUpperCase(std::string_view text);
  static std::string WhereIs(std::string_view /*_file*/, std::string_view /*_type*/) { return {}; }

  /// True when no interface element is selected, or the selected one is not on the UI layer (5).
  static bool EventCheck();
  /// Plain stop of the tween library on `obj`; unlike KiteTween::StopTween it leaves KiteTween's
  /// pending completion callbacks alone.
  static void StopTween(engine::GameObject& obj);
};

}  // namespace KiteSDK
