/*
 * Serves packaged files, the data folder, output folders and the player's preferences from the
 * StorageState of the running engine. Relative paths go through ResolveIn, and data-folder paths
 * through InData, which also has recovery done first; replacing files and committing changes is
 * left to engine_detail. Preferences are loaded at first use, changed in memory under prefsMutex,
 * and written by Save, by a change of data path or at shutdown. Where both mutexes are held here,
 * prefsMutex is taken before folderMutex.
 */
#include "engine/io/Storage.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <variant>

#include "base/Errors.h"
#include "engine/core/Debug.h"
#include "engine/core/detail/EngineState.h"
#include "engine/io/OutputFolder.h"
#include "engine/io/detail/DataFolder.h"
#include "engine/io/detail/StorageState.h"

namespace fs = std::filesystem;

namespace {
// Compared as a whole line when loading: a file with any other first line is reported as corrupt
// and the defaults are used.
constexpr const char* kPrefsHeader = "shorehold-prefs 1";
// Preferences are a few dozen short lines; a larger file is not ours.
constexpr size_t kMaxPrefsBytes = 1u << 20;
// The most a whole-file read takes: a packaged file (the configuration, a baked navigation mesh,
// the text catalogue) and a data-folder file read without a cap of its own. A larger one is
// refused rather than read into memory whatever its size.
constexpr size_t kMaxPackagedFileBytes = size_t{256} << 20;
constexpr size_t kMaxDataFileBytes = size_t{64} << 20;

using engine_detail::ResolveIn;

StorageState& St() { return engine_detail::Storage(CurrentState()); }

// Resolves the path before recovery is asked for. Callers that need folderMutex take it after this
// returns, never around it.
fs::path InData(std::string_view relativePath) {
  StorageState& st = St();
  fs::path p = ResolveIn(st.dataPath, relativePath, "data", true);
  engine_detail::EnsureRecovered(st);
  return p;
}

std::string_view View(std::span<const uint8_t> bytes) {
  return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// ---- prefs file: a header line, then "<type> <escaped key> <value>" per line ----

std::string Escape(std::string_view s) {
  // A space separates the fields and a newline ends the entry, so neither may appear raw in a key
  // or value. The backslash is doubled so that Unescape can tell a written escape from plain text:
  // "my key" becomes "my\skey".
  std::string out;
  for (char c : s) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case ' ':
        out += "\\s";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += c;
    }
  }
  return out;
}

bool Unescape(std::string_view s, std::string& out) {
  out.clear();
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c != '\\') {
      out += c;
      continue;
    }
    // A backslash with nothing after it is an error, as is an unknown letter below. On false, out
    // holds only the part read so far.
    if (++i == s.size()) return false;
    switch (s[i]) {
      case '\\':
        out += '\\';
        break;
      case 's':
        out += ' ';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      default:
        return false;
    }
  }
  return true;
}

// Stops at the first bad line and returns false with out partly filled, so the caller must parse
// into a map it can throw away. When a key appears twice, the later line wins.
bool ParsePrefs(const std::string& text, std::map<std::string, StorageState::Value, std::less<>>& out,
                std::string& error) {
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != kPrefsHeader) {
    error = "unknown header";
    return false;
  }
  int lineNo = 1;
  while (std::getline(in, line)) {
    ++lineNo;
    if (line.empty()) continue;
    size_t a = line.find(' ');
    size_t b = a == std::string::npos ? a : line.find(' ', a + 1);
    // The first space must be at index 1, as the type is one letter. For "i my\skey 5" a is 1 and
    // b is 9, so the key is the 7 characters from index 2 and the value is "5".
    if (a != 1 || b == std::string::npos) {
      error = "malformed line " + std::to_string(lineNo);
      return false;
    }
    char type = line[0];
    std::string key, value;
    if (!Unescape(std::string_view(line).substr(a + 1, b - a - 1), key) ||
        !Unescape(std::string_view(line).substr(b + 1), value)) {
      error = "bad escape on line " + std::to_string(lineNo);
      return false;
    }
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old error would
    // otherwise reject a good number.
    errno = 0;
    if (type == 'i') {
      long long v = std::strtoll(value.c_str(), &end, 10);
      // The end check refuses trailing text such as "12x". The range check is needed besides
      // errno: 2147483648 fits a long long but not an int.
      if (value.empty() || *end || errno || v < INT32_MIN || v > INT32_MAX) {
        error = "bad int on line " + std::to_string(lineNo);
        return false;
      }
      out[key] = static_cast<int>(v);
    } else if (type == 'f') {
      float v = std::strtof(value.c_str(), &end);
      if (value.empty() || *end) {
        error = "bad float on line " + std::to_string(lineNo);
        return false;
      }
      out[key] = v;
    } else if (type == 's') {
      // An empty text is valid: its line ends right after the second space.
      out[key] = value;
    } else {
      error = "unknown type on line " + std::to_string(lineNo);
      return false;
    }
  }
  return true;
}

