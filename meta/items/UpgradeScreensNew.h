#pragma once
// The newer hub's upgrade screens of one weapon, turret or supporter ("E_LArsenalWeapon_New",
// "E_LArsenalTurret_New", "E_LArsenalSupporter_New"): over the hub's 3D model, the item's upgrade
// table, the level it has and the next one, five level stars, a step-by-step tab (one level for
// cash or gold) and an upgrade-max tab (every remaining level for gold).
//
// A step is one server call; the server may run it as a timed step: the progress labels count it
// as done and show the next level at once, while the stars show the level that counts. While a
// timed step stands, a screen whose item has them shows its count-down and its finish-now price in
// gold instead of the step buttons, which would charge for the level after it. One upgrade call
// of a screen is in flight from the press to the answer, so a slow server is never asked to charge
// twice. An answer is read on the main loop only while the screen exists; every answer, an empty
// one included, first takes the loading overlay down.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Base.h"
#include "engine/core/Routine.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/VMF_Component.h"
#include "meta/arsenal/UpgradeAttributes.h"
#include "meta/items/ItemScreen.h"
#include "meta/preview/TimedLevelUpgrade.h"

class C_LArsenal_New;
class C_TPSAccessoryPath;
class Camera;
class UISimpleTouchPad;

// What the three screens share; each names its item, prices, table and calls.
class NewUpgradeScreen : public VMF_UIComponent, public item_screen::ScreenState {
 public:
  using StackAsks = StackQueries<NewUpgradeScreen, StackQuery::GetLayer>;
  using ReturnCode = ::Korvane::API::SharedData::Enums::ReturnCode;
  static constexpr int kStars = 5;
  // How long the success effect shows, in game seconds.
  static constexpr float kEffectSeconds = 2.0f;
  // The key of the screen's one upgrade call.
  static constexpr const char* kUpgradeCall = "Upgrade";

  Ref<SocketO_ArsenalWeaponN> SocketO = New<SocketO_ArsenalWeaponN>();
  Ref<SocketI_ArsenalWeaponN> SocketI = New<SocketI_ArsenalWeaponN>();

  // ---- screen parts (the template's)
  Ref<GameObject> ContentObj, upgradeTabGroup, weaponInfoGroup, UpgradeProgress;
  Ref<Toggle> stepByStepToggle, upgradeMaxToggle;
  std::array<Ref<GameObject>, 2> upgradeGroup;
  std::array<Ref<Image>, 2> selectedBG;
  Ref<Button> cashUpgradeButton, goldUpgradeButton, upgradeMaxButton;
  Ref<Text> cashUpgradePriceTxt, goldUpgradePriceTxt, upgradeMaxPriceTxt, curentLevelTxt, nextLevelTxt;
  std::array<Ref<GameObject>, kStars> star, starGreen, starGray;
  Ref<GameObject> skyLineffectUpgrade, effectUpgradeSuccess;
  // The block of a timed step that stands: its count-down and bar, and its finish-now button.
  Ref<GameObject> upgradeStep;
  Ref<Text> timeCountDownTxt, finishNowPriceTxt;
  Ref<Image> timeCountDownImg;
  Ref<Button> finishNowButton;
  Ref<UISimpleTouchPad> rotatePad;
  Ref<RectTransform> rawImage;
  // Taken from the hub at the start.
  Ref<GameObject> redEffectUpgrade, cameraRotation;
  Ref<Camera> cameraRender;
  Ref<C_TPSAccessoryPath> centerItemFollow;

  // ---- state
  Ref<C_LArsenal_New> C_LArsenal;
  int32_t currentLevel = 0, maxLevel = 0;
  float _lerpRate = 0.15f, ZoomSpeed = 1.5f, weaponNextField = 60;
  bool isLookAt = true;
  float _xRotation = 0, _yYRotation = 0;

  void OnComponentAwake() override {}
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override;
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  void OnStepByStepValueChange(bool isOn) { SetSelectedUpgradeTab(0, isOn); }
  void OnUpgradeMaxValueChange(bool isOn) { SetSelectedUpgradeTab(1, isOn); }
  void SetSelectedUpgradeTab(int32_t tabIndex, bool isOn);
  // Per slot: green for the level the next step gives (every slot from there on the upgrade-max
  // tab), gray beyond it, the slot itself only for levels the item has.
  void ActiveStarIcon(int32_t tabIndex);
  void SetPriceUpgrade();
  void ShowUpgradeProgress();
  // The table, stars, prices and progress labels for the level shown (the maximum state at the
  // last level); ReUpdateContent adds the success effect.
  void ShowContent(bool showWithEffect);
  void ReUpdateContent();
  void OnUpgradeMaxSuccess();
  void ActiveEffectUpgrade(bool active);
  void OnLayerCreate(Ref<E_VMF_UI_Layer> layer);
  void OnLayerDestroy(Ref<E_VMF_UI_Layer> layer);
  void OnLayerReCreate(Ref<E_VMF_UI_Layer> layer);
  void TpdRotateCharacterListener(Vector2 delta);
  void OnDragEnd();
  void TapGunListener() {}
  Ref<C_LArsenal_New> GetArsenalScript();
  const Ref<GameObject>& GetContentObj() const { return ContentObj; }

