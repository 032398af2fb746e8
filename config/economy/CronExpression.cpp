/*
 * Turns a schedule text of six or seven fields into bit sets and special day rules, then finds the
 * next second that meets them. Parse uppercases and splits the text and sends the fields through
 * FieldParser; the two day fields also accept forms such as L, W and #. GetNextValidTimeAfter
 * skips unset years and months, asks DayMatches about each remaining day and scans hours, minutes
 * and seconds. Malformed text raises FormatError, which TryParse turns into an empty result.
 */
#include "config/economy/CronExpression.h"

#include <cctype>
#include <string_view>
#include <vector>

namespace {

// Bit i of the year set stands for 1970 + i, so that set must hold 130 bits. The search also ends
// after the last year.
constexpr int kFirstYear = 1970;
constexpr int kLastYear = 2099;
constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr int64_t kEpochDays = 719'162;

// Being noreturn lets ParseValue end in a failure without a dummy return value.
[[noreturn]] void Reject(const std::string& expression, const std::string& why) {
  throw FormatError("Invalid schedule expression \"" + expression + "\": " + why);
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // January and February count as part of the previous year, which puts the leap day at the very
  // end of the shifted year.
  y -= m <= 2 ? 1 : 0;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Day of the year counted from 1 March: 1 March gives 0, and 1 April gives (153 + 2) / 5 = 31.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146'097 + doe - 719'468;
}

// Inverse of DaysFromCivil. For z = 0 the steps give era 4, year of era 369, day of year 306 and
// mp 10, hence 1 January of 369 + 1600 + 1 = 1970.
void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719'468;
  const int64_t era = (z >= 0 ? z : z - 146'096) / 146'097;
  const int64_t doe = z - era * 146'097;
  // The corrections take out leap days first, so that the last day of a leap year does not spill
  // into the next year.
  const int64_t yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

// 1 = Sunday ... 7 = Saturday.
int DayOfWeek(int y, int m, int d) {
  const int64_t days = DaysFromCivil(y, m, d);  // 1970-01-01 was a Thursday
  // Day 0 gives 4 + 1 = 5, Thursday. The second modulo keeps dates before 1970 in range, where %
  // alone can be negative.
  return static_cast<int>(((days + 4) % 7 + 7) % 7) + 1;
}

// Both bounds are inclusive. A names array needs max - min + 1 entries, because ParseValue indexes
// that many.
struct FieldSpec {
  const char* name;
  int min;
  int max;
  const char* const* names;  // names[i] stands for min + i; null when the field has none
};

constexpr const char* kMonthNames[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                       "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
constexpr const char* kDayNames[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};

constexpr FieldSpec kSeconds{"seconds", 0, 59, nullptr};
constexpr FieldSpec kMinutes{"minutes", 0, 59, nullptr};
constexpr FieldSpec kHours{"hours", 0, 23, nullptr};
constexpr FieldSpec kDayOfMonth{"day-of-month", 1, 31, nullptr};
constexpr FieldSpec kMonth{"month", 1, 12, kMonthNames};
constexpr FieldSpec kDayOfWeek{"day-of-week", 1, 7, kDayNames};
constexpr FieldSpec kYear{"year", kFirstYear, kLastYear, nullptr};

// Keeps references to the expression and the spec, so a parser must not outlive either of them.
class FieldParser {
 public:
  FieldParser(const std::string& expression, const FieldSpec& spec) : expression_(expression), spec_(spec) {}

  // Parses a plain field (values, ranges, lists, increments, `*`) into bits min..max.
  std::vector<bool> ParseSet(std::string_view text) const {
    std::vector<bool> bits(static_cast<size_t>(spec_.max - spec_.min + 1), false);
    size_t start = 0;
    while (true) {
      const size_t comma = text.find(',', start);
      const std::string_view item =
          text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
      // A trailing comma also reaches this call: "1,2," yields a third, empty item, which is
      // rejected.
      ParseItem(item, bits);
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
    return bits;
  }

  // A single value (number or name) of the field.
  int ParseValue(std::string_view text) const {
    if (text.empty()) Fail("a value is missing");
    if (spec_.names != nullptr && std::isalpha(static_cast<unsigned char>(text[0]))) {
      for (int i = 0; i <= spec_.max - spec_.min; ++i) {
        // The match is exact and relies on Parse having uppercased the text. MON sits at index 1,
        // so it gives 1 + 1 = 2.
        if (text == spec_.names[i]) return spec_.min + i;
      }
      Fail("unknown name \"" + std::string(text) + "\"");
    }
    const int value = ParseNumber(text);
    if (value < spec_.min || value > spec_.max) {
      Fail("value " + std::to_string(value) + " is outside " + std::to_string(spec_.min) + "-" +
           std::to_string(spec_.max));
    }
    return value;
  }

  int ParseNumber(std::string_view text) const {
    // Four digits are enough for a year and keep the sum far from int overflow. Signs and blanks
    // fail the digit test.
    if (text.empty() || text.size() > 4) Fail("\"" + std::string(text) + "\" is not a number");
    int value = 0;
    for (const char c : text) {
      if (c < '0' || c > '9') Fail("\"" + std::string(text) + "\" is not a number");
      value = value * 10 + (c - '0');
    }
    return value;
  }

  [[noreturn]] void Fail(const std::string& why) const { Reject(expression_, std::string(spec_.name) + ": " + why); }

 private:
  void ParseItem(std::string_view item, std::vector<bool>& bits) const {
    if (item.empty()) Fail("empty list element");
    int from = spec_.min;
    int to = spec_.max;
    int step = 1;
    bool hasRange = false;
    std::string_view base = item;
    const size_t slash = item.find('/');
    if (slash != std::string_view::npos) {
      base = item.substr(0, slash);
      step = ParseNumber(item.substr(slash + 1));
      // A step of 0 must be refused, or the loop that sets the bits would never advance.
      if (step < 1 || step > spec_.max - spec_.min + 1) Fail("increment " + std::to_string(step) + " is out of range");
    }
    if (base == "*") {
      hasRange = true;
    } else {
      const size_t dash = base.find('-');
      if (dash != std::string_view::npos) {
        from = ParseValue(base.substr(0, dash));
        to = ParseValue(base.substr(dash + 1));
        hasRange = true;
      } else {
        from = ParseValue(base);
        // `a/n` runs from a to the end of the field; a bare value is that value alone.
        to = slash != std::string_view::npos ? spec_.max : from;
        hasRange = slash != std::string_view::npos;
      }
    }
    const int size = spec_.max - spec_.min + 1;
    // Distance from `from` to `to`, wrapping past the end of the field when from > to.
    const int span = hasRange ? ((to - from) % size + size) % size : 0;
    // A reversed range wraps around: FRI-MON is 6 to 2 with size 7, so span is (-4 + 7) % 7 = 3
    // and the days set are 6, 7, 1 and 2.
    for (int offset = 0; offset <= span; offset += step) {
      const int value = spec_.min + ((from - spec_.min + offset) % size);
      bits[static_cast<size_t>(value - spec_.min)] = true;
    }
  }

  const std::string& expression_;
  const FieldSpec& spec_;
};

// The bit index in the target is the field value itself, not an offset, so a set for days 1-31
// needs at least 32 bits.
template <size_t N>
void Store(const std::vector<bool>& bits, int min, std::bitset<N>& target) {
  for (size_t i = 0; i < bits.size(); ++i) {
    if (bits[i]) target.set(static_cast<size_t>(min) + i);
  }
}

// Returns -1 when no bit is left, including when from is already past the end; the search loops
// use that to stop.
template <size_t N>
int FirstAtOrAfter(const std::bitset<N>& bits, int from) {
  for (size_t i = static_cast<size_t>(from); i < N; ++i) {
    if (bits.test(i)) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

CronExpression CronExpression::Parse(const Str& expression) {
  if (expression.IsNull()) Reject("", "the expression is null");
  std::string text = expression.Value();
  // Uppercasing lets names and the letters L and W be written in either case. Error messages still
  // show the caller's spelling.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));

  std::vector<std::string> fields;
  size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
    const size_t end = text.find_first_of(" \t", pos);
    if (pos < text.size()) fields.push_back(text.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
    pos = end == std::string::npos ? text.size() : end;
  }
  const std::string& shown = expression.Value();
  if (fields.size() < 6 || fields.size() > 7) {
    Reject(shown, "expected 6 or 7 fields, found " + std::to_string(fields.size()));
  }

  CronExpression cron;
  cron.text_ = shown;

  Store(FieldParser(shown, kSeconds).ParseSet(fields[0]), kSeconds.min, cron.seconds_);
  Store(FieldParser(shown, kMinutes).ParseSet(fields[1]), kMinutes.min, cron.minutes_);
  Store(FieldParser(shown, kHours).ParseSet(fields[2]), kHours.min, cron.hours_);
  Store(FieldParser(shown, kMonth).ParseSet(fields[4]), kMonth.min, cron.months_);

  // Day of month.
  {
    const std::string& f = fields[3];
    const FieldParser parser(shown, kDayOfMonth);
    if (f == "?") {
      cron.dayOfMonthUnspecified_ = true;
    } else if (f == "L") {
      cron.lastDayOfMonth_ = true;
    } else if (f.rfind("L-", 0) == 0) {
      cron.lastDayOfMonth_ = true;
      cron.lastDayOffset_ = parser.ParseNumber(std::string_view(f).substr(2));
      // An offset of 30 can match only in a 31-day month, on day 1; in shorter months the
      // difference is 0 or below and no day equals it.
      if (cron.lastDayOffset_ > 30) parser.Fail("offset from the last day must be at most 30");
    } else if (f == "LW") {
      cron.lastWeekdayOfMonth_ = true;
    } else if (f.size() >= 2 && f.back() == 'W') {
      cron.nearestWeekdayTo_ = parser.ParseValue(std::string_view(f).substr(0, f.size() - 1));
    } else {
      if (f.find_first_of("LW#?") != std::string::npos) parser.Fail("\"" + f + "\" is not supported here");
      Store(parser.ParseSet(f), kDayOfMonth.min, cron.daysOfMonth_);
    }
  }

  // Day of week.
  {
    const std::string& f = fields[5];
    const FieldParser parser(shown, kDayOfWeek);
    const size_t hash = f.find('#');
    if (f == "?") {
      cron.dayOfWeekUnspecified_ = true;
    } else if (f == "L") {
      // A bare L selects every Saturday, day 7, not just the last one of the month.
      cron.daysOfWeek_.set(7);
    } else if (f.size() >= 2 && f.back() == 'L') {
      cron.lastDayOfWeekInMonth_ = parser.ParseValue(std::string_view(f).substr(0, f.size() - 1));
    } else if (hash != std::string::npos) {
      cron.nthDayOfWeek_ = parser.ParseValue(std::string_view(f).substr(0, hash));
      cron.nthOccurrence_ = parser.ParseNumber(std::string_view(f).substr(hash + 1));
      if (cron.nthOccurrence_ < 1 || cron.nthOccurrence_ > 5) parser.Fail("the occurrence after # must be 1-5");
    } else {
      // W is left out of this check because the name WED contains it.
      if (f.find_first_of("L#?") != std::string::npos) parser.Fail("\"" + f + "\" is not supported here");
      Store(parser.ParseSet(f), kDayOfWeek.min, cron.daysOfWeek_);
    }
  }

  // Equality catches both errors at once, two question marks or none: "0 0 12 * * ?" passes and "0
  // 0 12 * * *" is refused.
  if (cron.dayOfMonthUnspecified_ == cron.dayOfWeekUnspecified_) {
    Reject(shown, "exactly one of day-of-month and day-of-week must be '?'");
  }

  if (fields.size() == 7) {
    const std::vector<bool> years = FieldParser(shown, kYear).ParseSet(fields[6]);
    for (size_t i = 0; i < years.size(); ++i) cron.years_.set(i, years[i]);
  } else {
    cron.years_.set();
  }
  return cron;
}

// A null expression also gives an empty result. Exceptions other than FormatError still reach the
// caller.
std::optional<CronExpression> CronExpression::TryParse(const Str& expression) {
  try {
    return Parse(expression);
  } catch (const FormatError&) {
    return std::nullopt;
  }
}

// Only one of the two day rules is consulted, which relies on Parse having required a question
// mark in exactly one of them.
bool CronExpression::DayMatches(int year, int month, int day) const {
  const int last = DaysInMonth(year, month);
  if (!dayOfMonthUnspecified_) {
    if (lastDayOfMonth_) return day == last - lastDayOffset_;
    if (lastWeekdayOfMonth_) {
      const int w = DayOfWeek(year, month, last);
      // A month ending on Saturday steps back one day, one ending on Sunday two, so both land on
      // Friday.
      const int lastWeekday = w == 7 ? last - 1 : w == 1 ? last - 2 : last;
      return day == lastWeekday;
    }
    if (nearestWeekdayTo_ != 0) {
      const int target = nearestWeekdayTo_;
      // With 31W, months of 30 days or fewer have no match at all.
      if (target > last) return false;
      const int w = DayOfWeek(year, month, target);
      int nearest = target;
      // The shift never leaves the month: if the 1st is a Saturday the match is Monday the 3rd,
      // and if the last day is a Sunday it is the Friday before.
      if (w == 7)
        nearest = target == 1 ? target + 2 : target - 1;  // Saturday
      else if (w == 1)
        nearest = target == last ? target - 2 : target + 1;  // Sunday
      return day == nearest;
    }
    return daysOfMonth_.test(static_cast<size_t>(day));
  }
  const int w = DayOfWeek(year, month, day);
  if (lastDayOfWeekInMonth_ != 0) return w == lastDayOfWeekInMonth_ && day + 7 > last;
  // Days 8-14 give occurrence 2. Months without a fifth such weekday simply have no match for #5.
  if (nthDayOfWeek_ != 0) return w == nthDayOfWeek_ && (day - 1) / 7 + 1 == nthOccurrence_;
  return daysOfWeek_.test(static_cast<size_t>(w));
}

std::optional<DateTime> CronExpression::GetNextValidTimeAfter(DateTime after) const {
  // Whole seconds only: the first candidate is the next full second after `after`.
  const int64_t ticks = after.Ticks();
  // Adding one makes the search strictly later than the argument, so passing a result back in
  // yields the following occurrence.
  const int64_t firstSecond = ticks / kTicksPerSecond + 1;
  int64_t days = firstSecond / 86'400 - kEpochDays;
  int secondOfDay = static_cast<int>(firstSecond % 86'400);

  int year = 0, month = 0, day = 0;
  CivilFromDays(days, year, month, day);
  // Earlier dates start at midnight on 1 January 1970, which also keeps the year index below from
  // going negative.
  if (year < kFirstYear) {
    year = kFirstYear;
    month = 1;
    day = 1;
    secondOfDay = 0;
  }
  while (year <= kLastYear) {
    if (!years_.test(static_cast<size_t>(year - kFirstYear))) {
      ++year;
      month = 1;
      day = 1;
      secondOfDay = 0;
      continue;
    }
    if (!months_.test(static_cast<size_t>(month))) {
      // A skipped month restarts at day 1 and midnight, since the starting time of day applies
      // only to the first candidate day.
      day = 1;
      secondOfDay = 0;
      if (++month > 12) {
        month = 1;
        ++year;
      }
      continue;
    }
    if (DayMatches(year, month, day)) {
      const int h0 = secondOfDay / 3600;
      const int m0 = secondOfDay / 60 % 60;
      const int s0 = secondOfDay % 60;
      for (int h = FirstAtOrAfter(hours_, h0); h >= 0; h = FirstAtOrAfter(hours_, h + 1)) {
        // The starting minute binds only within the starting hour. From 10:30 with hours 10 and 11
        // and minute 0, hour 10 has nothing left and the answer is 11:00.
        const int mFrom = h == h0 ? m0 : 0;
        for (int m = FirstAtOrAfter(minutes_, mFrom); m >= 0; m = FirstAtOrAfter(minutes_, m + 1)) {
          const int sFrom = h == h0 && m == m0 ? s0 : 0;
          const int s = FirstAtOrAfter(seconds_, sFrom);
          if (s >= 0) {
            const int64_t at = (DaysFromCivil(year, month, day) + kEpochDays) * kTicksPerDay +
                               (h * 3600 + m * 60 + s) * kTicksPerSecond;
            return DateTime(at, DateTimeKind::Utc);
          }
        }
      }
    }
    // The rest of this day is used up, so the next day is searched from midnight.
    secondOfDay = 0;
    if (++day > DaysInMonth(year, month)) {
      day = 1;
      if (++month > 12) {
        month = 1;
        ++year;
      }
    }
  }
  // Reached once the years run out, as for 30 February, which parses but never occurs.
  return std::nullopt;
}

// An empty result means either an invalid expression or no later occurrence; callers that must
// tell these apart should parse first.
std::optional<DateTime> CronExpression::TryGetNextOccurrence(const Str& expression, DateTime after) {
  const std::optional<CronExpression> cron = TryParse(expression);
  if (!cron) return std::nullopt;
  return cron->GetNextValidTimeAfter(after);
}
