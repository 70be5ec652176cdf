#pragma once
#include <chrono>
#include <compare>

namespace KiteSDK {

/// The difference of two DateTime values (and what can be added to one), in microseconds.
using TimeSpan = std::chrono::microseconds;

/// A local calendar date and time of day as the player's clock shows it: no time zone, kept to
/// the microsecond, from 0001-01-01 00:00:00 (MinValue, also the default) to
/// 9999-12-31 23:59:59.999999 (MaxValue), proleptic Gregorian calendar.
class DateTime {
 public:
  constexpr DateTime() = default;
  /// Throws std::out_of_range for a field outside its range (day 30 of February, hour 24, ...).
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int microsecond = 0);

  /// The local time now, from the system clock and the machine's time zone.
  static DateTime Now();
  static constexpr DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue();

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Microsecond() const;
  /// The same moment with the fraction of a second dropped (what the stored text keeps).
  DateTime WithoutFraction() const;

  /// Throws std::out_of_range when the result falls outside MinValue..MaxValue.
  DateTime operator+(TimeSpan span) const;
  DateTime operator-(TimeSpan span) const { return *this + (-span); }
  TimeSpan operator-(DateTime other) const { return sinceMin_ - other.sinceMin_; }
  constexpr auto operator<=>(const DateTime&) const = default;

 private:
  constexpr explicit DateTime(TimeSpan sinceMin) : sinceMin_(sinceMin) {}

  /// Time since 0001-01-01 00:00:00.
  TimeSpan sinceMin_{0};
};

}  // namespace KiteSDK
