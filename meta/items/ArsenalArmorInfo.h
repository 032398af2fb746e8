#pragma once
// The information and action panel of one armour: its name, seven protection bars (head, body,
// hands and feet against players and against the environment, and reliability) on a scale of 500,
// its level bar, and the buttons with their prices: buy for gold or cash, equip, one level for gold
// or cash, upgrade all remaining levels, and open a waiting upgrade for gold or with rewarded
// videos. It reports taps to its owner through its callbacks and never calls the server itself.
// It also places the armour's model, always from the armour's package (downloaded first when it is
// not on the device).
//
// Unlike the turret, an armour counts its stored level: a level bought is shown as reached at once.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "base/Base.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "meta/items/UpgradeOfferPanel.h"
#include "meta/preview/CellRecords.h"
#include "meta/preview/InfoModel.h"
#include "ui/screens/hub/WeaponAbility.h"

class ArsenalArmorInfo : public UpgradeOfferPanel<ArsenalArmorInfo, meta_detail::CM::Armor, ArmorCellDto> {
 public:
  using Armor = Ref<meta_detail::CM::Armor>;
  // Every protection bar's scale.
  static constexpr float kBarScale = 500.0f;

  // ---- display (wired by the owner's scene; any may be absent)
  WeaponAbility damageHead, damageBody, damageAutopodium, damageHeadPVE, damageBodyPVE, damageAutopodiumPVE,
      reliability;
  // The model placed, with its download bar.
  Ref<InfoModel> model = New<InfoModel>(MenuModelKind::Armor);

  // Another player's armour (`isView`) shows its values without actions.
  void Show(const Ref<ArmorCellDto>& itemData, const Armor& armor, bool isView);
  void ShowItemPurchase(bool equipped);
  void ShowItemNotPurchase();
  void ShowItemView();
  // The one-level group (false) or the upgrade-all group (true).
  void ShowUpgradeALl(bool active);
  // The stored level is the last one.
  bool GetMaxUpgrade() const;
  // The owned armour waits for an upgrade to be opened.
  bool CheckArmorLocked() const;
  bool CheckArmorLocked(const Ref<meta_detail::CM::UnlockInfo>& unlockInfo) const { return CheckLocked(unlockInfo); }
  // Gold already paid for the levels held, and the upgrade-all total.
  int32_t GetArmorPurchasedCost() const { return currentItemData ? PaidFor(currentItemData->ArmorLevel) : 0; }
  int32_t GetArmorTotalCost() const { return TotalCost(); }

  // ---- the model
  // A fresh model at the close-up pose under `parent` (the armour screen), now or once its
  // package's download has brought it; none while it is still to come.
  Ref<GameObject> InitArmorBundle(int32_t itemId, const Ref<Transform>& parent) {
    return model->InitBundle(itemId, parent);
  }
  // A pooled model at the list pose (the list cells); every earlier model under `parent` goes
  // back to the pool.
  void InitArmorFromPool(int32_t itemId, const Ref<Transform>& parent, bool) {
    model->InitFromPool(itemId, parent, false);
  }
  void SetUpModelAccessory(const Ref<Transform>& parent) { model->SetUpModelAccessory(parent); }
  void SetUpModelArsenal(const Ref<Transform>& parent, bool) { model->SetUpModelArsenal(parent); }
  int32_t GetCurrentArmor() const { return model->currentId; }
  Ref<GameObject> GetItemClone() const { return model->itemClone; }
  void SetItemClone(Ref<GameObject> clone) { model->itemClone = std::move(clone); }

  // ---- button actions (the rest are the shared panel's)
  void OnEquipArmor();

  template <class T>
  static Ref<T> Get(const std::vector<Ref<T>>& items, int32_t index) {
    return GetButton(items, index);
  }

 private:
  friend UpgradeOfferPanel;
  int32_t Levels() const;
  int32_t StoredLevel() const { return currentItemData->ArmorLevel; }
  int32_t ShownLevel() const { return currentItemData->ArmorLevel; }
  static int32_t StepCash(const Armor& armor, int32_t level, int32_t levels);
  static int32_t StepGold(const Armor& armor, int32_t level, int32_t levels);
  static int32_t UnlockMinutes(const Ref<meta_detail::CM::UnlockInfo>& unlockInfo);
  void BindEquip(bool equipped);
  Ref<meta_detail::CM::ArmorAttribute> Row(int32_t level) const;
  Ref<meta_detail::CM::UpgradeInfo> RowStep(int32_t level) const;
  void ShowName();
  void ShowBars(bool owned);
};

extern template class UpgradeOfferPanel<ArsenalArmorInfo, meta_detail::CM::Armor, ArmorCellDto>;
