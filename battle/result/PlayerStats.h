#pragma once
// The record of one battle as the local player experienced it: kills by weapon, medals,
// supporter use, rocket counters and the time played. The rig, the bot manager and the star
// conditions read and write it through Config::PlayerStats; the live player record counts the
// rockets it fires through the BattleStatistics seam. Main loop only.
#include <cstdint>
#include <vector>

#include "base/Base.h"
#include "config/gen/Forward.h"
#include "config/helper/BattleStatistics.h"
#include "framework/Delegate.h"
#include "framework/TED_ReturnMessage.h"

class PlayerStats : public BattleStatistics, public std::enable_shared_from_this<PlayerStats> {
 public:
  using KillInfo = Korvane::ConfigData::Models::KillInfo;
  using Request = Korvane::API::SharedData::Models::RequestData::BattleResultRequestData;
  using Response = Korvane::API::SharedData::Models::ResponseData::BattleResultResponseData;
  using OnSuccessful = VelmorFW::EventDriven::Delegate<void(Ref<Response>)>;
  using OnFailed = VelmorFW::EventDriven::Delegate<void()>;
  using Action = VelmorFW::EventDriven::Delegate<void()>;

  // How many sends of the result are tried before the player is told to quit.
  static constexpr int32_t kSendAttempts = 3;

  PlayerStats();

  // New statistics for the battle that starts: in Config::PlayerStats and behind the seam.
  static Ref<PlayerStats> Begin();
  // Drops the battle's statistics from both.
  static void Drop();

  List<Ref<KillInfo>> KillInfos = NewList<Ref<KillInfo>>();
  Ref<KillInfo> OtherInfo;
  DateTime StartTimeUTC;
  DateTime EndTimeUTC;
  // The engine's real (unscaled) time at StartTimeUTC, the clock UITime counts time away on: the
  // battle's length is measured on it. A device's clock keeps pace with it; a headless battle's
  // frames run on it whatever the device clock does meanwhile.
  double startRealtime = 0;
  bool haveSend = false;
  bool sendSuccess = false;
  bool sendError = false;
  // The failed send will not be offered again (the battle is left without it): a wait for the
  // send's outcome ends.
  bool sendGivenUp = false;
  int32_t NumberOfPickup = 0;
  int32_t NumberOfPickupRocket = 0;
  int32_t FireRocketNormal = 0;
  int32_t FireRocketFollow = 0;
  float timeInactive = 0;
  VelmorFW::EventDriven::TED_ReturnMessage<int32_t> SocketI_GetTimePlayed;
  int32_t AchievementCount = 0;
  int32_t TotalShot = 0;
  int32_t TotalShotOnTarget = 0;
  int32_t EffectiveDamage = 0;
  int32_t OutputDamage = 0;
  int32_t localTimeEnd = -1;
  Ref<Response> battleResultResponseData;
  // Whether the device's database gave that answer (the server unreachable or no network).
  bool battleResultAnsweredLocally = false;
  Ref<Request> reqData;
  int32_t chestRewardId = 0;
  bool isOnlyShowMainMenu = false;
  bool QuestDone = false;
  // Sends left before the failure dialog offers only to quit; one counter for every sender.
  int32_t reSendBattleResult = kSendAttempts;
  // Requests built and handed to the server call, over the battle.
  int32_t sendCount = 0;

  int32_t HitPoint() const { return EffectiveDamage / 5; }
  void SetOnlyShowMainMenu(bool isOnlyShow) { isOnlyShowMainMenu = isOnlyShow; }
  static int32_t GetShoreHoldId(int32_t betIndex, int32_t myLevel, Korvane::ConfigData::Enums::ModeType modeType);

  // Ends the battle for the result: fixes the time played and sends the result, or, while a send
  // is in flight or done, answers this caller with its outcome.
  void PlayerDead(OnSuccessful onSuccessful, OnFailed onFailed);
  // Builds the request from the battle's figures and sends it (nothing while one is in flight).
  void BattleResult(OnSuccessful onSuccessful, OnFailed onFailed);
  // A new send after a failure: the button of the failure dialog.
  void ResendBattleResult();
  // Ends a failed send for good when the battle is left without it. Nothing is queued here: a
  // result the device's database answered is in the call queue already, as the bytes the server
  // reads; one that nobody took (the server failed or refused it, or the device could not save
  // it) is not in the account either, and the stars held back to go with it are dropped.
  void GiveUpSend();
  // The third failure's button: the player gives up and the app quits.
  void QuitApp();

  // Merges the record into the entry of the same weapon, or appends it (the first record of a
  // weapon becomes that weapon's running total).
  void AddKill(const Ref<KillInfo>& killInfo);
  // AddKill of a shot without kills (no bot-kind tallies): the weapon's entry takes the counts in
  // place, and a new entry is made only for a weapon not seen yet.
  void AddShot(int32_t weaponId, int32_t shot, int32_t shotOnTarget, int32_t damage);
  // A copy that shares nothing with the record.
  static Ref<KillInfo> Detached(const KillInfo& info);
  void UpdatePickup() { ++NumberOfPickup; }
  // One shot, and one on target when it could damage.
  void AddShotTarget(bool isOnTarget) {
    ++TotalShot;
    if (isOnTarget) ++TotalShotOnTarget;
  }
  // The damage that counted against the victims' health, and the weapons' base damage.
  void AddDamage(int32_t effectiveDamage, int32_t outputDamage) {
    EffectiveDamage += effectiveDamage;
    OutputDamage += outputDamage;
  }
  void UpdatePickupRocket();
  // Counts a fired rocket: homing unless the HUD's rocket switch says normal.
  void UpdateFireRocket() override;
  void AddAchievement(int32_t medalType);
  void AddSupporter(int32_t usingSupporterType);

  int32_t GetNumberOfPickupRocket() const { return NumberOfPickupRocket; }
  int32_t GetNumberOfRocetNormalFire() const { return FireRocketNormal; }
  int32_t GetNumberOfRocetFollowFire() const { return FireRocketFollow; }
  bool PassPickupRocket(int32_t value) const { return NumberOfPickupRocket >= value; }
  bool PassFireRocketNormal(int32_t value) const { return FireRocketNormal >= value; }
  bool PassFireRocketFollow(int32_t value) const { return FireRocketFollow >= value; }
  bool PassUsingSupporter(int32_t key, int32_t value);
  int32_t GetNumberUsingSuppoter(int32_t supportType);
  bool PassAchievemntStar(int32_t key, int32_t value);
  int32_t GetAchievemntNumber() const { return AchievementCount; }
  bool PassFullAchievemntStar() const;
  // Seconds played; fixed by the first call.
  int32_t GetTimePlayed();

 private:
  struct Waiter {
    OnSuccessful onSuccessful;
    OnFailed onFailed;
  };
  void OnBattleResultSuccess(const Ref<Response>& data, const Ref<Request>& sent, bool local);
  void OnBattleResultError();
  void ApplyAnswer(const Ref<Response>& data, const Ref<Request>& sent, bool local);
  // The one dialog of a failed send: retry while attempts are left, else quit.
  void ShowRetryDialog();
  void Answer(std::vector<Waiter>& waiters);
  std::vector<Waiter> waiters_;
  bool isLastManStanding_ = false;
  bool defeatCounted_ = false;
};
