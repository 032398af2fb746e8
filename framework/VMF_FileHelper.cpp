/*
 * Turns a bare file name into a path in the persistent or the packaged folder, and reads, writes,
 * finds and deletes files there. IsSafeFileName guards each operation that takes a bare name;
 * PathExists and LoadTextFromPath take a full path and do not check it. The loads catch their own
 * errors, log them and return an absent value, while the writes and the delete let errors reach
 * the caller. Nothing is kept between calls.
 */
#include "framework/VMF_FileHelper.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Debug.h"
#include "engine/io/Storage.h"
#include "framework/ZTracking.h"

namespace fs = std::filesystem;

namespace {
// The most a whole-file load takes (the largest packaged or downloaded file is far smaller): a
// larger file, or one that is not a plain file, is refused rather than read into memory.
constexpr uintmax_t kMaxLoadBytes = uintmax_t{64} << 20;

// Returns quietly when the file may be loaded and throws IOError otherwise. The regular-file test
// comes first, so a folder or a device is refused before its size is asked for.
void TooLarge(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) throw IOError(path + " is not a file");
  const uintmax_t size = fs::file_size(path, ec);
  // A size that cannot be read is refused with the same message as one over the limit. Exactly
  // 67108864 bytes still passes.
  if (ec || size > kMaxLoadBytes) throw IOError(path + " is larger than " + std::to_string(kMaxLoadBytes) + " bytes");
}
}  // namespace

bool VMF_FileHelper::IsSafeFileName(const Str& fileName) {
  if (fileName.IsNullOrEmpty()) return false;
  const std::string& n = fileName.Value();
  // Only the whole names "." and ".." are refused here; "a..b" passes, because without a separator
  // it cannot climb out of the folder.
  if (n == "." || n == "..") return false;
  for (char c : n) {
    // Backslash is a separator on Windows. A NUL would end the path early in the system call, so
    // the file opened would not be the one named.
    if (c == '/' || c == '\\' || c == '\0') return false;
  }
  return true;
}

std::string VMF_FileHelper::GetPath(const Str& fileName, bool dataPath) {
  if (!IsSafeFileName(fileName))
    throw ArgumentError("Not a plain file name: " + fileName.ValueOr("<null>"), "fileName");
  const std::string& folder = dataPath ? Application::PersistentDataPath() : Application::PackagedDataPath();
  return folder + "/" + fileName.Value();
}

bool VMF_FileHelper::Exists(const Str& fileName, bool dataPath) {
  if (!IsSafeFileName(fileName)) return false;
  const std::string& folder = dataPath ? Application::PersistentDataPath() : Application::PackagedDataPath();
  // With no folder set the joined path would be "/name", at the root of the file system, so the
  // answer is false before any lookup.
  if (folder.empty()) return false;
  std::error_code ec;
  return fs::is_regular_file(folder + "/" + fileName.Value(), ec);
}

Bytes VMF_FileHelper::LoadBinaryFromFile(const Str& fileName, bool dataPath) {
  std::string path;
  try {
    // A missing file is an ordinary result here and gives absent without a log line; only a
    // failure past this point is logged.
    if (!Exists(fileName, dataPath)) return Bytes();
    path = GetPath(fileName, dataPath);
    TooLarge(path);
    std::ifstream in(path, std::ios::binary);
    ListVec<uint8_t> bytes;
    if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A failed open sets the fail bit but not the end-of-file bit, so it ends up here and is
    // reported as an error, not returned as an empty file.
    if (!in && !in.eof()) throw IOError("cannot read " + path);
    return NewBytes(std::move(bytes));
  } catch (const std::exception& e) {
    std::string folder;
    // The folder lookup has its own try because an exception thrown inside this handler would
    // leave the function.
    try {
      folder = Application::PersistentDataPath();
    } catch (const std::exception&) {
    }
    Debug::LogError("Error when read binary file from " + folder + " with exception : " + e.what());
    return Bytes();
  }
}

void VMF_FileHelper::DeleteFile(const Str& fileName) {
  std::string path = GetPath(fileName, true);
  // The unsafe name has already thrown in GetPath. An unset folder ends the call here, before
  // "/name" could be removed from the root.
  if (Application::PersistentDataPath().empty()) return;
  if (fs::exists(path)) fs::remove(path);
}

std::string VMF_FileHelper::GetDataPath(const Str& fileName) { return GetPath(fileName, true); }
std::string VMF_FileHelper::GetAssetsPath(const Str& fileName) { return GetPath(fileName, false); }

bool VMF_FileHelper::PathExists(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

Str VMF_FileHelper::LoadTextFromPath(const std::string& path) {
  try {
    std::ifstream in(path, std::ios::binary);
    // The open is tested before TooLarge so that a missing file is reported as "cannot open" and
    // not as "is not a file".
    if (!in) throw IOError("cannot open " + path);
    TooLarge(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) throw IOError("cannot read " + path);
    return Str(std::move(text));
  } catch (const std::exception& e) {
    Debug::LogError("Error when read text file from " + path + " with exception : " + e.what());
    return Str();
  }
}

// An unsafe name is caught and logged here, since GetDataPath throws. Unlike the binary load, a
// missing file also produces an error line, from LoadTextFromPath.
Str VMF_FileHelper::LoadTextFromFile(const Str& fileName) {
  Debug::Log("Load Text File From : " + fileName.ValueOr(""));
  std::string path;
  try {
    path = GetDataPath(fileName);
  } catch (const std::exception& e) {
    Debug::LogError("Error when read text file from " + fileName.ValueOr("") + " with exception : " + e.what());
    return Str();
  }
  return LoadTextFromPath(path);
}

void VMF_FileHelper::WriteBinaryToFile(const Str& fileName, std::span<const uint8_t> bytes) {
  GetPath(fileName, true);  // refuses an unsafe name before anything is written
  DataFiles::WriteAllBytes(fileName.Value(), bytes);
}

void VMF_FileHelper::WriteTextToFile(const Str& fileName, const std::string& text) {
  GetPath(fileName, true);
  DataFiles::WriteAllText(fileName.Value(), text);
}

// Both parameters are taken by value, so they live in the coroutine's frame and stay valid across
// the wait below.
Routine VMF_FileHelper::LoadFromStreamingAsset(std::function<void(Bytes)> data, Str fileName) {
  auto entry = New<ZTracking::Function>();
  entry->functionName = "VMF_FileHelper_LoadFromStreamingAsset_" + fileName.ValueOr("");
  Bytes bytes;
  try {
    if (IsSafeFileName(fileName) && PackagedFiles::Exists(fileName.Value()))
      bytes = NewBytes(PackagedFiles::ReadAllBytes(fileName.Value()));
  } catch (const std::exception& e) {
    Debug::LogError(std::string("VMF_FileHelper: ") + e.what());
  }
  // A refused name, a missing file, a read error and an empty file all arrive here without bytes
  // and share the failure branch.
  if (bytes && !bytes->empty()) {
    if (data) data(bytes);
    entry->functionResult = ZTracking::FuncResult::Passed;
  } else {
    entry->functionResult = ZTracking::FuncResult::Failed;
    Debug::LogError("VMF_FileHelper: File data it's null after download");
  }
  // The entry is recorded only after the routine resumes on the next frame; a routine stopped
  // before then leaves no record.
  co_await WaitForNextFrame();
  ZTracking::Record(entry);
}
