#pragma once
// The weapon detail screen "E_LArsenalWeapon": one weapon of the configuration with its stat panel,
// its purchase and equip, and its level upgrade. A level step is bought for gold (done at once) or
// for cash (a timed step on the server clock, the weapon showing its old level until it ends);
// while a step runs the panel counts down, offers to finish it now for gold and to cut its time by
// one rewarded video; upgrade all buys every remaining step for gold. A cash step the server
// refuses for lack of materials offers to buy the missing materials and then asks again.
//
// The screen never touches the account: it reads the data manager's cached records through its
// incoming set and sends every purchase and upgrade through it, in the one shape of the arsenal's
// purchases (the balance check, the loading overlay, the call on a worker, the answer on the main
// loop only while the screen exists, the code's dialog, the panel rebuilt from the cached account).
// One call per operation is in flight at a time, so a slow server is never asked twice.
//
// The weapon turns under the screen's own camera, drawn at the configured size into the picture
// behind the panels: a drag turns it freely, its end flies the camera back to the node it looks
// at, a tap looks at the whole gun again and returns the panel to its overview; the two markers
// over the model (upgrade all, one step) follow their nodes as the camera sees them.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/Base.h"
#include "engine/render/Render.h"
#include "engine/ui/Graphic.h"
#include "framework/MainThreadQueue.h"
#include "meta/arsenal/AccessoryCells.h"
#include "meta/items/ArsenalWeaponInfo.h"
#include "meta/items/ItemScreen.h"
#include "meta/items/ItemScreenParts.h"
#include "meta/preview/PartsCamera.h"
#include "meta/preview/Render3D.h"
#include "meta/preview/SoloView.h"

class AudioSource;

// The record names the screen reads.
namespace arsenal_weapon = item_screen;

