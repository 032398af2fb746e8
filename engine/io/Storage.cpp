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
#include "engine/io/detail/StorageState.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kPrefsFile = "prefs.txt";
constexpr const char* kPrefsHeader = "shorehold-prefs 1";

StorageState& St() { return engine_detail::Storage(CurrentState()); }

bool IsInside(const fs::path& inner, const fs::path& root) {
  auto r = root.begin(), i = inner.begin();
  for (; r != root.end(); ++r, ++i) {
    if (r->empty()) continue;  // a trailing separator
    if (i == inner.end() || *i != *r) return false;
  }
  return true;
}

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t k = 0; k < a.size(); ++k)
    if (std::tolower(static_cast<unsigned char>(a[k])) != std::tolower(static_cast<unsigned char>(b[k]))) return false;
  return true;
}

// `dataFolder`: the persistent data folder, where the preferences file's name is reserved.
fs::path Resolve(const std::string& root, std::string_view relativePath, const char* what, bool dataFolder = false) {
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
  std::error_code ec;
  fs::path realRoot = fs::weakly_canonical(fs::path(root), ec);
  fs::path real = ec ? fs::path() : fs::weakly_canonical(fs::path(root) / rel, ec);
  if (ec || !IsInside(real, realRoot) || real == realRoot) {
    throw ArgumentError("The file path leads out of the " + std::string(what) + " folder: " + std::string(relativePath),
                        "relativePath");
  }
  // The preferences file (and its temporary twin) belong to PlayerPrefs alone.
  fs::path inRoot = real.lexically_relative(realRoot);
  if (dataFolder && std::distance(inRoot.begin(), inRoot.end()) == 1) {
    std::string name = inRoot.string();
    if (SameNameIgnoringCase(name, kPrefsFile) || SameNameIgnoringCase(name, std::string(kPrefsFile) + ".tmp")) {
      throw ArgumentError("The file name is reserved for the stored preferences: " + std::string(relativePath),
                          "relativePath");
    }
  }
  return fs::path(root) / rel;
}

std::string ReadFile(const fs::path& p, const std::string& label) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw IOError("Could not open " + label + " file '" + p.string() + "'.");
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) throw IOError("Could not read " + label + " file '" + p.string() + "'.");
  return ss.str();
}

void WriteFileAtomic(const fs::path& p, std::string_view data) {
  std::error_code ec;
  if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
  fs::path tmp = p;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) throw IOError("Could not write '" + tmp.string() + "'.");
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    out.flush();
    if (!out) throw IOError("Could not write '" + tmp.string() + "'.");
  }
  fs::rename(tmp, p, ec);
  if (ec) {
    fs::remove(tmp, ec);
    throw IOError("Could not replace '" + p.string() + "'.");
  }
}

// ---- prefs file: a header line, then "<type> <escaped key> <value>" per line ----

std::string Escape(std::string_view s) {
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
    errno = 0;
    if (type == 'i') {
      long long v = std::strtoll(value.c_str(), &end, 10);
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
      out[key] = value;
    } else {
      error = "unknown type on line " + std::to_string(lineNo);
      return false;
    }
  }
  return true;
}

std::string FormatPrefs(const std::map<std::string, StorageState::Value, std::less<>>& prefs) {
  std::string out = std::string(kPrefsHeader) + "\n";
  char buf[64];
  for (const auto& [key, v] : prefs) {
    if (auto* i = std::get_if<int>(&v)) {
      out += "i " + Escape(key) + " " + std::to_string(*i) + "\n";
    } else if (auto* f = std::get_if<float>(&v)) {
      std::snprintf(buf, sizeof buf, "%a", static_cast<double>(*f));  // exact round trip
      out += "f " + Escape(key) + " " + buf + "\n";
    } else {
      out += "s " + Escape(key) + " " + Escape(std::get<std::string>(v)) + "\n";
    }
  }
  return out;
}

void EnsureLoaded(StorageState& st) {
  if (st.loaded) return;
  st.loaded = true;
  st.loadError.clear();
  st.prefs.clear();
  if (st.dataPath.empty()) return;
  fs::path p = fs::path(st.dataPath) / kPrefsFile;
  std::error_code ec;
  if (!fs::exists(p, ec)) return;
  std::string text;
  try {
    text = ReadFile(p, "preferences");
  } catch (const std::exception& e) {
    st.loadError = e.what();
  }
  if (st.loadError.empty()) {
    std::map<std::string, StorageState::Value, std::less<>> parsed;
    std::string error;
    if (ParsePrefs(text, parsed, error)) {
      st.prefs = std::move(parsed);
    } else {
      st.loadError = "The preferences file '" + p.string() + "' is corrupt (" + error + "); defaults are used.";
    }
  }
  if (!st.loadError.empty()) Debug::LogError(st.loadError);
}