  // The buttons: the cash and gold steps, every remaining level.
  void OnCashStep() { HandleStep(true); }
  void OnGoldStep() { HandleStep(false); }
  void OnUpgradeMax() { HandleUpgradeAll(); }
  void OnFinishNow() { HandleFinishNow(); }
  // The gold that finishes the timed step that stands now; 0 when none stands.
  int32_t FinishNowPrice() const;

  // ---- answers (main loop; reached only while the screen exists)
  void CallEnded(const std::string& key) { EndCall(key, SocketO); }
  void OnStepAnswered(ReturnCode code);
  void OnUpgradeAllAnswered(ReturnCode code);
  void OnFinishNowAnswered(ReturnCode code);

 protected:
  // ---- what each screen names
  virtual int32_t ItemId() const = 0;
  virtual bool HasItem() const = 0;
  // The levels at the start: the one shown and the last one.
  virtual void ReadLevels() = 0;
  // The level the stars start from.
  virtual int32_t StarLevel() const { return currentLevel; }
  // How many star slots the item has.
  virtual int32_t StarSlots() const { return maxLevel; }
  virtual int32_t GoldStepPrice() const = 0;
  virtual int32_t CashStepPrice() const = 0;
  virtual int64_t UpgradeMaxPrice() const = 0;
  virtual void ShowUpgradeInfo(bool showWithEffect) = 0;
  virtual void ReShowTable(bool showWithEffect, bool showMaxUpgrade) = 0;
  virtual void TableAtMaximum() = 0;
  // The hub's reload and the fresh records of the item; `advance` adds the step's level first.
  void ReloadData(bool advance);
  virtual void ReloadItem() = 0;
  virtual void SendStep(bool byCash) = 0;
  virtual void SendUpgradeAll() = 0;
  // The item's timed step as the account holds it (none for an item whose steps are never timed
  // here) and the call that finishes it now for gold.
  virtual TimedLevelUpgrade Step() const { return {}; }
  virtual void SendFinishNow() {}
  // Whether a refused upgrade max for a locked item shows the dialog.
  virtual bool LockedUpgradeAllShown() const { return true; }
  virtual void UpgradeAllSucceeded() {}
  // The maximum state sets the level to the last one.
  virtual bool MaximumSetsLevel() const { return true; }
  // The attribute area goes with the tabs during the effect.
  virtual bool EffectHidesInfo() const { return true; }
  virtual bool OwnLayer(const Ref<E_VMF_UI_Layer>& layer) const = 0;
  virtual void ClearHubItem() = 0;
  // The per-frame step: the weapon screen leaves the camera to the hub.
  virtual void RotateCameraAroundItem();
  virtual void LinkOwn() {}
  virtual void UnlinkOwn() {}
  virtual void StartOwn() {}

  void HandleStep(bool byCash);
  void HandleUpgradeAll();
  void HandleFinishNow();
  Routine ShowEffect();
  // Shows the block of the timed step that stands in place of the step buttons, or the buttons
  // when none stands, and starts its count-down.
  void ShowRunningStep();
  // Each frame while a step stands: the count-down, the price now and then, and the step's end.
  void TickRunningStep();
  // The standing step's block, where the step buttons stand: shown while a step stands, except
  // on the upgrade-max tab, whose button takes that place.
  void ShowStepBlock();
  // The finish-now price as the button says it, in gold.
  void ShowFinishNowPrice();
  bool started_ = false;
  StepCountdown countdown_;
  bool countdownRunning_ = false;
  // Upgrade max succeeded: every level is bought and no step stands any more.
  bool boughtAll_ = false;
  float nextPriceAt_ = 0;
};

