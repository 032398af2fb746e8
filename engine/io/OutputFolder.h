#pragma once
// Files a run writes into a folder of its own choosing (Storage.cpp).
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Files a run writes into a folder of its own choosing (a battle's output), with the data
// folder's safeguards: a path is checked against `root` as DataFiles checks its folder (a link
// that leads out of it is refused), and a file is replaced through a new temporary and a rename,
// so it is never written through a link planted in its place and never left half written.
class OutputFolder {
 public:
  // The folder `sub` (relative, "" for root itself) under root, made when missing. ArgumentError
  // when it leads out of root, IOError when it cannot be made.
  explicit OutputFolder(std::string root, std::string sub = "");
  // Replaces the file `name` of the folder with bytes; IOError when it was left as it was.
  void Write(std::string_view name, std::string_view bytes) const;
  void Write(std::string_view name, const std::vector<uint8_t>& bytes) const;
  // The names of the entries directly in the folder.
  std::vector<std::string> Names() const;
  // Removes the entry `name` (a link itself, never what it leads to); false when there was none.
  bool Delete(std::string_view name) const;

 private:
  std::filesystem::path Checked(std::string_view name) const;
  std::string root_, sub_;
};
