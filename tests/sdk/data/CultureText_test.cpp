/*
 * Pins down the calendar type and the fixed text forms that stored values depend on. DateTime is
 * checked first for field limits, arithmetic and the clock, since the CultureText cases use it for
 * their expected values. The text tests then work in pairs: what is written, what is accepted when
 * read, and what must raise ParseError. Round trips tie the two directions together, exact for
 * floats and to the second for date-times.
 */
#include "sdk/data/CultureText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "sdk/data/DateTime.h"
#include "sdk/data/ParseError.h"

namespace {
using KiteSDK::CultureText;
using KiteSDK::DateTime;
using KiteSDK::ParseError;
using KiteSDK::TimeSpan;

// Fields out of range must throw and are not carried over into the next unit, so 31 April does not
// become 1 May.
TEST(DateTime, ValidatesFieldsAndKnowsTheCalendar) {
  EXPECT_NO_THROW(DateTime(2024, 2, 29));
  EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
  // Century years are leap years only when divisible by 400: 2000 has a 29 February and 1900 does
  // not.
  EXPECT_NO_THROW(DateTime(2000, 2, 29));
  EXPECT_THROW(DateTime(1900, 2, 29), std::out_of_range);
  EXPECT_THROW(DateTime(2024, 4, 31), std::out_of_range);
  EXPECT_THROW(DateTime(2024, 13, 1), std::out_of_range);
  EXPECT_THROW(DateTime(2024, 1, 0), std::out_of_range);
  EXPECT_THROW(DateTime(2024, 1, 1, 24), std::out_of_range);
  EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);

  // The last argument counts microseconds, so 250000 is a quarter of a second.
  const DateTime t(2024, 12, 31, 23, 59, 58, 250000);
  EXPECT_EQ(t.Year(), 2024);
  EXPECT_EQ(t.Month(), 12);
  EXPECT_EQ(t.Day(), 31);
  EXPECT_EQ(t.Hour(), 23);
  EXPECT_EQ(t.Minute(), 59);
  EXPECT_EQ(t.Second(), 58);
  EXPECT_EQ(t.Microsecond(), 250000);
  EXPECT_EQ(t.WithoutFraction(), DateTime(2024, 12, 31, 23, 59, 58));
  // Across a year boundary and back.
  const DateTime later = t + std::chrono::seconds(2);
  EXPECT_EQ(later, DateTime(2025, 1, 1, 0, 0, 0, 250000));
  EXPECT_EQ(later - t, TimeSpan(std::chrono::seconds(2)));
  // 2024 is a leap year, so 29 February lies between the two dates and the gap is 48 hours, not
  // 24.
  EXPECT_EQ(DateTime(2024, 3, 1) - DateTime(2024, 2, 28), TimeSpan(std::chrono::hours(48)));
  EXPECT_LT(DateTime::MinValue(), t);
  EXPECT_EQ(DateTime(), DateTime(1, 1, 1));
  EXPECT_THROW(DateTime::MinValue() - std::chrono::seconds(1), std::out_of_range);
  // One microsecond more is already too much, so MaxValue is the last microsecond of year 9999.
  EXPECT_THROW(DateTime::MaxValue() + std::chrono::microseconds(1), std::out_of_range);
  // The largest span checks that the range test itself survives a sum that would not fit the tick
  // type.
  EXPECT_THROW(t + TimeSpan::max(), std::out_of_range);
}

