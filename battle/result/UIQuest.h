#pragma once
// The battle screen's quest strip: it shows the player's current main quest at intervals, counts
// the kill quests' progress on every kill record of the battle (in the account's quest records
// held in memory, for display only: nothing is sent or handed to the result), announces each
// step and each completed quest with a medal, and shows the one-line notices of the main mode.
// Main loop only.
#include <cstdint>
#include <string>
#include <vector>

#include "base/Base.h"
#include "battle/MessageKinds.h"
#include "config/gen/Forward.h"
#include "engine/audio/Audio.h"
#include "engine/loop/Engine.h"

class Text;

class UIQuest : public Component, public BattleMessageKinds {
 public:
  using QuestPlayer = Korvane::ConfigData::Models::QuestPlayer;
  using Quest = Korvane::ConfigData::Models::Quest;
  using QuestInfo = Korvane::ConfigData::Models::QuestInfo;
  using QuestAttribute = Korvane::ConfigData::Models::QuestAttribute;
  using KillInfo = Korvane::ConfigData::Models::KillInfo;
  using QuestType = Korvane::ConfigData::Enums::QuestType;

  // 0 a quest step, 1 a completed quest, 2 mission success.
  std::vector<AudioClipRef> SoundQuest;
  Ref<GameObject> uiQuestObj;
  Ref<Text> questTxt;
  Ref<Transform> parentMedal;
  Ref<Text> warningTxt;
  float waitHide = 10;
  // When the strip was last hidden on request; long ago at first.
  float timeHideWarning = -1000;

  Call<Str, int32_t> SocketO_ShowWarning;
  Call<int32_t> SocketO_MissionResult;
  Call<> SocketO_HideWarning;

  static Ref<GameObject> CreatePanel();

  // ---- quest kinds
  static bool ScoreQuest(QuestType questType, int32_t qIType);
  static bool PurchaseQuest(QuestType questType, int32_t qIType);
  static bool SpecialQuest(QuestType type, int32_t type2);
  static bool RemoveAdsQuest(int32_t mainquestId);

  void GetQuest();
  void UpdateQuestInBattle(Ref<KillInfo> killInfo);
  // Adds a kill record to one quest: the step texts and the count of quests it completed.
  void UpdateQuestKill(const Ref<QuestPlayer>& questInDB, const Ref<KillInfo>& killInfo, const Ref<QuestInfo>& qI,
                       const Ref<QuestAttribute>& qA, std::vector<std::string>& doingContents, int32_t& doneCount);
  static int32_t Sum(const Map<int32_t, int32_t>& map, int32_t above);
  static int32_t Sum2(const Map<int32_t, int32_t>& map, int32_t above);
  static int32_t Sum3(const Map<int32_t, int32_t>& map, int32_t key);
  static int32_t Sum4(const Map<int32_t, int32_t>& map, int32_t key);
  void ResetQuestInABattle();
  static Str GetQuestContent(const Ref<Quest>& q, const Ref<QuestInfo>& qI, const Ref<QuestAttribute>& qA);
  void ShowWarningWithPanel(Str content, int32_t delay);
  void ShowWarning(Str content, int32_t delay);
  void OnShowWarning(Str text, int32_t delay);
  void OnHideWarning();
  void OnMissionResult(int32_t result);
  void OnBossDie(Ref<Korvane::ConfigData::Models::EnemyStats> stats);
  void Dispose();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Routine FirstFrame();
  Routine ShowQuest();
  Routine Progress(Ref<KillInfo> killInfo);
  Routine StripFor(float delay);
  Routine LineFor(float delay);
  Routine OnMissionResultAsync();
  void PlaySound(size_t index);
  void Link(bool on);
  bool linked_ = false;
  Coroutine strip_, line_;
};
