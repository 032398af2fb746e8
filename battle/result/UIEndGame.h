#pragma once
// The end-of-battle screen: disabled during the battle, enabled by the hub when the battle is
// over. It shows victory or defeat, the stars earned and the battle's cash, experience and rank
// points, and leads out of the battle to the menu scene or into a rematch. A way out changes the
// scene only once the battle result is settled: a send in flight is waited for, and a result that
// could not be sent is given up before the scene goes. It doubles the
// cash after a rewarded video, claims a waiting level-up reward before the next battle, and hosts
// the dialogs it needs from the menus' layer templates. Main loop only, except the ad service's
// notices, which only queue work for the next frame.
#include <cstdint>
#include <string>
#include <vector>

#include "base/Base.h"
#include "battle/result/EndScreenHub.h"
#include "config/gen/battle_maps.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "framework/Delegate.h"
#include "framework/MainThreadQueue.h"
#include "framework/TED_ReturnMessage.h"
#include "framework/TED_VoidMessage.h"
#include "services/ServiceTypes.h"
#include "services/SocialSignIn.h"

class AudioSource;
class E_UserInfo;

class UIEndGame : public Component {
 public:
  using Action = VelmorFW::EventDriven::Delegate<void()>;
  using RewardList = List<Ref<services_detail::CM::RewardItem>>;
  using DoubleAnswer = services_detail::RecordAnswer<services_detail::RS::AdRewardEndGameResponseData>;
  using LevelUpAnswer = services_detail::RecordAnswer<services_detail::RS::LevelUpRewardResponseData>;
  static constexpr const char* kMenuScene = "scene_Feature";

  // Offered to the hub, which shows its loading overlay on it; the screen itself sends nothing.
  VelmorFW::EventDriven::TED_VoidMessage<> SocketO_EnableLoadingMap;

  // ---- scene values (the battle screen's template sets them)
  std::vector<Ref<Text>> results;    // [1] shown on a victory, [3] on a defeat
  std::vector<Ref<Text>> rewards;    // cash, experience, rank points
  std::vector<Ref<Image>> starImgs;  // the earned stars
  // [0] weapon trial and boss, [1] normal map, [2] star result, [3] info, [4] rank map, [5] the
  // tutorial's congratulation.
  std::vector<Ref<GameObject>> groups;
  std::vector<Ref<GameObject>> Vic;  // banners and effects by index
  // The reward rows: cash, experience, rank points, chest; laid out side by side in rewardLayout.
  std::vector<Ref<Image>> rewardBaseImgs;
  Ref<HorizontalLayoutGroup> rewardLayout;
  // The icon of the chest won.
  Ref<Image> rewardIcon;
  // The divider lines, and the looks of a victory (and any rank battle) [0] and of a defeat [1] for
  // them and for the reward rows.
  std::vector<Ref<Image>> lines;
  std::vector<Ref<UiSprite>> Spritelines, SpriteRewardSources;
  // The star conditions: the win, then the level's two; a tick per condition met, in the star
  // result, the info panel and under the stars.
  std::vector<Ref<Text>> stars;
  std::vector<Ref<Image>> ticks, ticks2, ticks3;
  // The info panel's copy of the star conditions, beside ticks2.
  std::vector<Ref<Text>> infoStars;
  // The chest row's caption: the name of the chest won.
  Ref<Text> chestName;
  // The battle's time on rank maps, and on the other maps.
  Ref<Text> timeTxt, timeTxt2;
  // A row's effect while its count runs up, each with its sound, by row.
  std::vector<Ref<GameObject>> Efx_x2;
  Ref<Button> nextmatchButton, rematchButton, mainmenuButton, admobButton, infoButton;
  // The tutorial's continue button, and its own way to the main menu.
  Ref<Button> mainmenuButton2, TutorialMainButton;
  Ref<Text> textAdmobDoubleReward;
  Ref<GameObject> loadingObj2;  // the double-reward button's spinner
  Ref<CanvasGroup> AllBtn;
  // The chest tutorial dims the screen but for the rewards, which it gathers with the buttons.
  Ref<GameObject> Dimm, RewardParent;
  // The content hidden while the level-up dialog is up.
  Ref<CanvasGroup> LvupContent;
  // Victory or defeat music; its volume dips while the level-up dialog opens.
  Ref<AudioSource> winLoseAudioSource;
  // The scene's user-info entity: whether the player has rated the game.
  Ref<::E_UserInfo> E_UserInfo;
  // ---- the piggy bank: the gold won battles have put in it
  Ref<GameObject> PiggyBankGO, PiggyBankCountDownGO;
  Ref<Button> BuyPiggyBank;
  Ref<Text> PiggyBankRewardTxt, PiggyBankUpTxt, PiggyBankCountDownTxt, PiggyBankNameTxt, PiggyBankFullTxt;
  // [0] small, [1] medium, [2] full, [3] the "+" effect.
  std::vector<Ref<GameObject>> PiggyBankIconImgs;
  // The piggy bank's value while it counts up.
  int32_t currentGold = 0;

