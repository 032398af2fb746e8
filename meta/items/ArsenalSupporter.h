#pragma once
// The supporter detail screen "E_LArsenalSupporter": one supporter of the configuration, its level
// stars and level bar, and its level upgrade. Two markers choose the step view (one level for gold
// at once, or for cash as a timed step on the server clock, the supporter showing its old level
// until the step ends) or the upgrade-all view (every remaining level for gold). While a step runs
// the screen counts down, offers to finish it now for gold (the offer hidden once its price falls
// below 1) and to cut its time by one rewarded video asked for by this screen, whose cut plays out
// on the count-down before the screen shows the shortened step or the completed level.
//
// The screen reads the data manager's cached account through its incoming set and sends every
// upgrade through it, one call per operation in flight; an answer reaches the screen on the main
// loop only while it exists. Another player's supporter is shown read-only: that player's level,
// no markers and no upgrade panel.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Base.h"
#include "framework/MainThreadQueue.h"
#include "meta/arsenal/AccessoryCells.h"
#include "meta/items/ArsenalSupporterInfo.h"
#include "meta/items/ItemScreen.h"
#include "meta/items/ItemScreenParts.h"
#include "meta/items/ModelPreview.h"
#include "meta/items/SupporterStatBars.h"
#include "meta/preview/Render3D.h"
#include "meta/preview/SoloView.h"
#include "ui/screens/hub/WeaponAbility.h"

