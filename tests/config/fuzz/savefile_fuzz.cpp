// Fuzz target for the device's save files (/Data1.dat .. /Data10.dat): the binary stream framing
// around the protobuf record of each file. Any input either reads as that file's record or fails
// with one of our errors; a record that reads is saved again, and saving what that file reads
// gives the same file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "config/ConfigDataProtobufSerializer.h"
#include "config/gen/Records.h"
#include "config/server/Nrbf.h"

namespace {

namespace M = ::Korvane::ConfigData::Models;
namespace Res = ::Korvane::API::SharedData::Models::ResponseData;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "save-file fuzz: %s\n", what);
  std::abort();
}

// The file as the offline database writes it for `value`.
template <class M>
Bytes Save(const M& value) {
  Bytes payload = ConfigDataProtobufSerializer::Serialize(value);
  if (payload.IsNull()) Fail("a record read from a file saved as null");
  return Nrbf::WriteByteArray(payload);
}

template <class M>
M Load(std::span<const uint8_t> file) {
  return ConfigDataProtobufSerializer::Deserialize<M>(Nrbf::ReadByteArray(file));
}

template <class M>
void Check(const uint8_t* data, size_t size) {
  M value;
  try {
    value = Load<M>(std::span<const uint8_t>(data, size));
  } catch (const ShoreholdError&) {
    return;  // a damaged file fails cleanly; the database then starts from its default
  }
  Bytes once = Save(value);
  M again = Load<M>(std::span<const uint8_t>(*once));
  Bytes twice = Save(again);
  if (*once != *twice) Fail("saving again is not stable");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the file, the rest is its content. The two queue files (/Data5.dat and
  // /Data10.dat) hold the same record type.
  const uint8_t* file = data + 1;
  size_t n = size - 1;
  switch (data[0] % 9) {
    case 0:
      Check<Ref<Res::GetEnergyResponseData>>(file, n);
      break;
    case 1:
      Check<Ref<Res::GetAccountResponseData>>(file, n);
      break;
    case 2:
      Check<Ref<Res::GetShoreholdProcessResponseData>>(file, n);
      break;
    case 3:
      Check<Ref<Res::GetBackpackItemsResponseData>>(file, n);
      break;
    case 4:
      Check<List<Ref<M::LocalAPIData>>>(file, n);
      break;
    case 5:
      Check<Ref<Res::GetDailyGiftResponseData>>(file, n);
      break;
    case 6:
      Check<Ref<Res::GetShoreholdRankInfoResponseData>>(file, n);
      break;
    case 7:
      Check<Ref<Res::GetBattleChestResponseData>>(file, n);
      break;
    default:
      Check<Ref<Res::GetDefeatStatisticsResponseData>>(file, n);
      break;
  }
  return 0;
}
