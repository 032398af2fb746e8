// The battle-chest places and their lookups.
#include <initializer_list>

#include "config/gen/server.h"

// Places are numbered as their fields: 1-4 battle slots, 5-8 free places, 9-13 shop places.
Ref<::Korvane::ConfigData::Models::BattleChestInfo>
Korvane::API::SharedData::Models::ResponseData::GetBattleChestResponseData::GetChestByType(int32_t type) const {
  switch (type) {
    case 1:
      return Slot1;
    case 2:
      return Slot2;
    case 3:
      return Slot3;
    case 4:
      return Slot4;
    case 5:
      return Free1;
    case 6:
      return Free2;
    case 7:
      return Free3;
    case 8:
      return Free4;
    case 9:
      return Buy1;
    case 10:
      return Buy2;
    case 11:
      return Buy3;
    case 12:
      return Buy4;
    case 13:
      return Buy5;
    // Zero, negatives and numbers above 13 give a null reference, the same answer as an empty
    // place, so a caller cannot tell the two apart.
    default:
      return nullptr;
  }
}

bool Korvane::API::SharedData::Models::ResponseData::GetBattleChestResponseData::IsBattleChest(int32_t type) {
  return type >= 1 && type <= 4;
}

bool Korvane::API::SharedData::Models::ResponseData::GetBattleChestResponseData::IsFreeChest(int32_t type) {
  return type >= 5 && type <= 8;
}

// The first four shop places; the fifth (13) is looked up by GetChestByType but answers false here.
bool Korvane::API::SharedData::Models::ResponseData::GetBattleChestResponseData::IsBuyChest(int32_t type) {
  return type >= 9 && type <= 12;
}

namespace {
using ChestRef = Ref<::Korvane::ConfigData::Models::BattleChestInfo>;

// Scans the places in the order listed, so the first one wins when two hold the same Id.
ChestRef FirstWithId(std::initializer_list<const ChestRef*> places, int32_t id) {
  for (const ChestRef* place : places) {
    // An empty place is null and has to be skipped before its Id is read.
    if (!place->IsNull() && (*place)->Id == id) return *place;
  }
  return nullptr;
}
}  // namespace

// Searches by the chest's own Id, not by place number: with Free1 null and Free2 holding Id 40,
// the call with 40 returns Free2. An Id held only by a battle slot or a shop place gives null.
Ref<::Korvane::ConfigData::Models::BattleChestInfo>
Korvane::API::SharedData::Models::ResponseData::GetBattleChestResponseData::GetFreeChestById(int32_t id) const {
  return FirstWithId({&Free1, &Free2, &Free3, &Free4}, id);
}

// Buy5 is searched too, so the chest found may sit at place 13.
Ref<::Korvane::ConfigData::Models::BattleChestInfo>
Korvane::API::SharedData::Models::ResponseData::GetBattleChestResponseData::GetBuyChestInfoById(int32_t id) const {
  return FirstWithId({&Buy1, &Buy2, &Buy3, &Buy4, &Buy5}, id);
}
