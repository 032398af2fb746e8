/*
 * Turns the data manager's answers into what the two screens of one weapon show. ReadAccount
 * refreshes the account and event list that a screen holds, and CellFromAccount then builds a new
 * cell from them. LayerNameOf needs only the weapon and the configuration.
 */
#include "meta/items/WeaponScreen.h"

#include "config/helper/ConfigDataHelper.h"
#include "ui/texts/LayerName.h"

namespace weapon_screen {
namespace CE = ::Korvane::ConfigData::Enums;

void ReadAccount(SocketI_LArsenalAccessory& in, Ref<RS::GetAccountResponseData>& account,
                 List<Ref<CM::EventData>>& events) {
  item_screen::Answer<RS::GetAccountResponseData> a = in.GetAccount ? in.GetAccount->Call() : nullptr;
  if (a && a->Data) account = a->Data;
  // Unlike the account, the events are replaced even by null, so a missing answer clears the list
  // held before.
  events = in.GetWeaponEvents ? in.GetWeaponEvents->Call() : nullptr;
}

Ref<WeaponCellDto> CellFromAccount(const Weapon& weapon, const Ref<RS::GetAccountResponseData>& account,
                                   const List<Ref<CM::EventData>>& events, bool otherProfile,
                                   Ref<CM::WeaponInfo>& owned) {
  auto record = New<WeaponCellDto>();
  record->ID = weapon->Id;
  record->AccessoryLevel = NewList<int32_t>();
  record->Ads = NewList<int32_t>();
  record->UpgradeRate = NewList<float>();
  record->UpgradeTime = NewList<DateTime>();
  // For another player's record, owned stays as the caller passed it and fills the cell below;
  // otherwise it is cleared first, so a weapon no longer in the account does not keep its old
  // record.
  if (!otherProfile) {
    owned = nullptr;
    if (account && account->WeaponInfos)
      for (const Ref<CM::WeaponInfo>& w : *account->WeaponInfos)
        if (w && w->WeaponID == weapon->Id) owned = w;
  }
  if (weapon->GoldPrice != 0 || weapon->CashPrice != 0) record->EventData = events;
  if (owned) {
    record->FillOwned(*owned);
  } else {
    // A holiday gun out of its event is shown, not sold.
    record->IsPurchase = false;
    record->WeaponState = CE::WeaponState::None;
    record->IsUnavailable = ConfigDataHelper::CheckNoelEventAndSetOffButton(weapon->Id);
  }
  return record;
}

Str LayerNameOf(const Weapon& weapon) {
  if (!weapon) return Str("");
  const int32_t id = weapon->Id;
  if (ConfigDataHelper::IsShoreHoldNormalPrimaryWeapon(id)) return LayerName::MachineGun();
  if (ConfigDataHelper::IsShoreHoldNormalSecondaryWeapon(id)) return LayerName::BzkGun();
  if (ConfigDataHelper::IsShoreHoldVipWeapon(id)) return LayerName::Vip();
  return Str("");
}

}  // namespace weapon_screen