// Entries come out in the map's key order, so equal preferences always give the same bytes.
std::string FormatPrefs(const std::map<std::string, StorageState::Value, std::less<>>& prefs) {
  std::string out = std::string(kPrefsHeader) + "\n";
  char buf[64];
  for (const auto& [key, v] : prefs) {
    if (auto* i = std::get_if<int>(&v)) {
      out += "i " + Escape(key) + " " + std::to_string(*i) + "\n";
    } else if (auto* f = std::get_if<float>(&v)) {
      // Hexadecimal digits hold the float's bits without decimal rounding: 0.1f is written as
      // 0x1.99999ap-4, which strtof reads back as the same float.
      std::snprintf(buf, sizeof buf, "%a", static_cast<double>(*f));  // exact round trip
      out += "f " + Escape(key) + " " + buf + "\n";
    } else {
      out += "s " + Escape(key) + " " + Escape(std::get<std::string>(v)) + "\n";
    }
  }
  return out;
}

// Call with prefsMutex held. It tries once per data path: loaded is set before the read, so a
// failed load is not repeated and logged again at every access. SetPersistentDataPath clears the
// flag.
void EnsureLoaded(StorageState& st) {
  if (st.loaded) return;
  st.loaded = true;
  st.onDisk = false;
  st.loadError.clear();
  st.prefs.clear();
  // Without a data folder the preferences live in memory only; SavePrefs returns early for the
  // same case.
  if (st.dataPath.empty()) return;
  std::string text;
  try {
    fs::path p = engine_detail::PrefsPath(st.dataPath);
    engine_detail::EnsureRecovered(st);
    std::error_code ec;
    // A missing file is no error, just empty preferences with onDisk false. The status is taken of
    // the entry itself, so a link that leads nowhere still counts as present and goes on to the
    // read.
    if (!fs::exists(fs::symlink_status(p, ec))) return;
    text = engine_detail::ReadCapped(p, "preferences", kMaxPrefsBytes);
  } catch (const std::exception& e) {
    st.loadError = std::string(e.what()) + " Defaults are used.";
  }
  if (st.loadError.empty()) {
    // Parsed into a map of its own, so that a file that breaks off in the middle leaves the
    // preferences empty rather than half filled.
    std::map<std::string, StorageState::Value, std::less<>> parsed;
    std::string error;
    if (ParsePrefs(text, parsed, error)) {
      st.prefs = std::move(parsed);
      st.onDisk = true;
    } else {
      st.loadError = "The preferences file '" + (fs::path(st.dataPath) / "prefs.txt").string() + "' is corrupt (" +
                     error + "); defaults are used.";
    }
  }
  if (!st.loadError.empty()) Debug::LogError(st.loadError);
}

// Writes the preferences; a failure is logged (once until a save works again) and the values stay
// unsaved for the next try.
void SavePrefs(StorageState& st) {
  // Preferences that were never loaded must not be written: the empty map would replace the file's
  // contents. Callers hold prefsMutex.
  if (!st.loaded || st.dataPath.empty()) return;
  try {
    fs::path p = engine_detail::PrefsPath(st.dataPath);
    engine_detail::ReplaceFile(st, p, FormatPrefs(st.prefs));
  } catch (const std::exception& e) {
    std::string why = std::string("The preferences were not saved: ") + e.what();
    // Compared by message, so a failure with another cause is logged even when no save has worked
    // in between.
    if (why != st.saveError) Debug::LogError(why);
    st.saveError = why;
    st.dirty = true;
    st.onDisk = false;
    return;
  }
  st.saveError.clear();
  st.dirty = false;
  st.onDisk = true;
}
}  // namespace

