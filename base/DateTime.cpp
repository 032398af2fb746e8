/*
 * Converts between calendar fields, ISO text, clock readings and 100 ns tick counts. Calendar work
 * goes through two inverse helpers: DateToDays validates a date and turns it into a day number,
 * and Split takes a tick count apart again. The clock side reads either the system or a
 * replaceable source held in two process-wide atomics, one for UTC and one for the local offset;
 * Now combines both. Results are built through the DateTime constructors, which reject ticks
 * outside the calendar, so code that should saturate must clamp first.
 */
#include "base/DateTime.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "base/LocalTimeZone.h"

namespace {
// Entry m - 1 is the number of days before month m and entry 12 is the length of the year, so a
// month's length is the difference of two neighbours.
constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

int64_t DateToDays(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12)
    throw ArgumentOutOfRangeError("year", "Year, Month, and Day parameters describe an un-representable DateTime.");
  // The month has to be checked before this point, because it indexes the table below.
  const int* days = DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
  if (day < 1 || day > days[month] - days[month - 1])
    throw ArgumentOutOfRangeError("day", "Year, Month, and Day parameters describe an un-representable DateTime.");
  int64_t y = year - 1;
  // Whole days since 0001-01-01, counting the leap days of the completed years only. For
  // 1970-01-01, y is 1969: 718685 + 492 - 19 + 4 = 719162 days, which times TicksPerDay is
  // UnixEpochTicks.
  return y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
}

// year, month, day, day of year from a tick count
void Split(int64_t ticks, int& year, int& month, int& day, int& dayOfYear) {
  int64_t n = ticks / TimeSpan::TicksPerDay;
  int64_t y400 = n / 146097;
  n -= y400 * 146097;
  int64_t y100 = n / 36524;
  // The last day of a 400-year cycle has n = 146096, and 146096 / 36524 is 4, although the cycle
  // has only centuries 0 to 3. It belongs to century 3, whose final year is a leap year.
  if (y100 == 4) y100 = 3;
  n -= y100 * 36524;
  int64_t y4 = n / 1461;
  n -= y4 * 1461;
  int64_t y1 = n / 365;
  // The same correction for day 366 of a leap year: n = 1460 gives 4, but the day still belongs to
  // year 3 of its group.
  if (y1 == 4) y1 = 3;
  year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
  n -= y1 * 365;
  dayOfYear = static_cast<int>(n) + 1;
  // The fourth year of a group is a leap year unless it closes a century (y4 is 24), and then only
  // if that century closes the 400-year cycle. So 1900 gets the common table and 2000 the leap
  // one.
  const int* days = (y1 == 3 && (y4 != 24 || y100 == 3)) ? kDaysToMonth366 : kDaysToMonth365;
  // No month is longer than 31 days, so n / 32 + 1 never overshoots and the loop need only step
  // forward. March 1 of a common year has n = 59: the guess is 2, days[2] is 59, so m becomes 3
  // and the day 1.
  int m = static_cast<int>((n >> 5) + 1);
  while (n >= days[m]) ++m;
  month = m;
  day = static_cast<int>(n - days[m - 1] + 1);
}
}  // namespace

TimeSpan TimeSpan::Interval(double value, int64_t scale) {
  // NaN compares false with everything, so the range check below would let it through.
  if (std::isnan(value)) throw ArgumentError("TimeSpan does not accept floating point Not-a-Number values.");
  double t = value * static_cast<double>(scale);
  if (t > 9.2233720368547758e18 || t < -9.2233720368547758e18)
    throw OverflowError("TimeSpan overflowed because the duration is too long.");
  // The cast drops any fraction of a tick, toward zero.
  return TimeSpan(static_cast<int64_t>(t));
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind k)
    : kind(k) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
    throw ArgumentOutOfRangeError("hour", "Hour, Minute, and Second parameters describe an un-representable DateTime.");
  if (millisecond < 0 || millisecond > 999) throw ArgumentOutOfRangeError("millisecond");
  // DateToDays checks the date part and throws for it. With every field in range the sum cannot
  // pass MaxTicks, so no further check follows.
  ticks = DateToDays(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
          minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
          static_cast<int64_t>(millisecond) * TimeSpan::TicksPerMillisecond;
}

namespace {
// Null selects the system's own clock or zone. The release stores pair with acquire loads, so
// whatever a host wrote before installing a source is visible to the thread that calls it.
std::atomic<DateTime::UtcSource> g_utcSource{nullptr};
std::atomic<LocalTimeZone::OffsetSource> g_localOffsetSource{nullptr};
}  // namespace

