// Runs a fuzz target without libFuzzer: over its seed corpus and the files of the checked-in
// corpus folder, then over a fixed number of seeded mutations of them (deterministic).
//   replay [ITERATIONS [CORPUS_DIR [SEED]]]   `replay --write-corpus DIR` writes the seed corpus.
// With SHOREHOLD_FUZZ_INPUT set to a file name, each input is written there before it runs, so a
// run that crashes leaves the input that crashed it (the long runs of scripts/fuzz use this).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/config/fuzz/FuzzSeeds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

uint64_t Next(uint64_t& s) {
  s ^= s << 13;
  s ^= s >> 7;
  s ^= s << 17;
  return s;
}

std::vector<uint8_t> Mutate(std::vector<uint8_t> v, uint64_t& rng) {
  int edits = 1 + static_cast<int>(Next(rng) % 4);
  for (int e = 0; e < edits; ++e) {
    size_t at = v.empty() ? 0 : Next(rng) % v.size();
    switch (Next(rng) % 6) {
      case 0:
        if (!v.empty()) v[at] = static_cast<uint8_t>(Next(rng));
        break;
      case 1:
        if (!v.empty()) v[at] ^= static_cast<uint8_t>(1u << (Next(rng) % 8));
        break;
      case 2:
        v.insert(v.begin() + static_cast<std::ptrdiff_t>(at), static_cast<uint8_t>(Next(rng)));
        break;
      case 3:
        if (v.size() > 1) v.erase(v.begin() + static_cast<std::ptrdiff_t>(at));
        break;
      case 4: {  // interesting bytes: large varints, zero lengths, stream record types, JSON syntax
        static const uint8_t kInteresting[] = {0x00, 0x7F, 0x80, 0xFF, 0x01, 0x0A, 0x12, 0x0B, 0x0C, 0x0F,
                                               '{',  '}',  '[',  ']',  '"',  ',',  ':',  '0',  '-',  'e'};
        if (!v.empty()) v[at] = kInteresting[Next(rng) % sizeof kInteresting];
        break;
      }
      default:
        if (v.size() > 2) v.resize(1 + Next(rng) % (v.size() - 1));
    }
  }
  return v;
}

std::vector<uint8_t> ReadFile(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
  auto seeds = FuzzSeeds();
  if (argc == 3 && std::strcmp(argv[1], "--write-corpus") == 0) {
    std::filesystem::create_directories(argv[2]);
    for (size_t i = 0; i < seeds.size(); ++i) {
      std::ofstream f(std::filesystem::path(argv[2]) / ("seed" + std::to_string(i)), std::ios::binary);
      f.write(reinterpret_cast<const char*>(seeds[i].data()), static_cast<std::streamsize>(seeds[i].size()));
    }
    return 0;
  }
  long iterations = argc >= 2 ? std::atol(argv[1]) : 20000;
  if (argc >= 3) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(argv[2]))
      if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const auto& p : files) seeds.push_back(ReadFile(p));
  }
  const char* keep = std::getenv("SHOREHOLD_FUZZ_INPUT");
  auto run = [keep](const std::vector<uint8_t>& input) {
    if (keep) {
      std::ofstream f(keep, std::ios::binary | std::ios::trunc);
      f.write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
    }
    LLVMFuzzerTestOneInput(input.data(), input.size());
  };
  for (const auto& s : seeds) run(s);
  uint64_t rng = 0x9E3779B97F4A7C15ull;
  if (argc >= 4) rng ^= std::strtoull(argv[3], nullptr, 10) * 0xBF58476D1CE4E5B9ull;
  if (rng == 0) rng = 1;
  for (long i = 0; i < iterations; ++i) {
    const auto& base = seeds[Next(rng) % seeds.size()];
    run(Mutate(base, rng));
  }
  std::printf("fuzz replay: %zu inputs, %ld mutations, no failure\n", seeds.size(), iterations);
  return 0;
}