namespace engine_detail {
// The preferences go first, so that their write comes before the file syncs are finished.
// prefsMutex is let go before folderMutex is taken.
void StorageShutdown(StorageState& st) {
  {
    std::lock_guard<std::recursive_mutex> lock(st.prefsMutex);
    if (st.dirty) SavePrefs(st);
  }
  std::lock_guard<std::mutex> folder(st.folderMutex);
  engine_detail::FinishFileSyncs(st);
}
}  // namespace engine_detail

// ---- Application ----

const std::string& Application::PersistentDataPath() { return St().dataPath; }
void Application::SetPersistentDataPath(std::string path) {
  StorageState& st = St();
  std::lock_guard<std::recursive_mutex> lock(st.prefsMutex);
  // Unsaved values belong to the old folder, so they are written before dataPath changes. After
  // that the cached state is dropped, and the new folder's preferences are read at their first
  // use.
  if (st.dirty) SavePrefs(st);
  st.dataPath = std::move(path);
  st.loaded = false;
  st.dirty = false;
  st.prefs.clear();
  st.loadError.clear();
  st.saveError.clear();
  // Recovery, unfinished and waiting changes also describe the old folder; with recovered false,
  // the next access asks for recovery of the new one.
  std::lock_guard<std::mutex> folder(st.folderMutex);
  st.recovered = false;
  st.unfinished.clear();
  st.waiting.clear();
  engine_detail::ForgetStandingRecord(st);
}
const std::string& Application::PackagedDataPath() { return St().packagedPath; }
void Application::SetPackagedDataPath(std::string path) { St().packagedPath = std::move(path); }

// ---- files ----

bool PackagedFiles::Exists(std::string_view relativePath) {
  // With the error code passed, a file that cannot be examined counts as absent instead of
  // throwing.
  std::error_code ec;
  return fs::is_regular_file(ResolveIn(St().packagedPath, relativePath, "packaged", false), ec);
}
std::string PackagedFiles::ReadAllText(std::string_view relativePath) {
  fs::path p = ResolveIn(St().packagedPath, relativePath, "packaged", false);
  std::error_code ec;
  if (!fs::is_regular_file(p, ec)) throw IOError("The packaged file '" + std::string(relativePath) + "' is missing.");
  return engine_detail::ReadCapped(p, "packaged", kMaxPackagedFileBytes);
}
std::vector<uint8_t> PackagedFiles::ReadAllBytes(std::string_view relativePath) {
  std::string s = ReadAllText(relativePath);
  return std::vector<uint8_t>(s.begin(), s.end());
}

