#include "engine/io/detail/DataFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <thread>
#include <utility>

#include "base/Errors.h"
#include "engine/core/Debug.h"
#include "engine/io/Storage.h"
#include "engine/io/detail/StorageState.h"

namespace fs = std::filesystem;

namespace engine_detail {
namespace {

constexpr const char* kPrefsFile = "prefs.txt";
constexpr const char* kCommitFile = "Commit.bin";
constexpr const char* kLockFile = "shorehold.lock";
constexpr const char kCommitMagic[] = "shorehold-commit 1\n";
// A commit record names a few files and the bytes of small in-place edits; nothing bigger is
// read back.
constexpr size_t kMaxCommitRecord = 64u << 20;

std::atomic<void (*)(const char*)> g_observer{nullptr};
std::atomic<void (*)()> g_fileSyncHook{nullptr};

// The failed saves of this process, in order, for the run to report at its end: a save that did
// not land, and a change that waits to be finished (its record on the disk), which leaves the list
// once its folder's record has run to its end, whichever use of the folder ran it (a later start in
// the same process among them).
struct SaveFailureNote {
  std::string why;
  std::string folder;  // a waiting change's folder; "" for a save that did not land
};
std::mutex g_failureMutex;
std::vector<SaveFailureNote> g_failures;

// One name per folder, however it was given (relative, through a link).
std::string FolderKey(const std::string& root) {
  std::error_code ec;
  fs::path p = fs::weakly_canonical(fs::absolute(root, ec), ec);
  return ec ? root : p.lexically_normal().string();
}

void NoteFailure(const std::string& why) {
  std::lock_guard lock(g_failureMutex);
  for (const SaveFailureNote& n : g_failures)
    if (n.why == why) return;
  g_failures.push_back({why, ""});
}
// The folder's record waits to be finished. A folder has one record: a note of an earlier failure
// of that record gives way to this one.
void NoteWaiting(const std::string& why, const std::string& root) {
  const std::string folder = FolderKey(root);
  std::lock_guard lock(g_failureMutex);
  std::erase_if(g_failures, [&](const SaveFailureNote& n) { return n.folder == folder && n.why != why; });
  for (SaveFailureNote& n : g_failures)
    if (n.why == why) {
      n.folder = folder;
      return;
    }
  g_failures.push_back({why, folder});
}
// The folder's record ran to its end: the change that waited there did land, and is no failure to
// report. The refusals of the writes that waited behind it (their saves did not land) stay.
void FinishedIn(const std::string& root) {
  const std::string folder = FolderKey(root);
  std::lock_guard lock(g_failureMutex);
  std::erase_if(g_failures, [&](const SaveFailureNote& n) { return n.folder == folder; });
}

void Step(const char* step) {
  if (auto* observer = g_observer.load()) observer(step);
}

std::string Why() { return std::strerror(errno); }

bool IsInside(const fs::path& inner, const fs::path& root) {
  auto r = root.begin(), i = inner.begin();
  for (; r != root.end(); ++r, ++i) {
    if (r->empty()) continue;  // a trailing separator
    if (i == inner.end() || *i != *r) return false;
  }
  return true;
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t k = 0; k < a.size(); ++k)
    if (std::tolower(static_cast<unsigned char>(a[k])) != std::tolower(static_cast<unsigned char>(b[k]))) return false;
  return true;
}

// "<name>.<16 lowercase hex digits>.tmp": the temporaries this file creates.
bool IsTemporaryName(const std::string& name) {
  constexpr size_t kSuffix = 1 + 16 + 4;
  if (name.size() <= kSuffix || name.compare(name.size() - 4, 4, ".tmp") != 0) return false;
  size_t dot = name.size() - kSuffix;
  if (name[dot] != '.') return false;
  for (size_t k = dot + 1; k < dot + 17; ++k)
    if (!std::isdigit(static_cast<unsigned char>(name[k])) && (name[k] < 'a' || name[k] > 'f')) return false;
  return true;
}

// The path under root, refused when it is absolute, has a ".." part or leads out through a link.
fs::path CheckedIn(const std::string& root, std::string_view relativePath, const char* what,
                   fs::path* inRoot = nullptr) {
  if (root.empty()) throw InvalidOperationError(std::string("No ") + what + " folder is set.");
  if (relativePath.empty()) throw ArgumentError("The file path is empty.", "relativePath");
  fs::path rel{std::string(relativePath)};
  if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) {
    throw ArgumentError(
        "The file path must be relative to the " + std::string(what) + " folder: " + std::string(relativePath),
        "relativePath");
  }
  for (const auto& part : rel) {
    if (part == "..") {
      throw ArgumentError(
          "The file path may not leave the " + std::string(what) + " folder: " + std::string(relativePath),
          "relativePath");
    }
  }
  // A symbolic link inside the folder may point out of it: check where the path really leads.
  // The folder's own real path is worked out once per thread and folder; should the folder later
  // be swapped for a link, paths through it lead out of the remembered one and are refused.
  thread_local std::string lastRoot;
  thread_local fs::path lastRealRoot;
  std::error_code ec;
  fs::path realRoot;
  if (root == lastRoot) {
    realRoot = lastRealRoot;
  } else {
    realRoot = fs::weakly_canonical(fs::path(root), ec);
    // Only a folder that exists is remembered: one made later may resolve elsewhere.
    std::error_code isDir;
    if (!ec && fs::is_directory(realRoot, isDir)) {
      lastRoot = root;
      lastRealRoot = realRoot;
    }
  }
  fs::path real = ec ? fs::path() : fs::weakly_canonical(fs::path(root) / rel, ec);
  if (ec || !IsInside(real, realRoot) || real == realRoot) {
    throw ArgumentError("The file path leads out of the " + std::string(what) + " folder: " + std::string(relativePath),
                        "relativePath");
  }
  if (inRoot) *inRoot = real.lexically_relative(realRoot);
  return fs::path(root) / rel;
}

