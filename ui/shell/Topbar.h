#pragma once
// The top bar as the router sees it: its entity E_Topbar with the bar component C_Topbar and the
// currency display C_Currency, and the bar's message sets. The bar keeps the back stack
// (HideLayerName, keyed by layer name): its close runs and drops the newest entry.
//
// C_Topbar draws the account block (name, level, experience bar), the energy widget with its
// refill count-down on the server clock, and the title of the newest titled screen in place of the
// account block; it claims the level-up reward, one claim at a time per account and once per
// level, and fades on request. Main loop only; the account, experience and energy notices may
// arrive on worker threads and are handed to the main loop.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "ui/shell/CountdownRefresh.h"
#include "ui/shell/RouterSets.h"

class C_Currency;
class FileInfo;

class SocketI_Topbar : public SocketI_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketI_Topbar
#define SHOREHOLD_UI_ROWS "ui/shell/SocketI_TopbarRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketO_Topbar : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_Topbar
#define SHOREHOLD_UI_ROWS "ui/shell/SocketO_TopbarRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class C_Topbar : public VMF_UIComponent {
 public:
  using StackAsks = StackQueries<C_Topbar, StackQuery::GetLayer, StackQuery::GetCurrentLayer>;
  using AccountAnswer = SocketI_UIManager::RecordAnswer<services_detail::RS::GetAccountResponseData>;
  using EnergyRecord = Ref<services_detail::RS::GetEnergyResponseData>;
  using LevelUpAnswer = SocketI_UIManager::RecordAnswer<services_detail::RS::LevelUpRewardResponseData>;

  Ref<SocketI_Topbar> SocketI = New<SocketI_Topbar>();
  Ref<SocketO_Topbar> SocketO = New<SocketO_Topbar>();

  // The widgets of the bar's template.
  Ref<Button> CloseBtn;
  Ref<Text> LayerNameTxt;
  Ref<CanvasGroup> alphaView;
  // The bar's own background, which the hubs tint through SetBackgroundColor.
  Ref<Image> BackgroundImg;
  Ref<Button> ProfileBtn;
  Ref<GameObject> ProfileObj;
  // The avatar and its frame, and the region's flag beside the name.
  Ref<Image> AvatarImg, BorderImg, RegionImg;
  Ref<Text> DisplayNameTxt, LevelTxt, ExpTxt, Exp2Txt;
  Ref<Image> ExpImg, Exp2Img;
  // The level-up effect, switched on when an experience bar animation ends.
  Ref<Animator> levelUpAnimator;
  // LeaderboardButton shows over the world maps only; LeaderBoardNewButton whenever online.
  Ref<Button> EnergyButton, LeaderboardButton, LeaderBoardNewButton;
  // Shown while the device has no network, in place of the leaderboard buttons.
  Ref<Button> OfflineButton;
  // Opens the download manager; the image marks a background download at work.
  Ref<Button> DownloadManagerButton;
  Ref<Image> DownloadManagerImg;
  // The bar's background panel: opaque over the lobby, the world maps and the backpack.
  Ref<CanvasGroup> canvasGroup;
  // Shown while the account holds a free nickname change, once the tutorial is done.
  Ref<Button> ChangeNameFreeButton;
  Ref<Text> energyHave, energyCountDown;
  Ref<GameObject> myEnergy;
  // The offline indicator's widget (holding OfflineButton).
  Ref<GameObject> myOfflineMode;
  // Where the energy and offline widgets sit: over the main menu, and over a world map.
  Ref<GameObject> mainmenuParent, worldMapParent;

  // The title stack: layer name to title, oldest first; a name added again moves to the end.
  std::vector<std::pair<std::string, Str>> Layers;
  Ref<services_detail::CM::LevelUpReward> levelUpRewardInSD;
  Ref<services_detail::RS::GetAccountResponseData> AccountInfo;
  // Subscription packs claimed and not yet shown: pack key to its rewards.
  Map<Str, List<Ref<services_detail::CM::RewardItem>>> DetailRewards;
  // Online claim failures the bar still retries by itself (never restored).
  int32_t reSendLevelUpReward = 3;
  // The menu's character camera, found by its object's name on first use.
  Ref<Camera> CurentCam;
  static constexpr const char* kCharacterCameraName = "CharacterCamera";
  // Where the menu scene's layout has the character camera at rest, and how long it takes there.
  static constexpr float kCharacterCameraZ = -14606.0f;
  static constexpr float kCharacterCameraSeconds = 0.3f;

  // Shared by every bar of the run: the level the last level check saw, and the experience
  // fraction the animated bar shows after the last display (-1: none has finished yet).
  static inline int32_t OldLevel = 1;
  static inline float currentRate = -1;
  // What a new run of the app starts with (the class-wide values and the claim records).
  static void ResetClassState();

  void OnComponentAwake() override {}
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  // Back in front: the offline indicator follows the network 2 s (and a frame) later.
  void OnApplicationFocus(bool focused) override;
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  // The bar's close: runs and drops the newest back entry, then asks to remove the loading layer.
  void HideLayerT();

  // ---- titles
  void AddTitle(const std::string& layer, Str title);
  void RemoveTitle(const std::string& layer);
  // Writes a screen's title for its current view, leaving the titles alone.
  void SetLayerName(Str title);
  void OnLayerCreate(Ref<E_VMF_UI_Layer> layer);
  void OnLayerReCreate(Ref<E_VMF_UI_Layer> layer);
  void OnLayerDestroy(Ref<E_VMF_UI_Layer> layer);
  void OnLastLayerChange(Str name);

  // ---- the account block and the experience bar
  void LoadAccount();
  void OnAccountLoaded(const AccountAnswer& answer);
  void OnAccountDataChange(AccountAnswer answer);
  void ShowAccountHUD();
  // The free name-change button, and the region's flag (asking the server for the device's
  // region when the account has none, the tutorial is done and the device is online). The region
  // is asked once per account the bar loads: a refused or failed answer leaves the account
  // without one, and asking again on each redraw would send a request per account change.
  void ShowNameChangeAndRegion();
  // The background download of every package, when the network and the player's settings allow.
  static void StartBackgroundDownload();
  // ---- subscription rewards
  // Claims the rewards of subscription periods not yet claimed; the answer's packs are shown one
  // reward popup after another.
  void GetSubscription();
  void ShowNextSubscriptionPack();
  // The last rocket launcher of the configured list that the account owns (0 for none).
  int32_t BestRocketLauncher() const;
  // The experience display after `wait` seconds of animation delay.
  void ShowLevelExp(float wait);
  void OnCheckLevelUp();
  // Leads a player who has not finished the tutorial into the menu tutorial, or into the chest
  // tutorial when that one is on and due.
  void PromptTutorial();
  // Claims the level-up reward unless a claim for this account is in flight or the next level's
  // reward was already claimed.
  void LevelUpReward();
  void OnLevelUpAnswer(const LevelUpAnswer& answer);
  void OnLevelUpFailed();
  // The reconnect dialog's OK (or close) after an offline failure: the claim once more.
  void RetryLevelUpReward();
  void OnExpChanged(int32_t exp);
  // Whether a claim of the account's reward is waiting for its answer.
  bool ClaimInFlight() const;

  // ---- energy
  void GetEnergy(bool force);
  // The count-down's refresh at its end: never while one is asking, and at most one every
  // kEnergyRefreshFloor seconds (one asked sooner waits for the floor), so that a server whose
  // clock is behind the device's, answering a count-down already past its end, is not asked on
  // every turn.
  void RefreshEnergy();
  void AskEnergy() { GetEnergy(true); }
  static constexpr float kEnergyRefreshFloor = 5.0f;
  void OnEnergyChanged(EnergyRecord record);
  void ShowEnergy(const EnergyRecord& record);
  // The cap: the configured maximum plus the player's bonus.
  static int32_t EnergyCap();

  // ---- the offline indicator and the download indicator
  void RefreshOffline();
  // A package download's progress: the mark shows below 1.
  void OnPackageProgress(float fraction);
  void OnActiveDownload(bool active);
  void OnDownloadCompleted(Ref<FileInfo> file);

  // ---- visibility
  void ShowTopBarAlpha(int32_t alpha);
  void SetAlphaTopbar(int32_t);
  void ViewWeapon(bool hide);
  void SetBackgroundColor(bool dark);

  // ---- the character camera
  // Tells the menu, then takes the camera back to its place (nothing without the camera).
  void MoveCharacterCamera();
  // 0.1 s after a close: back to its place unless a profile or backpack screen holds it.
  void AfterCloseMoveCamera();

  // ---- buttons
  void ProfileClicked();
  void EnergyClicked();
  void LeaderboardClicked();
  void ChangeNameFreeClicked();
  void DownloadManagerClicked();

 private:
  struct Main;
  struct LevelRun;
  void Redisplay();
  void EndOfAnimation(float rate);
  void ShowLevelUpReward(const LevelUpAnswer& answer);
  void AfterLevelUpAccount(const AccountAnswer& answer);
  void OnJoinedBattle(bool);
  // The ignore-while-the-scene-is-young rule of the buttons.
  static bool TooEarly();
  bool CampaignOrShopOnTop();
  bool LayerOpen(const char* layer);
  bool WorldMapOpen();
  // Moves a widget under another parent, keeping its local placement.
  static void MoveUnder(const Ref<GameObject>& widget, const Ref<GameObject>& parent);
  void ListenToDownloads(bool listen);
  std::string ClaimKey() const;
  int32_t ClaimLevel() const;

  TweenHandle expTween_;
  TweenHandle alphaTween_;
  TweenHandle levelDelay_;
  TweenHandle closeCamera_;
  // Profile and backpack screens open now (created and not yet destroyed).
  int32_t cameraHolders_ = 0;
  Coroutine countDown_;
  // The energy query in flight, and the count-down's refreshes.
  bool energyAsking_ = false;
  // The region was asked for the account last loaded (each load clears it).
  bool regionAsked_ = false;
  CountdownRefresh energyRefresh_{kEnergyRefreshFloor};
  bool listensToBattle_ = false;
  bool listensToDownloads_ = false;
  // The four packages whose progress the download mark follows, still listened to.
  bool progressListened_[4] = {false, false, false, false};
  // The offline indicator's refreshes: after the app is back in front, and after a world map.
  TweenHandle offlineRefresh_, mapRefresh_;
  // The claim this bar started and waits for (its key), "" when none.
  std::string myClaim_;
  // An offline claim failed and its reconnect dialog is open: that dialog's OK is the one retry,
  // so the level checks meanwhile send nothing and open no second dialog.
  bool awaitingReconnect_ = false;
};

class E_Topbar : public E_VMF_UI_TopBar {
 public:
  Ref<::C_Topbar> C_Topbar;
  Ref<::C_Currency> C_Currency;
  // Fills both fields from the bar's object and children.
  void SocketLink() override;
  void SocketUnlink() override {}
  void Get() {}
};
