// A disk that fills up, for the program's tests: preloaded into a run of the program, it counts
// the bytes written to files under one folder and fails every write past a byte budget with
// ENOSPC, the first one part-way as a disk that runs out does. Set by the environment:
//   SHOREHOLD_FULL_DISK_DIR     the folder (an absolute path)
//   SHOREHOLD_FULL_DISK_BUDGET  the bytes it takes (none: no limit)
//   SHOREHOLD_FULL_DISK_LOG     a file that gets a line "<bytes before> <size>" per write counted
//   SHOREHOLD_FULL_DISK_ROOM_AFTER  the writes refused before the disk has room again (another
//                               program freed space): every write after them is taken (none: never)
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace {

using WriteFn = ssize_t (*)(int, const void*, size_t);
using PwriteFn = ssize_t (*)(int, const void*, size_t, off_t);

struct Settings {
  std::string dir;
  long long budget = -1;
  std::string log;
  long long roomAfter = -1;
};

const Settings& Get() {
  static const Settings settings = [] {
    Settings s;
    if (const char* dir = std::getenv("SHOREHOLD_FULL_DISK_DIR")) s.dir = dir;
    if (const char* budget = std::getenv("SHOREHOLD_FULL_DISK_BUDGET")) s.budget = std::atoll(budget);
    if (const char* log = std::getenv("SHOREHOLD_FULL_DISK_LOG")) s.log = log;
    if (const char* room = std::getenv("SHOREHOLD_FULL_DISK_ROOM_AFTER")) s.roomAfter = std::atoll(room);
    if (!s.dir.empty() && s.dir.back() != '/') s.dir += '/';
    return s;
  }();
  return settings;
}

std::atomic<long long> g_written{0};
std::atomic<long long> g_refused{0};
std::mutex g_logMutex;
thread_local bool t_inside = false;

WriteFn RealWrite() {
  static WriteFn real = reinterpret_cast<WriteFn>(::dlsym(RTLD_NEXT, "write"));
  return real;
}
PwriteFn RealPwrite() {
  static PwriteFn real = reinterpret_cast<PwriteFn>(::dlsym(RTLD_NEXT, "pwrite"));
  return real;
}

// Whether the file open as fd is under the folder.
bool Counted(int fd) {
  const Settings& s = Get();
  if (s.dir.empty() || t_inside) return false;
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char path[4096];
  ssize_t n = ::readlink(link, path, sizeof path - 1);
  if (n <= 0) return false;
  path[n] = '\0';
  return std::strncmp(path, s.dir.c_str(), s.dir.size()) == 0;
}

void Log(long long before, size_t size) {
  const Settings& s = Get();
  if (s.log.empty()) return;
  std::lock_guard lock(g_logMutex);
  t_inside = true;
  if (FILE* f = std::fopen(s.log.c_str(), "a")) {
    std::fprintf(f, "%lld %zu\n", before, size);
    std::fclose(f);
  }
  t_inside = false;
}

// How many of `size` bytes the disk takes now: all, some, or none (errno ENOSPC).
ssize_t Allowed(int fd, size_t size) {
  if (size == 0 || !Counted(fd)) return static_cast<ssize_t>(size);
  const long long roomAfter = Get().roomAfter;
  const bool room = roomAfter >= 0 && g_refused.load() >= roomAfter;
  const long long budget = room ? -1 : Get().budget;
  long long before = g_written.load();
  long long take;
  do {
    take = budget < 0 ? static_cast<long long>(size) : std::min<long long>(size, budget - before);
    if (take <= 0) {
      g_refused.fetch_add(1);
      errno = ENOSPC;
      return -1;
    }
  } while (!g_written.compare_exchange_weak(before, before + take));
  Log(before, size);
  return static_cast<ssize_t>(take);
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* data, size_t size) {
  ssize_t take = Allowed(fd, size);
  if (take < 0) return -1;
  return RealWrite()(fd, data, static_cast<size_t>(take));
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
  ssize_t take = Allowed(fd, size);
  if (take < 0) return -1;
  return RealPwrite()(fd, data, static_cast<size_t>(take), offset);
}

ssize_t pwrite64(int fd, const void* data, size_t size, off_t offset) { return pwrite(fd, data, size, offset); }

}  // extern "C"