class C_LArsenalSupporter : public VMF_UIComponent,
                            public item_screen::TimedStepState,
                            public item_screen::ModelPreview,
                            public item_screen::SoloView {
 public:
  using StackAsks = StackQueries<C_LArsenalSupporter, StackQuery::GetLastLayer>;
  using Supporter = Ref<item_screen::CM::Supporter>;
  // The star row's places, whatever the supporter's level count.
  static constexpr int32_t kStars = 5;
  static constexpr float kEffectSeconds = 2.5f;
  // How long after a later set-up the level bar fills to the new level.
  static constexpr float kLevelBarDelay = 1.2f;

  Ref<SocketI_LArsenalSupporter> SocketI = New<SocketI_LArsenalSupporter>();
  Ref<SocketO_LArsenalSupporter> SocketO = New<SocketO_LArsenalSupporter>();

  // ---- screen parts (the template's)
  Ref<GameObject> ContentObj, upgradeGroup, upgradeStep, effectUpgrade, EffectUpgrade2, upgradeSuccess, loadingObj;
  Ref<GameObject> cashButton1Img, goldButton1Img, goldButton2Img;
  // The groups the solo view fades; the upgrade-all group also goes transparent once asked.
  Ref<CanvasGroup> InfoGroup, upgradeGroupCanvas, UpgradeAllGroup, specialEffect, targetIndicatorPanel,
      TargetIndicatorPanelRectCanvas, byGroupCanvas;
  Ref<GameObject> TargetIndicatorPanelRect;
  Ref<Text> upgradeText, waitTimeTxt, timeCountDownTxt, instantUpgradeLabel, finishNowLabel, currentLevelTxt,
      nextLevelTxt, speedUpTimeTxt;
  // The count-down's fill and the marker riding along it.
  Ref<Image> timeCountDownImg, futureImage;
  // The ad time cut's effect, clock and sound.
  Ref<CanvasGroup> reduceTimeEffect;
  Ref<Transform> clockImage;
  Ref<AudioSource> reduceTimeAudio;
  Ref<Button> adButton, ViewInfoSoloBtn;
  // The markers of the two views; each one's check shows while it is lit.
  Ref<Button> targetIndicator, targetIndicatorStepByStep;
  Ref<GameObject> targetIndicatorCheck, targetIndicatorStepByStepCheck;
  Ref<AccessoryLevel> accessoryLevel;
  // Plays the level-up result ("ss" on success, "fl" otherwise).
  Ref<Animator> myAnimator;
  // The supporter's panel: name, description, statistics with the gain of the chosen view, the
  // level bar, the step view's buttons (its gold step finishes a running step now) and the
  // upgrade-all view's; it places the supporter's model under the preview's itemRoot, posed for the
  // shown level, and tells the screen which of its buttons was pressed.
  Ref<ArsenalSupporterInfo> arsenalSupporterInfo = New<ArsenalSupporterInfo>();

  // ---- state
  Supporter itemInSD;
  Ref<item_screen::CM::SupporterInfo> itemInDB;
  Ref<item_screen::RS::GetAccountResponseData> AccountInfo;
  // The step the panel shows: the next one, or the running one while it runs.
  Ref<item_screen::CM::UpgradeInfo> upgradeInfo;
  bool firstUpdate = true;
  int32_t turnCount = 0;
  // Tap guards: the game time of the last press of each upgrade action.
  float HandleUnlockUpgradeSupporterLevelTimeClick = -1, HandleUpgradeSupporterTimeClick = -1,
        HandleUpgradeAllSupporterTimeClick = -1;

  void OnComponentAwake() override {}
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override;
  // The camera pivot follows the model after the frame's updates.
  void LateUpdate() override { FollowPreview(); }
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  // ---- the supporter shown
  void SetSupporterInfo(Ref<item_screen::CM::SupporterInfo> info);
  void SetSupporterId(int32_t id);
  void SetSupporter(Supporter supporter);
  Ref<SupporterCellDto> GetSupporterItem(int32_t id);
  // The shown supporter's timed step, from the record the screen holds.
  TimedLevelUpgrade Step() const;

  // ---- the level upgrade
  void UpgradeNext();
  void UpgradeAllClicked();
  void SetAnimAfterRelayer();
  void GetGoldFinishNow();
  void HandleUpgradeSupporter(int32_t itemID, bool byCash);
  void HandleUpgradeAllSupporter(int32_t itemID, bool byCash);
  void HandleUnlockUpgradeSupporterLevel(int32_t supporterID, bool admobBy);
  // Asks for a rewarded video for this screen (offline or while a cut plays: nothing is asked).
  void AdsButtonClicked();
  // A rewarded video finished: only a ticket this screen asked for cuts the running step, once.
  void OnTicketRewarded(AdmobManager::RewardTicket ticket);
  // The ad service's video states, from any thread: each is shown on the ad button on the main loop.
  void OnVideoRequest() {
    ExecuteOnMainThread.Post(VelmorFW::EventDriven::Bind<&C_LArsenalSupporter::VideoLoading>(this));
  }
  void OnVideoLoaded() {
    ExecuteOnMainThread.Post(VelmorFW::EventDriven::Bind<&C_LArsenalSupporter::VideoLoaded>(this));
  }
  void OnVideoFailedToLoad() {
    ExecuteOnMainThread.Post(VelmorFW::EventDriven::Bind<&C_LArsenalSupporter::VideoFailed>(this));
  }
  void OnLock(int32_t) { SocketO->ShowPopupConfirm->Publish(PopupConfirmEnum::ItemLocked); }
  // The panel's buttons.
  void OnUpgrade(int32_t id, bool byCash) { HandleUpgradeSupporter(id, byCash); }
  void OnUpgradeAll(int32_t id, bool) { HandleUpgradeAllSupporter(id, false); }

  // ---- layers over the screen and back
  void OnLayerCreate(Ref<E_VMF_UI_Layer> layer);
  void OnLayerDestroy(Ref<E_VMF_UI_Layer> layer);
  void OnLayerReCreate(Ref<E_VMF_UI_Layer> layer);
  void OnBack() { SocketO->HideThis->Publish(); }

  // ---- answers (main loop; reached only while the screen exists)
  void CallEnded(const std::string& operation);
  void Answered(const std::string& operation, ::Korvane::API::SharedData::Enums::ReturnCode code);

 private:
  void Reload();
  void SetupSupporter();
  void ShowModel();
  // Once the shown supporter's model is there (a frame or a download after it was asked for): the
  // preview follows it and turns it by its node set's rules, and the markers ride its nodes.
  void SetUpPendingModel();
  void InitItemLevel();
  void ShowStepView(const TimedLevelUpgrade& step, DateTime now);
  void StartCountdown();
  void ShowEffect();
  void EndEffect();
  void ReduceTimeUpgrade();
  void TickTimeCut();
  std::vector<Ref<CanvasGroup>> SoloGroups() const override {
    return {TargetIndicatorPanelRectCanvas,
            targetIndicatorPanel,
            InfoGroup,
            upgradeGroupCanvas,
            specialEffect,
            byGroupCanvas};
  }
  Ref<CanvasGroup> SoloWholeGroup() const override { return InfoGroup; }
  bool SoloOnTop() const override;
  void SoloTopBar(int32_t alpha) override { SocketO->ShowTopBarAlpha->Publish(alpha); }
  void FinishNow();
  void PanelEvents(bool add);
  void VideoLoading();
  void VideoLoaded();
  void VideoFailed();
  void AdsListeners(bool add);
  // The game server's ad log, on a worker; its answer is ignored.
  static void LogAsyncCall(int32_t type, bool isClick);

  // Work handed over by other threads, drained each frame while the screen lives.
  MainThreadQueue ExecuteOnMainThread;
  float effectEndsAt_ = -1;
  float levelBarAt_ = -1;
  int32_t levelBarValue_ = 0, levelBarMax_ = 0;
  // The step as it ran when the ad cut was asked for, and the cut being played out.
  TimedLevelUpgrade cutFrom_;
  item_screen::TimeCutPlay cutPlay_;
};

// The entity of the supporter screen: finds its component.
class E_LArsenalSupporter : public E_VMF_UI_Layer {
 public:
  Ref<::C_LArsenalSupporter> C_LArsenalSupporter;
  void SocketLink() override { C_LArsenalSupporter = GetComponent<::C_LArsenalSupporter>(); }
  void SocketUnlink() override {}
  static void RegisterTemplate();
};
