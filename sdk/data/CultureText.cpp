/*
 * Converts date-times, floats and ints to and from text with routines that do not consult the
 * locale. Each parser trims its input, reads it from left to right and insists that nothing is
 * left over. Scanner and ReadTime report a mismatch by -1 or false, and the public parsers turn
 * that into a ParseError through Reject, quoting the untrimmed text.
 */
#include "sdk/data/CultureText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <system_error>

#include "sdk/data/ParseError.h"

namespace KiteSDK {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The result is a view into the caller's characters, so it is valid only as long as they are.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Changes ASCII letters only, so the outcome does not depend on the C locale as std::tolower
// would.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// Being noreturn lets a branch end with this call, as the catch in ToDateTime does without
// returning a value.
[[noreturn]] void Reject(const char* what, std::string_view text) {
  throw ParseError(std::string("not ") + what + ": \"" + std::string(text) + "\"");
}

/// A left-to-right reader of the date-time grammar.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ == text_.size(); }
  bool Peek(char c) const { return pos_ < text_.size() && text_[pos_] == c; }
  // Moves only on a match, so after a failed Take the caller can try another character at the same
  // place.
  bool Take(char c) {
    if (!Peek(c)) return false;
    ++pos_;
    return true;
  }
  void SkipSpaces() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
  }
  /// Between `minDigits` and `maxDigits` decimal digits, or -1.
  int Number(int minDigits, int maxDigits) {
    // Digits past `maxDigits` stay unread for the next step to refuse: the hour of "123:00" reads
    // as 12, and then ':' is not found. No sign is read, so -1 cannot be a parsed value.
    int value = 0;
    int digits = 0;
    while (digits < maxDigits && pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
      value = value * 10 + (text_[pos_] - '0');
      ++pos_;
      ++digits;
    }
    return digits >= minDigits ? value : -1;
  }
  /// Digits of a fraction of a second, as microseconds (digits past the sixth are dropped).
  int Fraction() {
    // ".5" gives 5 after one digit, and the last loop scales it five times to 500000; ".1234567"
    // gives 123456, with the seventh digit consumed but not counted.
    int micro = 0;
    int digits = 0;
    while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
      if (digits < 6) micro = micro * 10 + (text_[pos_] - '0');
      ++pos_;
      ++digits;
    }
    if (digits == 0) return -1;
    for (; digits < 6; ++digits) micro *= 10;
    return micro;
  }
  // Near the end substr returns fewer characters than `word` has, and the size check then fails
  // the comparison.
  bool TakeWord(std::string_view word) {
    if (!EqualsIgnoringCase(text_.substr(pos_, word.size()), word)) return false;
    pos_ += word.size();
    return true;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

struct TimeOfDay {
  int hour = 0;
  int minute = 0;
  int second = 0;
  int microsecond = 0;
};

/// H:mm[:ss[.f]][ AM|PM]; false when the text there is not a time.
bool ReadTime(Scanner& in, TimeOfDay& time) {
  // Without AM or PM the ranges are not checked here; the numbers go to the DateTime constructor
  // as read.
  time.hour = in.Number(1, 2);
  if (time.hour < 0 || !in.Take(':')) return false;
  time.minute = in.Number(2, 2);
  if (time.minute < 0) return false;
  if (in.Take(':')) {
    time.second = in.Number(2, 2);
    if (time.second < 0) return false;
    if (in.Take('.')) {
      time.microsecond = in.Fraction();
      if (time.microsecond < 0) return false;
    }
  }
  in.SkipSpaces();
  const bool am = in.TakeWord("AM");
  const bool pm = !am && in.TakeWord("PM");
  if (am || pm) {
    if (time.hour < 1 || time.hour > 12) return false;
    // The remainder maps 12 to 0 first: 12 AM becomes 0, 12 PM becomes 12 and 4 PM becomes 16.
    time.hour = time.hour % 12 + (pm ? 12 : 0);
  }
  return true;
}

}  // namespace

std::string CultureText::ToText(DateTime value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", value.Month(), value.Day(), value.Year(),
                value.Hour(), value.Minute(), value.Second());
  return buffer;
}

