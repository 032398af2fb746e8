#pragma once
// What the two screens of one weapon (the weapon detail screen and the weapon parts screen) share:
// the records they read from the data manager, the weapon's cell built from them, the top bar's
// title by the weapon's class, and the messages and panel taps they both take.
#include <cstdint>

#include "base/Base.h"
#include "engine/ui/Controls.h"
#include "framework/Delegate.h"
#include "meta/items/ArsenalWeaponInfo.h"
#include "meta/items/ItemScreen.h"
#include "meta/items/ItemScreenParts.h"
#include "meta/preview/CellRecords.h"

namespace weapon_screen {
namespace CM = item_screen::CM;
namespace RS = item_screen::RS;
using Weapon = Ref<CM::Weapon>;

// The data manager's cached account (the one held is kept when it has none) and the weapon events.
void ReadAccount(SocketI_LArsenalAccessory& in, Ref<RS::GetAccountResponseData>& account,
                 List<Ref<CM::EventData>>& events);

// The cell of `weapon` as its screens show it. Unless the screen shows another player's record
// (`otherProfile`), `owned` becomes the account's record of the weapon (null when not owned); the
// owned record gives the levels, scope, waits, ads and rates, and a weapon with a price carries the
// weapon events.
Ref<WeaponCellDto> CellFromAccount(const Weapon& weapon, const Ref<RS::GetAccountResponseData>& account,
                                   const List<Ref<CM::EventData>>& events, bool otherProfile,
                                   Ref<CM::WeaponInfo>& owned);

// The top bar's title by the weapon's class (machine gun, rocket launcher, VIP); empty for any other
// weapon or none.
Str LayerNameOf(const Weapon& weapon);

// The outgoing set's buy-ammunition flag, other player's record, weapon and layer messages go to
// the screen, or stop going there.
template <class Screen, class Out>
void LinkWeaponMessages(Out& o, Screen* screen) {
  using VelmorFW::EventDriven::Bind;
  o.SetBuyAmmo->Register({}, Bind<&Screen::SetBuyAmmo>(screen));
  o.SetWeaponInfo->Register({}, Bind<&Screen::SetWeaponInfo>(screen));
  o.SetWeapon->Register({}, Bind<&Screen::SetWeapon>(screen));
  item_screen::LinkLayers(o, screen);
}
template <class Out>
void UnlinkWeaponMessages(Out& o) {
  o.SetBuyAmmo->UnRegister();
  o.SetWeaponInfo->UnRegister();
  o.SetWeapon->UnRegister();
  item_screen::UnlinkLayers(o);
}

// The stat panel's equip, purchase and lock taps and the buy-ammunition button go to the screen.
template <class Screen>
void LinkPanel(ArsenalWeaponInfo& panel, const Ref<Button>& buyAmmo, const Ref<Screen>& self) {
  using VelmorFW::EventDriven::Bind;
  panel.OnEquipment = Bind<&Screen::HandleEquipWeapon>(self);
  panel.OnPurchase = Bind<&Screen::HandlePurchaseWeapon>(self);
  panel.OnLock = Bind<&Screen::OnLock>(self);
  item_screen::SetButton<&Screen::ShowBuyAmmoPopup>(buyAmmo, self);
}

}  // namespace weapon_screen
