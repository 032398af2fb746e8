/*
 * Answers questions about the device from one process-wide record behind a single mutex, falling
 * back to the host until a setter supplies a value. The two uname texts are looked up at the first
 * read and kept, while the allocator is asked anew at each call for memory figures that were not
 * set. Getters return copies, so no caller holds a reference into the record once the lock is let
 * go.
 */
#include "engine/io/DeviceFacts.h"

#include <malloc.h>
#include <sys/utsname.h>

#include <mutex>
#include <optional>

namespace {
struct Facts {
  std::mutex lock;
  bool gyroscope = false;
  std::optional<std::string> model, system;
  std::string graphics = "Null";
  int64_t reserved = -1, allocated = -1;
};
// Built at the first call, so it is ready even for a caller that runs during static
// initialisation.
Facts& F() {
  static Facts facts;
  return facts;
}

std::string HostModel() {
  utsname u{};
  return uname(&u) == 0 ? std::string(u.machine) : std::string();
}

std::string HostSystem() {
  utsname u{};
  return uname(&u) == 0 ? std::string(u.sysname) + " " + u.release : std::string();
}
}  // namespace

bool DeviceFacts::SupportsGyroscope() {
  std::lock_guard guard(F().lock);
  return F().gyroscope;
}
void DeviceFacts::SetSupportsGyroscope(bool supported) {
  std::lock_guard guard(F().lock);
  F().gyroscope = supported;
}
std::string DeviceFacts::DeviceModel() {
  std::lock_guard guard(F().lock);
  // A failed uname is kept as an empty text and not tried again.
  if (!F().model) F().model = HostModel();
  return *F().model;
}
void DeviceFacts::SetDeviceModel(std::string model) {
  std::lock_guard guard(F().lock);
  F().model = std::move(model);
}
std::string DeviceFacts::OperatingSystem() {
  std::lock_guard guard(F().lock);
  if (!F().system) F().system = HostSystem();
  return *F().system;
}
void DeviceFacts::SetOperatingSystem(std::string description) {
  std::lock_guard guard(F().lock);
  F().system = std::move(description);
}
std::string DeviceFacts::GraphicsDeviceName() {
  std::lock_guard guard(F().lock);
  return F().graphics;
}
void DeviceFacts::SetGraphicsDeviceName(std::string name) {
  std::lock_guard guard(F().lock);
  F().graphics = std::move(name);
}
int64_t DeviceFacts::TotalReservedMemory() {
  {
    std::lock_guard guard(F().lock);
    if (F().reserved >= 0) return F().reserved;
  }
  struct mallinfo2 m = mallinfo2();
  // Blocks mapped on their own (hblkhd) lie outside the arena, so both totals add them.
  return static_cast<int64_t>(m.arena + m.hblkhd);
}
int64_t DeviceFacts::TotalAllocatedMemory() {
  {
    std::lock_guard guard(F().lock);
    if (F().allocated >= 0) return F().allocated;
  }
  struct mallinfo2 m = mallinfo2();
  return static_cast<int64_t>(m.uordblks + m.hblkhd);
}
void DeviceFacts::SetMemory(int64_t reservedBytes, int64_t allocatedBytes) {
  std::lock_guard guard(F().lock);
  F().reserved = reservedBytes;
  F().allocated = allocatedBytes;
}
