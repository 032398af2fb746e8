#pragma once
// The new arsenal hub's information panel for the selected item (to the right of the item strip):
// the weapon panel shows a weapon's name, level stars, attribute values at its reached level, its
// combat power beside the campaign's requirement, and the buy, equip and upgrade buttons; the
// switcher picks the machine-gun or the launcher panel for a weapon and owns the fade groups around
// the panel. Button clicks reach the hub only through the handlers it hands in; the panel calls
// no server operation. The stored records change at once when a show starts; the visible content
// follows 0.5 s later.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Base.h"
#include "engine/anim/Animation.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEvent.h"
#include "meta/preview/CellRecords.h"
#include "ui/shell/ScreenTypes.h"

class C_LArsenal_New;

namespace arsenal_panel {
namespace CM = ::Korvane::ConfigData::Models;
}  // namespace arsenal_panel

// The fade a content panel asks of its switcher (alpha to, over seconds).
using PanelFade = UiCall<float, float>;

// What every content panel shares: its background, the combat-power and owned-count blocks, and the
// show's timing (the stored records change at once, the content step runs 0.5 s later, a later
// show dropping an earlier one's step).
class ArsenalPanelBase : public Component {
 public:
  Ref<GameObject> backGround;
  Ref<CanvasGroup> combatPowerCanvas, ownCanvas;

  // Cancels the object's tweens and fades the group to `to` over `time` (quadratic ease-out).
  static void LeantweanAlphaBase(const Ref<GameObject>& object, const Ref<CanvasGroup>& group, float to, float time);
  // A decimal value as the panels write it (at most seven significant digits, no grouping).
  static std::string General(float value);

 protected:
  // With `showWithAlpha` the panel fades out now and in again as the content step runs.
  void StartShow(bool showWithAlpha, PanelFade fade);
  virtual void ContentStep() = 0;
  void SetHeight(float height);

 private:
  Routine ShowLater(uint64_t show, bool showWithAlpha, PanelFade fade);
  uint64_t show_ = 0;
};

// A panel of an item with level stars and owned-item buttons; the weapon and turret panels add the
// combat power beside the campaign's requirement and the buy buttons.
class ArsenalItemPanelBase : public ArsenalPanelBase {
 public:
  std::array<Ref<GameObject>, 5> starYellow;
  std::array<Ref<Image>, 5> starGray;
  Ref<Text> nameTxt;
  Ref<Text> powerName, combatPowerValueTxt, combatPowerValueTxt2, combatPowerLabelTxt2, combatPowerRequireTxt2;
  Ref<GameObject> upgradeGroup, equipedButton, buyGroup;
  Ref<Button> upgradeButton, equipButton, goldButton, cashButton;
  Ref<Text> goldPriceTxt, cashPriceTxt;
  PowerRequireData powwerData;

  void ShowCombatPowerRequire(bool isEnable);

 protected:
  // The first `yellow` stars shown, the grey covers from `greyFrom` on.
  void ShowStars(int32_t yellow, int32_t greyFrom);
  // The power, its kind's name and, with a campaign, the requirement beside it and its colour.
  void ShowPower(int32_t power, const char* kindKey, const Str& required);
  void ShowCombatPowerColor();
  struct ButtonState {
    bool owned = false, upgrade = false, equipped = false;
    // The prices shown, and whether the item is sold in each currency at all.
    int64_t gold = 0, cash = 0;
    bool byGold = false, byCash = false;
  };
  void ShowButtons(const ButtonState& state);
};

class ArsenalWeaponRigthPanelInfo : public ArsenalItemPanelBase {
 public:
  using Weapon = Ref<arsenal_panel::CM::Weapon>;

  Ref<CanvasGroup> accessoryGroup;
  // The combat-power icon and the picture it shows.
  Ref<Image> powerImage;
  Ref<UiSprite> powerIcon;
  // The attribute name buttons (their object names pick the explanation).
  std::vector<Ref<Button>> attributesButton;
  Ref<Text> damgeValueTxt, firstRateValueTxt, magazinValueTxt, piercinglValueTxt, zoomValueTxt, reloadTimeValueTxt,
      velocityValueTxt, magazineRankValueTxt, scanningAngleValueTxt, piercingArmorPowerTxt;

  Ref<WeaponCellDto> currentItemData;
  Weapon _weapon;

