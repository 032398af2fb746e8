// Fuzz target for the JSON reader in both of its forms: the configuration's strict form and the
// server API's form. Any text either reads or fails with one of our errors; a value that reads
// is written again, and that text reads back and writes as the same text.
//
// The API form leaves out type names by design (a subtype instance writes its members alone, a
// dynamic member its value alone), so for a type holding subtypes or dynamic members the first
// writing may lose them; from the second writing on the text must not change. Types without
// either must keep their text from the first writing on, as in the configuration's form.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "config/serializer/Json.h"
#include "tests/config/gen/Records.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "json fuzz: %s\n", what);
  std::abort();
}

template <class M>
std::string Reencode(const std::string& text, bool api) {
  if (!api) return ser::ToJson(ser::FromJson<M>(text));
  return ser::ToApiJson(ser::FromApiJsonValue<M>(ser::serializer_detail::JParse(text)));
}

template <class M>
void Check(const std::string& text, bool api, bool lossyInApi) {
  std::string once;
  try {
    once = Reencode<M>(text, api);
  } catch (const ShoreholdError&) {
    return;  // malformed or ill-shaped text fails cleanly
  }
  std::string twice = Reencode<M>(once, api);
  if (api && lossyInApi) {
    std::string thrice = Reencode<M>(twice, api);
    if (twice != thrice) Fail("re-encoding is not stable (API form, after the first writing)");
    return;
  }
  if (once != twice) Fail(api ? "re-encoding is not stable (API form)" : "re-encoding is not stable");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace SerializerTest;
  if (size == 0) return 0;
  // The first byte picks the form (its low bit) and the root type, the rest is the text.
  const bool api = (data[0] & 1) != 0;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  switch ((data[0] >> 1) % 11) {
    case 0:
      Check<Ref<AllKinds>>(text, api, true);
      break;
    case 1:
      Check<Ref<Holder>>(text, api, true);
      break;
    case 2:
      Check<Ref<Queue>>(text, api, true);
      break;
    case 3:
      Check<Ref<Maps>>(text, api, false);
      break;
    case 4:
      Check<Ref<Lists>>(text, api, false);
      break;
    case 5:
      Check<List<Ref<Item>>>(text, api, false);
      break;
    case 6:
      Check<Map<int32_t, List<Ref<Item>>>>(text, api, false);
      break;
    case 7:
      Check<Ref<Cycle>>(text, api, false);
      break;
    case 8:
      Check<Ref<Defaults>>(text, api, false);
      break;
    case 9:
      Check<Ref<Restricted>>(text, api, true);
      break;
    default:
      Check<Ref<Scalars>>(text, api, false);
      break;
  }
  return 0;
}
