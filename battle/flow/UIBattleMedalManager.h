#pragma once
// The battle screen's medal column and the battle's score keeper: medals handed in by the rig,
// the quest panel and the support buttons are queued and shown one after another, and their
// bonus cash and experience are tallied; it holds the battle score (one point per counted kill),
// the rank-mode score, the map identifier and the account level, and computes the end-of-battle
// score, cash, experience and rank points from them. A battle-scene singleton. Main loop only. It
// sits with the battle's flow because every part of the battle reads or adds to the score.
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "base/Base.h"
#include "config/gen/Forward.h"
#include "engine/loop/Engine.h"
#include "engine/math/Curve.h"
#include "framework/TED_VoidMessage.h"

class MedalItem;
struct UiSprite;

// The battle screen's medal canvas: where its column and label templates stand, for a manager
// made after the screen.
class UIBattleMedalColumn : public Component {
 public:
  Ref<Transform> column, templates;
};

class UIBattleMedalManager : public Component {
 public:
  using MedalType = Korvane::ConfigData::Enums::MedalType;
  using D_Medal = Korvane::ConfigData::Models::D_Medal;

  // One queued medal.
  struct MedalUIData {
    MedalType Medal{};
    float BonusMultipleScore = 0;
    int32_t BonusAppendScore = 0;
    int32_t BonusAppendCash = 0;
    int32_t BonusAppendExp = 0;
    Str MessageContent = "";
    Str SubMessageContent = "";
    Ref<Transform> Parent;
  };

  // ---- the column
  Ref<GameObject> MedalPrefab, QuestPointPrefab, QuestCompletePrefab;
  float Spacing = 50, ElementSize = 150, QuestElementSize = 30;
  float LerpSpeed = 15;
  float ShowTime = 2.5f;
  // Opacity over a label's life (0 at birth, 1 at ShowTime).
  AnimationCurve ColorFade{{0, 1}, {0.8f, 1}, {1, 0}};
  Ref<Transform> MedalContainer;
  // Icons of the pickup medals, by the slot of the kind (see the source).
  std::vector<Ref<UiSprite>> listSpriteIcon;
  // Labels on show, oldest first, and the copies the frame loop walks.
  std::vector<Ref<MedalItem>> showingMedalsPrefab, showingQuestMedalsPrefab;
  std::vector<Ref<MedalItem>> uiMedalsPrefab, uiQuestMedalsPrefab;
  Str BATTLESCORE = "", CASH = "", EXP = "";
  bool ShowDebug = false;

  float queueStep = 0.5f;
  bool IsPlay = false;
  int32_t RankBattleScore = 0;
  int32_t BattleScore = 0;
  int32_t totalBonusCash = 0, totalBonusHealthKit = 0, totalBonusFinder = 0, totalBonusBadage = 0, totalBonusRocket = 0,
          totalBonusGrenade = 0, totalBonusExp = 0, totalBonusRankPoint = 0;
  int32_t CurrentZDScore = 0;
  int32_t ShoreHoldId = 0;
  int32_t AccountLevel = 0;
  float tempScaleWithStar = -1;
  VelmorFW::EventDriven::TED_VoidMessage<> SocketO_UpdateLeaderboard;
  VelmorFW::EventDriven::TED_VoidMessage<int32_t> SocketO_PickupItemInTut;

  static Ref<UIBattleMedalManager> Instance();
  static void Reset() { _instance = nullptr; }
  // The battle screen's medal canvas under `screen`: the main column and the three label
  // templates, handed to the scene's manager now when there is one, else when it starts. Returns
  // the canvas.
  static Ref<GameObject> CreateColumn(const Ref<Transform>& screen);

  // ---- medals
  void ShowMedal(MedalType t, const Str& content, const Ref<Transform>& parent);
  void ShowMedal(const MedalUIData& t);
  void ShowMedal(MedalType t, bool showMedal, float bonusScore, int32_t bonusAppendScore, int32_t bonusAppendCash,
                 int32_t bonusAppendExp, const Str& content);
  // Tallies the medal's kind and adds its cash and experience; the kind's record, or null.
  Ref<D_Medal> AddScore(const MedalUIData& medalUIData, int32_t& bonusSc);
  static Ref<D_Medal> GetMedal(MedalType t);
  const List<Ref<D_Medal>>& myMedals() const { return myMedals_; }
  // The medals waiting for their turn in the column.
  size_t QueuedMedals() const { return queue_.size(); }

