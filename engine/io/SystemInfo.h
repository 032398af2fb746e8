#pragma once
// Facts about the device and the build. Each is settable, so tests and the program's start-up
// can give the values a real device would report; any thread may read them.
#include <cstdint>
#include <string>

struct SystemInfo {
  // A stable identifier of this device: the machine id of the host when it has one, else an id
  // drawn at random once per process.
  static std::string DeviceUniqueIdentifier();
  static void SetDeviceUniqueIdentifier(std::string id);
  // The unique id of this build of the program; empty until the program sets it.
  static std::string BuildGUID();
  static void SetBuildGUID(std::string id);
  // Physical memory in megabytes (the host's until set).
  static int32_t SystemMemorySize();
  static void SetSystemMemorySize(int32_t megabytes);
};
