#include "engine/io/DataFolderRun.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>

#include "engine/io/detail/DataFolder.h"

namespace {

// A process holds a folder once: a second hold would close the first one's file, and with it the
// process's lock, when it goes.
std::mutex g_heldMutex;
std::set<std::string> g_held;

// "user NAME (uid N)", or "uid N" when the system names no user of that id.
std::string OwnerOf(uid_t uid) {
  struct passwd entry {};
  struct passwd* found = nullptr;
  char buffer[1024];
  if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_name)
    return std::string("user ") + found->pw_name + " (uid " + std::to_string(uid) + ")";
  return "uid " + std::to_string(uid);
}

// The permission bits as four octal digits ("0444").
std::string ModeOf(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

std::string Canonical(const std::string& folder) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::weakly_canonical(folder, ec);
  return ec ? folder : p.string();
}

}  // namespace

DataFolderLock::~DataFolderLock() {
  if (fd_ < 0) return;
  ::close(fd_);
  std::lock_guard lock(g_heldMutex);
  g_held.erase(key_);
}

std::string DataFolderLock::Take(const std::string& folder) {
  holder_ = 0;
  if (fd_ >= 0) return "";
  const std::string key = Canonical(folder);
  {
    std::lock_guard lock(g_heldMutex);
    if (g_held.count(key)) {
      holder_ = static_cast<long>(::getpid());
      return "the data folder " + folder + " is already held by this process";
    }
  }
  const std::string file = (std::filesystem::path(folder) / "shorehold.lock").string();
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    const int why = errno;
    // One that is there already and refuses this user (left by another user, made read-only) is
    // named as it is, with its owner, rather than as one that cannot be made.
    struct stat seen {};
    if (::lstat(file.c_str(), &seen) == 0)
      return "the lock file '" + file + "' is there and cannot be opened for writing (" + std::strerror(why) +
             "): it belongs to " + OwnerOf(seen.st_uid) + ", mode " + ModeOf(seen.st_mode);
    return "the lock file '" + file + "' cannot be made: " + std::strerror(why);
  }
  // A record lock tells the one who is refused which process holds it; the kernel lets go of it
  // when that process ends. A holder that let go between the two asks is asked about again.
  for (int attempt = 0; attempt < 3; ++attempt) {
    struct flock hold {};
    hold.l_type = F_WRLCK;
    hold.l_whence = SEEK_SET;
    if (::fcntl(fd, F_SETLK, &hold) == 0) break;
    const int why = errno;
    struct flock seen {};
    seen.l_type = F_WRLCK;
    seen.l_whence = SEEK_SET;
    if (why != EACCES && why != EAGAIN) {
      ::close(fd);
      return "the data folder " + folder + " cannot be locked: " + std::strerror(why);
    }
    if (::fcntl(fd, F_GETLK, &seen) == 0 && seen.l_type != F_UNLCK) {
      holder_ = static_cast<long>(seen.l_pid);
      ::close(fd);
      return "the data folder " + folder + " is in use by process " + std::to_string(holder_);
    }
    if (attempt == 2) {
      ::close(fd);
      return "the data folder " + folder + " cannot be locked: " + std::strerror(why);
    }
  }
  fd_ = fd;
  key_ = key;
  std::lock_guard lock(g_heldMutex);
  g_held.insert(key);
  return "";
}

std::string DataFolderSaves::Failure() { return engine_detail::SaveFailure(); }
std::vector<std::string> DataFolderSaves::Failures() { return engine_detail::SaveFailures(); }

std::string UserDataFolder(const std::string& game, std::string& why) {
  why.clear();
  // A relative value is no base folder: it would name a different folder from each working folder.
  auto absolute = [](const char* value) { return value && value[0] == '/'; };
  if (const char* data = std::getenv("XDG_DATA_HOME"); absolute(data))
    return (std::filesystem::path(data) / game).string();
  std::string home;
  if (const char* value = std::getenv("HOME"); absolute(value)) {
    home = value;
  } else {
    struct passwd entry {};
    struct passwd* found = nullptr;
    char buffer[4096];
    if (::getpwuid_r(::getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && absolute(found->pw_dir))
      home = found->pw_dir;
  }
  if (home.empty()) {
    why = "neither XDG_DATA_HOME nor HOME names an absolute folder, and the system names no home folder for " +
          OwnerOf(::getuid());
    return "";
  }
  return (std::filesystem::path(home) / ".local" / "share" / game).string();
}