// What every screen names for the base alike: its item's id from its cell, levels, prices, table,
// reload, own layer, the hub's item it clears and its own links. Each screen holds
// `currentItemData`, its cell.
#define SHOREHOLD_NEW_UPGRADE_SCREEN_ROWS                                               \
  int32_t ItemId() const override { return currentItemData ? currentItemData->ID : 0; } \
  void ReadLevels() override;                                                           \
  int32_t GoldStepPrice() const override;                                               \
  int32_t CashStepPrice() const override;                                               \
  int64_t UpgradeMaxPrice() const override;                                             \
  void ShowUpgradeInfo(bool showWithEffect) override;                                   \
  void ReShowTable(bool showWithEffect, bool showMaxUpgrade) override;                  \
  void ReloadItem() override;                                                           \
  bool OwnLayer(const Ref<E_VMF_UI_Layer>& layer) const override;                       \
  void ClearHubItem() override;                                                         \
  void LinkOwn() override;                                                              \
  void UnlinkOwn() override;

class C_LArsenalWeaponNew : public NewUpgradeScreen {
 public:
  using Weapon = Ref<upgrade_table::CM::Weapon>;
  static constexpr int kParts = 5;

  Ref<WeaponCellDto> currentItemData;
  Weapon weapon;
  bool isAmmo = false;
  Ref<WeaponUpgradeAttributes> machineGunUpgradeAttributes, bazokaUpgradeAttributes, weaponUpgradeInfoScript;
  Ref<GameObject> machineGunAttributeGroup, bazokaAttributeGroup;
  // The part buttons, in part tab order, with their borders, icons and equipped marks.
  std::array<Ref<Button>, kParts> listAccessoryButton;
  std::array<Ref<Image>, kParts> accessoryBoder, accessoryIcon, equipedImage;
  std::array<Ref<UiSprite>, 2> boders;
  std::array<Ref<GameObject>, 2> NotifyObj;
  std::array<Ref<Text>, 2> notifyContent;
  Ref<GameObject> accessoryTypegroup, lineGroup;
  // Per part: the line's end at the part on the model, and the button's column (only its
  // horizontal place follows the part).
  std::array<Ref<RectTransform>, kParts> listNodeAccessory, listAccessoryType;
  // Per part: the drawn line from the button's column to the line's end on the model.
  std::array<Ref<RectTransform>, kParts> listLineAccessory;
  static constexpr float kLineWidth = 3.0f;
  std::vector<Ref<Transform>> listNodeAccessoryTrans;
  float widthTargetTexture = 0, heightTargetTexture = 0, widthRawImage = 0, heightRawImage = 0;
  // The part buttons follow the model (for 5 s after it is set).
  bool haveMoveNode = true;
  static constexpr float kFollowSeconds = 5.0f;

  C_LArsenalWeaponNew() { _lerpRate = 0.15f; }
  void GetWeaponData(Ref<WeaponCellDto> itemData, Weapon weaponRecord);
  void HandleUpgradeWeaponLevel(int32_t weaponID, bool byCash);
  void HandleUnlockUpgradeWeapon(int32_t weaponID);
  // The paid gold of the steps the weapon has.
  int64_t GetPurchasedCost() const;
  // A part button: its tab, or the level that opens it for 3 s.
  void ShowArsenalAccessory(int32_t type);
  void SetUnlockAccessoryUI(int32_t weaponLevel);
  void AddlistenerAccessoryButton();
  void OnPart0() { ShowArsenalAccessory(0); }
  void OnPart1() { ShowArsenalAccessory(1); }
  void OnPart2() { ShowArsenalAccessory(2); }
  void OnPart3() { ShowArsenalAccessory(3); }
  void OnPart4() { ShowArsenalAccessory(4); }
  // The level at which a part tab opens (0 when the weapon names none).
  int32_t UnlockLevel(int32_t type) const;
  void SetHaveMoveNode(bool move) { haveMoveNode = move; }
  // Stops every timed step of the screen (the part equip screen asks when it closes); a stop of
  // the following that was pending is gone with them, so the next following schedules its own.
  void StopAllTimedSteps() {
    StopAllCoroutines();
    stopFollowPending_ = false;
  }
  void SetValueToViewAccessory();
  void SetParentForAccessory();
  // Each frame while the buttons follow: each button and line end at its part's screen point.
  void SetLineGroupPosition();
  void SetNodeViewAccessory(const Ref<RectTransform>& node, const Ref<RectTransform>& column,
                            const Ref<Transform>& viewPos) const;
  // Lays `line` (a thin picture under the same parent) from the column's centre to the node.
  static void SpanLine(const Ref<RectTransform>& line, const Ref<RectTransform>& column,
                       const Ref<RectTransform>& node);

