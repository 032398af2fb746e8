/*
 * Serves device and build facts from one process-wide record behind a single mutex. The device id
 * and memory size are worked out from the host on first read and then kept, so a value set
 * beforehand means the host is not asked. The build id has no such fallback.
 */
#include "engine/io/SystemInfo.h"

#include <unistd.h>

#include <cctype>
#include <fstream>
#include <mutex>
#include <optional>
#include <random>

namespace {
struct Facts {
  std::mutex lock;
  std::optional<std::string> deviceId;
  std::string buildId;
  std::optional<int32_t> memoryMb;
};
Facts& F() {
  static Facts facts;
  return facts;
}

std::string HostDeviceId() {
  std::ifstream in("/etc/machine-id");
  std::string id;
  if (in) std::getline(in, id);
  while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back()))) id.pop_back();
  if (!id.empty()) return id;
  std::random_device rd;
  static const char* kHex = "0123456789abcdef";
  // Appends 32 random hex digits. A second call would draw a different id, so the caller has to
  // keep the first result.
  for (int i = 0; i < 32; ++i) id += kHex[rd() % 16];
  return id;
}

// Gives 0 when sysconf reports no usable value. With 4194304 pages of 4096 bytes the result is
// 16384.
int32_t HostMemoryMb() {
  long pages = sysconf(_SC_PHYS_PAGES);
  long pageSize = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  long long mb = static_cast<long long>(pages) * pageSize / (1024 * 1024);
  return mb > INT32_MAX ? INT32_MAX : static_cast<int32_t>(mb);
}
}  // namespace

std::string SystemInfo::DeviceUniqueIdentifier() {
  std::lock_guard guard(F().lock);
  if (!F().deviceId) F().deviceId = HostDeviceId();
  return *F().deviceId;
}
void SystemInfo::SetDeviceUniqueIdentifier(std::string id) {
  std::lock_guard guard(F().lock);
  F().deviceId = std::move(id);
}
std::string SystemInfo::BuildGUID() {
  std::lock_guard guard(F().lock);
  return F().buildId;
}
void SystemInfo::SetBuildGUID(std::string id) {
  std::lock_guard guard(F().lock);
  F().buildId = std::move(id);
}
int32_t SystemInfo::SystemMemorySize() {
  std::lock_guard guard(F().lock);
  if (!F().memoryMb) F().memoryMb = HostMemoryMb();
  return *F().memoryMb;
}
void SystemInfo::SetSystemMemorySize(int32_t megabytes) {
  std::lock_guard guard(F().lock);
  F().memoryMb = megabytes;
}
