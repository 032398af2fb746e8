#pragma once
// The battle screen's death screen: when the local player dies while the match is still on, it
// shows the death view with the killer's wording and offers revival (by rewarded video, gold or
// cash, a limited number of times per battle; outside PvE modes a revival by gold or cash, or a
// free one when the revival count-down ends, puts the player back at full health and starts a new
// round for the controls); when the player gives up or the count-down runs
// out it asks the hub, five seconds later, for the failed game's end, which sends the result. It
// keeps the battle's revival counts in the account record for the result and the stars. Main loop
// only; the rewarded-video notices are handled on the main loop as the ad manager raises them.
#include <cstdint>

#include "base/Base.h"
#include "base/Seam.h"
#include "battle/MessageKinds.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/TED_ConditionMessage.h"

struct BattleActivity;
class UIItemLoading;
namespace Korvane::ConfigData::Models {
struct RespawnConfig;
}

// The battle screen hub's dialog, which holds the battle while it is open. Served by the hub.
class HubPopupOk : public Seam<HubPopupOk> {
 public:
  virtual ~HubPopupOk() = default;
  virtual void ShowPopupOk(Str content) = 0;
};

class UIDeath : public Component, public BattleMessageKinds {
 public:
  using Condition = VelmorFW::EventDriven::TED_ConditionMessage;

  // ---- scene values (the battle screen's template sets them)
  Ref<GameObject> deathAnim;
  Ref<Image> backgroundEffectImg;
  Ref<Text> endGameLoading;
  // The revival count-down outside PvE modes; the second replaces the first in the layout without
  // cash revival, the third is used when no paid revival is offered.
  Ref<UIItemLoading> respawnLoading, respawnLoading2, respawnLoading3;
  Ref<Button> skipViewShooterBtn, skipToEndGameBtn;
  // Outside PvE modes; the second gold button replaces the first in the layout without cash revival.
  Ref<Button> respawnWithCashPVPBtn, respawnWithGoldPVPBtn, respawnWithGoldPVPBtn2;
  Ref<Button> respawnWithAdPVEBtn, respawnWithGoldPVEBtn;
  Ref<Text> goldRespawnPvPTxt2;
  Ref<Text> goldRespawnPvETxt, killedByTxt, adStatusTxt, respawnRemainTxt, respawnByPVE;

  bool isRespawning = false;
  bool isShowing = false;
  int32_t maxPvERespawn = 0;
  Ref<Korvane::ConfigData::Models::RespawnConfig> respawnConfig;
  float timeAdsButtonClicked = 0;
  int32_t timer = 0;
  int32_t currentTimer = 0;

  Call<int32_t> SocketO_Timer;
  Void<int32_t> SocketO_AddMoreTime;
  Condition SocketO_ConditionMatchEnd, SocketO_ConditionEndGame, SocketO_ConditionMoreTime;
  Void<int32_t> SocketO_NewRound;
  Void<> SocketO_MatchEnd;
  Void<> SocketO_SkipViewShooter;
  Void<> SocketO_ShowEndGameFail;
  Call<bool> SocketO_LocalPlayerDead;
  Call<BattleActivity> SocketO_BattleActivity2;
  Query<bool> SocketO_Respawning;

  // The code-built death screen of the battle scene, hidden parts and all.
  static Ref<GameObject> CreatePanel();

  void LocalPlayerDead(bool isDead);
  void GenerateBattleActivity2(BattleActivity activity);
  void Show(int32_t weaponId);
  // The death caption.
  void Show();
  Str GetKilledBy(Str& shooterName, bool& isNormalBot);
  bool GetRespawning() { return isShowing; }
  void OnTimerChanged(int32_t value) { timer = value; }

  void ReSpawnWithAdPVEClicked();
  void ReSpawnWithGoldPVEClicked();
  void ReSpawnWithGoldPVPClicked();
  void ReSpawnWithCashPVPClicked();
  void SkipViewShooterClicked();
  void SkipToEndGameClicked() { SkipViewShooterClicked(); }
  void OnRespawnPVE(bool isGold);
  void OnRespawnPVP(bool isGold = false, bool isCash = false);
  // The revival count-down outside PvE modes; at its end the player revives for free.
  void RespawnPVP();
  // Switches to the layout without cash revival when the account cannot pay for one.
  void CheckCash();

  // Notices of the ad manager.
  void OnVideoLoaded();
  void OnVideoFailedToLoad();
  void OnVideoRewarded();
  // The ad log of a revival video (a press or its reward), and the day's free-ad claim; both on a
  // worker, their outcome unused.
  static void LogAsyncCall(int32_t type, bool isClick);
  static void StaticAdRewardFree();

  // The gold price of the next gold revival; 100 when the table has none for it.
  static int32_t GoldPrice();
  // The cash price of a revival at the account's level; 0 without one.
  static int32_t CashPrice();

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool MatchIsOver();
  void BindButtons(bool add);
  void GoldRespawnButtonClicked();
  void CashRespawnButtonClicked();
  // Pays a revival of `price()` out of `purse` (the account's gold or cash) and revives on the
  // mode's road; where the price cannot be had the revival is free, and where the purse holds too
  // little the player is told `tooLittle()`. True once paid.
  bool PayRespawn(int64_t* purse, int32_t (*price)(), Str (*tooLittle)(), bool gold);
  // A revival whose price or payment could not be worked out is free rather than lost.
  void RespawnUnpaid();
  void OnRespawnPVPFree();
  Routine RespawnPVPSequence();
  void ShowPopupOk(Str content);
  void StopSequences();
  void HideDeathView();
  Routine ShowSequence(int32_t weaponId);
  Routine EndGamePVE();
  Routine EndGameFail();
  Routine WaitAndShowEndGame(float second);
  bool adListened_ = false, buttonsBound_ = false;
  Coroutine showSequence_, endCountdown_, fallback_, endGameFail_, respawnCountdown_;
};