std::string TemporaryName(const fs::path& target) {
  static std::atomic<uint64_t> counter{0};
  static const uint64_t seed = [] {
    std::random_device rd;
    return (static_cast<uint64_t>(rd()) << 32) ^ rd();
  }();
  // A different name per temporary of this run, and (through the seed) of any other run.
  uint64_t n = seed + 0x9E3779B97F4A7C15ull * (counter.fetch_add(1) + 1);
  n ^= n >> 31;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(n));
  return target.filename().string() + "." + hex + ".tmp";
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  int Release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }
  // Closes now; false (errno set) when the close reported a failed write.
  bool Close() {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, const char* data, size_t n, off_t offset = -1) {
  while (n > 0) {
    ssize_t w = offset < 0 ? ::write(fd, data, n) : ::pwrite(fd, data, n, offset);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += w;
    n -= static_cast<size_t>(w);
    if (offset >= 0) offset += w;
  }
  return true;
}

void SyncFolder(const StorageState& st, const fs::path& folder) {
  if (!st.durable) return;
  Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0 || ::fsync(fd.get()) != 0)
    throw IOError("Could not sync the folder '" + folder.string() + "': " + Why());
}

fs::path FolderOf(const fs::path& p) { return p.has_parent_path() ? p.parent_path() : fs::path("."); }

// A file's bytes on the disk: its data and what reading it back needs (its size, its blocks).
// Its times are not needed, and the folder entry is synced on its own, so fdatasync does.
bool SyncData(const StorageState& st, int fd) { return !st.durable || ::fdatasync(fd) == 0; }

