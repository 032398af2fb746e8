#pragma once
// The battle screen's hub on the battle scene's manager object: it finds the panels of the battle
// screen and links their messages to each other once (HandleUITime), brings the screen up when the
// local player spawns or revives, takes the controls away on a death, switches to the game-over
// view when the battle ends, makes the screen layers the battle raises (the OK dialog of a failed
// result send, the confirm and feature popups, the match-making cover, the turret and chest
// tutorials) over the battle screen and tells the battle when it has ended. Main loop only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Base.h"
#include "engine/core/Routine.h"
#include "engine/loop/Engine.h"
#include "framework/Delegate.h"
#include "framework/TED_CallMessage.h"
#include "framework/TED_ReturnMessage.h"
#include "framework/TED_VoidMessage.h"

class UITime;
class UIDeath;
class UIEndGame;
class UIGameOverShoreHold;
class UISetting;
class UILoading;
class UITutorial;
class UIControl;
class UIMoreItem;
class UIMoreSupporter;
class UIDamageEffect;
class UIDynamicCrosshair;
class UIManagerWeapon;
class UIQuest;
class UITarget;
class UILeaderboard;
class UIMatch;
class UIMission;
class UIMusic;
class UIShoreHold;
class UIStarInfo;
class CanvasGroup;
class SignalRHub;
class RectTransform;
class CameraDeath;
class PlayerHealth;
class Transform;
class E_LPopupOk;
class E_LPopupConfirm;
class E_LFeature;
class E_LLoadingMap;
class E_LTutorialTurret;
class E_LTutorialChest;
class E_LPopupSupporter;

class UIManager : public Component {
 public:
  using Action = VelmorFW::EventDriven::Delegate<void()>;

  Ref<UITime> uiTime;
  Ref<UIDeath> uiDeath;
  Ref<UIEndGame> uiEndGame;
  Ref<UIGameOverShoreHold> uiGameOverShoreHold;
  Ref<UISetting> uiSetting;
  Ref<UILoading> uiLoading;
  // The battle tutorial's panel; null outside the tutorial mode, where the panel removes itself.
  Ref<::UITutorial> UITutorial;
  Ref<UIControl> uiControl;
  Ref<UILeaderboard> uiLeaderboard;
  Ref<UIMatch> uiMatch;
  Ref<UIMission> uiMission;
  Ref<UIMusic> uiMusic;
  Ref<UIShoreHold> uiShoreHold;
  Ref<UITarget> uiTarget;
  Ref<UIDynamicCrosshair> uiDynamicCrosshair;
  Ref<UIManagerWeapon> uiManagerWeapon;
  Ref<UIQuest> uiQuest;
  Ref<UIDamageEffect> uiDamageEffect;
  // The buy-more-supporter popup and the buy-more entries beside it.
  Ref<UIMoreSupporter> uiMoreSupporter;
  std::vector<Ref<UIMoreItem>> uiMoreItems;
  // The buy-more-supporter layer inside the battle screen, hidden until shown.
  Ref<E_LPopupSupporter> UIPopupSupporter;
  // The fade groups of the controls and of the leaderboard.
  Ref<CanvasGroup> canvasGroup_UIControl;
  Ref<CanvasGroup> canvasGroup_UILeaderboard;
  // The top bar's enemies-left, round-time and rank areas, when the screen lays them out.
  Ref<RectTransform> uiEnemyRemaining;
  Ref<RectTransform> uiRoundTime;
  Ref<RectTransform> uiRankInfo;

