// Fuzz target for the binary stream framing of the save and queue files: any input either reads
// as one byte array or fails with InvalidDataError; the array written again reads back as the
// same bytes, and writing what that reads gives the same stream.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "base/Errors.h"
#include "config/server/Nrbf.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "nrbf fuzz: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes payload;
  try {
    payload = Nrbf::ReadByteArray(std::span<const uint8_t>(data, size));
  } catch (const InvalidDataError&) {
    return 0;  // malformed input fails cleanly, and only as malformed data
  }
  if (payload.IsNull()) Fail("a stream read as a null array");
  if (payload->size() + Nrbf::FramingSize > size) Fail("the array is longer than the stream that held it");
  std::vector<uint8_t> once = Nrbf::WriteByteArray(std::span<const uint8_t>(*payload));
  if (once.size() != payload->size() + Nrbf::FramingSize) Fail("the written stream has the wrong size");
  Bytes back = Nrbf::ReadByteArray(std::span<const uint8_t>(once));
  if (*back != *payload) Fail("the written stream reads back as other bytes");
  std::vector<uint8_t> twice = Nrbf::WriteByteArray(std::span<const uint8_t>(*back));
  if (once != twice) Fail("re-encoding is not stable");
  return 0;
}