  // The battle's length in seconds, answered by the main mode.
  VelmorFW::EventDriven::TED_ReturnMessage<int32_t> SocketI_GetTime;

  // The cash count-up: its tick and its length, in seconds.
  float TimeStep = 0.01f;
  float TimeShow = 0.5f;
  float HandleAdBtnTimeClick = 0;
  bool isVideoRewarded = false;
  // What a level-up claim continues: 0 nothing, 1 rematch, 2 next match.
  int32_t levelUpActionType = 0;
  // The map of the next battle, once next match chose it.
  std::string newMap;
  // Work handed over from other threads, run on the next frame.
  MainThreadQueue ExecuteOnMainThread;

  bool haveRankPoint = false;
  // The reward rows shown (2 to 4), and the double-reward button's rect, whose place follows them.
  int32_t numberOfRewardCount = 0;
  Ref<RectTransform> scaleRewardBtn;
  // Set by the forced continues; nothing reads it.
  bool allowForceContinue = false;
  bool isHandleInfoButtonClick = false;
  int32_t CurrentZDScore = 0;
  int32_t CurrentShoreHoldProgress = 0;
  float timeClick = 0;
  bool hasClicked = false;
  bool pass1 = false;
  Ref<GameObject> loadingLayer;

  // The code-built screen of the battle scene, disabled.
  static Ref<GameObject> CreatePanel();
  // A count in the screen's point format: group separators and at least two digits.
  static std::string PointFormat(int32_t value);

  void MainMenuClick();
  void RematchClick();
  void NextMatchClick();
  // Rematch and next match, marked as forced.
  void ContinueRematch();
  void ContinueNextmatch();
  // Opens or closes the info panel.
  void HandleInfoButtonClick();
  // ---- the tutorials the end of a defeat's reveal opens
  // The turret tutorial when the check below passes.
  void ShowTurretTutorial();
  // Whether the turret tutorial is due: a defeat on a stage lost often enough, with a recommended
  // turret better than the gear and within reach; when it is, the player data takes the turret, its
  // level and the tutorial's steps.
  bool IsShowTurretTutorial() const;
  // The chest tutorial when the tutorial chest waits: the rewards and buttons stand out of the
  // dimmed screen.
  void ShowChestTutorial();
  // The double-reward button: a rewarded video, then the server credits the doubled cash.
  void AdsButtonClicked();
  void OnVideoRequest();
  void OnVideoLoaded();
  void OnVideoFailedToLoad();
  void OnRewardedAdOpening();
  void OnVideoRewarded();
  // Counts the shown cash up to its total times `factor`.
  void ShowX2(float factor);
  // A doubling has been asked of the server and not yet answered.
  bool DoublingInFlight() const { return doublingInFlight_; }
  // Claims the level-up reward, then continues the leaving click that was waiting for it.
  void LevelUpReward();
  // The reward dialog closed (or none was needed): the waiting leaving click goes on.
  void HidePopupReward();

