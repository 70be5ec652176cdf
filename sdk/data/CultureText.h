#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "sdk/data/DateTime.h"

namespace KiteSDK {

/// The one culture in which the game writes and reads its stored texts: the invariant culture,
/// fixed for both directions.
///
/// Why invariant and not the machine's locale: these texts are data, not display. Taking the
/// culture from the environment (LANG, LC_TIME) would let a change of system language make every
/// stored date unreadable, and a culture with a decimal comma would write the float 1.5 as "1,5",
/// which an array joined with "," splits in two. The invariant culture is the same on every
/// machine: month/day/year with four-digit years, a 24-hour clock with no AM/PM words to
/// translate, and a '.' decimal point with no digit grouping.
///
/// Date-time text (the general form: short date, one space, long time): "MM/dd/yyyy HH:mm:ss",
/// for example "03/05/2024 16:07:09". Fractions of a second are not written.
///
/// Float text: the shortest text that reads back as the very same float ("0.1", "2.5",
/// "1e+10"); "Infinity", "-Infinity" and "NaN" for the special values.
///
/// Every parser throws ParseError for a text it does not accept.
class CultureText {
 public:
  static std::string ToText(DateTime value);
  /// Reads a date-time text; an absent text (nullopt) gives DateTime::MinValue().
  /// Accepted, with spaces around: "M/d/yyyy" optionally followed by " H:mm", " H:mm:ss" or
  /// " H:mm:ss.fffffff", each optionally followed by " AM" or " PM" (then H is 1..12); and the
  /// ISO form "yyyy-MM-dd" optionally followed by "T" or " " and the same time. The fraction is
  /// kept to the microsecond.
  static DateTime ToDateTime(std::optional<std::string_view> text);

  static std::string ToText(float value);
  /// Decimal or exponent form with an optional sign, "Infinity", "NaN"; a value beyond the float
  /// range is an error.
  static float ToFloat(std::string_view text);

  /// A decimal integer with an optional sign and spaces around; beyond 32 bits is an error.
  static int ToInt(std::string_view text);
};

}  // namespace KiteSDK
