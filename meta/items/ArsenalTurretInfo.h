#pragma once
// The information and action panel of one turret: its name, damage-reduction and health bars, its
// level bar, and the buttons with their prices: buy for gold or cash, equip, one level for gold or
// cash, upgrade all remaining levels, and open a waiting upgrade for gold or with rewarded videos.
// It also places the turret's model under a parent, downloading the turret package first when it
// is not on the device. It reports taps to its owner through its callbacks and never calls the
// server itself.
//
// The panel shows the effective level: the stored one less one while that level's timed step runs
// on the server clock. The step prices are those of the level after the stored one.
#include <cstdint>
#include <memory>
#include <vector>

#include "base/Base.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "meta/items/UpgradeOfferPanel.h"
#include "meta/preview/CellRecords.h"
#include "meta/preview/InfoModel.h"
#include "ui/screens/hub/WeaponAbility.h"

class ArsenalTurretInfo : public UpgradeOfferPanel<ArsenalTurretInfo, meta_detail::CM::Turret, TurretCellDto> {
 public:
  using Turret = Ref<meta_detail::CM::Turret>;

  // Display modes set by the owner.
  enum Mode : int32_t { kCurrent = 0, kStep = 1, kAll = 2 };

  // ---- display (wired by the owner's scene; any may be absent). The level bar's nameTxt is the
  // level caption, its weaponLevelObj the level badge.
  Ref<Text> normalUpgrade, instantUpgrade, adRequireTxt;
  WeaponAbility reduce, health, reliability;
  Ref<GameObject> upgradePanel;
  // The model placed, with its download bar and offline sign.
  Ref<InfoModel> model = New<InfoModel>(MenuModelKind::Turret);

  // ---- state
  int32_t state = -1;

  // Another player's turret (`isView`) shows its values without actions; `viewUpgrade` adds the
  // next level's gains to the bars of an owned turret.
  void Show(const Ref<TurretCellDto>& itemData, const Turret& turret, bool isView, bool viewUpgrade);
  // A record of the mixed item list; one without step ends gets the local time as its first.
  void Show(const Ref<ItemCellDto>& itemData, const Turret& turret, bool isView, bool viewUpgrade);
  void ShowItemPurchase(bool equipped, bool viewUpgrade);
  // The bars with no gain, the next level's gain, or the last level's gain.
  void ShowItemCurrent();
  void ShowItemNext();
  void ShowItemMax();
  // Switches the groups for display mode `mode`; true when the mode changed.
  bool ShowUpgradeALl(bool active, int32_t mode);
  bool IsUpgradeNext() const { return state == kStep; }
  bool IsUpgradeAll() const { return state == kAll; }
  // The effective level is the last one (also when there is nothing to read).
  bool GetMaxUpgrade() const;
  // No step runs: level 0, or the server clock has reached the step's end.
  bool IsFinishCountDown() const;
  // Gold already paid for the levels held, and the upgrade-all total.
  int32_t GetTurretPurchasedCost() const { return PaidFor(Effective()); }
  int32_t GetTurretTotalCost() const { return TotalCost(); }

  int32_t GetCurrentTurret() const { return model->currentId; }
  bool GetPurchase() const { return currentItemData && currentItemData->IsPurchase; }
  DateTime GetUpgradeNextTime() const { return upgradeNextTime; }
  TimeSpan GetTimeSpan() const { return timeSpan; }
  bool GetHaveUnlockUpgrade() const { return haveTimeUnlockUpgrade; }
  Ref<GameObject> GetItemClone() const { return model->itemClone; }
  void SetItemClone(Ref<GameObject> clone) { model->itemClone = std::move(clone); }

  // ---- the model
  // A fresh model at the close-up pose under `parent` (the detail screens). Without the package
  // the download starts and the model is built when it ends; the owner places it then with
  // SetUpModelAccessory.
  Ref<GameObject> InitTurretBundle(int32_t itemId, const Ref<Transform>& parent);
  // A pooled model at the list pose (the list cells), the parent's earlier models given back.
  void InitTurretFromPool(int32_t itemId, const Ref<Transform>& parent, bool isSetLayer);
  void SetUpModelAccessory(const Ref<Transform>& parent);
  void SetUpModelArsenal(const Ref<Transform>& parent, bool isSetLayer);

  // ---- button actions (the rest are the shared panel's)
  void OnEquipTurret();
  void OnNone() {}

 private:
  friend UpgradeOfferPanel;
  int32_t Levels() const;
  int32_t Effective() const;
  // The step prices follow the stored level; the bars and the level bar show the effective one.
  int32_t StoredLevel() const { return currentItemData->TurretLevel; }
  int32_t ShownLevel() const { return Effective(); }
  static int32_t StepCash(const Turret& turret, int32_t level, int32_t levels);
  static int32_t StepGold(const Turret& turret, int32_t level, int32_t levels);
  static int32_t UnlockMinutes(const Ref<meta_detail::CM::UnlockInfo>& unlockInfo);
  // An equipped turret's button does nothing.
  void BindEquip(bool equipped);
  Ref<meta_detail::CM::TurretParam> Param(int32_t level) const;
  Ref<meta_detail::CM::UpgradeInfo> RowStep(int32_t level) const;
  void ShowItemNotPurchase();
  void ShowItemView();
  void ShowTurretLevelOnWordMap(bool owned);
  void ShowBars(int32_t gainRow, bool animate);
  void AimOfflineSign();
};

extern template class UpgradeOfferPanel<ArsenalTurretInfo, meta_detail::CM::Turret, TurretCellDto>;

// Serves the older hub's turret cells their information panel.
void ServeTurretCellPanels();
