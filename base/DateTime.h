#pragma once
// DateTime and TimeSpan on 100 ns ticks, as the wire and the save files carry them.
// DateTime ticks count from 0001-01-01 00:00:00; Kind says which clock the reading is on.
#include <chrono>
#include <compare>
#include <cstdint>
#include <string>

#include "base/Errors.h"

struct TimeSpan {
  int64_t ticks = 0;

  static constexpr int64_t TicksPerMillisecond = 10'000;
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t TicksPerMinute = 600'000'000;
  static constexpr int64_t TicksPerHour = 36'000'000'000;
  static constexpr int64_t TicksPerDay = 864'000'000'000;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t t) : ticks(t) {}
  constexpr TimeSpan(int hours, int minutes, int seconds)
      : ticks(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}
  constexpr TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0)
      : ticks(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond +
              milliseconds * TicksPerMillisecond) {}

  static constexpr TimeSpan Zero() { return TimeSpan(0); }
  static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }
  static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }
  static TimeSpan FromTicks(int64_t t) { return TimeSpan(t); }
  static TimeSpan FromDays(double v) { return Interval(v, TicksPerDay); }
  static TimeSpan FromHours(double v) { return Interval(v, TicksPerHour); }
  static TimeSpan FromMinutes(double v) { return Interval(v, TicksPerMinute); }
  static TimeSpan FromSeconds(double v) { return Interval(v, TicksPerSecond); }
  static TimeSpan FromMilliseconds(double v) { return Interval(v, TicksPerMillisecond); }

  constexpr int64_t Ticks() const { return ticks; }
  constexpr int Days() const { return static_cast<int>(ticks / TicksPerDay); }
  constexpr int Hours() const { return static_cast<int>((ticks / TicksPerHour) % 24); }
  constexpr int Minutes() const { return static_cast<int>((ticks / TicksPerMinute) % 60); }
  constexpr int Seconds() const { return static_cast<int>((ticks / TicksPerSecond) % 60); }
  constexpr int Milliseconds() const { return static_cast<int>((ticks / TicksPerMillisecond) % 1000); }
  constexpr double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }
  constexpr double TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
  constexpr double TotalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
  constexpr double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
  constexpr double TotalMilliseconds() const { return static_cast<double>(ticks) / TicksPerMillisecond; }

  TimeSpan operator+(TimeSpan o) const {
    int64_t r;
    if (__builtin_add_overflow(ticks, o.ticks, &r))
      throw OverflowError("TimeSpan overflowed because the duration is too long.");
    return TimeSpan(r);
  }
  TimeSpan operator-(TimeSpan o) const {
    int64_t r;
    if (__builtin_sub_overflow(ticks, o.ticks, &r))
      throw OverflowError("TimeSpan overflowed because the duration is too long.");
    return TimeSpan(r);
  }
  TimeSpan operator-() const {
    if (ticks == INT64_MIN) throw OverflowError("Negating the minimum value of a twos complement number is invalid.");
    return TimeSpan(-ticks);
  }
  friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;

 private:
  static TimeSpan Interval(double value, int64_t scale);
};

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

struct DateTime {
  int64_t ticks = 0;
  DateTimeKind kind = DateTimeKind::Unspecified;

  static constexpr int64_t MinTicks = 0;
  static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;
  static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

  constexpr DateTime() = default;
  // Throws ArgumentOutOfRangeError outside [MinValue, MaxValue].
  explicit DateTime(int64_t t, DateTimeKind k = DateTimeKind::Unspecified) : ticks(t), kind(k) {
    if (t < MinTicks || t > MaxTicks) throw ArgumentOutOfRangeError("ticks");
  }
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
           DateTimeKind k = DateTimeKind::Unspecified);

  static constexpr DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue() { return DateTime(MaxTicks); }
  static DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }
  // The system clock.
  // The system's clock, or the source a host has set (an engine's device clock).
  static DateTime UtcNow();
  // Ticks of the current UTC time; null returns UtcNow to the system's clock.
  using UtcSource = int64_t (*)();
  static void SetUtcSource(UtcSource source);
  static DateTime SystemUtcNow();
  static DateTime Now();
  static DateTime FromUnixSeconds(int64_t seconds);

  constexpr int64_t Ticks() const { return ticks; }
  constexpr DateTimeKind Kind() const { return kind; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>((ticks / TimeSpan::TicksPerHour) % 24); }
  int Minute() const { return static_cast<int>((ticks / TimeSpan::TicksPerMinute) % 60); }
  int Second() const { return static_cast<int>((ticks / TimeSpan::TicksPerSecond) % 60); }
  int Millisecond() const { return static_cast<int>((ticks / TimeSpan::TicksPerMillisecond) % 1000); }
  // 0 = Sunday.
  int DayOfWeek() const { return static_cast<int>((ticks / TimeSpan::TicksPerDay + 1) % 7); }
  int DayOfYear() const;
  DateTime Date() const { return DateTime(ticks - ticks % TimeSpan::TicksPerDay, kind); }
  TimeSpan TimeOfDay() const { return TimeSpan(ticks % TimeSpan::TicksPerDay); }
  int64_t ToUnixSeconds() const { return (ticks - UnixEpochTicks) / TimeSpan::TicksPerSecond; }
  DateTime WithKind(DateTimeKind k) const { return DateTime(ticks, k); }

  DateTime Add(TimeSpan s) const { return AddTicks(s.ticks); }
  DateTime AddTicks(int64_t t) const;
  DateTime AddMilliseconds(double v) const { return Add(TimeSpan::FromMilliseconds(v)); }
  DateTime AddSeconds(double v) const { return Add(TimeSpan::FromSeconds(v)); }
  DateTime AddMinutes(double v) const { return Add(TimeSpan::FromMinutes(v)); }
  DateTime AddHours(double v) const { return Add(TimeSpan::FromHours(v)); }
  DateTime AddDays(double v) const { return Add(TimeSpan::FromDays(v)); }
  DateTime AddMonths(int months) const;
  DateTime AddYears(int years) const { return AddMonths(years * 12); }

  static bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }
  static int DaysInMonth(int year, int month);

  // "yyyy-MM-ddTHH:mm:ss.fffffff", with "Z" for UTC readings.
  std::string ToIsoString() const;
  // Accepts what ToIsoString writes (fraction and "Z" optional); throws FormatError otherwise.
  // With allowOffset, a UTC offset ("+07:00", "-0530") may stand in place of the "Z": the time is
  // converted to universal time.
  static DateTime ParseIso(const std::string& text, bool allowOffset = false);
  // The instant in universal time: a Utc reading as it is; a local or unspecified one read on the
  // device's clock (its offset from universal time, to the minute). Saturates at the calendar's ends.
  DateTime ToUniversalTime() const;

  DateTime operator+(TimeSpan s) const { return Add(s); }
  DateTime operator-(TimeSpan s) const { return AddTicks(-s.ticks); }
  TimeSpan operator-(DateTime o) const { return TimeSpan(ticks - o.ticks); }
  // Readings compare by ticks only; the kind does not take part.
  friend bool operator==(DateTime a, DateTime b) { return a.ticks == b.ticks; }
  friend auto operator<=>(DateTime a, DateTime b) { return a.ticks <=> b.ticks; }
};