  // The attribute values of one show (single precision, as shown).
  struct Values {
    float damage = 0, fireRate = 0, piercing = 0, recoil = 0, magazine = 0, reloadTime = 0, velocity = 0,
          magazineRank = 0, scanningAngle = 0;
  };
  // The weapon's base values plus those of every level step reached at `level`.
  static Values ValuesAt(const arsenal_panel::CM::Weapon& weapon, int32_t level);
  // One level step's increments added to `v` (recoil kept to two decimals; velocity and angle only
  // from an ammunition step with damage areas).
  static void AddStep(Values& v, const arsenal_panel::CM::WeaponUpgradeLevelInfo& step);
  // The weapon's combat power at `level`: its class's rating, the one the campaign panel shows for
  // it and a stage's defence record asks in, so that the arsenal and the campaign read one figure.
  static int32_t CombatPower(const arsenal_panel::CM::Weapon& weapon, int32_t level);

  void UpdateContent(Ref<WeaponCellDto> itemData, Weapon weapon, PowerRequireData power, bool showWithAlpha,
                     PanelFade fade);
  void SetEquipButtonEvent(UiCall<int32_t> handle);
  void SetGoldButtonEvent(UiCall<int32_t, bool> handle);
  void SetCashButtonEvent(UiCall<int32_t, bool> handle);
  void SetUpgradeButtonEvent(UiCall<Ref<WeaponCellDto>, Weapon> handle);
  void SetButtonUI(const Ref<WeaponCellDto>& itemData, const Weapon& weapon);

  // The buttons' listeners.
  void EquipClicked();
  void GoldClicked();
  void CashClicked();
  void UpgradeClicked();

 protected:
  void ContentStep() override;

 private:
  void Header(int32_t level);
  void ShowLevelItem(int32_t level);
  void ShowValues(int32_t level);
  int32_t ShownLevel() const;
  int32_t ShownId() const { return currentItemData ? currentItemData->ID : 0; }

  UiCall<int32_t> equip_;
  UiCall<int32_t, bool> gold_, cash_;
  UiCall<Ref<WeaponCellDto>, Weapon> upgrade_;
};

// The turret tab's panel: armour and durability at the reached level, the defence power beside the
// campaign's requirement, the buy and equip buttons. Its button setters add to the listeners set
// before; RemoveAllButtonEvent clears them all.
class ArsenalTurretRigthPanelInfo : public ArsenalItemPanelBase {
 public:
  using Turret = Ref<arsenal_panel::CM::Turret>;

  Ref<Text> armorValueTxt, durabilityValueTxt;
  Ref<TurretCellDto> currentTuretData;
  Turret _turret;
  int32_t armour = 0, durability = 0;

  void UpdateContent(Ref<TurretCellDto> itemData, Turret turret, PowerRequireData power, bool showWithAlpha,
                     PanelFade fade);
  void SetEquipButtonEvent(UiCall<int32_t> handle);
  void SetGoldButtonEvent(UiCall<int32_t, bool> handle);
  void SetCashButtonEvent(UiCall<int32_t, bool> handle);
  void SetUpgradeButtonEvent(UiCall<Ref<TurretCellDto>, Turret> handle);
  void RemoveAllButtonEvent();

  void EquipClicked();
  void GoldClicked();
  void CashClicked();
  void UpgradeClicked();

 protected:
  void ContentStep() override;

 private:
  int32_t ShownId() const { return currentTuretData ? currentTuretData->ID : 0; }
  std::vector<UiCall<int32_t>> equip_;
  std::vector<UiCall<int32_t, bool>> gold_, cash_;
  std::vector<UiCall<Ref<TurretCellDto>, Turret>> upgrade_;
};

// The supporter tab's panel: the attribute rows of the supporter's kind at its reached level and
// the upgrade button (supporters are neither bought nor equipped here).
class ArsenalSupporterRigthPanelInfo : public ArsenalItemPanelBase {
 public:
  using Supporter = Ref<arsenal_panel::CM::Supporter>;
  // The rows of `listAttributes`, in order.
  enum Row { kDamage, kHealthRegen, kAmount, kCooldown, kQuantity, kExplosion, kRocketQuantity, kRowCount };

  std::array<Ref<GameObject>, kRowCount> listAttributes;
  Ref<GameObject> attributeGroupRect;
  // The quantity icon's pictures: 0 default, 1 army support, 2 helicopter support.
  std::array<Ref<UiSprite>, 3> quantitySprite;
  Ref<Image> quantityIcon;
  Ref<Text> healthRegenValueTxt, amountValueTxt, cooldownValueTxt, damgeValueTxt, quantityValueTxt, explosionValueTxt,
      rocketQuantityValueTxt;
  Ref<SupporterCellDto> currentSupporterData;
  Supporter _supporter;

  void UpdateContent(Ref<SupporterCellDto> itemData, Supporter supporter, bool showWithAlpha, PanelFade fade);
  void SetUpgradeButtonEvent(UiCall<Ref<SupporterCellDto>, Supporter> handle);
  // Shows exactly the listed rows (−1 for none) on a background `sizeY` high.
  void SetActiveAttributesObj(float sizeY, const std::array<int32_t, kRowCount>& rows);
  void UpgradeClicked();

