/*
 * Implements a zone-free calendar date and time as one count of microseconds since 0001-01-01. The
 * constructor checks the fields and folds them into that count, Split() turns the count back into
 * fields for the getters, and Now() feeds the local clock through the same constructor. Addition
 * keeps the count within the supported range.
 */
#include "sdk/data/DateTime.h"

#include <ctime>
#include <stdexcept>
#include <string>

namespace KiteSDK {
namespace {
using namespace std::chrono;

constexpr sys_days kFirstDay = sys_days(year(1) / January / 1);
constexpr TimeSpan kMaxSinceMin = sys_days(year(9999) / December / 31) - kFirstDay + days(1) - microseconds(1);

struct Fields {
  year_month_day date;
  hh_mm_ss<microseconds> time;
};

Fields Split(TimeSpan sinceMin) {
  const sys_time<microseconds> moment = kFirstDay + sinceMin;
  // Moments before 1970 are negative here, so floor matters. 1969-12-31 18:00 is -6 hours: floor
  // picks the day before the epoch and leaves 18 hours, where truncation would pick 1970-01-01 and
  // leave -6.
  const sys_days day = floor<days>(moment);
  return {year_month_day(day), hh_mm_ss<microseconds>(moment - day)};
}

void Require(bool ok, const char* field, int value) {
  if (!ok) throw std::out_of_range(std::string("date-time ") + field + " out of range: " + std::to_string(value));
}

}  // namespace

DateTime::DateTime(int yearValue, int monthValue, int dayValue, int hour, int minute, int second, int microsecond) {
  Require(yearValue >= 1 && yearValue <= 9999, "year", yearValue);
  Require(monthValue >= 1 && monthValue <= 12, "month", monthValue);
  const year_month_day date{year(yearValue), month(static_cast<unsigned>(monthValue)),
                            day(static_cast<unsigned>(dayValue < 1 ? 0 : dayValue))};
  Require(dayValue >= 1 && date.ok(), "day", dayValue);
  Require(hour >= 0 && hour < 24, "hour", hour);
  Require(minute >= 0 && minute < 60, "minute", minute);
  Require(second >= 0 && second < 60, "second", second);
  Require(microsecond >= 0 && microsecond < 1000000, "microsecond", microsecond);
  // For 0001-01-02 01:00 this is one day plus one hour, or 90,000,000,000 microseconds.
  sinceMin_ = sys_days(date) - kFirstDay + hours(hour) + minutes(minute) + seconds(second) + microseconds(microsecond);
}

// Successive results can go backwards, for example when daylight saving ends, because no offset is
// kept.
DateTime DateTime::Now() {
  const system_clock::time_point now = system_clock::now();
  const std::time_t whole = system_clock::to_time_t(now);
  // to_time_t may round; take the fraction from the same whole second it returned.
  long long fraction = duration_cast<microseconds>(now - system_clock::from_time_t(whole)).count();
  std::time_t second = whole;
  // If 10.7 s was rounded up to 11, the fraction is -300000; this makes it second 10 and 700000.
  if (fraction < 0) {
    --second;
    fraction += 1000000;
  }
  std::tm local{};
  localtime_r(&second, &local);
  // The tm structure counts years from 1900 and months from 0.
  return DateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                  // A leap second reads as the last second of its minute.
                  local.tm_sec > 59 ? 59 : local.tm_sec, static_cast<int>(fraction));
}

DateTime DateTime::MaxValue() { return DateTime(kMaxSinceMin); }

int DateTime::Year() const { return static_cast<int>(Split(sinceMin_).date.year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(Split(sinceMin_).date.month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(Split(sinceMin_).date.day())); }
int DateTime::Hour() const { return static_cast<int>(Split(sinceMin_).time.hours().count()); }
int DateTime::Minute() const { return static_cast<int>(Split(sinceMin_).time.minutes().count()); }
int DateTime::Second() const { return static_cast<int>(Split(sinceMin_).time.seconds().count()); }
int DateTime::Microsecond() const { return static_cast<int>(Split(sinceMin_).time.subseconds().count()); }

DateTime DateTime::WithoutFraction() const { return DateTime(floor<seconds>(sinceMin_)); }

// Both limits are inclusive: MaxValue plus zero is accepted, while one microsecond more throws.
DateTime DateTime::operator+(TimeSpan span) const {
  // Compared before adding, so even an absurd span cannot overflow.
  if (span > kMaxSinceMin - sinceMin_ || span < -sinceMin_)
    throw std::out_of_range("date-time arithmetic out of range");
  return DateTime(sinceMin_ + span);
}

}  // namespace KiteSDK