  VelmorFW::EventDriven::TED_CallMessage<bool> SocketO_LocalPlayerDead;
  VelmorFW::EventDriven::TED_CallMessage<bool> SocketO_LocalPlayerDBNO;
  VelmorFW::EventDriven::TED_CallMessage<Ref<Transform>> SocketO_LocalPlayerSpawn;
  VelmorFW::EventDriven::TED_CallMessage<bool> SocketO_ShowUIGameOver;
  VelmorFW::EventDriven::TED_CallMessage<> SocketO_ShowPopupMoreSupporter;
  VelmorFW::EventDriven::TED_ReturnMessage<bool> SocketO_GetPopupMoreSupporter;
  VelmorFW::EventDriven::TED_ReturnMessage<float> SocketO_GetTimeShowEndGame;
  VelmorFW::EventDriven::TED_VoidMessage<> SocketO_EndGame;
  // The game time at which the end of the battle was shown; 0 before.
  float timeShowEndGame = 0;
  bool endGameShown = false;
  // The settings button was up when a death hid the controls.
  bool settingIsOn = false;
  // The bots of this battle have been started.
  bool initBot = false;
  // The running task that hides the leaderboard after a death.
  Coroutine routineWaitAndHideLeaderboard;
  // The pause before the controls panel is switched at the end of the battle.
  WaitForSeconds waitTurnObj{0.05f};

  static Ref<UIManager> Instance();
  static void Reset() { _instance = nullptr; }

  // Links the panels' messages to each other and the hub's own messages to its handlers (each
  // link only when both ends exist), then opens the match-making cover. The player manager calls
  // it once as it wakes, before its own links; a second call links nothing again, since a link
  // made twice would answer twice. The links go when the hub is destroyed.
  void HandleUITime();
  bool Linked() const { return linked_; }

  // The game-over view: shown once, when the battle has ended; the death step runs first.
  void ShowUIGameOver(bool show);
  float GetTimeShowEndGame() { return timeShowEndGame; }
  // Whether the buy-more-supporter layer is up.
  bool GetPopupMoreSupporter();
  // Brings the buy-more-supporter layer up with the controls shown and touchable; nothing without
  // the layer.
  void ShowPopupMoreSupporter();
  // The death screen's request, five seconds after the player gave up: the result is sent and the
  // game-over view comes up, unless the battle has ended already.
  void ShowEndGameFail();
  // Spawn: the screen comes up after a second of match-making progress, and the first spawn of
  // the battle starts the bots.
  void OnLocalPlayerSpawn(Ref<Transform> player);
  // Death hides the controls and, three seconds later, the leaderboard; a revive (false) brings
  // the screen back after two frames.
  void OnLocalPlayerDead(bool isDead);
  void OnLocalPlayerDBNO(bool) {}
  // The clock's end-of-time panel came up: the controls are hidden and switched off; more time
  // brings them back.
  void OnShowCountDown();
  void OnAddMoreTime(int32_t seconds);
  // A health kit used while the controls are hidden revives the screen.
  void OnHealthKitClick();
  bool LocalPlayerIsDead() const { return localPlayerDead_; }
  // Switches between the playing screen (false) and the game-over view (true).
  void ShowUI(bool isShow);
  void ShowEndGame() { ShowUI(true); }
  Routine WaitAndShowEndGame(float seconds);
  Routine WaitAndShowUI(bool delay);
  Routine WaitAndHideLeaderboard();
  // Starts the bots on the first call of a battle.
  void InitBotOnPVE();
  // Whether the end-of-battle screen is up.
  bool ConditionInit();
  // The settings panel's answer: whether the player ended the battle there.
  bool OnConditionEndGame();
  bool OnConditionMoreTime() { return false; }
  // The loading overlay: shown on the end screen's request; the rejoin condition holds while it
  // shows.
  void OnEnableLoadingMap();
  bool ConditionRejoinRoom();
  // The clock's end of the game needs nothing from the hub: its game-over request does the work.
  void OnGameEnd() {}
  // The end-of-battle interstitial ad: the hub follows the ad manager's six interstitial events
  // while subscribed. The service reports closed, opened and shown on its own thread; the work is
  // queued to the main loop.
  void AddAdsListener();
  void RemoveAdsListener();
  void OnInterstitialRequest() {}
  void OnInterstitialLoaded() {}
  void OnInterstitialFailedToLoad() {}
  void OnInterstitialClosed();
  void OnInterstitialOpened();
  void OnInterstitialShowSucceeded();
  // Posts the ad log on a worker thread; nothing waits for it.
  static void LogAsyncCall(int32_t type, bool isClick);
  // Pauses or resumes the battle (time scale, mute and the sound, music and environment volumes).
  static void IsPause(bool isPause);