 protected:
  void ContentStep() override;

 private:
  int32_t ShownLevel() const;
  // The values of the shown level's entry (written as the kind's rows ask).
  float healthRegen_ = 0;
  int32_t amount_ = 0, cooldown_ = 0, damage_ = 0, quantity_ = 0, explosion_ = 0;
  bool valid_ = false;
  UiCall<Ref<SupporterCellDto>, Supporter> upgrade_;
};

// The ticket tab's panel: the owned count, the rate in the name and description, and a quantity
// chooser that buys in steps of the price entry of the player's level.
class ArsenalTicketRigthPanelInfo : public ArsenalPanelBase {
 public:
  using Ticket = Ref<arsenal_panel::CM::Ticket>;
  static constexpr int32_t kMaxAmount = 999999;
  // What a list cell's buttons buy.
  static constexpr int32_t kCellPack = 5;

  Ref<Text> itemName, quantityTxt, ownTxt, descripttion, buyAmount, goldPriceTxt, cashPriceTxt;
  Ref<Button> addButton, subButton, goldButton, cashButton;
  Ref<Animation> Ef_Lighting;
  Ref<InputField> inputField;
  Ref<GameObject> upgradeGroup, buyGroup, buyTicketEffect;
  int32_t minAmount = 5;
  int32_t amount = 5;
  Ref<BoosterCellDto> currentItemData;
  Ticket _ticket;
  Ref<arsenal_panel::CM::BuyInfo> buyInfo;

  void UpdateContent(Ref<BoosterCellDto> itemData, Ticket ticket, bool showWithAlpha, PanelFade fade);
  void SetButtonEvent(UiCall<int32_t, bool, int32_t, bool> handleBuyTicket);
  void FirstUpdateButton();
  void ShowBuyTicketEffect(bool active, bool isOnCell, const Ref<BoosterCellDto>& itemData);
  // The gold and cash buttons of the currencies the ticket is sold in at the player's level.
  void ShowButton();
  void SetAddSubEvent();
  void AddClicked();
  void SubClicked();
  // The typed quantity, rounded up to a whole step and kept in range; anything else one step.
  void OnQuantityTyped(const Str& text);
  void ShowUp();
  void GoldClicked();
  void CashClicked();
  // The rate shown in the name and description ("15%" for 0.15).
  static std::string RateText(const arsenal_panel::CM::Ticket& ticket);
  // The name with its rate, in upper case.
  static std::string NameText(const arsenal_panel::CM::Ticket& ticket);
  // The price entry of the player's level: the level of the supporter the ticket belongs to, or
  // the account level for a ticket of none.
  static Ref<arsenal_panel::CM::BuyInfo> BuyInfoFor(const arsenal_panel::CM::Ticket& ticket);

 protected:
  void ContentStep() override;

 private:
  void ShowPrices();
  void Buy(bool byCash);
  UiCall<int32_t, bool, int32_t, bool> buy_;
  PanelFade fade_;
  // The quantity of the last buy pressed here, for the owned count when its answer comes.
  int32_t lastBuyAmount_ = 0;
};

class ArsenalRigthPanelnfo;

// An attribute name button's listener: opens the explanation bubble at the button.
class AttributeNotifyButton : public Component {
 public:
  Ref<ArsenalRigthPanelnfo> panel;
  void Click();
};

class ArsenalRigthPanelnfo : public Component {
 public:
  using Weapon = ArsenalWeaponRigthPanelInfo::Weapon;

  Ref<C_LArsenal_New> C_LArsenal;
  Ref<ArsenalWeaponRigthPanelInfo> arsenalWeaponRigthPanelInfo, arsenalBazokaRigthPanelInfo;
  Ref<ArsenalTurretRigthPanelInfo> arsenalTurretRigthPanelInfo;
  Ref<ArsenalSupporterRigthPanelInfo> arsenalSupporterRigthPanelInfo;
  Ref<ArsenalTicketRigthPanelInfo> arsenalTicketRigthPanelInfo;
  Ref<CanvasGroup> rigthPanelCanvas, accessoryInventoryCanvas, buttonGroupCanvas, accessoryGroupCanvas,
      ticketImageCanvas, levelCanvas;
  std::vector<Ref<Button>> gunAttributesButton, bazokaAttributesButton, turretAttributesButton,
      supporterAttributesButton;
  // The explanation bubble of an attribute name; the touch after the one that opened it closes it.
  Ref<GameObject> notifyObj;
  Ref<Text> notifyContent;
  bool isShowNotify = false;