class C_LArsenalWeapon : public VMF_UIComponent,
                         public item_screen::TimedStepState,
                         public PartsCamera,
                         public item_screen::SoloView {
 public:
  using StackAsks = StackQueries<C_LArsenalWeapon, StackQuery::GetLayer, StackQuery::GetLastLayer>;
  using Weapon = Ref<arsenal_weapon::CM::Weapon>;

  Ref<SocketI_LArsenalAccessory> SocketI = New<SocketI_LArsenalAccessory>();
  Ref<SocketO_LArsenalAccessory> SocketO = New<SocketO_LArsenalAccessory>();
  std::shared_ptr<ArsenalWeaponInfo> arsenalWeaponInfo = std::make_shared<ArsenalWeaponInfo>();

  // ---- screen parts (the template's); the model goes under the camera's `weaponRoot`
  Ref<RawImage> iconRender;
  std::shared_ptr<RenderTexture> renderTexture;
  Ref<UISimpleTouchPad> rotatePad;
  // The markers' panel and the upgrade-all and one-step markers, each following its node.
  Ref<GameObject> targetInbdicatorPanelRect;
  Ref<Button> targetIndicator, targetIndicatorStepByStep;
  // The running step's mark at the lowest quality level (the burn effect above it).
  Ref<GameObject> upgradingEffect;
  Ref<GameObject> ContentObj, InfoGroupObj, PopupUpgradeObj, buyGroupObj;
  // The panel set the solo view fades: the stat panel, the upgrade panel, the buy group, the
  // markers, the ammunition button (looked up on creation) and the special effect; the solo button.
  Ref<CanvasGroup> InfoGroupObjCanvas, PopupUpgradeObjCanvas, arsenalWeaponInfoCanvas, targetInbdicatorPanelRectCanvas,
      buyAmmoButtonCanvas, specialEffect;
  Ref<Button> ViewInfoSoloBtn;
  // The info toggle and its two arrows (the first while it is on).
  Ref<Toggle> ShowInfoToggle;
  std::vector<Ref<GameObject>> TriangleArrow;
  Ref<Button> buyAmmoButton;
  // The screen's own back button and the material buttons (to the arsenal's material tab).
  Ref<Button> back_btn;
  std::vector<Ref<Button>> materialButtons;
  // The upgrade panel.
  Ref<GameObject> normalUpgrade, instantUpgrade, boderNormalUpgrade, boderInstantUpgrade, upgradeStep, maxButton;
  Ref<Button> goldButton, cashButton, adButton;
  Ref<Text> goldText, oldGoldText, discountGoldText, cashText, oldCashText, discountCashText;
  Ref<Text> timeCountDownTxt, speedUpTimeTxt, waitTimeTxt, currentLevelTxt, nextLevelTxt;
  // The captions of the upgrade-all row and of the finish-now button.
  Ref<Text> instantUpgradeLabel, finishNowLabel;
  // The count-down's fill and the marker riding along it.
  Ref<Image> timeCountDownImg, futureImage;
  Ref<GameObject> cashButton1Img, goldButton1Img, goldButton2Img;
  // The guided tutorial's dimming panel and top bar mark; the markers' objects and the upgrade
  // group it lifts over the panel.
  Ref<GameObject> PanelTUT, TopBarTUT, Full, StepByStep, UpgradeGroup;
  // The weapon's discount event: its sign, share and time left.
  Ref<GameObject> eventObject;
  Ref<Text> percentText, countDownText;
  // The level marks, one per level step, and the progress images with their sprite by the step
  // count (5, 3, any other).
  Ref<AccessoryLevel> accessoryLevel;
  Ref<Image> processBG, process;
  Ref<UiSprite> arsenalLv1, arsenalLv3, arsenalLv5;
  // The ad button's loading mark; the ad time cut's effect, clock and sound.
  Ref<GameObject> loadingObj;
  Ref<CanvasGroup> reduceTimeEff;
  Ref<Transform> clockImage;
  Ref<AudioSource> reduceTimeAudio;
  // The success effects and banner, played for kEffectSeconds after a level is reached.
  Ref<GameObject> effectUpgrade, EffectUpgrade2, successUpgrade;

  // ---- state
  Weapon weaponInSD;
  Ref<arsenal_weapon::CM::WeaponInfo> weaponInfo;
  Ref<arsenal_weapon::RS::GetAccountResponseData> AccountInfo;
  List<Ref<arsenal_weapon::CM::EventData>> events;
  Ref<WeaponCellDto> currentRecord;
  // The model shows its ammunition part once it is in place.
  bool InitAccessoryCache = false;
  bool needBuyAmmo = false;
  // The player went to the arsenal's material tab from here: back returns to the weapon's tab.
  bool showArsenal = false;
  // A success effect plays (a tap on the model is ignored meanwhile); the next level display
  // moves the level bar on from the level shown before it.
  bool isEffectRunning = false;
  bool FinishUpgrade = false;
  int32_t lateLevel = 0;
  // The missing materials of the offered step, bought before the step is asked again.
  Map<int32_t, int32_t> materialNeed = NewMap<int32_t, int32_t>();
  // Tap guards: the game time of the last tap of each action.
  float HandlePurchaseWeaponTimeClick = -1, HandleEquipWeaponTimeClick = -1, HandleUpgradeWeaponLevelTimeClick = -1,
        HandleUnlockUpgradeWeaponLevelTimeClick = -1, HandleUnlockUpgradeWeaponTimeClick = -1;

  void OnComponentAwake() override {}
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override;
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  // ---- the weapon shown
  void SetWeapon(Weapon weapon);
  void SetWeaponInfo(Ref<arsenal_weapon::CM::WeaponInfo> info);
  void SetBuyAmmo(bool value) { needBuyAmmo = value; }
  // Re-reads the account and rebuilds the panel and the upgrade panel; the model shows its
  // ammunition part when `initAccessory`.
  void Refresh(bool initAccessory = true);
  // The same rebuild with the model left as it is.
  void ShowAccount();
  // The account read again and the shown weapon's record built from it.
  void ReadRecord();
  // The level display and the upgrade panel's offer for the record read.
  void ShowLevelAndOffer();
  // The account's weapons changed (from any thread): the screen is rebuilt on its next update,
  // showing the ammunition part (or as `initAccessory` says), unless its own call, success effect
  // or time cut is under way, each of which ends in its own rebuild.
  void OnWeaponChange(List<Ref<arsenal_weapon::CM::WeaponInfo>> weapons) { OnWeaponChange2(std::move(weapons), true); }
  void OnWeaponChange2(List<Ref<arsenal_weapon::CM::WeaponInfo>> weapons, bool initAccessory);
  // The top bar's title by the class of the shown weapon (machine gun, rocket launcher, VIP); empty
  // for any other weapon or none.
  Str GetLayerName() const;
  Ref<WeaponCellDto> GetWeaponItem(const Weapon& weapon);
  // The shown weapon's timed step, from the record the screen holds.
  TimedLevelUpgrade Step() const;
  // The weapon's model is on the device (at once, or at the end of its download: value 1).
  void DonwloadProgress(float value);

  // ---- the preview
  void TpdRotateCharacterListener(Vector2 delta) { Drag(delta); }
  void OnDragEnd() { DragEnd(); }
  // A finger lifted off the model: the camera looks at the whole gun and the panel returns to its
  // overview; ignored while a success effect plays.
  void TapGunListener();
  void ShowOverview();
  void ReleaseRenderTexture();

  // ---- purchases and equips
  void HandlePurchaseWeapon(int32_t weaponID, bool byCash);
  void HandleEquipWeapon(int32_t weaponID);
  void OnLock(int32_t weaponID);
  // After a purchase (false) or an equip (true): a missing or outdated model package opens the
  // download screen.
  void CheckAssetBundle(int32_t weaponId, bool status);
  void ShowBuyAmmoPopup();
  // The ammunition button shows for an owned weapon that keeps ammunition, except a sniper's main
  // weapon, a hunting weapon, and another player's weapon.
  void InitAmmo();
  // A discount event on the weapon shows its sign, share and time left; at its end the weapon is
  // shown again at its price. Its count-down stops the step's until the next rebuild.
  void EventHandle();
  void UpdatePrice();
  // A material button: the arsenal opens on its material tab.
  void HandleMaterialBtnsClicked();
  // The top bar's back: after a material tap the arsenal opens on the weapon's tab; the screen
  // closes.
  void OnBack();
  // The screen's own back button runs the top bar's close, so the back entry the screen put there
  // is used up with it (and the next close reaches the screen below).
  void BackClicked();
  // The guided tutorial's layout steps: the parts it points at come over its dimming panel.
  void OnTutEvent(int32_t code);
  // The info toggle pressed: its arrows follow it.
  void OnPress(bool on);

  // ---- the level upgrade
  void InitItemLevel();
  void UpgradeNext();
  // The guided tutorial is open and the player has at most a few gold pieces.
  bool GuidedWithLittleGold() const;
  void UpgradeAllClicked();
  void ShowUpgradeNow();
  void ShowUpgradeFull2();
  void GetGoldFinishNow();
  void OnFinishCountDown();
  bool CheckUpgrade(bool byWithCash) const;
  void HandleUpgradeWeaponLevel(int32_t weaponID, bool byCash);
  void HandleUnlockUpgradeWeaponLevel(int32_t weaponID, bool admobBy);
  void HandleUnlockUpgradeWeapon(int32_t weaponID);
  void HandlePurchaseMaterialUpgrade();
  // The step's missing materials against the backpack the data manager holds.
  void FillMaterialNeed();
  // The buttons' actions on the shown weapon.
  void UpgradeWithGold();
  void UpgradeWithCash();
  void FinishNow();
  void UpgradeAll();
  // Asks for a rewarded video for this screen (offline or while a cut plays: nothing is asked).
  void AdsButtonClicked();
  // A rewarded video finished: only a ticket this screen asked for cuts the running step, once.
  void OnTicketRewarded(AdmobManager::RewardTicket ticket);
  // The time cut of the running step, on the main loop.
  void OnAdTimeCutRewarded();
  // The ad service's video states, from any thread: each is shown on the ad button on the main loop.
  void OnVideoRequest() {
    ExecuteOnMainThread.Post(VelmorFW::EventDriven::Bind<&C_LArsenalWeapon::VideoLoading>(this));
  }
  void OnVideoLoaded() { ExecuteOnMainThread.Post(VelmorFW::EventDriven::Bind<&C_LArsenalWeapon::VideoLoaded>(this)); }
  void OnVideoFailedToLoad() {
    ExecuteOnMainThread.Post(VelmorFW::EventDriven::Bind<&C_LArsenalWeapon::VideoFailed>(this));
  }
  // The ad time cut played out after the server took it: the count-down pulses, runs down by the
  // cut and fills by it; then the panel is rebuilt, or, when the cut ended the step, the effect.
  void ReduceTimeUpgrade();
  // The level-up effect over the model for kEffectSeconds; then the panel is rebuilt and the level
  // bar moves on. Without success only its frame passes.
  void ShowEffect(bool isSuccess, bool isWeapon);
  void JustShowEffect() { ShowEffect(true, true); }
  // The upgrade-success popup half a second later, after a rebuild of the panel.
  void ShowEffectSuccessfull(bool isSuccess, bool isWeapon);

  // ---- layers over the screen and the solo view
  void OnLayerCreate(Ref<E_VMF_UI_Layer> layer);
  void OnLayerDestroy(Ref<E_VMF_UI_Layer> layer);
  void OnLayerReCreate(Ref<E_VMF_UI_Layer> layer);
  void OnMaterialChanged(List<Ref<arsenal_weapon::CM::MaterialInfo>>) { QueueRefresh(false); }

  // ---- answers (main loop; reached only while the screen exists)
  void OnBuyWeaponAnswer(const arsenal_weapon::Answer<arsenal_weapon::RS::BuyWeaponResponseData>& a);
  void OnEquipWeaponAnswer(const arsenal_weapon::Answer<arsenal_weapon::RS::EquipWeaponResponseData>& a);
  void OnUpgradeLevelAnswer(bool timedStep,
                            const arsenal_weapon::Answer<arsenal_weapon::RS::UpgradeWeaponLevelResponseData>& a);
  void OnFinishNowAnswer(bool admobBy,
                         const arsenal_weapon::Answer<arsenal_weapon::RS::UpgradeWeaponLevelResponseData>& a);
  void OnUpgradeAllAnswer(const arsenal_weapon::Answer<arsenal_weapon::RS::UpgradeWeaponResponseData>& a);
  void OnBuyMaterialAnswer(const arsenal_weapon::Answer<arsenal_weapon::RS::BuyMaterialUpgradeResponseData>& a);
  void CallEnded(const std::string& operation);

 protected:
  std::vector<Ref<CanvasGroup>> SoloGroups() const override {
    return {InfoGroupObjCanvas,  PopupUpgradeObjCanvas, arsenalWeaponInfoCanvas, targetInbdicatorPanelRectCanvas,
            buyAmmoButtonCanvas, specialEffect};
  }
  Ref<CanvasGroup> SoloWholeGroup() const override { return InfoGroupObjCanvas; }
  bool SoloOnTop() const override;
  void SoloTopBar(int32_t alpha) override { SocketO->ShowTopBarAlpha->Publish(alpha); }

 private:
  void LoadModel(bool initAccessory);
  // The screen is rebuilt on its next update; the latest request says whether the model shows its
  // ammunition part.
  void QueueRefresh(bool initAccessory) {
    refreshPending_ = true;
    refreshAmmo_ = initAccessory;
  }
  void WeaponsChanged(bool initAccessory);
  void WeaponsChangedWithAmmo() { WeaponsChanged(true); }
  void WeaponsChangedWithoutAmmo() { WeaponsChanged(false); }
  bool refreshAmmo_ = true;
  void StopModelListener();
  void SetUpPendingModel();
  void ShowMarkers();
  void PadListeners(bool add);
  int32_t modelListenerId_ = -1;
  bool modelPending_ = false;
  void Refused(::Korvane::API::SharedData::Enums::ReturnCode code);
  void StartCountdown();
  void RestoreBorders();
  void VideoLoading() { item_screen::ShowVideoLoading(speedUpTimeTxt, loadingObj, adButton); }
  void VideoLoaded() { item_screen::SetActive(loadingObj, false); }
  void VideoFailed() { item_screen::ShowVideoFailed(speedUpTimeTxt, loadingObj); }
  bool FullyUpgraded() const;
  void TickTimeCut();
  void TickEffect();
  // The step as it ran when the video was asked for, and its cut being played out.
  TimedLevelUpgrade cutFrom_;
  item_screen::TimeCutPlay cutPlay_;
  // The effect's phases (the settle after it, its end), the level bar's delayed value, the
  // popup's delay; each a game time, -1 when none waits.
  // The ammunition button pressed shortly after opening, when the screen was asked to.
  float ammoPressAt_ = -1;
  float effectSettleAt_ = -1, effectEndsAt_ = -1, levelBarAt_ = -1, successPopupAt_ = -1;
  int32_t levelBarValue_ = 0, levelBarMax_ = 0;
  bool effectWeapon_ = false, popupWeapon_ = false;
  // Work handed over by other threads, drained each frame while the screen lives.
  MainThreadQueue ExecuteOnMainThread;
};

// The entity of the weapon screen: finds its component.
class E_LArsenalWeapon : public E_VMF_UI_Layer {
 public:
  Ref<::C_LArsenalWeapon> C_LArsenalWeapon;
  void SocketLink() override { C_LArsenalWeapon = GetComponent<::C_LArsenalWeapon>(); }
  void SocketUnlink() override {}
  // The screen's own title, empty while it has no component.
  Str GetLayerName() override { return C_LArsenalWeapon ? C_LArsenalWeapon->GetLayerName() : Str(""); }
  static void RegisterTemplate();
};
