#pragma once
// The recommended-gear popup of the lobby maps: before a main-mode stage it compares the equipped
// gear with the stage's weapon and turret requirements and answers the map panels whether the stage
// is blocked by missing gear and which kinds are missing.
//
// Weapons rank by their position in the main-mode primary group (machine guns) and secondary group
// (rocket launchers): a weapon later in its group meets a requirement for any weapon at the same or
// an earlier position, and one met requirement satisfies its whole group. Turrets rank by their
// position in the configuration's turret list. A stage that asks for the low weapon wants exactly
// the required item.
#include <cstdint>
#include <utility>
#include <vector>

#include "config/gen/Forward.h"
#include "meta/CellRecords.h"
#include "ui/router/RouteSpec.h"
#include "ui/screens/RecommendedGear.h"
#include "ui/shell/Layer.h"
#include "ui/shell/RouterSets.h"

// Named apart from the stand-in popup's set, which programs without the menus still link.
class SocketI_RecommendedGear : public UiMessageSet {
 public:
#define SHOREHOLD_UI_CLASS SocketI_RecommendedGear
#define SHOREHOLD_UI_ROWS "meta/SocketI_RecommendedGearRows.inl"
#define SHOREHOLD_UI_BASE UiMessageSet
#include "ui/shell/MessageSetBody.inl"
};

namespace recommended {

using Ids = std::vector<int32_t>;
// The requirements not met, and what to show when everything is shown: per requirement the
// equipped item that meets it, or the required item itself.
struct Check {
  Ids missing;
  Ids display;
};

class C_LPopupRecommended : public C_RecommendedGear {
 public:
  using Account = Ref<Korvane::API::SharedData::Models::ResponseData::GetAccountResponseData>;

  Ref<SocketI_RecommendedGear> SocketI = New<SocketI_RecommendedGear>();
  Ref<SocketO_Layer> SocketO = New<SocketO_Layer>();

  Account AccountInfo;
  Ref<Korvane::API::SharedData::Models::ResponseData::GetProfileResponseData> ProfileInfo;
  List<Ref<Korvane::ConfigData::Models::EventData>> events;
  Stage modeShoreHoldConfig;
  int32_t index = 0;
  bool isGetAccountDone = false;
  bool isGetProfileDone = false;
  bool passMachine = true;
  bool passBzk = true;
  bool passTurret = true;
  bool passAmmo = true;
  // The ids the last update would show, weapons and turrets, and the rocket launchers short of
  // rockets.
  Ids shownWeapons, shownTurrets, shownAmmo;
  // The cell records of the last fill: ammunition first, then weapons, then turrets.
  List<Ref<ItemCellDto>> ItemCellDtos = NewList<Ref<ItemCellDto>>();

  void OnComponentAwake() override {}
  void SocketLink() override {}
  void OnComponentCreate() override {}
  void OnComponentUpdate() override {}
  void SocketUnlink() override {}
  void OnComponentDestroy() override;

  bool GetRecommendedEnable() override;
  Str GetRecommendedString() override;
  void OnUpdateShoreHoldInfo(Stage stage, int32_t index, bool forcePlay) override;
  void OnUpdateShoreHoldInfo2(Stage stage, int32_t index, bool forcePlay) override;
  void OnUpdateInfo(Stage stage, int32_t index, bool forcePlay, bool forceNull, bool requireValidate);
  // Recomputes the pass flags and the ids shown from the account at hand.
  void OnUpdateInfoImmediate(const Ids& weapons, const Ids& turrets, bool forceNull, bool requireEqualWeapon,
                             bool requireValidate);

  // The candidates, built on first read and kept: configured weapons that are active or owned, and
  // the configuration's turrets, with offer prices that do not apply put back and lock flags set
  // (on the shared configuration records).
  const List<Ref<Korvane::ConfigData::Models::Weapon>>& WeaponList();
  const List<Ref<Korvane::ConfigData::Models::Turret>>& FixedTurretList();
  // A cell record, or none: with `forceNull` an owned and equipped item gives none.
  Ref<ItemCellDto> GetItem(int32_t itemId, const Ref<Korvane::ConfigData::Models::Weapon>& weapon,
                           const Ref<Korvane::ConfigData::Models::Turret>& turret, bool isWeapon, bool isAmmo,
                           bool isTurret, bool forceNull);

  // The rules, on the popup's account.
  Check ValidateWeaponRequires(const Ids& itemRequires, bool requireEqualItem) const;
  static std::pair<bool, int32_t> WeaponChecker(int32_t itemId, const Ids& itemEquiped, const Ids& group,
                                                bool requireEqualItem);
  Check ValidateTurretRequires(const Ids& itemRequires, bool requireEqualItem) const;
  std::pair<bool, int32_t> TurretChecker(int32_t itemId, const Ids& itemEquiped, bool requireEqualItem) const;
  // The equipped rocket launcher (the required one, when the stage asks for exactly it) that is
  // out of rockets; empty when it has rockets or none is equipped.
  Ids ValidateWeaponEquip(const Ids& itemRequires, bool requireEqualItem) const;
  // Whether the account holds the weapon (false without account data).
  bool IsPurchase(int32_t weaponId) const;
  // The offer tests: true when the offer price does not apply to the player (an owned item never
  // keeps it).
  bool HandleWeaponError(const Ref<Korvane::ConfigData::Models::Weapon>& weapon) const;
  bool HandleArmorError(const Ref<Korvane::ConfigData::Models::Turret>& turret) const;
  // The lock rules.
  bool IsRemove(const Ref<Korvane::ConfigData::Models::Weapon>& weapon) const;
  bool IsRemove(const Ref<Korvane::ConfigData::Models::Turret>& turret) const;
  // The price factor of a live weapon discount event (0.3 for 30 %), 1 without one.
  float GetDiscountWeaponEvent(int32_t itemID) const;
  // Whether the purse covers a price (every check passes without account data): a plain price, a
  // weapon's gold price on a discount event (a factor such as 0.3; cash gets no discount), and a
  // turret's price in cash or gold.
  bool CheckPurchase(const Korvane::ConfigData::Models::Currency& price) const;
  bool CheckPurchaseWeapon(const Korvane::ConfigData::Models::Currency& price, float discount) const;
  bool CheckPurchase(const Ref<Korvane::ConfigData::Models::Turret>& turret, bool byWithCash) const;
  // The configuration's turret ids in order: a turret's rank.
  const Ids& TurretRanks() const;

 private:
  void FetchAccount();
  List<Ref<Korvane::ConfigData::Models::Weapon>> weaponList;
  List<Ref<Korvane::ConfigData::Models::Turret>> fixedTurretList;
  mutable Ids turretRanks;
  mutable bool turretRanksRead = false;
};

}  // namespace recommended

struct RecommendedGearScreens {
  // Installs the popup on the lobby map layers and the router's links for its queries.
  static void Register();
};
