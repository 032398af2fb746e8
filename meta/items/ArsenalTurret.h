#pragma once
// The turret detail screen "E_LArsenalTurret": one turret of the configuration, its purchase and
// equip, and its level upgrade. A step is bought for gold or cash; a cash step whose row has a
// step time runs on the server clock, the turret showing its old level until it ends. While a
// step runs the screen counts down, offers to finish it now for gold (the offer hidden once its
// price falls below 1) and to cut its time by one rewarded video asked for by this screen; upgrade
// all buys every remaining step for gold, and a locked upgrade is unlocked for gold or cash.
//
// The screen reads the data manager's cached account through its incoming set and sends every
// purchase and upgrade through it, one call per operation in flight; an answer reaches the screen
// on the main loop only while it exists, and the screen is rebuilt from the cached account after
// each accepted action.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Base.h"
#include "engine/anim/Animator.h"
#include "engine/core/Routine.h"
#include "framework/MainThreadQueue.h"
#include "meta/arsenal/AccessoryCells.h"
#include "meta/items/ArsenalTurretInfo.h"
#include "meta/items/ItemScreen.h"
#include "meta/items/ItemScreenParts.h"
#include "meta/items/ModelPreview.h"
#include "meta/preview/SoloView.h"
#include "meta/preview/UnlockCountdown.h"

// The record names the screen reads.
namespace arsenal_turret = item_screen;

