// The save-file fuzz target's seed corpus: each file as the offline database writes it, for an
// empty record and for one with a little of everything.
#include "config/ConfigDataProtobufSerializer.h"
#include "config/gen/Records.h"
#include "config/server/Nrbf.h"
#include "tests/config/fuzz/FuzzSeeds.h"

namespace {

namespace M = ::Korvane::ConfigData::Models;
namespace Req = ::Korvane::API::SharedData::Models::RequestData;
namespace Res = ::Korvane::API::SharedData::Models::ResponseData;

// Wraps one record the way the fuzz target unwraps it: the selector byte goes first, outside the
// framing, and the target takes it modulo 9 to choose the root type. The type of `value` must
// therefore match the target's case for `selector`; otherwise the bytes are read as another record
// and the seed no longer covers its own type.
template <class T>
std::vector<uint8_t> File(uint8_t selector, const T& value) {
  // Serialize first, then frame. The target's Load undoes these in reverse, ReadByteArray and then
  // Deserialize.
  Bytes file = Nrbf::WriteByteArray(ConfigDataProtobufSerializer::Serialize(value));
  std::vector<uint8_t> out{selector};
  out.insert(out.end(), file->begin(), file->end());
  return out;
}

}  // namespace

std::vector<std::vector<uint8_t>> FuzzSeeds() {
  std::vector<std::vector<uint8_t>> out;
  out.push_back(File(0, New<Res::GetEnergyResponseData>(5, 2, DateTime(2024, 3, 1, 8, 30, 0))));

  auto account = New<Res::GetAccountResponseData>();
  account->AccountInfo = New<M::AccountInfo>();
  account->AccountInfo->NickName = "Rook";
  account->AccountInfo->Cash = 1200;
  account->AccountInfo->Level = 7;
  account->AccountInfo->Rank = New<M::Rank>(1, 2, 3, 40);
  // The same selector gets two seeds, one with no fields filled in and one with nested records.
  out.push_back(File(1, New<Res::GetAccountResponseData>()));
  out.push_back(File(1, account));

  // Three maps with int32_t keys but different value kinds: a number, an array and a bool.
  auto process = New<Res::GetShoreholdProcessResponseData>();
  process->Process = NewMap<int32_t, int32_t>();
  process->Process->Add(1, 3);
  process->StarPos = NewMap<int32_t, Array<int32_t>>();
  process->StarPos->Add(1, NewArray<int32_t>({1, 0, 1}));
  process->ClaimBoss = NewMap<int32_t, bool>();
  process->ClaimBoss->Add(2, true);
  out.push_back(File(2, process));

  auto backpack = New<Res::GetBackpackItemsResponseData>();
  backpack->TicketInfos = NewList<Ref<M::TicketInfo>>({New<M::TicketInfo>()});
  backpack->MaterialInfos = NewList<Ref<M::MaterialInfo>>({New<M::MaterialInfo>(4, 9)});
  out.push_back(File(3, backpack));

  // The entries use two constructor forms: a request object followed by its path, and a path
  // followed by ready-made bytes. BuyWeaponRequestData appears twice with another request type in
  // between.
  auto queue = NewList<Ref<M::LocalAPIData>>({
      New<M::LocalAPIData>(AnyObject(New<Req::BuyWeaponRequestData>(5, false)), "api/weapon/BuyWeapon/"),
      New<M::LocalAPIData>(AnyObject(New<Req::EquipTurretRequestData>(2)), "api/armor/EquipTurret/"),
      New<M::LocalAPIData>(AnyObject(New<Req::BuyWeaponRequestData>(7, true)), "api/weapon/BuyWeapon/"),
      New<M::LocalAPIData>("api/battle/reward/SendBattleResult/", NewBytes({0x08, 0x03})),
  });
  out.push_back(File(4, NewList<Ref<M::LocalAPIData>>()));
  out.push_back(File(4, queue));

  auto gift = New<Res::GetDailyGiftResponseData>(1, -1, false);
  gift->QuantityReward = NewList<int32_t>({100, 200});
  out.push_back(File(5, gift));

  auto rank = New<Res::GetShoreholdRankInfoResponseData>();
  rank->Data = NewList<Ref<Res::GetShoreholdRankInfoItem>>({New<Res::GetShoreholdRankInfoItem>(10, 2, 1, 60, 90)});
  out.push_back(File(6, rank));

  auto chests = New<Res::GetBattleChestResponseData>();
  chests->Slot1 = New<M::BattleChestInfo>(3, 1, DateTime(2024, 3, 1, 9, 0, 0), false);
  chests->RewardIndex = 2;
  out.push_back(File(7, chests));

  auto defeats = New<Res::GetDefeatStatisticsResponseData>();
  defeats->Data = NewMap<int32_t, int32_t>();
  defeats->Data->Add(3, 4);
  // 8 has no case of its own in the target's switch and lands in its default branch, which reads
  // this type.
  out.push_back(File(8, defeats));
  return out;
}