 protected:
  SHOREHOLD_NEW_UPGRADE_SCREEN_ROWS
  bool HasItem() const override { return currentItemData && weapon; }
  void TableAtMaximum() override;
  void SendStep(bool byCash) override { HandleUpgradeWeaponLevel(ItemId(), byCash); }
  void SendUpgradeAll() override { HandleUnlockUpgradeWeapon(ItemId()); }
  bool LockedUpgradeAllShown() const override { return false; }
  void UpgradeAllSucceeded() override;
  void RotateCameraAroundItem() override { SetLineGroupPosition(); }
  void StartOwn() override;
  Routine ShowNotifyUnlockAccessory(int32_t levelUnlock, Ref<GameObject> parent);
  Routine StopFollowLater();
  bool stopFollowPending_ = false;
  Ref<upgrade_table::CM::Weapon> Record() const { return weapon; }
  Ref<::Korvane::API::SharedData::Models::RequestData::UpgradeAllWeaponRequestData> sentAll_;
};

class C_LArsenalTurretNew : public NewUpgradeScreen {
 public:
  using Turret = Ref<upgrade_table::CM::Turret>;
  Ref<TurretCellDto> currentItemData;
  Turret turret;
  Ref<TurretUpgradeAttributes> turretUpgradeAttributes;
  Ref<GameObject> PanelTUT, Upgradegroup;
  Ref<RectTransform> PanelTop;
  bool isTapToGun = true;
  float transitionSpeed = 1.5f;

  C_LArsenalTurretNew() { _lerpRate = 0.75f; }
  void GetTurretData(Ref<TurretCellDto> itemData, Turret record);
  void HandleUpgradeTurret(int32_t itemID, bool byCash);
  void HandleUpgradeAllTurret(int32_t itemID, bool byCash);
  void OnTutEvent2(int32_t code);
  int64_t GetTurretPurchasedCost() const;

 protected:
  SHOREHOLD_NEW_UPGRADE_SCREEN_ROWS
  bool HasItem() const override { return currentItemData && turret; }
  int32_t StarLevel() const override;
  int32_t StarSlots() const override { return maxLevel; }
  void TableAtMaximum() override;
  void SendStep(bool byCash) override { HandleUpgradeTurret(ItemId(), byCash); }
  void SendUpgradeAll() override { HandleUpgradeAllTurret(ItemId(), false); }
  TimedLevelUpgrade Step() const override;
  void SendFinishNow() override;
};

class C_LArsenalSupporterNew : public NewUpgradeScreen {
 public:
  using Supporter = Ref<upgrade_table::CM::Supporter>;
  Ref<SupporterCellDto> currentItemData;
  Supporter supporter;
  Ref<SupporterUpgradeAttributes> supporterUpgradeAttributes;
  bool isTapToGun = true;
  float transitionSpeed = 1.5f;

  C_LArsenalSupporterNew() { _lerpRate = 0.75f; }
  void GetSupporterData(Ref<SupporterCellDto> itemData, Supporter record);
  void HandleUpgradeSupporter(int32_t itemID, bool byCash);
  void HandleUpgradeAllSupporter(int32_t itemID, bool byCash);
  int64_t GetSupporterPurchasedCost() const;

 protected:
  SHOREHOLD_NEW_UPGRADE_SCREEN_ROWS
  bool HasItem() const override { return currentItemData && supporter; }
  int32_t StarLevel() const override;
  void TableAtMaximum() override {}
  void SendStep(bool byCash) override { HandleUpgradeSupporter(ItemId(), byCash); }
  void SendUpgradeAll() override { HandleUpgradeAllSupporter(ItemId(), false); }
  bool MaximumSetsLevel() const override { return false; }
  bool EffectHidesInfo() const override { return false; }
  TimedLevelUpgrade Step() const override;
  void SendFinishNow() override;
};

#undef SHOREHOLD_NEW_UPGRADE_SCREEN_ROWS

// The three screens' layers: each finds its screen under the member the router and tests read.
#define SHOREHOLD_NEW_UPGRADE_LAYER(Layer, Screen, Member)            \
  class Layer : public E_VMF_UI_Layer {                               \
   public:                                                            \
    Ref<::Screen> Member;                                             \
    void SocketLink() override { Member = GetComponent<::Screen>(); } \
    void SocketUnlink() override {}                                   \
    static void RegisterTemplate();                                   \
  };
SHOREHOLD_NEW_UPGRADE_LAYER(E_LArsenalWeaponNew, C_LArsenalWeaponNew, C_LArsenalWeapon)
SHOREHOLD_NEW_UPGRADE_LAYER(E_LArsenalTurretNew, C_LArsenalTurretNew, C_LArsenalTurret)
SHOREHOLD_NEW_UPGRADE_LAYER(E_LArsenalSupporterNew, C_LArsenalSupporterNew, C_LArsenalSupporter)
#undef SHOREHOLD_NEW_UPGRADE_LAYER
