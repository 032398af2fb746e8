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
//
// Its cells buy and equip gear on the server (one call per operation in flight, the loading layer
// up meanwhile); the answer's code chooses a dialog, and a success asks for the item's
// first-person package when it is missing or outdated. The account is changed only by the data
// manager, whose change notices come back as a refresh of the list.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/gen/Forward.h"
#include "meta/arsenal/ListViews.h"
#include "meta/preview/CellRecords.h"
#include "meta/preview/OwnedCall.h"
#include "ui/router/RouteSpec.h"
#include "ui/screens/maps/RecommendedGear.h"
#include "ui/shell/Layer.h"
#include "ui/shell/RouterSets.h"

// Named apart from the menus' own popup sets, which programs without the meta-game still link.
class SocketI_RecommendedGear : public UiMessageSet {
 public:
#define SHOREHOLD_UI_CLASS SocketI_RecommendedGear
#define SHOREHOLD_UI_ROWS "meta/items/SocketI_RecommendedGearRows.inl"
#define SHOREHOLD_UI_BASE UiMessageSet
#include "ui/shell/MessageSetBody.inl"
};

class SocketO_RecommendedGear : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_RecommendedGear
#define SHOREHOLD_UI_ROWS "meta/items/SocketO_RecommendedGearRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class Button;
class Text;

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
  Ref<SocketO_RecommendedGear> SocketO = New<SocketO_RecommendedGear>();

  // The template's parts; each may be absent (a map layer's popup has none of them).
  Ref<Button> btn_Close, btn_Ok;
  Ref<Text> txt_Title;
  Ref<GameObject> ItemScrollViewBG;
  Ref<::ItemScrollView> ItemScrollView;
  // Fixed cells, used instead of the scrolling list when there are any.
  std::vector<Ref<ItemScrollViewCell>> ItemScrollViewCells;
  int32_t itemIndex = 0;
  std::shared_ptr<ItemScrollViewContext> contextItem = std::make_shared<ItemScrollViewContext>();

  Account AccountInfo;
  Ref<Korvane::API::SharedData::Models::ResponseData::GetProfileResponseData> ProfileInfo;
  List<Ref<Korvane::ConfigData::Models::EventData>> events;
  Stage modeShoreHoldConfig;
  int32_t index = 0;
  bool isGetAccountDone = false;
  bool isGetProfileDone = false;
  bool isGetPlayerOfferDone = false;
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
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  bool GetRecommendedEnable() override;
  Str GetRecommendedString() override;
  void OnUpdateShoreHoldInfo(Stage stage, int32_t index, bool forcePlay) override;
  void OnUpdateShoreHoldInfo2(Stage stage, int32_t index, bool forcePlay) override;
  void OnUpdateInfo(Stage stage, int32_t index, bool forcePlay, bool forceNull, bool requireValidate);
  // Recomputes the pass flags, the ids shown and the cells from the data at hand, and shows them
  // (with `forcePlay` and nothing to show, the match search starts).
  void OnUpdateInfoImmediate(const Ids& weapons, const Ids& turrets, bool forcePlay, bool forceNull,
                             bool requireEqualWeapon, bool requireValidate);
  // The data manager's change notices: the last update again while the list is shown.
  void OnWeaponChanged(List<Ref<Korvane::ConfigData::Models::WeaponInfo>> infos);
  void OnTurretChanged(List<Ref<Korvane::ConfigData::Models::TurretInfo>> infos);
  void RefreshShown();

  // The buttons: OK refreshes the player data from the account and starts the match search.
  void OKButtonClicked();
  void CancelButtonClicked();

  // The cells' callbacks; the view handlers get a position in ItemCellDtos, the others an id.
  void HandleViewWeapon(int32_t position);
  void HandleViewWeaponById(int32_t weaponId);
  void HandleViewAmmo(int32_t position);
  void HandleViewAmmoById(int32_t weaponId);
  void HandleViewTurret(int32_t position);
  void HandlePurchaseAmmo(int32_t weaponId);
  void HandlePressedCell(Ref<ItemScrollViewCell> cell, bool view);
  void HandleItemLocked(int32_t itemId);
  void HandleOpenLevelShop(int32_t needLevel);
  void HandleSelectedIndexChanged_Weapon(int32_t) {}

  // The server actions.
  void HandlePurchaseWeapon(int32_t weaponID, bool cashBy);
  void HandlePurchaseWeaponRealMoney(int32_t itemID);
  void HandlePurchaseTurret(int32_t itemId, bool byCash);
  void HandleEquipWeapon(int32_t weaponID);
  void HandleEquipTurret(int32_t itemID);
  // Asks for a download of the package when it is missing or outdated (never without network).
  void CheckAssetBundle(const Str& assetName, bool status);
  // Whether the server call of this operation and item is waiting for its answer.
  bool InFlight(const std::string& operation, int32_t id) const;
  // The end of a call (answered or failed): its guard freed, the loading layer hidden.
  void CallEnded(const std::string& key);

  // The candidates, built on first read and kept: configured weapons that are active or owned, and
  // the configuration's turrets, in its order, as copies with offer prices that do not apply put
  // back and lock flags set.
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
  // The last update's requirement lists and flags, for the fill that ends the event fetch.
  struct Fill {
    Ids weapons, turrets;
    bool forcePlay = false, forceNull = false, requireEqualWeapon = false, requireValidate = false;
  };
  template <class R>
  using Answer = SocketI_UIManager::RecordAnswer<R>;
  template <class R>
  void Send(const std::string& operation, int32_t id, std::function<Answer<R>()> work,
            void (C_LPopupRecommended::*answered)(int32_t, const Answer<R>&));
  void OnPurchaseWeaponSuccess(int32_t weaponId,
                               const Answer<Korvane::API::SharedData::Models::ResponseData::BuyWeaponResponseData>& a);
  void OnPurchaseTurretSuccess(int32_t itemId,
                               const Answer<Korvane::API::SharedData::Models::ResponseData::BuyTurretResponseData>& a);
  void OnEquipWeaponSuccess(int32_t itemId,
                            const Answer<Korvane::API::SharedData::Models::ResponseData::EquipWeaponResponseData>& a);
  void OnEquipTurretSuccess(int32_t itemId,
                            const Answer<Korvane::API::SharedData::Models::ResponseData::EquipTurretResponseData>& a);
  void OnGetPlayerOffer(int32_t, const Answer<Korvane::API::SharedData::Models::ResponseData::GetEventsResponseData>&) {
  }
  bool MissingModel(bool have);
  void ShowCells(bool forcePlay);
  void FetchAccount();
  Fill last_;
  CallsInFlight calls_;
  List<Ref<Korvane::ConfigData::Models::Weapon>> weaponList;
  List<Ref<Korvane::ConfigData::Models::Turret>> fixedTurretList;
  mutable Ids turretRanks;
  mutable bool turretRanksRead = false;
};

}  // namespace recommended

// The popup's own layer, which the router opens with a campaign record.
class E_LPopupRecommended : public E_VMF_UI_Layer {
 public:
  Ref<recommended::C_LPopupRecommended> C_LPopupRecommended;
  void SocketLink() override { C_LPopupRecommended = GetComponent<recommended::C_LPopupRecommended>(); }
};

struct RecommendedGearScreens {
  // Installs the popup on the lobby map layers with the router's links for its messages, and its
  // own layer's template and route.
  static void Register();
};
