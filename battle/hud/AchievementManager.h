#pragma once
// The battle's multi-kill medals (Perfect, Excellent, Great, Welldone, Goodjob): awarded from the
// kills the bot manager reports by one of three schemes (a kill-count window, a point window or a
// combo), plus medals for killed bosses and the tutorial's Perfect. Each medal is shown in turn
// through the kill-mark panel, recorded in the battle statistics and counted on the HUD, with a
// banner when every medal has been collected once more. Windows run in real time (slow motion does
// not stretch them); the waits of the display run in game time. Main loop only.
#include <array>
#include <cstdint>
#include <vector>

#include "base/Base.h"
#include "battle/MessageKinds.h"
#include "config/gen/Forward.h"
#include "engine/loop/Engine.h"

class Text;
class Image;
class Animator;

class AchievementManager : public Component, public BattleMessageKinds {
 public:
  using MedalType = Korvane::ConfigData::Enums::MedalType;
  using AchivementSetting = Korvane::ConfigData::Models::AchivementSetting;
  using EnemyStats = Korvane::ConfigData::Models::EnemyStats;

  // One kill of the point window.
  struct BotCheckAchivement {
    float TimeDead = 0;
    float Point = 0;
  };

  // The five medals in the order of their HUD counters.
  static constexpr std::array<MedalType, 5> kMedals = {MedalType::Perfect, MedalType::Excellent, MedalType::Great,
                                                       MedalType::Welldone, MedalType::Goodjob};

  // ---- kill-count window thresholds
  int32_t perfect_2_Vehicle = 4, perfect_1_Soldier = 10, excellent_2_Vehicle = 3, excellent_1_Soldier = 8,
          great_2_Vehicle = 2, great_1_Soldier = 7, welldone_1_Soldier = 6, goodjob_1_Soldier = 4,
          map1_welldone_1_Soldier = 5, map1_goodjob_1_Soldier = 3;
  float allowTime1 = 1;

  // ---- kill-count window state
  float startTime1 = -1000;
  int32_t fireSoldierAmount11 = 0, fireSoldierAmount12 = 0, fireSoldierAmountMap1 = 0, fireSoldierAmount2 = 0,
          fireVehicleAmount2 = 0;
  bool ignoreAchievement11 = false, ignoreAchievement12 = false, ignoreSoldierAmount2 = false,
       ignoreVehicleAmount2 = false;
  bool isMap1 = false;

  // ---- point window and combo state
  std::vector<BotCheckAchivement> ListAchivement;
  float lastDeadTime = -1000;
  bool lastMedal = false;
  int32_t botKillNone = 0;
  float currenttotalPointNone = 0;
  int32_t BotKillPoint = 0;
  float AchivementPoint = 0;

  // ---- settings: the designer's normal and rank sets, and the one in use
  Ref<AchivementSetting> achiNormalSet, achiRankSet, achiSet;

  // ---- display
  int32_t showAchievementAmount = 0;
  std::array<Ref<GameObject>, 5> effectObjs;
  std::array<Ref<Image>, 5> images;
  std::array<Ref<Text>, 5> amountTxts;
  std::array<int32_t, 5> amounts{};
  Ref<Animator> archivementAnimator;
  int32_t countArchivementTimes = 0;
  Ref<GameObject> AirPlaneFullArchimentSource, AirPlaneFullArchimentObj;

  Void<MedalType> SocketO_ShowAchievement;
  // The kill-mark panel's entries: hide the badges, show one medal.
  Call<> SocketI_DisableAllMedal;
  Call<MedalType> SocketI_ShowMedal;

  static Ref<AchievementManager> Instance();

  void OnCheckAchievement2(int32_t botType, int32_t botId, bool deadByExplosion);
  void OnCheckAchievement3(float achivementPoint, int32_t botType, bool deadByExplosion);
  void OnCheckAchievement4(float achivementPoint, int32_t botType, bool deadByExplosion);
  void CheckAchivement();
  // Whether the kills pass medal m; stores their count and capped sum.
  bool CheckAchivementCondition(const std::vector<BotCheckAchivement>& kills, MedalType m);
  float CountTotalBotPoint(const std::vector<BotCheckAchivement>& kills) const;
  void ReduceAchivementPoint();
  void OnNewRound(int32_t round);
  void OnBossDeath(Ref<EnemyStats> stats);
  void OnShowMedalPerfect();
  void OnShowAchievemt(MedalType m);
  void UpdateHUD(MedalType m);
  void CheckAllAchievement();
  void StartAirPlane();
  void GetAchivementSettingOnConfig();
  static Ref<AchivementSetting> ConvertAchivementSetting(const Ref<AchivementSetting>& asset);
  // The HUD count of a medal (0 for any other).
  int32_t Amount(MedalType m) const;

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Routine ShowAchievementAsync1();
  Routine ShowAchivement();
  Routine OnShowAchievemtAsync(MedalType m, int32_t pos);
  Routine CheckAchivementLater();
  void EvaluateWindow();
  void Link(bool on);
  Coroutine enumerator1_, combo_, check_;
  int scheme_ = 2;
  bool linked_ = false;
  static inline Ref<AchievementManager> _instance;
};