  // ---- scores and farm counters
  void UpdateBattleScore(int32_t value) { BattleScore += value; }
  void UpdateRankBattleScore(int32_t value);
  int32_t GetBaseBattleScore() const { return BattleScore; }
  int32_t GetRankBattleScore() const { return RankBattleScore; }
  void SetShoreHoldId(int32_t shoreholdId, int32_t currentZDScore);
  int32_t GetCurrentZDScore() const { return CurrentZDScore; }
  void AddFarmCash(int32_t value) { totalBonusCash += value; }
  void AddFarmExp(int32_t value) { totalBonusExp += value; }
  void AddFarmRankPoint(int32_t value) { totalBonusRankPoint += value; }
  int32_t GetFarmCash() const { return totalBonusCash; }
  int32_t GetFarmExp() const { return totalBonusExp; }
  int32_t GetFarmRankPoint() const { return totalBonusRankPoint; }
  int32_t GetFarmHealthKit() const { return totalBonusHealthKit; }
  int32_t GetFarmFinder() const { return totalBonusFinder; }
  int32_t GetFarmBadage() const { return totalBonusBadage; }
  int32_t GetFarmRocket() const { return totalBonusRocket; }
  int32_t GetFarmGrenade() const { return totalBonusGrenade; }

  // ---- end-of-battle figures
  int32_t GetBattleScore() const;
  int32_t GetCashKill() const;
  int32_t GetCashLevel() const;
  int32_t GetSubCash() const;
  int32_t GetWinCash();
  float GetScaleWithStar();
  int32_t GetCash();
  int32_t GetEXP() const;
  int32_t GetSubExp() const;
  int32_t GetWinExp();
  int32_t GetTotalExp();
  int32_t GetRankKill() const;
  int32_t GetRankTimePlay() const;
  int32_t GetBestTime() const;
  int32_t GetRankBestTime() const;
  int32_t GetTotalRank() const;
  float GetScale() const;
  std::pair<int32_t, List<int32_t>> GetStar() const;
  bool IsReceiveBattleChest() const;
  static int32_t GetMedal_BonusBattleScore(MedalType t);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // A medal waiting for its turn, with the worth it earned when it was handed in.
  struct Queued {
    MedalUIData medal;
    Ref<D_Medal> record;
    int32_t bonusSc = 0;
  };
  void Enqueue(const MedalUIData& medal);
  void Show(const Queued& queued);
  Str SecondLine(const Queued& queued) const;
  Ref<UiSprite> IconOf(MedalType t) const;
  // Lays a column out again (newest at the origin, each older one a step lower) and rebuilds
  // its walked copy.
  void Arrange(std::vector<Ref<MedalItem>>& showing, std::vector<Ref<MedalItem>>& walked, float elementSize);
  // Slides and fades the walked labels; a label faded out leaves its column and the screen.
  void Animate(std::vector<Ref<MedalItem>>& showing, std::vector<Ref<MedalItem>>& walked, float elementSize);
  void Hide(const Ref<MedalItem>& item, std::vector<Ref<MedalItem>>& showing, std::vector<Ref<MedalItem>>& walked,
            float elementSize);
  void OnKillMarkShow();
  void WarmUpPool();
  // Takes the column and label templates of the battle screen's medal canvas.
  void TakeColumn(const Ref<Transform>& column, const Ref<Transform>& templates);
  // The canvas's column when the battle screen was built before this manager.
  void FindColumn();
  void LinkKillMarks(bool link);
  List<Ref<D_Medal>> myMedals_ = NewList<Ref<D_Medal>>();
  std::deque<Queued> queue_;
  bool killMarksLinked_ = false;
  float lastTimeQueue_ = -1000;
  static inline Ref<UIBattleMedalManager> _instance;
};
