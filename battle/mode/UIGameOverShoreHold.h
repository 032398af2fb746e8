#pragma once
// The main mode's game-over screen: inactive during play, activated by the hub at the end of the
// match. It shows the kills by enemy group, the time played, the round reached, the result and
// the battle's cash, experience and rank points, and offers doubling the reward with gold or by a
// rewarded video, the next match or a rematch, and the way back to the menu. A way out changes
// the scene only once the battle result is settled (a failed send is kept for replay first); a
// doubling is asked of the server once per press, both doubling buttons refusing presses until it
// is answered, so the reward is never paid or credited twice. Main loop only, except the ad
// service's notices, which only queue work for the next frame.
#include <cstdint>
#include <string>
#include <vector>

#include "base/Base.h"
#include "battle/result/EndScreenHub.h"
#include "config/gen/battle_maps.h"
#include "engine/anim/Animator.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/Delegate.h"
#include "framework/MainThreadQueue.h"
#include "framework/TED_ReturnMessage.h"
#include "services/ServiceTypes.h"

class AudioSource;
class E_UserInfo;

class UIGameOverShoreHold : public Component {
 public:
  using Action = VelmorFW::EventDriven::Delegate<void()>;
  using KillTable = Map<int32_t, int32_t>;
  using RewardList = List<Ref<services_detail::CM::RewardItem>>;
  using DoubleAnswer = services_detail::RecordAnswer<services_detail::RS::AdRewardEndGameResponseData>;
  using LevelUpAnswer = services_detail::RecordAnswer<services_detail::RS::LevelUpRewardResponseData>;
  static constexpr const char* kMenuScene = "scene_Feature";

  // ---- scene values (the battle screen's template sets them)
  Ref<Text> linhThuongTxt, xeOtoTxt, mayBayThuongTxt, droneTxt, linhHangNangTxt, xeBocThepTxt, mayBayTrucThangTxt,
      thuyenVanTaiTxt, camTuTxt, xeTankTxt, mayBayPhanLucTxt, thuyenChienTxt;
  Ref<Text> textResult, textTime, textCurrentRound, textMaxRound, textTotalCash, textTotalCash2;
  Ref<Text> textLevelCash, textKillCash, textFarmCash, textSubCash, textWinCash;
  Ref<Text> textTotalExp, textExp, textSubExp, textWinExp, textFarmExp;
  Ref<Text> textTotalPoint, textKillPoint, textKillPointLabel, textTimePlayPoint, textBestTimePoint, textFarmRankPoint,
      textFarmRankPointLabel;
  Ref<Button> rematchButton, mainmenuButtom, rewardButton, admobButton;
  Ref<Text> textGoldScaleReward, textDoubleReward, textAdmobDoubleReward, textReMatch, textMainMenu;
  // The waiting indicators of the gold and of the video doubling.
  Ref<GameObject> loadingObj, loadingObj2;
  Ref<::E_UserInfo> E_UserInfo;
  Ref<Animator> cashAnim;
  Ref<AudioSource> winLoseAudioSource;
  Ref<CanvasGroup> maxRoundCanvasGroup, pointCanvasGroup;
  int32_t getCashFarm = 0, getTotalCash = 0;
  // The count-up: its tick and its length, in seconds.
  float TimeStep = 0.05f;
  float TimeShow = 2;
  // Work handed over from other threads, run on the next frame.
  MainThreadQueue ExecuteOnMainThread;
  VelmorFW::EventDriven::TED_ReturnMessage<KillTable> SocketI_GetTotalBotKilled;
  VelmorFW::EventDriven::TED_ReturnMessage<int32_t> SocketI_GetTime;
  VelmorFW::EventDriven::TED_ReturnMessage<std::pair<int32_t, int32_t>> SocketI_GetRound;
  int32_t CurrentZDScore = 0;
  // The game time of the last accepted leaving press.
  float timeClick = 0;
  Ref<GameObject> E_DownloadAssetBundle, E_LPopupOk, E_LPopupConfirm, E_LPopupReward, E_LPopupLevelUp;
  Ref<GameObject> loadingLayer;

  // The code-built screen of the battle scene, inactive.
  static Ref<GameObject> CreatePanel();

  void BattleResult();
  void Show();
  void ShowPoint(int32_t to, const Ref<Text>& txtUI);
  void SetTotalCash(int32_t value, bool isEffect);
  // Counts `txtUI` up from `from` to `to` over TimeShow, then runs `finishAction`.
  Routine EffectShowPoint(int32_t from, int32_t to, Ref<Text> txtUI, Action finishAction);

