#pragma once
// The time zone of the device clock (Application.h), which DateTime::Now() reads from any thread:
// the process's own unless a fixed offset east of UTC is set, as a test of a player in another
// zone does.
#include "base/DateTime.h"

struct DeviceTimeZone {
  static void SetUtcOffset(TimeSpan offset);
  static void UseProcessZone();
  // The local time's offset from UTC now.
  static TimeSpan UtcOffset();
};