TEST(DateTime, NowIsTheLocalClock) {
  // NOTE: from the same clock DateTime::Now reads. time() reads the kernel's coarse clock, which
  // can still show the last second a few milliseconds into the next one.
  const auto wholeSeconds = [] {
    return static_cast<std::time_t>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
  };
  // The clock is sampled on both sides of Now(), so the result can be bracketed without assuming
  // how fast the test runs.
  const std::time_t before = wholeSeconds();
  const DateTime now = DateTime::Now();
  const std::time_t after = wholeSeconds();
  std::tm a{}, b{};
  localtime_r(&before, &a);
  localtime_r(&after, &b);
  // tm_sec may be 60 during a leap second. Capping it at 59 keeps that value out of the DateTime
  // constructor.
  const DateTime lo(a.tm_year + 1900, a.tm_mon + 1, a.tm_mday, a.tm_hour, a.tm_min, std::min(a.tm_sec, 59));
  // The later sample was cut down to a whole second, so the bound needs one second more. A sample
  // at 12:00:05.7 becomes 12:00:05, and a time of 12:00:05.6 must still lie below the limit.
  const DateTime hi = DateTime(b.tm_year + 1900, b.tm_mon + 1, b.tm_mday, b.tm_hour, b.tm_min, std::min(b.tm_sec, 59)) +
                      std::chrono::seconds(1);
  EXPECT_LE(lo, now);
  EXPECT_LT(now, hi);
}

TEST(CultureText, WritesTheGeneralDateTimeFormWithoutFraction) {
  struct Case {
    DateTime value;
    const char* text;
  };
  // The fraction is cut off, not rounded: 9 seconds and 999999 microseconds is written as 09, not
  // 10.
  for (const Case& c :
       {Case{DateTime(2024, 3, 5, 16, 7, 9, 999999), "03/05/2024 16:07:09"},
        Case{DateTime(1999, 12, 31, 0, 0, 0), "12/31/1999 00:00:00"}, Case{DateTime::MinValue(), "01/01/0001 00:00:00"},
        Case{DateTime::MaxValue(), "12/31/9999 23:59:59"}}) {
    EXPECT_EQ(CultureText::ToText(c.value), c.text);
  }
}

TEST(CultureText, ReadsDateTimesInTheFixedCulture) {
  struct Case {
    const char* text;
    DateTime value;
  };
  // Slash dates are month first, so 3/5 is 5 March. With a 12-hour clock, 12 am is hour 0 and
  // 12:30 PM stays 12:30. A seventh fraction digit is dropped without rounding: .1234567 gives
  // 123456 microseconds.
  for (const Case& c : {
           Case{"03/05/2024 16:07:09", DateTime(2024, 3, 5, 16, 7, 9)},
           Case{"  3/5/2024 16:07:09 ", DateTime(2024, 3, 5, 16, 7, 9)},
           Case{"3/5/2024 4:07:09 PM", DateTime(2024, 3, 5, 16, 7, 9)},
           Case{"3/5/2024 12:00:00 am", DateTime(2024, 3, 5, 0, 0, 0)},
           Case{"3/5/2024 12:30 PM", DateTime(2024, 3, 5, 12, 30, 0)},
           Case{"03/05/2024", DateTime(2024, 3, 5)},
           Case{"03/05/2024 16:07", DateTime(2024, 3, 5, 16, 7, 0)},
           Case{"03/05/2024 16:07:09.5", DateTime(2024, 3, 5, 16, 7, 9, 500000)},
           Case{"2024-03-05T16:07:09.1234567", DateTime(2024, 3, 5, 16, 7, 9, 123456)},
           Case{"2024-03-05 16:07:09", DateTime(2024, 3, 5, 16, 7, 9)},
           Case{"2024-03-05", DateTime(2024, 3, 5)},
       }) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CultureText::ToDateTime(c.text), c.value);
  }
  // An absent text reads as the minimum date, unlike an empty text, which is refused in the next
  // test.
  EXPECT_EQ(CultureText::ToDateTime(std::nullopt), DateTime::MinValue());
}