void DateTime::SetUtcSource(UtcSource source) { g_utcSource.store(source, std::memory_order_release); }

DateTime DateTime::UtcNow() {
  // The pointer is loaded once and kept, so a concurrent reset to null cannot come between the
  // test and the call. A source value outside the calendar makes the constructor throw.
  if (UtcSource source = g_utcSource.load(std::memory_order_acquire)) return DateTime(source(), DateTimeKind::Utc);
  return SystemUtcNow();
}

DateTime DateTime::SystemUtcNow() {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  int64_t t = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
  return DateTime(UnixEpochTicks + t, DateTimeKind::Utc);
}

void LocalTimeZone::SetOffsetSource(OffsetSource source) {
  g_localOffsetSource.store(source, std::memory_order_release);
}

TimeSpan LocalTimeZone::SystemUtcOffset(DateTime utc) {
  // Outside what the C library's time can hold the zone is taken as UTC.
  int64_t seconds = (utc.ticks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  // Casting back and comparing detects a time_t too narrow for the value. localtime_r fills the
  // caller's buffer, so threads do not share a result.
  if (static_cast<int64_t>(t) != seconds || !::localtime_r(&t, &local)) return TimeSpan();
  // tm_gmtoff is in seconds east of UTC and includes daylight saving time in force at that
  // instant.
  return TimeSpan(static_cast<int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond);
}

TimeSpan LocalTimeZone::UtcOffset(DateTime utc) {
  OffsetSource source = g_localOffsetSource.load(std::memory_order_acquire);
  return source ? TimeSpan(source(utc.ticks)) : SystemUtcOffset(utc);
}

DateTime DateTime::Now() {
  DateTime utc = UtcNow();
  // Near either end of the calendar the offset could push the reading out of range, where the
  // constructor would throw; clamping keeps Now usable there.
  int64_t local = std::clamp(utc.ticks + LocalTimeZone::UtcOffset(utc).ticks, MinTicks, MaxTicks);
  return DateTime(local, DateTimeKind::Local);
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
  return DateTime(UnixEpochTicks, DateTimeKind::Utc).AddTicks(seconds * TimeSpan::TicksPerSecond);
}

// Each of these getters repeats the whole split. Code that needs several fields does better to
// call Split once, as ToIsoString does.
int DateTime::Year() const {
  int y, m, d, doy;
  Split(ticks, y, m, d, doy);
  return y;
}
int DateTime::Month() const {
  int y, m, d, doy;
  Split(ticks, y, m, d, doy);
  return m;
}
int DateTime::Day() const {
  int y, m, d, doy;
  Split(ticks, y, m, d, doy);
  return d;
}
int DateTime::DayOfYear() const {
  int y, m, d, doy;
  Split(ticks, y, m, d, doy);
  return doy;
}

int DateTime::DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) throw ArgumentOutOfRangeError("month");
  const int* days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
  return days[month] - days[month - 1];
}

DateTime DateTime::AddTicks(int64_t t) const {
  int64_t r;
  // The builtin catches 64-bit wraparound, which could otherwise land back inside the valid range.
  if (__builtin_add_overflow(ticks, t, &r) || r < MinTicks || r > MaxTicks)
    throw ArgumentOutOfRangeError("value", "The added or subtracted value results in an un-representable DateTime.");
  return DateTime(r, kind);
}

DateTime DateTime::AddMonths(int months) const {
  // 120000 months is 10000 years, more than the calendar spans, and the limit keeps the index
  // arithmetic far from int overflow.
  if (months < -120000 || months > 120000) throw ArgumentOutOfRangeError("months");
  int y, m, d, doy;
  Split(ticks, y, m, d, doy);
  // Zero-based month index relative to January of year y; negative means an earlier year.
  int i = m - 1 + months;
  if (i >= 0) {
    m = i % 12 + 1;
    y += i / 12;
  } else {
    // C++ division truncates toward zero, so negative indexes need their own formula. January
    // minus one month gives i = -1, hence month 12 and year -1; i = -12 gives month 1 and also
    // year -1.
    m = 12 + (i + 1) % 12;
    y += (i - 11) / 12;
  }
  if (y < 1 || y > 9999)
    throw ArgumentOutOfRangeError("months", "The added or subtracted value results in an un-representable DateTime.");
  int dim = DaysInMonth(y, m);
  // January 31 plus one month becomes the last day of February; the time of day is carried over
  // unchanged.
  if (d > dim) d = dim;
  return DateTime(DateToDays(y, m, d) * TimeSpan::TicksPerDay + ticks % TimeSpan::TicksPerDay, kind);
}

