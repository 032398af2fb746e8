#include "framework/VMF_FileHelper.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Debug.h"
#include "engine/io/Storage.h"

namespace fs = std::filesystem;

bool VMF_FileHelper::IsSafeFileName(const Str& fileName) {
  if (fileName.IsNullOrEmpty()) return false;
  const std::string& n = fileName.Value();
  if (n == "." || n == "..") return false;
  for (char c : n) {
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
  if (folder.empty()) return false;
  std::error_code ec;
  return fs::is_regular_file(folder + "/" + fileName.Value(), ec);
}

Bytes VMF_FileHelper::LoadBinaryFromFile(const Str& fileName, bool dataPath) {
  std::string path;
  try {
    if (!Exists(fileName, dataPath)) return Bytes();
    path = GetPath(fileName, dataPath);
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes;
    if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) throw IOError("cannot read " + path);
    return NewBytes(std::move(bytes));
  } catch (const std::exception& e) {
    std::string folder;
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
  if (Application::PersistentDataPath().empty()) return;
  if (fs::exists(path)) fs::remove(path);
}
