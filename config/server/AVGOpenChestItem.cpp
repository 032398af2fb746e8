// The tracking report rows that compute a value: averages of chest openings and gold actions,
// and the battle-chest count that sums its kinds.
#include "config/gen/api.h"

Korvane::API::SharedData::Models::ResponseData::AVGOpenChestItem::AVGOpenChestItem(int32_t totalUserOpen,
                                                                                   int32_t allChestOpen,
                                                                                   int32_t aVGChestOpen)
    : AVGOpenChestItem() {
  this->TotalUserOpen = totalUserOpen;
  this->AllChestOpen = allChestOpen;
  this->AVGChestOpen = static_cast<float>(aVGChestOpen);
}

// No users gives an average of 0 rather than a division by zero.
void Korvane::API::SharedData::Models::ResponseData::AVGOpenChestItem::CalculateAVG() {
  AVGChestOpen = TotalUserOpen == 0 ? 0.0f : static_cast<float>(AllChestOpen) / static_cast<float>(TotalUserOpen);
}

// Float arithmetic throughout: no users gives infinities (or NaN over a zero total), never an error.
void Korvane::API::SharedData::Models::ResponseData::GetTrackingGoldActionItem::GetAVG() {
  AVGPrice = TotalPrice / TotalUser;
  AVGAction = TotalAction / TotalUser;
}

Korvane::API::SharedData::Models::ResponseData::GetTrackingOpenBattleChestItem::GetTrackingOpenBattleChestItem(
    int32_t ironChest, int32_t bronzeChest, int32_t silverChest, int32_t goldChest, int32_t legendChest,
    int32_t bigLegendChest, int32_t kingOfWarChest, int32_t allUsers)
    : GetTrackingOpenBattleChestItem() {
  this->IronChest = ironChest;
  this->BronzeChest = bronzeChest;
  this->SilverChest = silverChest;
  this->GoldChest = goldChest;
  this->LegendChest = legendChest;
  this->BigLegendChest = bigLegendChest;
  this->KingOfWarChest = kingOfWarChest;
  this->AllUsers = allUsers;
  // Summed with wrap-around, as the counts arrive from a report.
  int64_t sum =
      int64_t{ironChest} + bronzeChest + silverChest + goldChest + legendChest + bigLegendChest + kingOfWarChest;
  this->AllChests = static_cast<int32_t>(static_cast<uint32_t>(sum));
}