bool DataFiles::Exists(std::string_view relativePath) {
  fs::path p = InData(relativePath);
  std::error_code ec;
  if (fs::is_regular_file(p, ec)) return true;
  // The file may exist only in a change that still waits to be finished. ReadData would serve it
  // from there, so it counts as existing.
  std::lock_guard lock(St().folderMutex);
  return engine_detail::WaitingHolds(St(), p);
}
namespace {
// A change writes some files over in place: a read waits for the change under way, so that it
// sees the file before or after it, never half written. A change that waits to be finished (the
// disk did not take its writes) is read as it leaves the file.
std::string ReadData(std::string_view relativePath, size_t maxBytes) {
  fs::path p = InData(relativePath);
  std::lock_guard lock(St().folderMutex);
  // The waiting change is asked before the disk, whose copy may be missing or older than what was
  // saved.
  if (std::optional<std::string> waiting = engine_detail::ReadWaiting(St(), p, maxBytes)) return *waiting;
  std::error_code ec;
  if (!fs::is_regular_file(p, ec)) throw IOError("The data file '" + std::string(relativePath) + "' is missing.");
  return engine_detail::ReadCapped(p, "data", maxBytes);
}
}  // namespace
std::string DataFiles::ReadAllText(std::string_view relativePath) { return ReadData(relativePath, kMaxDataFileBytes); }
std::vector<uint8_t> DataFiles::ReadAllBytes(std::string_view relativePath) {
  return ReadAllBytes(relativePath, kMaxDataFileBytes);
}
std::vector<uint8_t> DataFiles::ReadAllBytes(std::string_view relativePath, size_t maxBytes) {
  std::string s = ReadData(relativePath, maxBytes);
  return std::vector<uint8_t>(s.begin(), s.end());
}
namespace {
void WriteData(std::string_view relativePath, std::string_view bytes) {
  fs::path p = InData(relativePath);
  try {
    // Only the write itself is in the try: a path refused by InData is the caller's mistake and is
    // not noted as a failed save. The error is noted for later reports and still reaches the
    // caller.
    engine_detail::ReplaceFile(St(), p, bytes);
  } catch (const ShoreholdError& e) {
    engine_detail::NoteSaveFailure(e.what());
    throw;
  }
}
}  // namespace
void DataFiles::WriteAllText(std::string_view relativePath, std::string_view text) { WriteData(relativePath, text); }
void DataFiles::WriteAllBytes(std::string_view relativePath, std::span<const uint8_t> bytes) {
  WriteData(relativePath, View(bytes));
}
bool DataFiles::Delete(std::string_view relativePath) {
  fs::path p = InData(relativePath);
  StorageState& st = St();
  std::lock_guard lock(st.folderMutex);
  // Both calls come before the file is touched and under the same lock as the removal, so no other
  // holder of folderMutex gets in between.
  engine_detail::BeforeWriting(st, p);
  engine_detail::BeforeChanging(st, p);
  std::error_code ec;
  // The error code is not reported: false means that nothing was there or that it could not be
  // removed.
  return fs::remove(p, ec);
}
std::string DataFiles::FullPath(std::string_view relativePath) { return InData(relativePath).string(); }

// Renames the file to the first free name and returns that name, relative to the data folder. For
// "a.dat" the tries are "a.dat.bad", "a.dat.bad.2" and so on to "a.dat.bad.999", after which it
// throws.
std::string DataFiles::MoveAside(std::string_view relativePath) {
  fs::path p = InData(relativePath);
  StorageState& st = St();
  std::lock_guard lock(st.folderMutex);
  engine_detail::BeforeWriting(st, p);
  engine_detail::BeforeChanging(st, p);
  std::string base = std::string(relativePath) + ".bad";
  for (int n = 1; n < 1000; ++n) {
    std::string name = n == 1 ? base : base + "." + std::to_string(n);
    fs::path to = ResolveIn(st.dataPath, name, "data", true);
    std::error_code ec;
    // The name itself is examined, not what a link leads to: a dangling link counts as taken,
    // since rename would otherwise replace it.
    if (fs::exists(fs::symlink_status(to, ec))) continue;
    fs::rename(p, to, ec);
    if (ec) throw IOError("Could not move '" + p.string() + "' aside: " + ec.message());
    return name;
  }
  throw IOError("Could not move '" + p.string() + "' aside: too many earlier copies.");
}

// Tries the folder by doing what a save does, and returns the first reason it fails. The probe is
// written through the same ReplaceFile as real saves and then removed, so both rights are tested.
std::string DataFiles::CheckWritable() {
  StorageState& st = St();
  if (st.dataPath.empty()) return "no data folder is set";
  std::error_code ec;
  fs::create_directories(st.dataPath, ec);
  if (ec) return "the folder cannot be created: " + ec.message();
  if (!fs::is_directory(st.dataPath, ec)) return "it is not a folder";
  try {
    engine_detail::EnsureRecovered(st);
    fs::path probe = fs::path(st.dataPath) / "write-check";
    engine_detail::ReplaceFile(st, probe, "ok");
    fs::remove(probe, ec);
    if (ec) return "a file cannot be removed: " + ec.message();
  } catch (const std::exception& e) {
    return e.what();
  }
  // Saves write the save files over in place: one that cannot be opened for writing (restored
  // from a read-only copy) would fail every save that names it.
  return engine_detail::UnwritableFile(st.dataPath);
}

