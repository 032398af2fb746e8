// Fuzz target for the bytes a game server sends back to a JSON call: the reply read as the
// transport reads it (inflated when gzip, parsed with the size and nesting limits), its text as
// the callers take it (ToSafeString), then the envelope and the answer record as the call
// pattern decodes them, with the record's protobuf bytes in Data or its JSON. Any bytes are read,
// refused or decoded to null; nothing crashes, leaks or recurses past the stack.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Debug.h"
#include "engine/net/Gzip.h"
#include "services/ReplyReader.h"
#include "services/api/ApiCall.h"

namespace {

using namespace services_detail;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "reply fuzz: %s\n", what);
  std::abort();
}

void Quiet(LogLevel, const std::string&) {}

template <class T>
void Decode(const nlohmann::json& reply, bool protobufData) {
  C_ApiManager::Answer<T> answer = C_ApiManager::Decode<T>(ApiSteps(protobufData ? "D" : ""), reply);
  // Only an object can hold an envelope.
  if (answer && !reply.is_object()) Fail("a reply that is no object decoded to an answer");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (Debug::SetHandler(&Quiet), true);
  (void)quiet;
  if (size == 0) return 0;
  // The first byte: the lowest bit says the call expects gzip, the next one that the rest is
  // compressed here first (so that the text behind a valid stream is reached too), the upper bits
  // pick the answer record and whether its Data holds protobuf bytes.
  const uint8_t selector = data[0];
  const bool gzip = (selector & 1) != 0;
  std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
  if (selector & 2) body = Gzip::Compress(body);

  nlohmann::json reply = ReplyReader::Read(body, gzip, "http://127.0.0.1/api/fuzz/Reply/?deviceID=x");
  std::string text = C_ApiManager::ToSafeString(reply);
  // What the transport accepted reads again from the text the callers hand on.
  if (!reply.is_null() && !reply.is_string() && ReplyReader::Parse(text, "fuzz").is_null())
    Fail("the text of an accepted reply does not read back");

  const bool protobufData = (selector & 4) != 0;
  switch ((selector >> 3) % 7) {
    case 0:
      Decode<Ref<RS::GetVersionResponseData>>(reply, protobufData);
      break;
    case 1:
      Decode<Ref<RS::GetAccountResponseData>>(reply, protobufData);
      break;
    case 2:
      Decode<Ref<RS::GetMetaFileCollectionResponseData>>(reply, protobufData);
      break;
    case 3:
      Decode<Ref<RS::ClaimRewardsResponseData>>(reply, protobufData);
      break;
    case 4:
      Decode<Ref<RS::BuyEnergyResponseData>>(reply, protobufData);
      break;
    case 5:
      Decode<Ref<RS::GetEnergyResponseData>>(reply, protobufData);
      break;
    default:
      Decode<AnyObject>(reply, protobufData);
      break;
  }
  return 0;
}