DateTime CultureText::ToDateTime(std::optional<std::string_view> text) {
  // Only an absent text gives the minimum; an empty one has no digits or separator and is rejected
  // below.
  if (!text) return DateTime::MinValue();
  const std::string_view trimmed = Trim(*text);
  Scanner in(trimmed);
  int year = -1, month = -1, day = -1;
  // This number is the year or the month, depending on the separator after it. "2024/03/05" takes
  // 2024 as the month and then fails, because the year after the second slash needs four digits.
  const int first = in.Number(1, 4);
  // Must be noted before Take consumes the '-'; it later decides whether 'T' may introduce the
  // time.
  const bool iso = in.Peek('-');
  if (in.Take('-')) {
    year = first;
    month = in.Number(1, 2);
    if (!in.Take('-')) Reject("a date-time", *text);
    day = in.Number(1, 2);
  } else if (in.Take('/')) {
    month = first;
    day = in.Number(1, 2);
    if (!in.Take('/')) Reject("a date-time", *text);
    year = in.Number(4, 4);
  }
  // Catches a -1 from the numbers above as well as a text with neither separator.
  if (year < 0 || month < 0 || day < 0) Reject("a date-time", *text);

  TimeOfDay time;
  if (!in.AtEnd()) {
    if (!(iso && in.Take('T'))) {
      if (!in.Peek(' ')) Reject("a date-time", *text);
      in.SkipSpaces();
    }
    if (!ReadTime(in, time)) Reject("a date-time", *text);
  }
  if (!in.AtEnd()) Reject("a date-time", *text);
  // An out_of_range from the constructor becomes a ParseError, the one type that the readers in
  // DataManipulation catch.
  try {
    return DateTime(year, month, day, time.hour, time.minute, time.second, time.microsecond);
  } catch (const std::out_of_range&) {
    Reject("a valid date-time", *text);
  }
}

std::string CultureText::ToText(float value) {
  // Handled before std::to_chars, which would spell these values "nan" and "inf".
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[32];
  // std::to_chars writes no terminating zero, so the string is built from the end pointer.
  const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

float CultureText::ToFloat(std::string_view text) {
  std::string_view t = Trim(text);
  bool negative = false;
  if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
    // The sign is taken off here because std::from_chars refuses a leading '+'; it is put back at
    // the return, for "-Infinity" too.
    negative = t.front() == '-';
    t.remove_prefix(1);
  }
  float value = 0.0f;
  if (EqualsIgnoringCase(t, "Infinity") || EqualsIgnoringCase(t, "inf")) {
    value = HUGE_VALF;
  } else if (EqualsIgnoringCase(t, "NaN")) {
    value = std::nanf("");
  } else {
    // Digits must follow the sign at once: "- 1" and "+-1" are not numbers.
    if (t.empty() || !((t.front() >= '0' && t.front() <= '9') || t.front() == '.')) Reject("a float", text);
    const std::from_chars_result result = std::from_chars(t.data(), t.data() + t.size(), value);
    // Checked before the range, so a range error is only considered for a complete number; "1,5"
    // stops at the comma and is refused here.
    if (result.ptr != t.data() + t.size()) Reject("a float", text);
    if (result.ec == std::errc::result_out_of_range) {
      // Too small for a float is zero (which is what it is as a float); too large is refused.
      // The double tells the two apart.
      double wide = HUGE_VAL;
      // "1e-50" is out of range for a float but fits a double below 1, so it becomes zero; "1e50"
      // is refused. "1e-400" fits neither, and its exponent sign decides.
      if (std::from_chars(t.data(), t.data() + t.size(), wide).ec != std::errc()) {
        // Beyond a double as well: tiny only with a negative exponent.
        const bool negativeExponent = t.find("e-") != std::string_view::npos || t.find("E-") != std::string_view::npos;
        wide = negativeExponent ? 0.0 : HUGE_VAL;
      }
      if (!(std::fabs(wide) < 1.0)) Reject("a float in range", text);
      value = 0.0f;
    } else if (result.ec != std::errc()) {
      Reject("a float", text);
    }
  }
  return negative ? -value : value;
}

int CultureText::ToInt(std::string_view text) {
  std::string_view t = Trim(text);
  if (!t.empty() && t.front() == '+') {
    t.remove_prefix(1);
    // std::from_chars accepts a '-' itself, so without this check "+-5" would read as -5.
    if (!t.empty() && t.front() == '-') Reject("an integer", text);
  }
  int value = 0;
  const std::from_chars_result result = std::from_chars(t.data(), t.data() + t.size(), value);
  // "12a" fails here on the leftover letter, while "99999999999" is consumed whole and gets the
  // range message below.
  if (t.empty() || result.ptr != t.data() + t.size()) Reject("an integer", text);
  if (result.ec == std::errc::result_out_of_range) Reject("an integer in range", text);
  if (result.ec != std::errc()) Reject("an integer", text);
  return value;
}

}  // namespace KiteSDK