  // ---- screen layers over the battle screen, made from their templates and destroyed on close
  Ref<::E_LPopupOk> E_LPopupOk;
  Ref<::E_LPopupConfirm> E_LPopupConfirm;
  Ref<E_LFeature> E_LPopupFeature;
  // A new copy of that layer on the battle canvas (beside the controls panel), shown; none
  // without a template.
  Ref<GameObject> GetLayer(const std::string& layer);

  // The OK dialog holds the battle until it is answered. A request while one is open changes its
  // text and adds its action after the ones there (an action already there is not added twice);
  // the battle is not paused again. OK closes the dialog, then runs the actions in order.
  Ref<::E_LPopupOk> GetPopupOk() const { return E_LPopupOk; }
  void ShowPopupOk(Str text);
  void ShowPopupOkWithAction(Str text, Action action);
  // The realtime hub's form: the second action has no place on the battle's dialog and is dropped.
  void ShowPopupOkWithAction(Str text, Action action, Action action2);
  // Closes the dialog; the battle resumes unless the more-supporter offer holds it.
  void HidePopupOk();
  bool PopupOkOpen() const { return static_cast<bool>(E_LPopupOk); }
  // The text the open dialog was last given.
  const Str& PopupOkText() const { return popupText_; }
  // How many OK dialogs the battle raised.
  int32_t PopupOkCount() const { return popupCount_; }
  // The dialog's OK button: closes it and then runs its action.
  void PressPopupOk();

  // The confirm dialog (it never pauses). Without an action an open dialog keeps what it shows.
  void ShowPopupConfirmWithAction(Str content, Action action);
  void ShowPopupConfirmWithAction2(Str content, Action action, Action action2);
  void HidePopupConfirm();

  // A new feature-status popup for that status each time.
  Ref<E_LFeature> GetPopupFeature() const { return E_LPopupFeature; }
  void ShowPopupFeature(int32_t status);
  void HidePopupFeature();

  // The match-making cover over the battle while it is prepared: a copy of the map loading screen
  // that loads nothing; its own close, or HideMatchMaking, destroys it.
  Ref<::E_LLoadingMap> E_LLoadingMap;
  void ShowMatchMaking();
  void HideMatchMaking();
  // The tutorial layers: a request while one is up only shows it again; its own close destroys it.
  Ref<::E_LTutorialTurret> E_LTutorialTurret;
  Ref<::E_LTutorialChest> E_LTutorialChest;
  void ShowTutorialTurret();
  void HideTutorialTurret();
  void ShowTutorialChest();
  void HideTutorialChest();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void FindPanels();
  // Makes (or with `on` false removes) every link of the hub, in one order.
  void Wire(bool on);
  bool GameOverShown() const;
  void ShowControls(bool show);
  void ArrangeTopBar();
  // The player's health reports a death: the hub's death step, and a death after the player
  // ended the battle from the settings panel ends it.
  void OnPlayerHealthDead(bool isDead);
  // The spawned player's health and death camera to the hub and the panels (or, with `link`
  // false, apart again).
  void LinkPlayer(bool link);
  Routine SwitchControls(bool active);
  void InterstitialClosedOnMain();
  void InterstitialOpenedOnMain();
  void InterstitialShownOnMain();
  bool panelsFound_ = false;
  bool linked_ = false;
  // The realtime hub client the links were made with: it outlives the battle scene.
  std::shared_ptr<SignalRHub> hub_;
  bool localPlayerDead_ = false;
  Ref<PlayerHealth> playerHealth_;
  Ref<CameraDeath> deathCamera_;
  // The star panel that hears the player's death, found when the player is linked.
  Ref<UIStarInfo> starInfo_;
  Str popupText_ = "";
  int32_t popupCount_ = 0;
  static inline Ref<UIManager> _instance;
};