// A new temporary beside target holding data, synced. It never follows or reuses an existing
// entry of its name: a planted link or file makes the creation fail.
fs::path WriteTemporary(const StorageState& st, const fs::path& target, std::string_view data) {
  std::error_code ec;
  fs::create_directories(FolderOf(target), ec);
  fs::path tmp = FolderOf(target) / TemporaryName(target);
  Step("temporary");
  Fd fd(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (fd.get() < 0) throw IOError("Could not create '" + tmp.string() + "': " + Why());
  bool ok = WriteAll(fd.get(), data.data(), data.size()) && SyncData(st, fd.get());
  std::string why = ok ? "" : Why();
  if (!fd.Close() && ok) {
    ok = false;
    why = Why();
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    throw IOError("Could not write '" + tmp.string() + "': " + why);
  }
  return tmp;
}

// A shorter record leaves the tail of the longer one it was written over (the reader ignores it):
// a file whose size stays is synced without a change of its metadata. A tail this much larger
// than the record is cut off.
constexpr uint64_t kMaxRecordTail = 64u << 10;

// Writes a commit record over the one standing at `commit`, synced: one sync of the file instead
// of a synced temporary, a rename and a folder sync. False, with nothing written, when there is
// no plain file of the folder's own to write over (none yet, a link, a file linked elsewhere);
// the record is then made anew by a rename. A write torn by a crash fails the record's checksum,
// so it names nothing; the caller makes sure that everything the standing record made is on the
// disk before its record is overwritten.
bool OverwriteRecord(const StorageState& st, const fs::path& commit, std::string_view data) {
  Fd fd(::open(commit.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
  if (fd.get() < 0) return false;
  struct stat s;
  if (::fstat(fd.get(), &s) != 0 || !S_ISREG(s.st_mode) || s.st_nlink != 1) return false;
  Step("commit");
  const bool cut = static_cast<uint64_t>(s.st_size) > data.size() + kMaxRecordTail;
  bool ok = WriteAll(fd.get(), data.data(), data.size(), 0) &&
            (!cut || ::ftruncate(fd.get(), static_cast<off_t>(data.size())) == 0) && SyncData(st, fd.get());
  if (!ok || !fd.Close()) throw IOError("Could not write '" + commit.string() + "': " + Why());
  return true;
}

// Whether a file of a change is written over in place from the commit record rather than
// through a renamed temporary: a plain file of the folder's own that is already there, small
// enough to be written twice (into the record, then over the file).
constexpr size_t kMaxInPlaceRewrite = 256u << 10;
bool RewritableInPlace(const PlannedFile& f) {
  struct stat s;
  return f.bytes.size() <= kMaxInPlaceRewrite && ::lstat(f.path.c_str(), &s) == 0 && S_ISREG(s.st_mode) &&
         s.st_nlink == 1;
}

void Rename(const fs::path& from, const fs::path& to) {
  Step("rename");
  if (::rename(from.c_str(), to.c_str()) != 0) throw IOError("Could not replace '" + to.string() + "': " + Why());
}

// ---- the commit record: renames (temporary -> target) and in-place edits, relative to the folder

struct Record {
  struct Rename {
    std::string target, temporary;
  };
  struct Patch {
    std::string target;
    uint64_t newSize = 0;
    std::vector<DataFileChange::Edit> edits;
  };
  std::vector<Rename> renames;
  std::vector<Patch> patches;
};

uint64_t Fnv(std::string_view s) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : s) h = (h ^ c) * 0x100000001b3ull;
  return h;
}

void Put64(std::string& out, uint64_t v) {
  for (int k = 0; k < 8; ++k) out += static_cast<char>(v >> (8 * k));
}
void PutText(std::string& out, std::string_view s) {
  Put64(out, s.size());
  out += s;
}

std::string Encode(const Record& r) {
  std::string out = kCommitMagic;
  Put64(out, r.renames.size());
  for (const auto& m : r.renames) {
    PutText(out, m.target);
    PutText(out, m.temporary);
  }
  Put64(out, r.patches.size());
  for (const auto& p : r.patches) {
    PutText(out, p.target);
    Put64(out, p.newSize);
    Put64(out, p.edits.size());
    for (const auto& e : p.edits) {
      Put64(out, e.offset);
      PutText(out, std::string_view(reinterpret_cast<const char*>(e.bytes.data()), e.bytes.size()));
    }
  }
  Put64(out, Fnv(out));
  return out;
}

struct Reader {
  std::string_view in;
  size_t at = 0;
  uint64_t U64() {
    if (in.size() - at < 8) throw IOError("truncated");
    uint64_t v = 0;
    for (int k = 0; k < 8; ++k) v |= static_cast<uint64_t>(static_cast<unsigned char>(in[at + k])) << (8 * k);
    at += 8;
    return v;
  }
  std::string_view Text() {
    uint64_t n = U64();
    if (n > in.size() - at) throw IOError("truncated");
    std::string_view s = in.substr(at, n);
    at += n;
    return s;
  }
};

// The record ends with the checksum of what comes before it; bytes after it are the tail of a
// longer record that this one was written over and are ignored.
Record Decode(std::string_view bytes) {
  constexpr size_t kMagic = sizeof kCommitMagic - 1;
  if (bytes.size() < kMagic + 8 || bytes.substr(0, kMagic) != kCommitMagic) throw IOError("not a commit record");
  Reader body{bytes, kMagic};
  Record r;
  for (uint64_t n = body.U64(); n > 0; --n) {
    std::string target(body.Text());
    r.renames.push_back({target, std::string(body.Text())});
  }
  for (uint64_t n = body.U64(); n > 0; --n) {
    Record::Patch p;
    p.target = body.Text();
    p.newSize = body.U64();
    for (uint64_t e = body.U64(); e > 0; --e) {
      uint64_t offset = body.U64();
      std::string_view b = body.Text();
      p.edits.push_back({offset, std::vector<uint8_t>(b.begin(), b.end())});
    }
    r.patches.push_back(std::move(p));
  }
  const uint64_t expected = Fnv(bytes.substr(0, body.at));
  if (body.U64() != expected) throw IOError("the checksum does not match");
  return r;
}

// Writes the edits into the file and sets its size (a size it has already is not set again, which
// would change its metadata); running it again gives the same file. Synced before it returns, or,
// given `unsynced`, left open there for the file syncer.
void ApplyPatch(const StorageState& st, const fs::path& p, const Record::Patch& patch, std::vector<int>* unsynced) {
  Step("patch");
  Fd fd(::open(p.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
  if (fd.get() < 0) throw IOError("Could not open '" + p.string() + "': " + Why());
  struct stat s;
  if (::fstat(fd.get(), &s) != 0) throw IOError("Could not write '" + p.string() + "': " + Why());
  // The bytes past the file's end go first: the disk may refuse them (full), and until they are
  // all there the file's own bytes, its length field among them, still read as before.
  const uint64_t end = static_cast<uint64_t>(s.st_size);
  auto write = [&](const DataFileChange::Edit& e, uint64_t from, uint64_t to) {
    if (from >= to) return;
    const char* bytes = reinterpret_cast<const char*>(e.bytes.data()) + (from - e.offset);
    if (!WriteAll(fd.get(), bytes, static_cast<size_t>(to - from), static_cast<off_t>(from)))
      throw IOError("Could not write '" + p.string() + "': " + Why());
  };
  for (const auto& e : patch.edits) write(e, std::max(e.offset, end), e.offset + e.bytes.size());
  for (const auto& e : patch.edits) write(e, e.offset, std::min<uint64_t>(e.offset + e.bytes.size(), end));
  if ((end != patch.newSize && ::ftruncate(fd.get(), static_cast<off_t>(patch.newSize)) != 0) ||
      (!unsynced && !SyncData(st, fd.get())))
    throw IOError("Could not write '" + p.string() + "': " + Why());
  if (unsynced) unsynced->push_back(fd.Release());
}

// Runs the renames and patches of a committed record; running them again changes nothing
// (renames whose temporary is gone already ran, a patch writes the same bytes). The record then
// stands: the folders whose entries the renames changed wait for a sync, and the patched files
// may not change before the record is retired or replaced.
// A record read back from the disk is checked like any outside path; one this process just made
// names paths it already checked, and its patched files are synced by the file syncer while the
// caller goes on (the record, on the disk already, holds their bytes).
// Checks every name a record read back from the disk gives, as Apply does: IOError or ArgumentError
// for one that is not of this folder (such a record names nothing that can be finished).
void CheckNames(const StorageState& st, const Record& r) {
  for (const auto& m : r.renames) {
    fs::path target = CheckedIn(st.dataPath, m.target, "data");
    fs::path tmp = CheckedIn(st.dataPath, m.temporary, "data");
    if (FolderOf(tmp) != FolderOf(target) || !IsTemporaryName(tmp.filename().string()))
      throw IOError("the record names '" + m.temporary + "' as the temporary of '" + m.target + "'");
  }
  for (const auto& p : r.patches) CheckedIn(st.dataPath, p.target, "data");
}

// Whether a file holds a patch's bytes and size already (the patch ran to its end before): run
// again it would write nothing new, and a file that cannot be written (a read-only copy of a
// folder closed cleanly) needs no write. Its bytes are synced all the same, as the run would.
bool PatchHolds(const StorageState& st, const fs::path& p, const Record::Patch& patch) {
  Fd fd(::open(p.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  struct stat s;
  if (fd.get() < 0 || ::fstat(fd.get(), &s) != 0 || !S_ISREG(s.st_mode) ||
      static_cast<uint64_t>(s.st_size) != patch.newSize)
    return false;
  std::vector<uint8_t> held;
  for (const auto& e : patch.edits) {
    if (e.offset + e.bytes.size() > patch.newSize) return false;
    held.resize(e.bytes.size());
    size_t have = 0;
    while (have < held.size()) {
      ssize_t r = ::pread(fd.get(), held.data() + have, held.size() - have, static_cast<off_t>(e.offset + have));
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) return false;
      have += static_cast<size_t>(r);
    }
    if (held != e.bytes) return false;
  }
  return SyncData(st, fd.get());
}

void Apply(StorageState& st, const Record& r, bool readBack) {
  const std::string& root = st.dataPath;
  auto path = [&](const std::string& relative) {
    return readBack ? CheckedIn(root, relative, "data") : fs::path(root) / relative;
  };
  st.recordStands = true;
  for (const auto& m : r.renames) {
    fs::path target = path(m.target);
    fs::path tmp = path(m.temporary);
    if (readBack && (FolderOf(tmp) != FolderOf(target) || !IsTemporaryName(tmp.filename().string())))
      throw IOError("the record names '" + m.temporary + "' as the temporary of '" + m.target + "'");
    struct stat s;
    if (::lstat(tmp.c_str(), &s) == 0) Rename(tmp, target);
    st.unsyncedFolders.insert(FolderOf(target));
  }
  std::vector<int> unsynced;
  const bool later = !readBack && st.durable;
  try {
    for (const auto& p : r.patches) {
      fs::path target = path(p.target);
      st.standingPatches.insert(target.lexically_normal());
      if (readBack && PatchHolds(st, target, p)) continue;
      ApplyPatch(st, target, p, later ? &unsynced : nullptr);
    }
  } catch (...) {
    for (int fd : unsynced) ::close(fd);
    throw;
  }
  if (!unsynced.empty()) st.fileSyncer.Start(std::move(unsynced));
}

void Recover(StorageState& st);

// A committed record that could not be run to its end: what each of its files holds once it has.
void HoldWaiting(StorageState& st, const Record& r) {
  st.waiting.clear();
  const fs::path root(st.dataPath);
  for (const auto& m : r.renames) st.waiting[(root / m.target).lexically_normal()].temporary = root / m.temporary;
  for (const auto& p : r.patches) {
    StorageState::WaitingFile& f = st.waiting[(root / p.target).lexically_normal()];
    f.newSize = p.newSize;
    for (const auto& e : p.edits) f.edits.emplace_back(e.offset, e.bytes);
  }
}

// Waits for the file syncer. When it could not sync a file, that file may not be on the disk
// while the standing record, which is, holds its bytes: the record is run again, synced, as a
// restart would (a record that cannot be run is set aside as there).
void SettleFileSyncs(StorageState& st) {
  const std::string why = st.fileSyncer.Wait();
  if (why.empty()) return;
  Debug::LogError("A save in '" + st.dataPath + "' is finished later: " + why);
  Recover(st);
  // A record that still cannot be run stays, and so does everything it names; the save that asked
  // for the syncs is refused.
  if (!st.unfinished.empty()) throw IOError("a later save was refused while " + st.unfinished);
}

void Forget(StorageState& st) {
  st.recordStands = false;
  st.standingPatches.clear();
  st.unsyncedFolders.clear();
}

// Removes the standing record once its renames are on the disk. A patched file may change only
// after this, or after a newer record took its place: a restart must never run an old patch over
// newer contents.
void Retire(StorageState& st) {
  if (!st.recordStands) return;
  SettleFileSyncs(st);
  for (const fs::path& f : st.unsyncedFolders) SyncFolder(st, f);
  st.unsyncedFolders.clear();
  Step("retire");
  fs::path record = fs::path(st.dataPath) / kCommitFile;
  if (::unlink(record.c_str()) != 0 && errno != ENOENT)
    throw IOError("Could not remove '" + record.string() + "': " + Why());
  SyncFolder(st, fs::path(st.dataPath));
  Forget(st);
}

void DeleteStrayTemporaries(const std::string& root) {
  std::error_code ec;
  std::vector<fs::path> stray;
  for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    if (IsTemporaryName(it->path().filename().string()) && !it->is_directory(ec)) stray.push_back(it->path());
  }
  for (const fs::path& p : stray) fs::remove(p, ec);
}

void Recover(StorageState& st) {
  // Running the record again writes and syncs every file it patched; a sync under way is moot.
  st.fileSyncer.Wait();
  fs::path record = fs::path(st.dataPath) / kCommitFile;
  struct stat s;
  if (::lstat(record.c_str(), &s) == 0) {
    Step("recover");
    std::optional<Record> read;
    try {
      read = Decode(ReadCapped(record, "commit record", kMaxCommitRecord));
      CheckNames(st, *read);
    } catch (const ShoreholdError& e) {
      read.reset();
      Forget(st);
      st.unfinished.clear();
      st.waiting.clear();
      Debug::LogError("The interrupted save in '" + st.dataPath + "' could not be finished: " + e.what());
      // An unreadable record names nothing that can be finished; keep it for inspection.
      std::error_code ec;
      if (fs::exists(record, ec)) {
        fs::path bad = record;
        bad += ".bad";
        fs::rename(record, bad, ec);
      }
    }
    if (read) {
      try {
        // Run again, the record stands as the last change's does: the next change writes its own
        // over it instead of making a new one, and nothing is removed or synced for it now.
        Apply(st, *read, true);
        FinishedIn(st.dataPath);
        st.unfinished.clear();
        st.waiting.clear();
      } catch (const ShoreholdError& e) {
        // A record that reads is the one copy of its change: it stays, with the temporaries its
        // renames still need, until its writes succeed, and no other write may land before.
        Forget(st);
        const std::string why = std::string("a save waits to be finished in '") + st.dataPath + "': " + e.what();
        if (why != st.unfinished) Debug::LogError(why);
        NoteWaiting(why, st.dataPath);
        st.unfinished = why;
        HoldWaiting(st, *read);
        return;
      }
    }
  }
  DeleteStrayTemporaries(st.dataPath);
}

// With st.folderMutex held: a first use of the folder (or one after a change that could not be
// finished) runs its standing record; recovered only when that worked.
void RecoverNow(StorageState& st) {
  std::error_code ec;
  if (!st.dataPath.empty() && fs::is_directory(st.dataPath, ec)) Recover(st);
  st.recovered = st.unfinished.empty();
}

bool InDataFolder(const StorageState& st, const fs::path& p) {
  if (st.dataPath.empty()) return false;
  std::error_code ec;
  fs::path root = fs::absolute(st.dataPath, ec).lexically_normal();
  fs::path file = fs::absolute(p, ec).lexically_normal();
  return !ec && IsInside(file, root);
}

}  // namespace

fs::path ResolveIn(const std::string& root, std::string_view relativePath, const char* what, bool dataFolder) {
  fs::path inRoot;
  fs::path p = CheckedIn(root, relativePath, what, &inRoot);
  if (!dataFolder) return p;
  // The preferences file, the commit record and temporaries belong to the folder's own bookkeeping.
  std::string name = inRoot.filename().string();
  bool top = std::distance(inRoot.begin(), inRoot.end()) == 1;
  if (top && (SameNameIgnoringCase(name, kPrefsFile) || SameNameIgnoringCase(name, std::string(kPrefsFile) + ".tmp"))) {
    throw ArgumentError("The file name is reserved for the stored preferences: " + std::string(relativePath),
                        "relativePath");
  }
  if ((top && (SameNameIgnoringCase(name, kCommitFile) || SameNameIgnoringCase(name, kLockFile))) ||
      IsTemporaryName(name)) {
    throw ArgumentError("The file name is reserved for the data folder's saves: " + std::string(relativePath),
                        "relativePath");
  }
  return p;
}

fs::path PrefsPath(const std::string& dataRoot) { return CheckedIn(dataRoot, kPrefsFile, "data"); }

std::string ReadCapped(const fs::path& p, const std::string& label, size_t maxBytes) {
  Fd fd(::open(p.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) throw IOError("Could not open " + label + " file '" + p.string() + "': " + Why());
  struct stat s;
  if (::fstat(fd.get(), &s) != 0 || !S_ISREG(s.st_mode))
    throw IOError("The " + label + " file '" + p.string() + "' is not a regular file.");
  auto tooLarge = [&] {
    return IOError("The " + label + " file '" + p.string() + "' is larger than " + std::to_string(maxBytes) +
                   " bytes.");
  };
  if (static_cast<uint64_t>(s.st_size) > maxBytes) throw tooLarge();
  std::string out(static_cast<size_t>(s.st_size), '\0');
  size_t have = 0;
  for (;;) {
    if (have == out.size()) {
      if (out.size() > maxBytes) throw tooLarge();  // it grew while being read
      // One byte past the cap is enough to see that the file is too large.
      size_t room = maxBytes == SIZE_MAX ? maxBytes : maxBytes + 1;
      out.resize(std::min(room, std::max<size_t>(out.size() * 2, 4096)));
    }
    ssize_t r = ::read(fd.get(), out.data() + have, out.size() - have);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) throw IOError("Could not read " + label + " file '" + p.string() + "': " + Why());
    if (r == 0) break;
    have += static_cast<size_t>(r);
  }
  if (have > maxBytes) throw tooLarge();
  out.resize(have);
  return out;
}

void EnsureRecovered(StorageState& st) {
  if (st.recovered.load()) return;
  std::lock_guard lock(st.folderMutex);
  // A standing record that could not be run is run again by the next write; reads meanwhile see
  // the files as they are.
  if (st.recovered.load() || !st.unfinished.empty()) return;
  RecoverNow(st);
}

void BeforeWriting(StorageState& st, const fs::path& p) {
  if (!InDataFolder(st, p)) return;
  if (!st.recovered.load()) RecoverNow(st);
  if (!st.unfinished.empty()) throw IOError("a later save was refused while " + st.unfinished);
}

std::optional<std::string> ReadWaiting(StorageState& st, const fs::path& p, size_t maxBytes) {
  auto it = st.waiting.find(p.lexically_normal());
  if (it == st.waiting.end()) return std::nullopt;
  const StorageState::WaitingFile& f = it->second;
  std::error_code ec;
  if (!f.temporary.empty()) {
    // The rename has not run while its temporary is there; once it has, the file is the new one.
    if (fs::is_regular_file(f.temporary, ec)) return ReadCapped(f.temporary, "data", maxBytes);
    return std::nullopt;
  }
  if (f.newSize > maxBytes)
    throw IOError("The data file '" + p.string() + "' is larger than " + std::to_string(maxBytes) + " bytes.");
  // The edits over whatever of them the file holds already (running them again gives the same file).
  std::string bytes = fs::is_regular_file(p, ec) ? ReadCapped(p, "data", SIZE_MAX) : std::string();
  bytes.resize(static_cast<size_t>(f.newSize));
  for (const auto& [offset, edit] : f.edits) {
    if (offset >= bytes.size()) continue;
    const size_t n = std::min<size_t>(edit.size(), bytes.size() - static_cast<size_t>(offset));
    std::copy_n(reinterpret_cast<const char*>(edit.data()), n, bytes.begin() + static_cast<ptrdiff_t>(offset));
  }
  return bytes;
}

bool WaitingHolds(StorageState& st, const fs::path& p) { return st.waiting.count(p.lexically_normal()) != 0; }

std::string UnwritableFile(const std::string& root) {
  std::error_code ec;
  for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The preferences are replaced through a rename; the commit record, the lock file and
    // temporaries are the folder's own; a file kept aside as unreadable is never written again.
    if (SameNameIgnoringCase(name, kPrefsFile) || SameNameIgnoringCase(name, kCommitFile) ||
        SameNameIgnoringCase(name, kLockFile) || IsTemporaryName(name) || name.find(".bad") != std::string::npos)
      continue;
    struct stat s;
    if (::lstat(it->path().c_str(), &s) != 0 || !S_ISREG(s.st_mode)) continue;
    Fd fd(::open(it->path().c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) return "the file '" + it->path().string() + "' cannot be opened for writing: " + Why();
  }
  return "";
}

std::string SaveFailure() {
  std::lock_guard lock(g_failureMutex);
  return g_failures.empty() ? std::string() : g_failures.front().why;
}

std::vector<std::string> SaveFailures() {
  std::lock_guard lock(g_failureMutex);
  std::vector<std::string> out;
  for (const SaveFailureNote& n : g_failures) out.push_back(n.why);
  return out;
}

void NoteSaveFailure(const std::string& why) { NoteFailure(why); }

void ReplaceFile(StorageState& st, const fs::path& p, std::string_view data) {
  std::lock_guard lock(st.folderMutex);
  BeforeWriting(st, p);
  BeforeChanging(st, p);
  fs::path tmp = WriteTemporary(st, p, data);
  try {
    Rename(tmp, p);
  } catch (...) {
    ::unlink(tmp.c_str());
    throw;
  }
  SyncFolder(st, FolderOf(p));
}

void BeforeChanging(StorageState& st, const fs::path& p) {
  if (st.recordStands && st.standingPatches.count(p.lexically_normal())) Retire(st);
}

void FinishFileSyncs(StorageState& st) {
  // The record stays in its folder, whose next use runs it again should a sync have failed.
  if (std::string why = st.fileSyncer.Wait(); !why.empty())
    Debug::LogError("A save in '" + st.dataPath + "' is finished at the folder's next use: " + why);
}

void ForgetStandingRecord(StorageState& st) {
  FinishFileSyncs(st);
  Forget(st);
}

void SetFileSyncHook(void (*hook)()) { g_fileSyncHook = hook; }

void SetStepObserver(void (*observer)(const char*)) { g_observer = observer; }

namespace {
// The change under CommitChange, which notes a failure for the run to report.
void CommitChangeIn(StorageState& st, std::vector<PlannedFile>& files) {
  const std::string& root = st.dataPath;
  // An edit in place needs the file as the caller last wrote it; anything else takes the whole
  // content (asked for before the folder lock, which the content's makers never wait behind).
  for (PlannedFile& f : files) {
    if (!f.patch) continue;
    struct stat s;
    if (::lstat(f.path.c_str(), &s) != 0 || !S_ISREG(s.st_mode) || static_cast<uint64_t>(s.st_size) != f.size) {
      f.bytes = f.whole();
      f.patch = false;
    }
  }
  if (files.size() == 1 && !files[0].patch) {
    const auto& b = files[0].bytes;
    ReplaceFile(st, files[0].path, std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
    return;
  }

  std::lock_guard lock(st.folderMutex);
  // A record that could not be run to its end is run first: the new one would take its place.
  BeforeWriting(st, fs::path(root) / kCommitFile);
  // The standing record is written over below: the files it patched must be on the disk first.
  SettleFileSyncs(st);
  Record record;
  std::vector<fs::path> temporaries;
  std::set<fs::path> folders;
  fs::path commit = fs::path(root) / kCommitFile;
  bool recordNamed = false;
  auto relative = [&](const fs::path& p) { return p.lexically_relative(root).string(); };
  try {
    for (PlannedFile& f : files) {
      if (f.patch) {
        struct stat s;
        if (::lstat(f.path.c_str(), &s) != 0 || static_cast<uint64_t>(s.st_size) != f.size)
          throw IOError("The file '" + f.path.string() + "' changed while its save was prepared.");
        record.patches.push_back({relative(f.path), f.newSize, f.edits});
        continue;
      }
      if (RewritableInPlace(f)) {
        // The record carries the new content and the file is written over after the commit:
        // no new file, no rename and no folder sync, and a restart writes it again.
        record.patches.push_back({relative(f.path), f.bytes.size(), {{0, std::move(f.bytes)}}});
        continue;
      }
      temporaries.push_back(
          WriteTemporary(st, f.path, std::string_view(reinterpret_cast<const char*>(f.bytes.data()), f.bytes.size())));
      record.renames.push_back({relative(f.path), relative(temporaries.back())});
      folders.insert(FolderOf(f.path));
    }
    // One sync of each folder puts the temporaries on the disk, and with them the renames of the
    // record this one replaces, before the new record can be.
    Step("sync");
    folders.insert(st.unsyncedFolders.begin(), st.unsyncedFolders.end());
    for (const fs::path& f : folders) SyncFolder(st, f);
    st.unsyncedFolders.clear();
    const std::string encoded = Encode(record);
    // From the first byte written over it, the standing record is gone: a failure drops the file.
    recordNamed = true;
    if (!OverwriteRecord(st, commit, encoded)) {
      recordNamed = false;
      temporaries.push_back(WriteTemporary(st, commit, encoded));
      Step("commit");
      if (::rename(temporaries.back().c_str(), commit.c_str()) != 0)
        throw IOError("Could not write '" + commit.string() + "': " + Why());
      temporaries.pop_back();
      recordNamed = true;
      SyncFolder(st, fs::path(root));
    }
  } catch (const ShoreholdError&) {
    // Nothing was renamed yet: dropping the temporaries (and a record the disk may not hold)
    // leaves every file as it was. A record that took the standing one's place goes with it;
    // what that one made was already on the disk.
    if (recordNamed) {
      ::unlink(commit.c_str());
      Forget(st);
    }
    for (const fs::path& t : temporaries) ::unlink(t.c_str());
    throw;
  }
  // Committed: from here on the change happens, now or at the folder's next use. The new record
  // replaced the standing one, whose patched files are free again.
  st.standingPatches.clear();
  try {
    Apply(st, record, false);
  } catch (const ShoreholdError& e) {
    // On the disk in its record, the change is made: the next write of the folder (or its next
    // start) runs the record again, and until it can, nothing else is written there.
    const std::string why = std::string("a save waits to be finished in '") + root + "': " + e.what();
    Debug::LogError(why);
    Forget(st);
    st.unfinished = why;
    st.recovered = false;
    HoldWaiting(st, record);
    NoteWaiting(why, root);
  }
}
}  // namespace

void CommitChange(StorageState& st, std::vector<PlannedFile>& files) {
  EnsureRecovered(st);
  try {
    CommitChangeIn(st, files);
  } catch (const ShoreholdError& e) {
    NoteFailure(e.what());
    throw;
  }
}

}  // namespace engine_detail

void FileSyncer::Start(std::vector<int> fds) {
  if (thread_.joinable()) thread_.join();  // keeps its failure for the next Wait
  thread_ = std::thread([this, fds = std::move(fds)] {
    if (auto* hook = engine_detail::g_fileSyncHook.load()) hook();
    for (int fd : fds) {
      if (::fdatasync(fd) != 0 && error_.empty()) error_ = "a file could not be synced: " + engine_detail::Why();
      ::close(fd);
    }
  });
}

std::string FileSyncer::Wait() {
  if (thread_.joinable()) thread_.join();
  return std::exchange(error_, std::string());
}
