// Fuzz target for the protobuf reader: any input either decodes or fails with one of our
// errors; a decoded value re-encodes, and that encoding is stable under another round trip.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "config/ConfigDataProtobufSerializer.h"
#include "tests/config/gen/Records.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "serializer fuzz: %s\n", what);
  std::abort();
}

template <class M>
void Check(const uint8_t* data, size_t size) {
  M value;
  try {
    value = ConfigDataProtobufSerializer::Deserialize<M>(data, size);
  } catch (const ShoreholdError&) {
    return;  // malformed input fails cleanly
  }
  Bytes once = ConfigDataProtobufSerializer::Serialize(value);
  if (once.IsNull()) Fail("a decoded value encoded as null");
  M again = ConfigDataProtobufSerializer::Deserialize<M>(once);
  Bytes twice = ConfigDataProtobufSerializer::Serialize(again);
  if (*once != *twice) Fail("re-encoding is not stable");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace SerializerTest;
  if (size == 0) return 0;
  // The first byte picks the root type, the rest is the message.
  const uint8_t* body = data + 1;
  size_t n = size - 1;
  switch (data[0] % 9) {
    case 0:
      Check<Ref<AllKinds>>(body, n);
      break;
    case 1:
      Check<Ref<Holder>>(body, n);
      break;
    case 2:
      Check<Ref<Queue>>(body, n);
      break;
    case 3:
      Check<Ref<Maps>>(body, n);
      break;
    case 4:
      Check<Ref<Lists>>(body, n);
      break;
    case 5:
      Check<List<Ref<Item>>>(body, n);
      break;
    case 6:
      Check<Map<int32_t, List<Ref<Item>>>>(body, n);
      break;
    case 7:
      Check<Ref<Cycle>>(body, n);
      break;
    default:
      Check<Ref<Scalars>>(body, n);
      break;
  }
  return 0;
}
