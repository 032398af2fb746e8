#pragma once
// The information and action panel of one supporter: its name and description, the statistic bars
// its kind has, and the buttons with their prices: one level for gold or cash and upgrade all
// remaining levels. Supporters are owned from the start, so the panel has one layout. It places
// the supporter's model and poses it for its level (a soldier's bazooka stance, a helicopter's
// missiles or rockets). It reports taps to its owner through its callbacks and never calls the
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
#include "meta/items/SupporterStatBars.h"
#include "meta/preview/CellRecords.h"
#include "meta/preview/InfoModel.h"

// The supporter's placed model, posed for the level of the record shown.
class SupporterInfoModel : public InfoModel {
 public:
  SupporterInfoModel() : InfoModel(MenuModelKind::Supporter) {}
  Ref<item_screen::CM::Supporter> supporter;
  Ref<SupporterCellDto> record;
  // Kinds 7 and 8 only: the first bot of the level's row decides the pose.
  void SetUpSupporterLevel();

 protected:
  void Placed() override { SetUpSupporterLevel(); }
};

class ArsenalSupporterInfo : public SupporterStatBars, public std::enable_shared_from_this<ArsenalSupporterInfo> {
 public:
  // Slots of buttonGroup and buttons, and of buttonText (the turret panel's numbering).
  enum Slot : int32_t {
    kGoldStep = 4,
    kCashStep = 5,
    kUpgradeAll = 7,
    kOldCashStep = 9,
    kOldGoldStep = 10,
    kHidden = 11
  };
  enum TextSlot : int32_t {
    kGoldStepText = 2,
    kCashStepText = 3,
    kNextValueText = 5,
    kOldGoldStepText = 10,
    kOldCashStepText = 11,
    kGoldStepDiscountText = 14,
    kCashStepDiscountText = 15,
    kUpgradeAllText = 16,
  };

  // ---- display (wired by the owner's scene; any may be absent)
  Ref<Text> nameTxt, desTxt, normalUpgrade, instantUpgrade;
  WeaponAbility upgradeInfo, LockInfo;
  std::vector<Ref<GameObject>> buttonGroup;
  std::vector<Ref<Text>> buttonText;
  std::vector<Ref<Button>> buttons;
  Ref<GameObject> byGroup, upgradeGroup, upgradeAllGroup;
  Ref<SupporterInfoModel> model = New<SupporterInfoModel>();

  // ---- the owner's callbacks, each with the supporter's id
  meta_detail::Callback<void(int32_t, bool)> OnUpgrade;  // by cash
  meta_detail::Callback<void(int32_t, bool)> OnUpgradeAll;

  // ---- state
  Ref<item_screen::CM::Supporter> itemInSD;
  Ref<SupporterCellDto> currentItemData;
  // The upgrade-all mode (true from the start) or the step mode.
  bool isUpgradeAll = true;

  // `viewUpgrade` adds the next level's gains to the bars.
  void Show(const Ref<SupporterCellDto>& itemData, const Ref<item_screen::CM::Supporter>& item, bool viewUpgrade);
  // The bars with the next level's gain; with the last level's gain and the level bar.
  void ShowItemCurrent();
  void ShowItemMax();
  // The one-level group (false) or the upgrade-all group (true); true when the mode changed.
  bool ShowUpgradeALl(bool active);
  bool IsUpgradeNext() const { return !isUpgradeAll; }
  bool IsUpgradeAll() const { return isUpgradeAll; }
  // The effective level is the last one (also when there is nothing to read).
  bool GetMaxUpgrade() const;
  // No step runs: level 0, or the server clock has reached the step's end.
  bool IsFinishCountDown() const;
  // A supporter never waits for an upgrade to be opened.
  bool CheckLocked() const { return false; }
  void SetUpSupporterLevel() { model->SetUpSupporterLevel(); }
  Ref<Text> GetNextValueText() const { return GetButton(buttonText, kNextValueText); }
  // The price as the turret panel writes it.
  static void ShowPrice(const Ref<Text>& currentPrice, const Ref<Text>& oldPrice, const Ref<Text>& discount,
                        int32_t priceValue, int32_t oldPriceValue);
  template <class T>
  static Ref<T> GetButton(const std::vector<Ref<T>>& items, int32_t index) {
    return index >= 0 && index < static_cast<int32_t>(items.size()) ? items[static_cast<size_t>(index)] : nullptr;
  }
  Ref<GameObject> GetItemClone() const { return model->itemClone; }
  void SetItemClone(Ref<GameObject> clone) { model->itemClone = std::move(clone); }

  // ---- the model
  Ref<GameObject> InitSupporterBundle(int32_t itemId, const Ref<Transform>& parent);
  // The same supporter again only re-poses its model (after a level change).
  void InitSupporterFromPool(int32_t itemId, const Ref<Transform>& parent, bool isSetLayer);
  void SetUpModelAccessory(const Ref<Transform>& parent) { model->SetUpModelAccessory(parent); }
  void SetUpModelArsenal(const Ref<Transform>& parent, bool) { model->SetUpModelArsenal(parent); }

  // ---- button actions
  void OnUpgradeCash();
  void OnUpgradeGold();
  void OnUpgradeALL();

 private:
  int32_t Levels() const;
  int32_t Effective() const;
  Ref<item_screen::CM::UpgradeInfo> RowStep(int32_t level) const;
  void ShowItem(bool viewUpgrade);
  void ShowGroup(int32_t index, bool shown) const;
  template <auto M>
  void SetButton(int32_t index);
};
