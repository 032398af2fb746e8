#pragma once
// What the device tells about itself beyond SystemInfo: its sensors, its model and system, the
// graphics interface drawing the frames, and the memory the program holds. The host's values until
// a test or tool sets them.
#include <cstdint>
#include <string>

struct DeviceFacts {
  // Whether the device has a gyroscope (the host has none).
  static bool SupportsGyroscope();
  static void SetSupportsGyroscope(bool supported);
  // The device model and the operating system's description (the host's machine and kernel).
  static std::string DeviceModel();
  static void SetDeviceModel(std::string model);
  static std::string OperatingSystem();
  static void SetOperatingSystem(std::string description);
  // The name of the graphics interface in use (the headless renderer draws with none).
  static std::string GraphicsDeviceName();
  static void SetGraphicsDeviceName(std::string name);
  // Bytes the program's allocator has taken from the system, and bytes of it in use.
  static int64_t TotalReservedMemory();
  static int64_t TotalAllocatedMemory();
  // Fixed figures in place of the allocator's; a negative value returns to the allocator's.
  static void SetMemory(int64_t reservedBytes, int64_t allocatedBytes);
};