DateTime DateTime::ToUniversalTime() const {
  if (kind == DateTimeKind::Utc) return *this;
  int64_t offset = Now().Ticks() - UtcNow().Ticks();
  offset = (offset + TimeSpan::TicksPerMinute / 2) / TimeSpan::TicksPerMinute * TimeSpan::TicksPerMinute;
  int64_t t = ticks - offset;
  if (t < MinTicks) t = MinTicks;
  if (t > MaxTicks) t = MaxTicks;
  return DateTime(t, DateTimeKind::Utc);
}

std::string DateTime::ToIsoString() const {
  int y, m, d, doy;
  Split(ticks, y, m, d, doy);
  char buf[40];
  // The fraction is padded to seven digits, so 5 ticks print as .0000005. A Local reading gets no
  // suffix and therefore parses back as Unspecified.
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld%s", y, m, d, Hour(), Minute(), Second(),
                static_cast<long long>(ticks % TimeSpan::TicksPerSecond), kind == DateTimeKind::Utc ? "Z" : "");
  return buf;
}

DateTime DateTime::ParseIso(const std::string& text, bool allowOffset) {
  int y, mo, d, h, mi, s;
  int consumed = 0;
  // %n is not counted in the return value, so six means all fields matched. Requiring 19
  // characters rejects shortened fields such as "2024-1-5".
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &consumed) != 6 ||
      consumed != 19)
    throw FormatError("String '" + text + "' was not recognized as a valid DateTime.");
  size_t i = 19;
  int64_t frac = 0;
  if (i < text.size() && text[i] == '.') {
    ++i;
    int digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      // Digits beyond the seventh are consumed but cut, not rounded. Shorter fractions are scaled
      // up afterwards: ".5" gives 5, then 5000000 ticks.
      if (digits < 7) {
        frac = frac * 10 + (text[i] - '0');
        ++digits;
      }
      ++i;
    }
    if (digits == 0) throw FormatError("String '" + text + "' was not recognized as a valid DateTime.");
    while (digits++ < 7) frac *= 10;
  }
  DateTimeKind kind = DateTimeKind::Unspecified;
  int64_t offsetTicks = 0;
  if (i < text.size() && text[i] == 'Z') {
    kind = DateTimeKind::Utc;
    ++i;
  } else if (allowOffset && i < text.size() && (text[i] == '+' || text[i] == '-')) {
    int sign = text[i] == '-' ? -1 : 1;
    auto digit = [&](size_t at) { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };
    size_t at = i + 1;
    // The lambda checks the length too, so text that ends inside the offset is rejected without
    // reading past its end.
    if (!digit(at) || !digit(at + 1))
      throw FormatError("String '" + text + "' was not recognized as a valid DateTime.");
    int oh = (text[at] - '0') * 10 + (text[at + 1] - '0');
    at += 2;
    if (at < text.size() && text[at] == ':') ++at;
    if (!digit(at) || !digit(at + 1))
      throw FormatError("String '" + text + "' was not recognized as a valid DateTime.");
    int om = (text[at] - '0') * 10 + (text[at + 1] - '0');
    at += 2;
    if (oh > 14 || om > 59) throw FormatError("String '" + text + "' was not recognized as a valid DateTime.");
    offsetTicks = sign * (oh * TimeSpan::TicksPerHour + om * TimeSpan::TicksPerMinute);
    kind = DateTimeKind::Utc;
    i = at;
  }
  // Leftover characters are an error, which is also how an offset is refused when allowOffset is
  // false.
  if (i != text.size()) throw FormatError("String '" + text + "' was not recognized as a valid DateTime.");
  try {
    DateTime base(y, mo, d, h, mi, s, 0, kind);
    // An offset east of UTC is subtracted: 07:00:00+07:00 becomes 00:00:00 UTC.
    int64_t ticks = base.ticks + frac - offsetTicks;
    if (ticks < MinTicks || ticks > MaxTicks)
      throw FormatError("String '" + text + "' was not recognized as a valid DateTime.");
    return DateTime(ticks, kind);
  } catch (const ArgumentError&) {
    // Field errors such as month 13 surface as FormatError, like every other parse failure here.
    // The FormatError thrown inside the try is not an ArgumentError, so it passes this handler
    // untouched.
    throw FormatError("String '" + text + "' was not recognized as a valid DateTime.");
  }
}
