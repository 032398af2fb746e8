#pragma once
// The buy panels of the consumable items: a booster (a battle consumable), a ticket (a battle
// modifier) and an upgrade material. Each shows the item's name and texts, how many the player
// holds, how many one purchase gives, and a gold and a cash buy button with the price for the
// player's level, its struck old price and discount. A buy button reports the tap to the owner,
// which makes the purchase.
//
// A record handed in again as the very same object leaves the panel as it was; an item without a
// price for the level leaves the panel's last prices on screen.
#include <cstdint>
#include <memory>
#include <vector>

#include "base/Base.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "meta/arsenal/TicketCellPanel.h"
#include "meta/preview/CellRecords.h"

class Sprite;

class ArsenalConsumableInfo : public std::enable_shared_from_this<ArsenalConsumableInfo> {
 public:
  using SpriteRef = std::shared_ptr<Sprite>;
  // Slots of buttonGroup, buttons and buttonText.
  enum Slot : int32_t {
    kCash = 0,
    kGold = 1,
    kThird = 2,    // the third buy button; the booster's regeneration group and the per-item text
    kOldCash = 3,  // group; text: the amount held
    kOldGold = 4,  // group; text: the per-item description
    kBoosterCooldown = 5,
    kBoosterCastTime = 6,
  };
  enum TextSlot : int32_t {
    kCashText = 0,
    kGoldText = 1,
    kThirdText = 2,
    kHeldText = 3,
    kDescriptionText = 4,
    kCooldownText = 5,
    kRegenerationText = 6,
    kOldCashText = 7,
    kOldGoldText = 8,
    kCashDiscountText = 9,
    kGoldDiscountText = 10,
    kCastTimeText = 11,
  };

  virtual ~ArsenalConsumableInfo() = default;

  // ---- display (wired by the owner's scene; any may be absent)
  Ref<Text> nameTxt;
  std::vector<Ref<GameObject>> buttonGroup;
  std::vector<Ref<Text>> buttonText;
  std::vector<Ref<Button>> buttons;

  // ---- the owner's callbacks, with the item's id
  meta_detail::Callback<void(int32_t, bool)> OnPurchase;  // by cash
  meta_detail::Callback<void(int32_t)> OnEquipment;

  // ---- state
  Ref<meta_detail::CM::BuyInfo> buyInfo;
  int32_t currentItemId = -1;
  Ref<BoosterCellDto> currentItemData;

  // The item's icon, once per item: none when `itemId` was the last one asked for.
  SpriteRef GetIcon(int32_t itemId);

  void OnPurchaseCash();
  void OnPurchaseGold();

 protected:
  // The common layout, once the view holds its item: the prices for `level`.
  void ShowFor(const Ref<BoosterCellDto>& itemData, bool haveItem);
  virtual int32_t Id() const = 0;
  virtual int32_t Level() const;
  virtual Ref<meta_detail::CM::BuyInfo> BuyInfoFor(int32_t level) const = 0;
  // The view's own texts, groups and third button.
  virtual void ShowTexts() = 0;
  virtual void BindThird() = 0;
  virtual void ShowExtraGroups() {}
  virtual SpriteRef Icon(int32_t itemId) const = 0;
  void Write(int32_t slot, const Str& text) const;
  void ShowGroup(int32_t slot, bool shown) const;
  template <auto M>
  void SetButton(int32_t slot);

 private:
  void ShowItemNotPurchase();
};

class ArsenalBoosterInfo : public ArsenalConsumableInfo {
 public:
  Ref<meta_detail::CM::Booster> myItem;
  void Show(const Ref<BoosterCellDto>& itemData, const Ref<meta_detail::CM::Booster>& item);

 protected:
  int32_t Id() const override;
  Ref<meta_detail::CM::BuyInfo> BuyInfoFor(int32_t level) const override;
  void ShowTexts() override;
  void BindThird() override;
  void ShowExtraGroups() override;
  SpriteRef Icon(int32_t itemId) const override;
};

class ArsenalTicketInfo : public ArsenalConsumableInfo {
 public:
  Ref<meta_detail::CM::Ticket> myItem;
  void Show(const Ref<BoosterCellDto>& itemData, const Ref<meta_detail::CM::Ticket>& item);

 protected:
  int32_t Id() const override;
  // A supporter's ticket is priced for that supporter's level.
  int32_t Level() const override;
  Ref<meta_detail::CM::BuyInfo> BuyInfoFor(int32_t level) const override;
  void ShowTexts() override;
  void BindThird() override;
  SpriteRef Icon(int32_t itemId) const override;
};

class ArsenalMaterialInfo : public ArsenalConsumableInfo {
 public:
  Ref<meta_detail::CM::Material> myItem;
  void Show(const Ref<BoosterCellDto>& itemData, const Ref<meta_detail::CM::Material>& item);

 protected:
  int32_t Id() const override;
  Ref<meta_detail::CM::BuyInfo> BuyInfoFor(int32_t level) const override;
  void ShowTexts() override;
  void BindThird() override;
  SpriteRef Icon(int32_t itemId) const override;
};

// The ticket buy panel laid out in a ticket cell of the older hub: the ticket's name, the amount
// owned, the cash and gold buy buttons with their prices and the struck old prices.
class TicketBuyPanel : public TicketCellPanel {
 public:
  Ref<Text> nameTxt;
  std::vector<Ref<GameObject>> buttonGroup;
  std::vector<Ref<Text>> buttonText;
  std::vector<Ref<Button>> buttons;

  static Ref<TicketCellPanel> Build(const Ref<GameObject>& cell);
  void Show(const Ref<BoosterCellDto>& record, const Ref<meta_detail::CM::Ticket>& ticket,
            meta_detail::Callback<void(int32_t, bool)> onPurchase) override;

 private:
  // Made on the first show, over this copy's own display (a cell is a copy of its template).
  std::shared_ptr<ArsenalTicketInfo> info_;
};

// Installs the ticket cells' buy panels for the older hub.
void ServeTicketCellPanels();
