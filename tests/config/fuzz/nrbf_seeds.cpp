// The stream fuzz target's seed corpus: streams as written for a few payloads, and one with
// bytes after its end record (which a reader ignores).
#include "config/server/Nrbf.h"
#include "tests/config/fuzz/FuzzSeeds.h"

std::vector<std::vector<uint8_t>> FuzzSeeds() {
  std::vector<std::vector<uint8_t>> out;
  out.push_back(Nrbf::WriteByteArray(std::vector<uint8_t>{}));
  out.push_back(Nrbf::WriteByteArray(std::vector<uint8_t>{0x0A, 0x02, 0x08, 0x05}));
  std::vector<uint8_t> trailing = Nrbf::WriteByteArray(std::vector<uint8_t>{0x0B, 0x00, 0x0F});
  trailing.insert(trailing.end(), {0x0B, 0x01, 0x02});
  out.push_back(trailing);
  return out;
}
