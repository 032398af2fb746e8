// The start fuzz target's seed corpus: the data folders real runs leave, as chunks. A new account
// after its start-up and the tutorial battle (the offline result queued for the server), the same
// account after a second start and a main-mode battle, and that folder with its call queue alone.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/battle/fuzz/StartFuzz.h"
#include "tests/config/fuzz/FuzzSeeds.h"

namespace fs = std::filesystem;

namespace {

// The folder's save files as one input; `only` keeps just that file.
std::vector<uint8_t> Chunks(const fs::path& dir, const std::string& only = "") {
  std::vector<uint8_t> out;
  for (uint8_t which = 0; which < 10; ++which) {
    const std::string name = start_fuzz::FileName(which);
    if (!only.empty() && name != only) continue;
    std::ifstream in(dir / name, std::ios::binary);
    if (!in) continue;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() > 0xFFFF) bytes.resize(0xFFFF);
    out.push_back(which);
    out.push_back(static_cast<uint8_t>(bytes.size() & 0xFF));
    out.push_back(static_cast<uint8_t>(bytes.size() >> 8));
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  return out;
}

}  // namespace

std::vector<std::vector<uint8_t>> FuzzSeeds() {
  const fs::path dir = fs::temp_directory_path() / ("shorehold-start-seeds-" + std::to_string(::getpid()));
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  std::vector<std::vector<uint8_t>> seeds;
  start_fuzz::PlayFrom(dir, 120);
  seeds.push_back(Chunks(dir));
  start_fuzz::PlayFrom(dir, 20);
  seeds.push_back(Chunks(dir));
  seeds.push_back(Chunks(dir, "Data5.dat"));
  seeds.push_back({});
  fs::remove_all(dir, ec);
  return seeds;
}
