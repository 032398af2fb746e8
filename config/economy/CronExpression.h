#pragma once

#include <bitset>
#include <cstdint>
#include <optional>
#include <string>

#include "base/Base.h"

// Schedule expressions of the form
//   seconds minutes hours day-of-month month day-of-week [year]
// evaluated in UTC. Each field accepts `*`, single values, ranges `a-b` (wrapping when a > b),
// lists `a,b` and increments `a/n`, `*/n`, `a-b/n`. Months take JAN-DEC, days of the week 1-7
// (1 = Sunday) or SUN-SAT. Exactly one of day-of-month and day-of-week is `?`. Day-of-month also
// takes `L` (last day), `L-n` (n days before the last day), `LW` (last weekday) and `nW` (weekday
// nearest to day n within the month); day-of-week takes `L` (Saturday), `dL` (last day d of the
// month) and `d#k` (k-th day d of the month). Years run from 1970 to 2099.
class CronExpression {
 public:
  // Throws FormatError for an expression outside the dialect (a null or empty text included).
  static CronExpression Parse(const Str& expression);
  // The parsed expression, or nothing when Parse would throw.
  static std::optional<CronExpression> TryParse(const Str& expression);

  // First occurrence strictly after `after` (taken as a UTC instant whatever its kind), as a UTC
  // date-time; nothing when the schedule has no further occurrence up to the end of 2099.
  std::optional<DateTime> GetNextValidTimeAfter(DateTime after) const;

  // Convenience for callers holding the text only: nothing for an invalid expression too.
  static std::optional<DateTime> TryGetNextOccurrence(const Str& expression, DateTime after);

  const std::string& Text() const { return text_; }

 private:
  CronExpression() = default;

  bool DayMatches(int year, int month, int day) const;

  std::string text_;
  std::bitset<60> seconds_;
  std::bitset<60> minutes_;
  std::bitset<24> hours_;
  std::bitset<32> daysOfMonth_;  // bit d for day d
  std::bitset<13> months_;       // bit m for month m
  std::bitset<8> daysOfWeek_;    // bit w for weekday w, 1 = Sunday
  std::bitset<130> years_;       // bit y - 1970

  bool dayOfMonthUnspecified_ = false;  // `?` in day-of-month: the day-of-week field decides
  bool lastDayOfMonth_ = false;         // `L` or `L-n`
  int lastDayOffset_ = 0;               // n of `L-n`
  bool lastWeekdayOfMonth_ = false;     // `LW`
  int nearestWeekdayTo_ = 0;            // n of `nW`, 0 when unused

  bool dayOfWeekUnspecified_ = false;  // `?` in day-of-week: the day-of-month field decides
  int lastDayOfWeekInMonth_ = 0;       // d of `dL`, 0 when unused
  int nthDayOfWeek_ = 0;               // d of `d#k`, 0 when unused
  int nthOccurrence_ = 0;              // k of `d#k`
};
