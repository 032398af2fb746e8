#pragma once
// The local time zone that DateTime::Now() follows: the process's own (its TZ setting) unless a
// host sets a source, as the engine's device clock does for a device in another zone.
#include <cstdint>

#include "base/DateTime.h"

struct LocalTimeZone {
  // Ticks east of UTC of the local zone at the UTC instant given in ticks.
  using OffsetSource = int64_t (*)(int64_t utcTicks);
  // Null returns DateTime::Now() to the process's zone.
  static void SetOffsetSource(OffsetSource source);
  // The local zone's offset at a UTC instant: the source's, or the process's without one.
  static TimeSpan UtcOffset(DateTime utc);
  // The process's zone at a UTC instant (UTC outside what the C library's time can hold).
  static TimeSpan SystemUtcOffset(DateTime utc);
};