TEST(CultureText, RefusesTextsThatAreNotDateTimes) {
  // Several of these are near misses of accepted forms: a two-digit year, hour 13 with PM, a T
  // after a slash date, a trailing Z. The last one is two joined dates, which must be split before
  // parsing.
  for (const char* text :
       {"", "   ", "garbage", "05.03.2024 16:07:09", "13/01/2024 00:00:00", "02/30/2024 00:00:00", "03/05/24 16:07:09",
        "03/05/2024 25:00:00", "03/05/2024 16:60:00", "03/05/2024 16:07:09 XM", "03/05/2024 13:00:00 PM",
        "03/05/2024T16:07:09", "03/05/2024 16:07:09 extra", "2024-03-05T16:07:09Z", "03/05/2024,03/06/2024"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(CultureText::ToDateTime(text), ParseError);
  }
}

TEST(CultureText, DateTimeTextRoundTripsToTheSecond) {
  const DateTime now = DateTime::Now();
  // The text carries no fraction, so the expected value has to drop it as well.
  EXPECT_EQ(CultureText::ToDateTime(CultureText::ToText(now)), now.WithoutFraction());
}

TEST(CultureText, FloatTextIsShortestAndReadsBackExactly) {
  struct Case {
    float value;
    const char* text;
  };
  for (const Case& c : {Case{0.1f, "0.1"}, Case{2.5f, "2.5"}, Case{50.0f, "50"}, Case{-3.0f, "-3"},
                        Case{1e10f, "1e+10"}, Case{std::numeric_limits<float>::infinity(), "Infinity"},
                        Case{-std::numeric_limits<float>::infinity(), "-Infinity"}}) {
    EXPECT_EQ(CultureText::ToText(c.value), c.text);
    // Exact equality is intended: the short text must still identify the same float, so 0.1f is
    // written as "0.1" and reads back to the same bits.
    EXPECT_EQ(CultureText::ToFloat(c.text), c.value);
  }
  // NaN is unequal to itself, so it cannot go through the table's equality checks.
  EXPECT_EQ(CultureText::ToText(std::nanf("")), "NaN");
  EXPECT_TRUE(std::isnan(CultureText::ToFloat("NaN")));
  // Never a decimal comma, whatever the value: a float inside a ","-joined array stays whole.
  for (float v : {1.0f / 3.0f, 123456.789f, std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(),
                  -0.0f, 16777217.0f}) {
    const std::string text = CultureText::ToText(v);
    EXPECT_EQ(text.find(','), std::string::npos) << text;
    EXPECT_EQ(CultureText::ToFloat(text), v) << text;
  }
}

TEST(CultureText, FloatParserAcceptsSignsAndSpacesAndRefusesTheRest) {
  EXPECT_EQ(CultureText::ToFloat(" +1.5 "), 1.5f);
  EXPECT_EQ(CultureText::ToFloat("-.5"), -0.5f);
  EXPECT_EQ(CultureText::ToFloat("2E3"), 2000.0f);
  // Too small and too large are treated differently: 1e-50 underflows to zero and is accepted,
  // while 1e39, above the float maximum of about 3.4e38, is refused below.
  EXPECT_EQ(CultureText::ToFloat("1e-50"), 0.0f);
  for (const char* text : {"", "1,5", "abc", "1.5.2", "- 1", "+-1", "1e39", "1e400", "0x10", "1 2"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(CultureText::ToFloat(text), ParseError);
  }
}

TEST(CultureText, IntParserTakesDecimalIntegersWithin32Bits) {
  struct Case {
    const char* text;
    int value;
  };
  // The lowest value is spelled -2147483647 - 1 because the literal 2147483648 does not fit an int
  // before the minus is applied.
  for (const Case& c : {Case{"0", 0}, Case{"42", 42}, Case{" -7 ", -7}, Case{"+5", 5}, Case{"2147483647", 2147483647},
                        Case{"-2147483648", -2147483647 - 1}, Case{"007", 7}}) {
    EXPECT_EQ(CultureText::ToInt(c.text), c.value) << c.text;
  }
  // 2147483648 and -2147483649 lie one step outside the two limits, so they must be refused and
  // not wrapped or clamped.
  for (const char* text : {"", " ", "1.5", "2147483648", "-2147483649", "abc", "1 2", "+-1", "0x1F", "1e3"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(CultureText::ToInt(text), ParseError);
  }
}

}  // namespace
