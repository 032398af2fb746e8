#pragma once
// The battle screen's star panel: a panel that slides in from the right with one line per star
// (line 0 the win, lines 1 and 2 the level's two star conditions), live counters of the counted
// conditions, and the same decision as the result's stars once the match is over. It hands
// nothing to the battle result. It opens by itself two seconds into a main-mode battle, closes ten
// seconds after its latest opening, and slides in again when a star is won or lost. The enemies
// of its kill conditions carry a star mark from their spawn until they die, and their kills open a
// notice with the enemy's name and a combo counter. Main loop only.
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "base/Base.h"
#include "battle/MessageKinds.h"
#include "engine/loop/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

class BotNetwork;
class C_UIKillBot;
class RectTransform;
class Sprite;
class UITargetIndicator;

class UIStarInfo : public Component, public BattleMessageKinds {
 public:
  // The notice's name and combo of one kill table.
  struct BotKill {
    Str botName = "";
    int32_t combo = 0;
  };
  static constexpr float kNoticeSeconds = 2;
  static constexpr float kComboGap = 0.1f;
  static constexpr float kShownX = -3;
  static constexpr float kSlideSeconds = 0.75f;
  static constexpr float kOpenSeconds = 10;

  // ---- the lines, 0 (win) to 2
  std::array<Ref<Text>, 3> stars;
  std::array<Ref<Image>, 3> ticks;
  std::array<Ref<GameObject>, 3> fails;
  std::array<Ref<Transform>, 3> starGroups;
  Ref<GameObject> Panel;
  std::vector<Ref<Button>> openBtn, closeBtn;
  Ref<GameObject> BoderOpen;
  // The lines' vertical layout on `Panel`, and the frame that grows with the panel's height.
  Ref<VerticalLayoutGroup> layoutGroup;
  Ref<RectTransform> uiEnemyRemaining;
  float openQuestPanelPosition = 369.2f;

  // ---- kill lines
  int32_t numberBotNeedKillByGun = 0, numberBotNeedKillByExplosion = 0;
  float oldNumberBotKilledByGun = 0, oldNumberBotKilledByExplosion = 0;
  int32_t countBotKilledByGun = 0, countBotKilledByExplosion = 0;

  // ---- progress display
  std::array<Str, 3> progress;
  int32_t starProgressAchievementNow = 0, starProgressPickUpRocketNow = 0, starProgressRocketNormalNow = 0,
          starProgressRocketFollowNow = 0, starProgressSupporterNow = 0;
  // Where the stars of the supporters and medals fly from; a supporter without one counts as none.
  Ref<Transform> rectUiBubble, rectAchievement, healRect, airdropRect, infantryRect, helicopterRect, napalmRect;
  // The panel has been closed once, by the player or by itself.
  bool OpenArd = false;

  // ---- kill notice: the tables shown, their seconds left and last counted kills
  Ref<GameObject> uiKillBotObj;
  Ref<C_UIKillBot> c_UIKillBot;
  BotKill botKillByGun, botKillByExplosion;
  bool isHaveBotKiledByGun = false, isHaveBotKiledByExplosion = false, isStartCloseUIKillBot = false;
  float startCountTimeBotKillByGun = kNoticeSeconds, startCountTimeBotKillByExplosion = kNoticeSeconds;
  // Seconds since the battle scene loaded; long ago before the first kill.
  float countTimeSinceKillBotByGun = -1000, countTimeSinceKillBotByExplosion = -1000;

  // ---- star marks on the enemies of the kill tables
  Ref<GameObject> uiTargetIndicatorSource;
  Ref<Transform> targetIndicatorParent;
  std::shared_ptr<Sprite> iconMark;
  std::vector<Ref<UITargetIndicator>> listStarOnBotKillByGun, listStarOnBotKillByExplosion;
  // Where marks went off, oldest first: the flying stars start there.
  std::deque<Vector2> starPosition;
  // The pooled flying star (a C_UIFlareImg template).
  Ref<GameObject> starObjSource;
  // The star shown over line 2's tick, lifted onto the marks' layer when the panel is enabled.
  Ref<GameObject> startSource;