class C_LArsenalTurret : public VMF_UIComponent,
                         public item_screen::TimedStepState,
                         public item_screen::ModelPreview,
                         public item_screen::SoloView {
 public:
  using StackAsks = StackQueries<C_LArsenalTurret, StackQuery::GetLastLayer>;
  using Turret = Ref<arsenal_turret::CM::Turret>;
  // How long after a layer closes the screen shows again under the main menu, in game seconds.
  static constexpr float kMainMenuCheck = 0.1f;

  Ref<SocketI_LArsenalTurret> SocketI = New<SocketI_LArsenalTurret>();
  Ref<SocketO_LArsenalTurret> SocketO = New<SocketO_LArsenalTurret>();

  // The turret's panel: its name, bars, prices and every buy, equip and step button; it places the
  // turret's model under the preview's itemRoot and tells the screen which of its buttons was pressed.
  Ref<ArsenalTurretInfo> arsenalTurretInfo = New<ArsenalTurretInfo>();

  // ---- screen parts (the template's)
  Ref<GameObject> ContentObj, upgradeGroup, upgradeStep, maxButton, effectUpgrade, loadingObj;
  // The success effects and panel, played for kEffectSeconds after a level is reached.
  Ref<GameObject> EffectUpgrade2, upgradeSuccess;
  // The running step's mark at the lowest quality level (the burn effect above it).
  Ref<GameObject> upgradingEffect;
  Ref<Animator> myAnimator;
  // The ad time cut's pulse: its glow and the clock beside the count-down.
  Ref<CanvasGroup> reduceTimeEffect;
  Ref<Transform> clockImage;
  Ref<AudioSource> reduceTimeAudio;
  Ref<GameObject> cashButton1Img, goldButton1Img, goldButton2Img;
  // The two markers over the model (upgrade all, one step) on their panel, and the frames that
  // light the chosen view.
  Ref<GameObject> TargetIndicatorPanelRect, boderStepUpgrade, boderAllUpgrade;
  Ref<Button> targetIndicator, targetIndicatorStepByStep;
  // The five level pips.
  Ref<AccessoryLevel> accessoryLevel;
  Ref<CanvasGroup> UpgradeAllGroup;
  // The groups the solo view fades: the info panel, the step block, the buy group (looked up on
  // creation) and the markers' panel (looked up on creation); the solo button.
  Ref<CanvasGroup> InfoGroup, upgradeGroupCanvas, byGroupCanvas, TargetIndicatorPanelRectCanvas;
  Ref<Button> ViewInfoSoloBtn;
  Ref<Text> currentLevelTxt, nextLevelTxt, waitTimeTxt, timeCountDownTxt, speedUpTimeTxt, upgradeText;
  // The captions of the upgrade-all row and of the gold step while it finishes a running step.
  Ref<Text> instantUpgradeLabel, finishNowLabel;
  // The count-down's fill and the marker riding along it.
  Ref<Image> timeCountDownImg, futureImage;
  // The running step's ad time cut.
  Ref<Button> adButton;

  // ---- state
  Turret itemInSD;
  Ref<arsenal_turret::CM::TurretInfo> itemInDB;
  Ref<arsenal_turret::RS::GetAccountResponseData> AccountInfo;
  Ref<TurretCellDto> currentRecord;
  // Tap guards: the game time of the last tap of each action.
  float HandleUpgradeTurretTimeClick = -1, HandleUpgradeAllTurretTimeClick = -1,
        HandleUnlockUpgradeTurretTimeClick = -1, HandleUnlockUpgradeTurretLevelTimeClick = -1;
  bool firstUpdate = true;
  int32_t turnCount = 0;

  void OnComponentAwake() override {}
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override;
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  // ---- the turret shown
  void SetTurretInfo(Ref<arsenal_turret::CM::TurretInfo> info);
  void SetTurretId(int32_t id);
  void SetTurret(Turret turret);
  Ref<TurretCellDto> GetTurretItem(int32_t id);
  // The shown turret's timed step, from the record the screen holds.
  TimedLevelUpgrade Step() const;

  // The model's package is on the device (at once, or at the end of its download: value 1).
  void DownloadProgress(float value);
  // The model is in place: level pips and bar, the markers, the step block, the unlock count-down,
  // and the camera on the model's centre once the model is in.
  void SetupTurret();
  // After a purchase (false) or an equip (true): a missing or outdated model package opens the
  // download screen.
  void CheckAssetBundle(int32_t id, bool status);
  void InitItemLevel();
  // The waiting upgrade's count-down on the panel, and the time one video cuts on the ad caption.
  void CountDown();
  void NoCountDown();
  void CountDownSuccess() { refreshPending_ = true; }
  // The level-up effect: the step block gives way to the success panel (its animator told how the
  // step went) for kEffectSeconds, then the screen is rebuilt.
  void ShowEffect(bool isSuccess);
  // The ad time cut played out after the server took it: the count-down pulses, runs down by the
  // cut and fills by it; then the screen is rebuilt, or, when the cut ended the step, the effect.
  void ReduceTimeUpgrade();

  // ---- the panel's buttons
  void OnPurchase(int32_t id, bool byCash) { HandlePurchaseTurret(id, byCash); }
  void OnEquipment(int32_t id) { HandleEquipTurret(id); }
  void OnLock(int32_t);
  void OnUpgrade(int32_t id, bool byCash) { HandleUpgradeTurret(id, byCash); }
  void OnUpgradeAll(int32_t id, bool) { HandleUpgradeAllTurret(id); }
  void OnUnlockUpgrade(int32_t id, bool byCash, bool byAds);

  // ---- purchases and equips
  void HandlePurchaseTurret(int32_t id, bool byCash);
  void HandleEquipTurret(int32_t id);

  // ---- the level upgrade
  void UpgradeNext();
  void GetGoldFinishNow();
  void HandleUpgradeTurret(int32_t id, bool byCash);
  void HandleUpgradeAllTurret(int32_t id);
  // The unlock of a locked upgrade (the info panel's unlock buttons).
  void HandleUnlockUpgradeTurret(int32_t id, bool byCash);
  void HandleUnlockUpgradeTurretLevel(int32_t id, bool admobBy);
  // Asks for a rewarded video for this screen (offline or while a cut plays: nothing is asked).
  void AdsButtonClicked();
  // A rewarded video finished: only a ticket this screen asked for cuts the running step, once.
  void OnTicketRewarded(AdmobManager::RewardTicket ticket);
  // The ad service's video states, from any thread: each is shown on the ad button on the main loop.
  void OnVideoRequest() {
    ExecuteOnMainThread.Post(VelmorFW::EventDriven::Bind<&C_LArsenalTurret::VideoLoading>(this));
  }
  void OnVideoLoaded() { ExecuteOnMainThread.Post(VelmorFW::EventDriven::Bind<&C_LArsenalTurret::VideoLoaded>(this)); }
  void OnVideoFailedToLoad() {
    ExecuteOnMainThread.Post(VelmorFW::EventDriven::Bind<&C_LArsenalTurret::VideoFailed>(this));
  }

  // ---- the panel's views and the preview
  // The upgrade-all marker: the panel shows the last level's values and its upgrade-all button.
  void UpgradeAllClicked();
  // A finger lifted off the preview goes back to the current values.
  void TapGunListener();
  void SetAnimAfterRelayer();

  // ---- layers over the screen and back
  void OnLayerCreate(Ref<E_VMF_UI_Layer> layer);
  void OnLayerDestroy(Ref<E_VMF_UI_Layer> layer);
  void OnLayerReCreate(Ref<E_VMF_UI_Layer> layer);
  void OnBack();

  // ---- answers (main loop; reached only while the screen exists)
  void CallEnded(const std::string& operation);
  void Answered(const std::string& operation, ::Korvane::API::SharedData::Enums::ReturnCode code);

 protected:
  // The camera follows the model after the frame's updates.
  void LateUpdate() override;
  std::vector<Ref<CanvasGroup>> SoloGroups() const override {
    return {TargetIndicatorPanelRectCanvas, InfoGroup, upgradeGroupCanvas, byGroupCanvas};
  }
  Ref<CanvasGroup> SoloWholeGroup() const override { return InfoGroup; }
  bool SoloOnTop() const override;
  void SoloTopBar(int32_t alpha) override { SocketO->ShowTopBar->Publish(alpha); }

 private:
  void FinishNow();
  void Reload();
  void ShowModel();
  void StopModelListener();
  void SetUpPendingModel();
  PackageWait packageWait_{MenuModelKind::Turret};
  bool modelPending_ = false;
  void StartCountdown();
  void PanelEvents(bool add);
  void VideoLoading() { item_screen::ShowVideoLoading(upgradeText, loadingObj, adButton); }
  void VideoLoaded() { item_screen::SetActive(loadingObj, false); }
  void VideoFailed() { item_screen::ShowVideoFailed(upgradeText, loadingObj); }
  void Borders(bool step, bool all);
  void ShowLevels();

  float mainMenuCheckAt_ = -1;
  float effectEndsAt_ = -1;
  // The step as it ran when the video was asked for, and its cut being played out.
  TimedLevelUpgrade cutFrom_;
  item_screen::TimeCutPlay cutPlay_;
  void TickTimeCut();
  void EndEffect();
  float levelBarAt_ = -1;
  int32_t levelBarValue_ = 0, levelBarMax_ = 0;
  item_screen::UnlockCountdown unlock_;
  // Work handed over by other threads, drained each frame while the screen lives.
  MainThreadQueue ExecuteOnMainThread;
};

// The account's record of the turret `id`; none when it is not owned.
Ref<arsenal_turret::CM::TurretInfo> HeldTurret(const Ref<arsenal_turret::RS::GetAccountResponseData>& account,
                                               int32_t id);
// The cell record of the turret `id`: owned with the level, state and step end of `held`, or not
// owned without a record.
Ref<TurretCellDto> TurretCellOf(int32_t id, const Ref<arsenal_turret::CM::TurretInfo>& held);

// The entity of the turret screen: finds its component.
class E_LArsenalTurret : public E_VMF_UI_Layer {
 public:
  Ref<::C_LArsenalTurret> C_LArsenalTurret;
  void SocketLink() override { C_LArsenalTurret = GetComponent<::C_LArsenalTurret>(); }
  void SocketUnlink() override {}
  static void RegisterTemplate();
};
