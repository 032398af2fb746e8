// The turret information panel inside each turret cell of the older hub, served to the hub's list
// through its seam: the buy buttons with their prices, the level bar and the waiting upgrade's
// count-down; the cell keeps its own name, level, equip and lock parts. The panel's step and
// upgrade-all buttons stay hidden in a cell: those belong to the turret's own screen.
#include "meta/arsenal/TurretCellPanel.h"

#include <memory>
#include <string>
#include <vector>

#include "meta/items/ArsenalTurretInfo.h"
#include "meta/items/ItemScreenParts.h"
#include "ui/screens/hub/LayerTemplates.h"

namespace {

class TurretInfoCellPanel final : public TurretCellPanel {
 public:
  // The panel's parts, kept on the component so that each cell copied from the template holds
  // its own; the information panel over them is made at the first showing.
  WeaponAbility upgradeInfo;
  Ref<GameObject> byGroup, upgradeGroup, upgradeAllGroup;
  std::vector<Ref<GameObject>> buttonGroup;
  std::vector<Ref<Button>> buttons;
  std::vector<Ref<Text>> buttonText;

  void Show(const Ref<TurretCellDto>& record, const Ref<meta_detail::CM::Turret>& turret,
            const TurretScrollViewContext* context, const Ref<Transform>& weaponRoot) override {
    ArsenalTurretInfo& p = Info();
    if (context) {
      p.OnEquipment = context->OnEquipment;
      p.OnPurchase = context->OnPurchase;
      p.OnUpgrade = context->OnUpgrade;
      p.OnUpgradeAll = context->OnUpgradeAll;
      p.OnUnlockUpgrade = context->OnUnlockUpgrade;
      p.OnLock = context->OnLock;
    } else {
      Forget();
    }
    p.Show(record, turret, false, false);
    if (weaponRoot && record) p.InitTurretFromPool(record->ID, weaponRoot, false);
    ArsenalTurretInfo::ActiveButton(p.upgradeGroup, false);
    ArsenalTurretInfo::ActiveButton(p.upgradeAllGroup, false);
  }
  void Forget() override {
    if (!info_) return;
    ArsenalTurretInfo& p = *info_;
    p.OnEquipment = {};
    p.OnPurchase = {};
    p.OnUpgrade = {};
    p.OnUpgradeAll = {};
    p.OnUnlockUpgrade = {};
    p.OnLock = {};
  }
  bool HaveUnlockUpgrade() const override { return info_ && info_->GetHaveUnlockUpgrade(); }
  DateTime UpgradeNextTime() const override { return info_ ? info_->GetUpgradeNextTime() : DateTime(); }
  Ref<Text> NextValueText() const override {
    return ArsenalTurretInfo::GetButton(buttonText, ArsenalTurretInfo::kNextValueText);
  }

 protected:
  void OnDestroy() override { Forget(); }

 private:
  ArsenalTurretInfo& Info() {
    if (!info_) {
      info_ = std::make_shared<ArsenalTurretInfo>();
      info_->upgradeInfo = upgradeInfo;
      info_->byGroup = byGroup;
      info_->upgradeGroup = upgradeGroup;
      info_->upgradeAllGroup = upgradeAllGroup;
      info_->buttonGroup = buttonGroup;
      info_->buttons = buttons;
      info_->buttonText = buttonText;
    }
    return *info_;
  }
  std::shared_ptr<ArsenalTurretInfo> info_;
};

class TurretInfoCellPanels final : public TurretCellPanels {
 public:
  // Inside a 300 x 110 cell: the level bar along its top, the buy prices at its lower right where
  // an owned turret's equip button sits, the count-down over them while a step waits.
  Ref<TurretCellPanel> Build(const Ref<GameObject>& cell) override {
    using item_screen::Part;
    using Slot = ArsenalTurretInfo::Slot;
    Ref<TurretInfoCellPanel> panel = cell->AddComponent<TurretInfoCellPanel>();
    TurretInfoCellPanel& p = *panel;
    Ref<GameObject> root = Part(cell, "TurretInfo", {0, 0}, {300, 110});
    p.upgradeInfo.progressBar = Part(root, "LevelBar", {0, 50}, {280, 6})->AddComponent<Image>();
    p.upgradeInfo.progressBarUpgrade = Part(root, "LevelBarUpgrade", {0, 50}, {280, 6})->AddComponent<Image>();
    p.byGroup = Part(root, "BuyGroup", {60, -30}, {160, 50});
    p.upgradeGroup = Part(root, "UpgradeGroup", {60, -30}, {160, 50});
    p.upgradeGroup->SetActive(false);
    p.upgradeAllGroup = Part(root, "UpgradeAllGroup", {60, -30}, {160, 50});
    p.upgradeAllGroup->SetActive(false);
    p.buttonGroup.resize(Slot::kHidden + 1);
    p.buttons.resize(Slot::kUpgradeAll + 1);
    p.buttonText.resize(ArsenalTurretInfo::kUpgradeAllText + 1);
    struct Price {
      const char* name;
      float x;
      int32_t slot, text;
    };
    for (const Price& price : {Price{"Cash", -40, Slot::kCashBuy, ArsenalTurretInfo::kCashBuyText},
                               Price{"Gold", 40, Slot::kGoldBuy, ArsenalTurretInfo::kGoldBuyText}}) {
      Ref<GameObject> group = Part(p.byGroup, (std::string(price.name) + "Price").c_str(), {price.x, 0}, {76, 50});
      Ref<Button> buy = LayerTemplates::AddButton(group, "Buy", Str(""));
      RectTransform::Of(buy->GetTransform().Get())->Stretch();
      // The currency's icon before the price.
      Ref<Image> icon =
          LayerTemplates::AddPanel(buy->GetGameObject(), std::string(price.name) + "Icon", Color::White());
      LayerTemplates::Place(icon->GetGameObject(), {-25, 0}, {20, 20});
      Ref<Text> text = LayerTemplates::AddText(buy->GetGameObject(), "Text", Str(""));
      LayerTemplates::Place(text->GetGameObject(), {11, 0}, {50, 50});
      text->alignment = TextAnchor::MiddleCenter;
      p.buttonGroup[static_cast<size_t>(price.slot)] = group;
      p.buttons[static_cast<size_t>(price.slot)] = buy;
      p.buttonText[static_cast<size_t>(price.text)] = text;
    }
    Ref<Text> countdown = LayerTemplates::AddText(root, "NextValue", Str(""));
    LayerTemplates::Place(countdown->GetGameObject(), {60, -30}, {160, 50});
    countdown->alignment = TextAnchor::MiddleCenter;
    countdown->raycastTarget = false;
    p.buttonText[ArsenalTurretInfo::kNextValueText] = countdown;
    return panel;
  }
};

}  // namespace

void ServeTurretCellPanels() { TurretCellPanels::Install(std::make_shared<TurretInfoCellPanels>()); }