  Call<> SocketO_MatchEnd;
  Call<int32_t> SocketO_TimeChange;
  Call<> SocketO_MissionBotKilledChanged1, SocketO_MissionBotKilledChanged2;
  Call<bool> SocketO_LocalPlayerDead;
  Call<Ref<BotNetwork>, int32_t> SocketO_BotRequestStarSpawn;

  // The code-built panel of the battle screen; it stays only in a main-mode or tutorial battle.
  static Ref<GameObject> CreatePanel();
  // Links the round manager's messages to the panel's commands.
  static void Link(const Ref<UIStarInfo>& panel, bool link);

  void HandleOpenBtnClicked();
  void HandleCloseBtnClicked();
  void ShowStar();
  void ShowPanel();
  void PassStar(int32_t index);
  void ShowAndGetStar(int32_t starInfo, int32_t number, const Ref<Transform>& rectTransformStart, bool isAchievement);
  void DellayShowProgressQuest(int32_t starInfo, int32_t starProgressNumber, int32_t& starProgressNow,
                               float dellayTime);
  // The condition id of a supporter kind or medal type and the rect its star flies from.
  Ref<Transform> GetRectTranform(int32_t idSupport, int32_t& id) const;
  void UpdateBotMustKillByGun();
  void UpdateBotMustKillByExplosion();
  // Sets the panel's height to its laid-out lines (and the frame's, past its template height).
  void ReCalcuratorSize();
  // Whether the panel has slid in (and not out again).
  bool PanelShown() const { return shown_; }

  // ---- handlers
  void OnMatchEnd();
  void OnTimeChange(int32_t elapsed);
  void OnLocalPlayerDead(bool dead);
  void OnMissionBotKilledChangedByGun();
  void OnMissionBotKilledChangedByExplosion();
  void OnAchievementTypeChanged(int32_t medalType);
  void OnPickupRocket();
  void OnFireRocketNormal();
  void OnFireRocketFollow();
  void OnUsingSuppoter(int32_t supporterType);

  // ---- star enemies
  void GenerateTargetIndicator(Ref<BotNetwork> remotePlayer, int32_t index);
  void OnMissionBotKilled(Vector2 botMarkPos);
  std::vector<Ref<UITargetIndicator>>& GetRemoteByIndex(int32_t index);
  void TurnOffTheStarOnBot(std::vector<Ref<UITargetIndicator>>& listStarOnBot);
  void HandleGetStarOnBot(bool isByGun);
  void HandleShowUIKillBotByGun();
  void HandleShowUIKillBotByExplosion();
  void HandleShowUIStarInfor(const BotKill& botKill);
  // A star from the pool flies from `startPosition` in `startParent` to the line's tick.
  void FlyStar(const Ref<RectTransform>& startParent, Vector2 startPosition, int32_t line);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  struct DelayedLine {
    int32_t line = 0;
    Str text;
    float fill = 0;
  };
  void LinkEvents(bool on);
  void BindOpened(bool on);
  void SlideTo(float x, bool shown);
  void SetTick(int32_t line, float fill);
  float Tick(int32_t line) const;
  void ShowFailWhenNotFull(int32_t line);
  bool LineValid(int32_t line) const { return line >= 1 && line <= 2; }
  int32_t Amount(int32_t line) const;
  Routine AutoShow();
  Routine AutoShowClose();
  Routine CloseAfter();
  Routine SlideDone(bool shown);
  Routine ReCalcuratorSizeNextFrame();
  Routine ShowLineLater(DelayedLine later, float delay);
  Routine UpdateKillLine(bool byGun);
  Routine MarkLater(Ref<BotNetwork> enemy, int32_t index);
  Routine TakeDownLater(int32_t index);
  Routine StarLater(int32_t line);
  Routine FlyStarLater(Ref<RectTransform> startParent, int32_t line, float delay);
  Routine SwitchNotice(bool toGun);
  void CountStarKill(bool byGun);
  void HandleShowUIKillBot(bool byGun);
  bool bound_ = false;
  bool shown_ = false;
  TweenHandle slide_;
  Coroutine autoShow_, closeTimer_, slideDone_, resize_;
};