  // A weapon rated as a launcher (ammunition kinds, not a machine gun) goes to the launcher panel,
  // any other to the machine-gun panel.
  using Turret = ArsenalTurretRigthPanelInfo::Turret;
  using Supporter = ArsenalSupporterRigthPanelInfo::Supporter;
  using Ticket = ArsenalTicketRigthPanelInfo::Ticket;
  using ShowWeapon = UiCall<Ref<WeaponCellDto>, Weapon>;
  using ShowTurret = UiCall<Ref<TurretCellDto>, Turret>;
  using ShowSupporter = UiCall<Ref<SupporterCellDto>, Supporter>;

  void ShowWeaponRigthPanelInfo(Ref<WeaponCellDto> itemData, Weapon weapon, bool showWithAlpha = true);
  void ShowTurretRigthPanelInfo(Ref<TurretCellDto> itemData, Turret turret, bool showWithAlpha = true);
  void ShowSupporterRigthPanelInfo(Ref<SupporterCellDto> itemData, Supporter supporter, bool showWithAlpha = true);
  void ShowTicketRigthPanelInfo(Ref<BoosterCellDto> itemData, Ticket ticket, bool showWithAlpha = true);
  // Wires the buttons of the panel serving the tab: a weapon tab's (the launcher panel when
  // `isAmmo`), the turret's, or the supporter's upgrade button; other tabs wire nothing.
  void SetButtonEvent(UiCall<int32_t> handleEquip, UiCall<int32_t, bool> handlePurchase, ShowWeapon showArsenalWeapon,
                      ShowTurret showArsenalTurret, ShowSupporter showArsenalSupporter, ArsenalTabType currentTab,
                      bool isAmmo);
  void SetButtonEventBase(const Ref<ArsenalWeaponRigthPanelInfo>& infoScript, UiCall<int32_t> handleEquip,
                          UiCall<int32_t, bool> handlePurchase, ShowWeapon showArsenalWeapon,
                          const Ref<ArsenalTurretRigthPanelInfo>& infoscript = nullptr,
                          ShowTurret showArsenalTurret = ShowTurret());
  void RemoveAllEventButton();
  void SetBuyTicketButtonEvent(UiCall<int32_t, bool, int32_t, bool> handle);
  void ResetBuyTicketButton();
  void ShowBuyTicketEffect(bool show, bool isOnCell, const Ref<BoosterCellDto>& itemData);
  void ShowCashAndGoldButton();
  // The weapon panels' buttons drawn again for the weapon they show, at the prices of now.
  void RedrawWeaponPrices();

  void LeantweanRigthPanelAlpha(float to, float time);
  // Fades the accessory slots; they take touches only while fully shown, so faded-out slots
  // take none of the presses meant for what lies under them.
  void LeanTweanAccessoryGroupAlpha(float to, float time);
  void LeanTweanButtonGroupCanvas(bool isInventory);
  // The inventory in the panel's stead (and the panel back): the panel that gives way takes no
  // touches while it is faded out.
  void ShowAccessorInventoryCanvas(bool show);

  void SetCanvasRigthPanel(float to, float time);
  void BlockRaycaster(float value);
  void ShowLevelRigthPanel(bool show);

  // Stops the switcher's timed steps and opens the bubble beside the button with the explanation
  // its name picks; it becomes closable 0.2 s later.
  void ShowNotify(const Ref<Button>& button);
  // The bubble's text key for an attribute button's name (empty for none).
  static const char* NotifyKey(const std::string& buttonName);

  Ref<ArsenalWeaponRigthPanelInfo> GetArsenalWeaponRigthPanelInfoScript() const { return arsenalWeaponRigthPanelInfo; }
  Ref<ArsenalWeaponRigthPanelInfo> GetArsenalBazokaRigthPanelInfoScript() const { return arsenalBazokaRigthPanelInfo; }

  // Builds the panel (the five content panels and the fade groups) under `parent`; `slots` and
  // `inventory` are the screen's accessory slots over the weapon model and its accessory inventory,
  // stand-ins made when not given.
  static Ref<ArsenalRigthPanelnfo> Create(const Ref<GameObject>& parent, const Ref<CanvasGroup>& slots = nullptr,
                                          const Ref<CanvasGroup>& inventory = nullptr);

 private:
  // Shows `panel` alone of the five content panels.
  void ShowOnly(const Ref<ArsenalPanelBase>& panel);
  PanelFade Fade();
  Routine ButtonGroupSequence(bool isInventory);
  Routine InventorySequence(uint64_t sequence, bool show);
  Routine NotifyClosable();
  // The last inventory sequence started: an earlier one still waiting stops.
  uint64_t inventorySequence_ = 0;

 protected:
  void Update() override;
};