void DataFiles::SetDurable(bool durable) { St().durable = durable; }
void DataFiles::SetStepObserver(void (*observer)(const char* step)) { engine_detail::SetStepObserver(observer); }

// ---- DataFileChange ----

DataFileChange::Item& DataFileChange::Slot(std::string_view relativePath) {
  // Keeps one item for each path, in the order first named, so a later Replace or Patch of a path
  // takes the place of the earlier one. Paths are compared as text: "a/b" and "a//b" are two
  // items.
  for (Item& item : items_)
    if (item.relativePath == relativePath) return item;
  items_.emplace_back();
  items_.back().relativePath = std::string(relativePath);
  return items_.back();
}

void DataFileChange::Replace(std::string_view relativePath, std::vector<uint8_t> bytes) {
  Item& item = Slot(relativePath);
  // The patch fields are reset as well, since the slot may hold an earlier Patch of the same path.
  item.bytes = std::move(bytes);
  item.patch = false;
  item.edits.clear();
  item.whole = nullptr;
}

void DataFileChange::Patch(std::string_view relativePath, uint64_t size, std::vector<Edit> edits, uint64_t newSize,
                           std::function<std::vector<uint8_t>()> whole) {
  Item& item = Slot(relativePath);
  item.bytes.clear();
  item.patch = true;
  item.size = size;
  item.newSize = newSize;
  item.edits = std::move(edits);
  item.whole = std::move(whole);
}

// Resolves every path before CommitChange is called, so a path that is refused stops the change
// before any of its files is handed over.
void DataFileChange::Commit() {
  if (items_.empty()) return;
  std::vector<engine_detail::PlannedFile> files;
  for (Item& item : items_) {
    engine_detail::PlannedFile& f = files.emplace_back();
    f.path = InData(item.relativePath);
    f.bytes = std::move(item.bytes);
    f.patch = item.patch;
    f.size = item.size;
    f.newSize = item.newSize;
    f.edits = std::move(item.edits);
    f.whole = std::move(item.whole);
  }
  // Emptied before the commit: the contents have been moved out, and a second Commit does nothing,
  // even after a failure.
  items_.clear();
  engine_detail::CommitChange(St(), files);
}

// ---- OutputFolder ----

OutputFolder::OutputFolder(std::string root, std::string sub) : root_(std::move(root)), sub_(std::move(sub)) {
  // "." means the root itself, like "". The root is taken as given; only sub is checked against
  // it.
  if (sub_ == ".") sub_.clear();
  fs::path folder = sub_.empty() ? fs::path(root_) : ResolveIn(root_, sub_, "output", false);
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder, ec))
    throw IOError("The output folder '" + folder.string() + "' cannot be made" + (ec ? ": " + ec.message() : "."));
  // Made through a link that was planted meanwhile, it would lead out: checked once more.
  if (!sub_.empty()) ResolveIn(root_, sub_, "output", false);
}

fs::path OutputFolder::Checked(std::string_view name) const {
  // Resolved from the root rather than from the subfolder, so the subfolder is checked again at
  // each write, in case a link has replaced it. With sub "run1", the name "log.txt" is checked as
  // "run1/log.txt".
  return ResolveIn(root_, sub_.empty() ? std::string(name) : sub_ + "/" + std::string(name), "output", false);
}

void OutputFolder::Write(std::string_view name, std::string_view bytes) const {
  engine_detail::ReplaceFile(St(), Checked(name), bytes);
}

void OutputFolder::Write(std::string_view name, const std::vector<uint8_t>& bytes) const { Write(name, View(bytes)); }

std::vector<std::string> OutputFolder::Names() const {
  fs::path folder = sub_.empty() ? fs::path(root_) : ResolveIn(root_, sub_, "output", false);
  std::vector<std::string> names;
  std::error_code ec;
  // An error ends the walk without throwing: a missing folder gives an empty list, and a failure
  // midway gives the names found so far.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    names.push_back(it->path().filename().string());
  return names;
}

