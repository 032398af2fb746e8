// The reply fuzz target's seed corpus: envelopes of real answer records as a server writes them,
// with the record's JSON or its protobuf bytes in Data, plain and gzip; the shapes a server or a
// proxy gets wrong (a bare text, an error page, a cut stream); and the deeply nested reply that
// once overflowed the stack, gzipped.
#include <algorithm>
#include <string>

#include "config/ConfigDataProtobufSerializer.h"
#include "engine/net/Gzip.h"
#include "services/ServiceTypes.h"
#include "tests/config/fuzz/FuzzSeeds.h"

using namespace services_detail;

namespace {

// Selector: the record in the upper bits, protobuf Data (4), compressed here (2), gzip call (1).
std::vector<uint8_t> Seed(int record, bool protobufData, bool compress, const std::string& body) {
  std::vector<uint8_t> out(body.size() + 1);
  out[0] = static_cast<uint8_t>(record << 3 | (protobufData ? 4 : 0) | (compress ? 2 : 0) | 1);
  std::copy(body.begin(), body.end(), out.begin() + 1);
  return out;
}

template <class T>
void Both(std::vector<std::vector<uint8_t>>& out, int record, const T& data) {
  nlohmann::ordered_json envelope = {{"ReturnCode", 0}, {"Message", "ok"}, {"Data", ser::ToApiJsonValue(data)}};
  out.push_back(Seed(record, false, false, envelope.dump()));
  out.push_back(Seed(record, false, true, envelope.dump()));
  envelope["Data"] = ser::ToApiJsonValue(ConfigDataProtobufSerializer::Serialize(data));
  out.push_back(Seed(record, true, false, Gzip::Compress(envelope.dump())));
}

}  // namespace

std::vector<std::vector<uint8_t>> FuzzSeeds() {
  std::vector<std::vector<uint8_t>> out;
  auto version = New<CM::Version>();
  version->AndroidVersion = Str("1.2.3");
  version->Data = 7;
  Both(out, 0, New<RS::GetVersionResponseData>(version, 1, NewArray<bool>({true, false})));

  auto account = New<RS::GetAccountResponseData>();
  account->AccountInfo = New<CM::AccountInfo>();
  account->AccountInfo->NickName = Str("Seed");
  account->AccountInfo->Gold = 500;
  account->WeaponInfos = NewList<Ref<CM::WeaponInfo>>({New<CM::WeaponInfo>()});
  account->WeaponInfos->front()->WeaponID = 26;
  account->WeaponInfos->front()->AmmoAmount = NewMap<int32_t, int32_t>();
  account->WeaponInfos->front()->AmmoAmount->Add(1, 120);
  Both(out, 1, account);

  auto files = NewList<Ref<CM::MetaFile>>({New<CM::MetaFile>(Str("shared_data.bytes"), 3, Str("https://cdn/a"), Str(""),
                                                             true, NewArray<Str>({Str("m")}), 9)});
  Both(out, 2, New<RS::GetMetaFileCollectionResponseData>(New<CM::MetaFileCollection>(Str("1.0"), files)));

  auto rewards = New<RS::ClaimRewardsResponseData>(NewList<int32_t>({1, 2}));
  rewards->RewardItems = NewList<Ref<CM::RewardItem>>({New<CM::RewardItem>(CE::RewardType::Currency, 1, 5, 5, 5)});
  Both(out, 3, rewards);
  Both(out, 4, New<RS::BuyEnergyResponseData>(5, DateTime(2026, 1, 2, 3, 4, 5, 0, DateTimeKind::Utc)));
  Both(out, 5, New<RS::GetEnergyResponseData>(10, 3, DateTime(2026, 1, 2, 3, 4, 5, 0, DateTimeKind::Utc)));

  // A code-only answer, keys in another case, a bare text, an error page, a cut gzip stream.
  out.push_back(Seed(6, false, false, R"({"returnCode":12,"message":null,"data":{"x":[1,2.5,"y"]}})"));
  out.push_back(Seed(0, false, false, R"("NRF")"));
  out.push_back(Seed(1, false, false, "<html><body>502 Bad Gateway</body></html>"));
  std::string cut = Gzip::Compress(R"({"ReturnCode":0,"Data":{"Amount":5}})");
  out.push_back(Seed(4, false, false, cut.substr(0, cut.size() / 2)));
  // 100,000 levels in a few hundred gzipped bytes.
  out.push_back(Seed(0, false, false, Gzip::Compress(std::string(100000, '[') + std::string(100000, ']'))));
  return out;
}