void SavePrefs(StorageState& st) {
  if (!st.loaded || st.dataPath.empty()) return;
  WriteFileAtomic(fs::path(st.dataPath) / kPrefsFile, FormatPrefs(st.prefs));
  st.dirty = false;
}
}  // namespace

namespace engine_detail {
void StorageShutdown(StorageState& st) {
  std::lock_guard<std::recursive_mutex> lock(st.prefsMutex);
  if (!st.dirty) return;
  try {
    SavePrefs(st);
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Preferences were not saved: ") + e.what());
  }
}
}  // namespace engine_detail

// ---- Application ----

const std::string& Application::PersistentDataPath() { return St().dataPath; }
void Application::SetPersistentDataPath(std::string path) {
  StorageState& st = St();
  std::lock_guard<std::recursive_mutex> lock(st.prefsMutex);
  if (st.dirty) SavePrefs(st);
  st.dataPath = std::move(path);
  st.loaded = false;
  st.dirty = false;
  st.prefs.clear();
  st.loadError.clear();
}
const std::string& Application::PackagedDataPath() { return St().packagedPath; }
void Application::SetPackagedDataPath(std::string path) { St().packagedPath = std::move(path); }

// ---- files ----

bool PackagedFiles::Exists(std::string_view relativePath) {
  std::error_code ec;
  return fs::is_regular_file(Resolve(St().packagedPath, relativePath, "packaged"), ec);
}
std::string PackagedFiles::ReadAllText(std::string_view relativePath) {
  fs::path p = Resolve(St().packagedPath, relativePath, "packaged");
  std::error_code ec;
  if (!fs::is_regular_file(p, ec)) throw IOError("The packaged file '" + std::string(relativePath) + "' is missing.");
  return ReadFile(p, "packaged");
}
std::vector<uint8_t> PackagedFiles::ReadAllBytes(std::string_view relativePath) {
  std::string s = ReadAllText(relativePath);
  return std::vector<uint8_t>(s.begin(), s.end());
}

bool DataFiles::Exists(std::string_view relativePath) {
  std::error_code ec;
  return fs::is_regular_file(Resolve(St().dataPath, relativePath, "data", true), ec);
}
std::string DataFiles::ReadAllText(std::string_view relativePath) {
  fs::path p = Resolve(St().dataPath, relativePath, "data", true);
  std::error_code ec;
  if (!fs::is_regular_file(p, ec)) throw IOError("The data file '" + std::string(relativePath) + "' is missing.");
  return ReadFile(p, "data");
}
std::vector<uint8_t> DataFiles::ReadAllBytes(std::string_view relativePath) {
  std::string s = ReadAllText(relativePath);
  return std::vector<uint8_t>(s.begin(), s.end());
}
void DataFiles::WriteAllText(std::string_view relativePath, std::string_view text) {
  WriteFileAtomic(Resolve(St().dataPath, relativePath, "data", true), text);
}
void DataFiles::WriteAllBytes(std::string_view relativePath, const std::vector<uint8_t>& bytes) {
  WriteFileAtomic(Resolve(St().dataPath, relativePath, "data", true),
                  std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}
bool DataFiles::Delete(std::string_view relativePath) {
  std::error_code ec;
  return fs::remove(Resolve(St().dataPath, relativePath, "data", true), ec);
}
std::string DataFiles::FullPath(std::string_view relativePath) {
  return Resolve(St().dataPath, relativePath, "data", true).string();
}

// ---- PlayerPrefs ----

namespace {
using Lock = std::lock_guard<std::recursive_mutex>;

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
  st.prefs[std::string(key)] = std::move(v);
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
  st.dirty = true;
}
void PlayerPrefs::Save() {
  StorageState& st = St();
  Lock lock(st.prefsMutex);
  EnsureLoaded(st);
  SavePrefs(st);
}
const std::string& PlayerPrefs::LoadError() {
  StorageState& st = St();
  std::lock_guard<std::recursive_mutex> lock(st.prefsMutex);
  EnsureLoaded(st);
  return st.loadError;
}