bool OutputFolder::Delete(std::string_view name) const {
  // A name of the folder itself: a link there is removed, never followed.
  fs::path entry{std::string(name)};
  // The name must be a single component, so "a/b", "a/" and "/a" are refused along with the folder
  // and its parent.
  if (entry.empty() || entry.has_parent_path() || entry == "." || entry == "..")
    throw ArgumentError("Not a file name of the output folder: " + std::string(name), "name");
  // Only the folder is resolved. Resolving the entry too would judge a link by its target, while
  // remove takes away the link itself.
  fs::path folder = sub_.empty() ? fs::path(root_) : ResolveIn(root_, sub_, "output", false);
  std::error_code ec;
  return fs::remove(folder / entry, ec);
}

// ---- PlayerPrefs ----

namespace {
using Lock = std::lock_guard<std::recursive_mutex>;

// Finds a value only under the type it was stored with: an int 3 read through GetFloat gives the
// caller's default. The result is a copy, as the lock ends with this call.
template <class T>
std::optional<T> Lookup(std::string_view key) {
  StorageState& st = St();
  Lock lock(st.prefsMutex);
  EnsureLoaded(st);
  auto it = st.prefs.find(key);
  if (it == st.prefs.end()) return std::nullopt;
  if (const T* v = std::get_if<T>(&it->second)) return *v;
  return std::nullopt;
}
void Store(std::string_view key, StorageState::Value v) {
  StorageState& st = St();
  Lock lock(st.prefsMutex);
  EnsureLoaded(st);
  // A key set to the value it holds changes nothing to save (the settings write theirs often).
  auto it = st.prefs.find(key);
  if (it != st.prefs.end()) {
    // Equality includes the type, so a float 1 stored over an int 1 is a change. A NaN equals
    // nothing, so storing one always marks the preferences dirty.
    if (it->second == v) return;
    it->second = std::move(v);
  } else {
    st.prefs.emplace(std::string(key), std::move(v));
  }
  st.dirty = true;
}
}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  auto v = Lookup<int>(key);
  return v ? *v : defaultValue;
}
void PlayerPrefs::SetInt(std::string_view key, int value) { Store(key, value); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  auto v = Lookup<float>(key);
  return v ? *v : defaultValue;
}
void PlayerPrefs::SetFloat(std::string_view key, float value) { Store(key, value); }
Str PlayerPrefs::GetString(std::string_view key, const Str& defaultValue) {
  auto v = Lookup<std::string>(key);
  return v ? Str(*v) : defaultValue;
}
// A null string is stored as empty text, so the key exists afterwards and no longer yields the
// default.
void PlayerPrefs::SetString(std::string_view key, const Str& value) { Store(key, value.ValueOr("")); }
bool PlayerPrefs::HasKey(std::string_view key) {
  StorageState& st = St();
  Lock lock(st.prefsMutex);
  EnsureLoaded(st);
  return st.prefs.find(key) != st.prefs.end();
}
void PlayerPrefs::DeleteKey(std::string_view key) {
  StorageState& st = St();
  Lock lock(st.prefsMutex);
  EnsureLoaded(st);
  if (auto it = st.prefs.find(key); it != st.prefs.end()) {
    st.prefs.erase(it);
    st.dirty = true;
  }
}
void PlayerPrefs::DeleteAll() {
  StorageState& st = St();
  Lock lock(st.prefsMutex);
  EnsureLoaded(st);
  st.prefs.clear();
  // Set even when there was nothing to clear, so the next Save writes a file holding just the
  // header.
  st.dirty = true;
}
void PlayerPrefs::Save() {
  StorageState& st = St();
  Lock lock(st.prefsMutex);
  EnsureLoaded(st);
  // Being clean is not enough to skip the write: with no file yet, or after one that could not be
  // loaded, onDisk is false and the file is written.
  if (!st.dirty && st.onDisk) return;
  SavePrefs(st);
}
const std::string& PlayerPrefs::LoadError() {
  StorageState& st = St();
  std::lock_guard<std::recursive_mutex> lock(st.prefsMutex);
  // Asking for the error causes the load if none has happened yet. The reference returned outlives
  // the lock, and its text changes when the data path is set again.
  EnsureLoaded(st);
  return st.loadError;
}