  // ---- ways out
  bool ShowNextMatch();
  void NextMatchClick();
  void RematchClick();
  void MainMenuClick();
  static bool CheckLevelLock(const Ref<Korvane::ConfigData::Models::ModeShoreHoldConfig>& config, int32_t& level);
  // The scene the way out is heading for, once chosen.
  const std::string& PendingScene() const { return pendingScene_; }

  // ---- doubling
  void DoubleRewardWithGoldClick();
  void GoldButtonClicked();
  void AdsButtonClicked();
  void OnVideoRequest();
  void OnVideoLoaded();
  void OnVideoFailedToLoad();
  void OnRewardedAdOpening();
  void OnVideoRewarded();
  void ShowX2(float scale);
  // A doubling has been asked of the server and not yet answered.
  bool DoublingInFlight() const { return doublingInFlight_; }

  // ---- level-up reward and hosted layers
  void LevelUpReward();
  void ShowPopupLevelUp(RewardList rewards, int32_t level);
  void HidePopupLevelUp();
  void ShowPopupReward(RewardList rewards, bool isLocal);
  // The reward dialog with a line of text above the rewards, their quantities rolled first.
  void ShowPopupRewardWithContent(RewardList rewards, Str content, bool isLocal);
  // Rolls each item's quantity: between its least and (below) its most when it has a most, else
  // `amount` when that is not 0, else its least.
  static void SetRewardQuantity(const RewardList& reward, int32_t amount);
  void HidePopupReward();
  void ShowPopupOk(Str content);
  void HidePopupOk();
  void ShowPopupConfirm(Str content, Action okAction, Action cancelAction);
  // A question with only an OK action.
  void ShowPopupOkWithContentAction(Str content, Action okAction);
  void HidePopupConfirm();
  // The package download layer: it fetches the package, records its version through the scene's
  // user info and then runs the action; its question after repeated errors opens over the screen.
  void ShowDownloadAssetBundle(Str assetName, Action downloadFinishAction);
  void ShowDownloadAssetBundleStatus(Str assetName, bool status, Action downloadFinishAction);
  void HideDownloadAssetBundle();
  void ShowLoading();
  void HideLoading();
  // The loading layer closed itself after its longest life: the menu scene loads at once.
  void HideLoadingError();
  bool CheckRatedApp();
  void ShowRatingApp();

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool Won() const;
  void BindButtons(bool add);
  void LinkAds(bool link);
  void PlayWinLoseMusic();
  Routine DelayShowBtnReturnMenu();
  void LogDeadMission(bool updateOutGame, int32_t respawn, int32_t worldMap, int32_t rematch, int32_t play,
                      int32_t quitGame);
  void UpdateStar();
  static void CalculateAmmo();
  void StartLeaving(const std::string& sceneName);
  Routine DestroyAndLoadScene(std::string sceneName, bool loadScene);
  void LoadBattle(const std::string& mapName);
  // Loads the next stage's map once its package is in place (the finish of its package check).
  void LoadNextMap() { LoadBattle(nextMap_); }
  void LoadScene(const std::string& sceneName);
  void LoadMenuScene();
  static bool ResultSettled();
  // The doubling buttons refuse presses while a doubling waits for its answer.
  void LockDoubling(bool locked);
  void SendGoldDoubling();
  void OnDoubleResultSuccess(DoubleAnswer answer);
  void OnDoubleResultError();
  void ClaimVideoDoubling();
  void OnAdsDoubleResultSuccess(DoubleAnswer answer);
  void OnAdsDoubleResultError();
  void ShowVideoRequested();
  void ShowVideoLoaded();
  void ShowVideoFailed();
  void ShowAdOpening();
  void OnLevelUpRewardSuccess(LevelUpAnswer answer);
  Ref<GameObject> GetLayer(const std::string& layer);
  void HideLayer(Ref<GameObject>& layer);
  // While the screen is up, the realtime hub's dialogs, loading and downloads open over it.
  void LinkHub(bool link);
  EndScreenHub hub_;
  std::string pendingScene_;
  std::string nextMap_;
  Coroutine leaving_;
  bool adsLinked_ = false;
  bool clicked_ = false;
  bool doublingInFlight_ = false;
  bool doubled_ = false;
};