  // ---- dialogs hosted by the screen (the battle scene has no screen router)
  // A layer made from its template beside the screen, stretched over the screen's parent and drawn
  // over the screen.
  Ref<GameObject> GetLayer(const std::string& layer);
  void ShowPopupOk(Str content);
  void HidePopupOk();
  // A question with OK and cancel; a second one replaces the first.
  void ShowPopupConfirm(Str content, Action okAction, Action cancelAction);
  void HidePopupConfirm();
  void ShowPopupReward(RewardList rewards, bool isLocal);
  void ShowPopupRewardWithNote(RewardList rewards, bool isLocal, Str note);
  void ShowPopupRewardX2(RewardList rewards, bool isLocal, bool isX2);
  void ShowPopupRewardX2WithNote(RewardList rewards, bool isLocal, bool isX2, Str note);
  // The reward dialog: made once and filled again by a second request; closing it continues the
  // waiting leaving click.
  void ShowPopupRewardWithContent(RewardList rewards, Str content, bool isLocal, bool x2Reward, Str note);
  void ShowPopupLevelUp(RewardList rewards, int32_t level);
  void HidePopupLevelUp();
  // A question of a kind; a kind without text or actions asks the dialog its own question.
  void ShowPopupConfirm(PopupConfirmEnum kind);
  // The in-battle energy dialog: its energy calls go to the data manager, its dialogs to the screen.
  void ShowEnergy();
  void HideEnergy();
  // The package download dialog: it fetches the package, records its version through the scene's
  // user info and then runs the action; its questions open over the screen.
  void ShowDownloadAssetBundle(Str assetName, Action downloadFinishAction);
  void ShowDownloadAssetBundleStatus(Str assetName, bool status, Action downloadFinishAction);
  void HideDownloadAssetBundle();
  // Whether the player has answered the rating question (true when the scene has no user info).
  bool CheckRatedApp();
  void ShowRatingApp();
  // ---- the piggy bank
  void InitPiggyBankEvent();
  void OnHidePopupPiggyBank();
  void HandleBuyPiggBankClicked();
  Ref<GameObject> E_LPopupOk, E_LPopupConfirm, E_LPopupReward, E_LPopupLevelUp, E_LPopupEnergy, E_DownloadAssetBundle;
  // The loading layer closed itself after its longest life: the menu scene loads at once.
  void HideLoadingError();
  // The scene the way out is heading for, once chosen.
  const std::string& PendingScene() const { return pendingScene_; }

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool Won() const;
  void ShowTotals();
  void ShowLoading();
  void HideLoading();
  void BindButtons(bool add);
  // Gives up a result whose send failed, as the battle is left.
  void GiveUpFailedResult();
  // The send of the result has been accepted (or given up for good).
  static bool ResultAccepted();
  void LoadScene(const std::string& sceneName);
  // The layouts of the map kinds.
  void LayOutNormal(bool tutorial);
  void LayOutTrialOrBoss(bool boss);
  void LayOutRank();
  void ShowStarTexts();
  // The reveal's end: after `seconds`, the buttons.
  Routine RaiseButtons(float seconds);
  Routine StarSequence(int32_t stars);
  Routine VictoryEffects(bool won);
  Routine DefeatReveal();
  // The main menu and the rematch a frame later (on the main mode's maps, the last mission, boss and
  // rank maps), or else the tutorial's continue at once.
  Routine ShowReturnButtons(bool afterAFrame);
  Routine TutorialCongratulation();
  void CountRewardRows();
  Routine RewardRows(bool rankPoint, bool chest);
  void SetLooks(size_t look);
  bool ChestWon() const;
  static int32_t RankPoints();
  Routine DestroyAndLoadScene(std::string sceneName, bool loadScene);
  void StartLeaving(const std::string& sceneName);
  void UpdateStarsAndAmmo();
  // Steps of next match that choose the stage, the level and the map; a failure throws.
  void ChooseNextMatch();
  static bool CheckLevelLock(const Ref<Korvane::ConfigData::Models::ModeShoreHoldConfig>& config, int32_t& level);
  void LoadMenuScene();
  void LoadBattle(const std::string& mapName);
  // The next match onto another map: its package, then the enemies', then the battle.
  void CheckNextMatchBots();
  void LoadNextMatch();
  // False (and the energy dialog's question asked) when the next battle lacks energy.
  bool EnergyCheck();
  void LogDeadMission(bool updateOutGame, int32_t respawn, int32_t worldMap, int32_t rematch, int32_t play,
                      int32_t quitGame);
  void LinkAds(bool link);
  void Claim();
  void StartRequestTimeout();
  void ShowVideoLoaded();
  void ShowVideoFailed();
  void ShowAdOpening();
  void OnAdsDoubleResultSuccess(DoubleAnswer answer);
  void OnAdsDoubleResultError();
  void OnLevelUpRewardSuccess(LevelUpAnswer answer);
  void OnLevelUpRewardError();
  void EndDoubling();
  Routine RequestTimeout();
  Routine CountUp(int32_t from, int32_t to, Ref<Text> label, Action finish, size_t row);
  void PlayWinLoseMusic();
  Routine MusicDip();
  void ShowPiggyBank();
  Routine FirstPiggyBank();
  Routine PiggyBankCount();
  void LinkPiggyBank(bool link);
  static Ref<GameObject> CreatePiggyBank(UIEndGame& screen, const Ref<GameObject>& root);
  bool piggyLinked_ = false;
  void HideLayer(Ref<GameObject>& layer);
  // Where the hosted layers go: beside the screen.
  Ref<Transform> LayerParent();
  // While the screen is up, the realtime hub's dialogs, loading and downloads open over it.
  void LinkHub(bool link);
  // While the screen is up it serves the end screen's tutorials to the screens below the battle.
  void ServeTutorials(bool serve);
  EndScreenHub hub_;
  std::string pendingScene_;
  Coroutine leaving_;
  bool adsLinked_ = false;
  bool adClicked_ = false;
  bool doublingInFlight_ = false;
  bool doubled_ = false;
  bool boss_ = false;
};
