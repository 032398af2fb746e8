#pragma once
// The main mode's campaign map (layer E_LCampaign): a strip of episode cells, the nodes of the
// episode in view (stages, boss, try-weapon, rank), and the right panel that shows the node
// pressed, compares its requirements with the player's and starts the battle when Play passes
// the checks (energy, level, gear, progress, asset packages).
//
// The router wires the right panel; the layer's entity hands the map's queries and dialogs on
// through the panel's sets, and the map's node presses and strip drags to the panel.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Routine.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/VMF_Component.h"
#include "ui/screens/hub/WeaponAbility.h"
#include "ui/screens/maps/RecommendedGear.h"
#include "ui/shell/InputHelpers.h"
#include "ui/shell/Layer.h"
#include "ui/shell/LayoutHelpers.h"
#include "ui/shell/RouterSets.h"

class C_ItemReward;
class CampaignDownloadMap;
class C_LShoreHold;
class C_LCampaign_RightPanel;
class HorizontalLayoutGroup;

class SocketI_LShoreHold : public SocketI_Layer, public shell_detail::RowNames {
 public:
#define SHOREHOLD_UI_CLASS SocketI_LShoreHold
#define SHOREHOLD_UI_ROWS "ui/screens/maps/SocketI_LShoreHoldRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketO_LShoreHold : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LShoreHold
#define SHOREHOLD_UI_ROWS "ui/screens/maps/SocketO_LShoreHoldRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketI_LCampaign_RightPanel : public SocketI_Layer, public shell_detail::RowNames {
 public:
#define SHOREHOLD_UI_CLASS SocketI_LCampaign_RightPanel
#define SHOREHOLD_UI_ROWS "ui/screens/maps/SocketI_LCampaign_RightPanelRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketO_LCampaign_RightPanel : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LCampaign_RightPanel
#define SHOREHOLD_UI_ROWS "ui/screens/maps/SocketO_LCampaign_RightPanelRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

namespace LCampaign {

using ModeShoreHoldConfig = services_detail::CM::ModeShoreHoldConfig;
using ModeType = services_detail::CE::ModeType;

// Shows `text` on one line in its rect: at `largest` where it fits, else as much smaller as it
// needs (never under a readable least). A stage's name runs longer in some languages.
void WriteOnOneLine(const Ref<Text>& label, const Str& text, int largest);
inline constexpr int kNameFontSize = 20;   // a node's stage name
inline constexpr int kTitleFontSize = 30;  // the right panel's title

// What a chest on a stage node shows.
enum class ChestState : int32_t { None = 0, NotEarned = 1, Claimable = 2, Claimed = 3 };

// One node of the map. The map decides its stage, lock and stars; the node draws them and, when
// pressed, publishes SocketO_ShowShoreHoldInfo with its stage, index, lock and mode. Selecting a
// node slides the strip that holds all nodes so that the node comes into view.
class NodeItem : public Component {
 public:
  Ref<Text> myProcess;  // the template's progress label; the node leaves it as it is
  Ref<Text> myName;
  Ref<Text> myLevel;
  Ref<Button> myButton;
  std::vector<Ref<Image>> startImgs;  // the three star images, left to right
  Ref<Image> stateImg;                // the state disc: its colour is the node's colour
  Ref<Image> doneImg;                 // the stage icon
  Ref<Image> lockImg;
  Ref<Animator> ator;  // the template's; the node plays nothing on it
  Ref<GradientText> gradientImage;
  Ref<CanvasGroup> canvasGroup;
  Vector3 backgroundPos;                    // the strip position that centres this node
  Ref<Transform> selectParent;              // the selection ring's parent while this node is selected
  Ref<GameObject> ToggleGroup;              // the strip that holds all nodes
  Ref<Transform> RotaionEffect;             // a glow that turns
  Ref<ScrollRectEvent> srollRectEvent;      // the scroll view that holds the strip
  Vector3 selectedScale{1.3f, 1.3f, 1.3f};  // the template's; nothing scales by it

  // The map: where its strip opens, and whether its last-stage scan found the whole row open.
  C_LShoreHold* map = nullptr;

  Ref<ModeShoreHoldConfig> modeShoreHoldConfig;
  VelmorFW::EventDriven::TED_VoidMessage<Ref<ModeShoreHoldConfig>, int32_t, bool, ModeType> SocketO_ShowShoreHoldInfo;
  int32_t myStar = 0;
  int32_t index = -1;
  bool isUnlock = false;
  ModeType modeType = ModeType::ShoreHold;

  bool IsUnlock() const { return isUnlock; }
  virtual void Init(const Ref<ModeShoreHoldConfig>& config, int32_t value, bool modeUnlock, ModeType mode,
                    const Ref<UiSprite>& nodeIcon = {});
  virtual void ShowWarning(int32_t star);
  virtual void SetDone(bool isDone);
  virtual void SetShoreholdId(int32_t) {}
  virtual void SetClaimChest(ChestState) {}
  virtual void SetActive(bool active);
  bool GetActive() const;
  // Slides the strip so that the node comes into view.
  virtual void SelectItem(bool isSelect);
  // The same slide 0.2 s later, once the strip has laid itself out.
  void SelectItemOnStart(bool isSelect);
  // Slides the strip back to where the episode in view opens.
  void ReSelectItem(bool isSelect);
  virtual Color GetNodeColor() const;
  // The name's two-colour effect: halfway to white on top, the colour itself below.
  void SetGradientColor(Color baseColor);
  // The press: publishes the node's stage, then writes its name and level.
  void MyButtonClicked();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Stars shown white up to `star` and dark after it, each only on an unlocked node.
  void PaintStars();
  // The step every kind ends its star display with.
  void ShowWarningBase(int32_t star);
  // Sets the init steps every kind shares: button, icon and lock.
  void InitCommon(const Ref<ModeShoreHoldConfig>& config, bool modeUnlock, const Ref<UiSprite>& nodeIcon);
  void InitKeep(const Ref<ModeShoreHoldConfig>& config, int32_t value, ModeType mode);

 private:
  void Flicker();
  void SetAlpha(float alpha);
  void SelectLater();
  void SetStripX(float x);
  void SettleStrip();
  void InertiaOn();
  bool selectLater_ = false;
  float reselectTarget_ = 0;
};

// A stage node: its battle id and the chest of the third, sixth and ninth stages.
class NodeItem_Normal : public NodeItem {
 public:
  int32_t shoreholdId = 0;
  ChestState chest = ChestState::None;
  Ref<Image> chestImg;
  Ref<Image> nameBackgroundImg;  // behind the name: as wide as the name plus a margin
  Ref<Image> lineImg;            // the path to the next node
  float speed = 10;              // the template's; nothing moves by it
  // The new-stage highlight of a stage not yet won; the arrow under the stars shows with them.
  Ref<GameObject> SelectNodeNew, NodeBGArrow;
  Ref<Animator> animSelectNodeNew;
  Ref<UiSprite> whiteStar, yellowStar;   // a won star; all three of a stage won with three
  Ref<GameObject> ScrollViewRightPanel;  // the template's; the node does not use it
  void ShowWarning(int32_t star) override;
  void SetShoreholdId(int32_t id) override { shoreholdId = id; }
  void SetClaimChest(ChestState state) override;
  void SetActive(bool active) override;
  void SelectItem(bool isSelect) override;

 protected:
  void Update() override;

 private:
  void PopNewStage();
  void SetNewStageScale(float scale);
};

// The boss node: opens when the episode's stages are passed and its stars suffice; its fill says
// how far it is from opening.
class NodeItem_Boss : public NodeItem {
 public:
  Ref<Image> nodeStateAmount, nodeStateBg;
  Ref<Image> iconImg, BGLock, BGUnlock, flare;
  Ref<GameObject> BG2Arrow;
  void Init(const Ref<ModeShoreHoldConfig>& config, int32_t value, bool modeUnlock, ModeType mode,
            const Ref<UiSprite>& nodeIcon = {}) override;
  void ShowWarning(int32_t star) override;

 protected:
  void OnEnable() override;
  void Update() override;
};

// The try-weapon node: a finished try-weapon stage no longer takes presses.
class NodeItem_TryWeapon : public NodeItem {
 public:
  Ref<Image> weaponImg;          // the template's weapon picture; the node leaves it as it is
  Ref<Component> weaponOutline;  // the template's outline; the node leaves it as it is
  void SetDone(bool isDone) override;
};

// The rank node shows its lock at once: it does not flicker in.
class NodeItem_Rank : public NodeItem {
 public:
  Ref<Image> rankIcon, lockIcon;
  void Init(const Ref<ModeShoreHoldConfig>& config, int32_t value, bool modeUnlock, ModeType mode,
            const Ref<UiSprite>& nodeIcon = {}) override;
};

// The selection ring the map hangs under the node pressed.
class NodeItem_Select : public Component {
 public:
  Ref<Image> circleImgs;
  // Hangs the ring under `parent`, keeping its local placement.
  void SetCircleColor(const Ref<Transform>& parent);
};

// One episode of the strip: its toggle chooses the episode; its download cover holds it back while
// its map must first be downloaded.
class CampaignMapItem : public Component {
 public:
  // The cell's press detector.
  Ref<MouseSystem> mouseSystem;
  // The lock overlay: opaque while the boss rule holds the episode back, clear otherwise. Its
  // alpha is what a press reads to tell a held-back episode.
  Ref<CanvasGroup> lockGroup;
  Ref<Image> BorderImg;  // the frame of an open episode
  // The previous episode's name, which a press on a held-back episode names.
  Ref<Text> preNameTxt;
  Ref<GameObject> RecordsPane;  // the episode's records, shown while it is open; may be absent
  Ref<CampaignDownloadMap> campaignDownloadMap;
  Ref<GameObject> rewardPanel;  // shown while the episode is open
  Ref<Toggle> myToggle;
  // The download cover's messages, passed on for the map.
  VelmorFW::EventDriven::TED_VoidMessage<Str> SocketO_ShowPopupOk;
  VelmorFW::EventDriven::TED_VoidMessage<int32_t> SocketO_DownloadMapDone, SocketO_DownloadMapClick;
  int32_t CurrentZDScore = 0;  // the episode of this cell
  bool isLock = true;          // past the account's progress
  bool mustKillBoss = false;
  bool mapDownloadLock = false;
  C_LShoreHold* map = nullptr;

  void SetLock(bool isLocked, int32_t score, bool mustKillBoss);
  // Shows what the lock leaves of the cell (SetLock's last step).
  void ShowLock();
  // A press while the boss rule holds the episode back says what opens it.
  void OnPressed();
  // Held back by its download or by the boss rule.
  bool GetIsMapLock() const { return mapDownloadLock || (isLock && mustKillBoss); }
  int32_t GetCurrentEpisode() const { return CurrentZDScore; }
  void OnToggle(bool on);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void ForwardPopupOk(Str text) { SocketO_ShowPopupOk.Publish(text); }
  void ForwardDownloadMapDone(int32_t score) { SocketO_DownloadMapDone.Publish(score); }
  void ForwardDownloadMapClick(int32_t score) { SocketO_DownloadMapClick.Publish(score); }
};

// What a reward panel's button claims.
enum class RewwardButtonType : int32_t { KillAllBot = 0, GetAllStar = 1, DownloadMap = 2 };

// The reward panel of an episode cell: the boss and all-stars quest lines, the button that claims
// whichever of the two is open, and the button that takes the gold for the downloaded map.
class MapRewardPanel : public Component {
 public:
  CampaignMapItem* campaignMapItem = nullptr;
  C_LShoreHold* c_LShoreHold = nullptr;
  Ref<GameObject> QuestPanel;
  std::array<Ref<Image>, 2> QuestIcon;  // 0: the boss line, 1: the all-stars line
  std::array<Ref<Text>, 2> QuestText;
  std::array<Ref<UiSprite>, 2> IconChest;  // a line's chest: 0 not claimed, 1 claimed
  Ref<GameObject> QuestPanelOnSelectArena;
  std::array<Ref<Image>, 2> QuestIconOnSelectArena;
  std::array<Ref<Text>, 2> QuestTextOnSelectArena;
  Ref<Button> rewardButton;
  Ref<Button> downloadMapRewardBtn;
  Ref<Text> downloadMapRewardBtnTxt;
  bool hasDownloadMapReward = false;

  int32_t EpisodeID() const { return campaignMapItem ? campaignMapItem->CurrentZDScore : 0; }
  void InitRef(const Ref<GameObject>& questPanelOnSelectArena, C_LShoreHold* map,
               const std::array<Ref<Image>, 2>& questIconOnSelectArena,
               const std::array<Ref<Text>, 2>& questTextOnSelectArena);
  virtual void CheckAndShowMapReward();
  void HidenMapReward();
  void ShowRewardButton(RewwardButtonType type);
  void ShowRewardButton2(RewwardButtonType type);
  void OnKillAllBossReward();
  void OnGetAllStarReward();
  void OnDownloadMapReward();
  void OnShoreholdClaimDone(int32_t id);
  // A claim that did not pay (an error, a refusal, no answer): the button it took works again.
  // (kind: 0 node chest, 1 boss, 2 all stars, 3 download)
  void OnShoreholdClaimFailed(int32_t kind, int32_t id);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void PaintLine(size_t line, bool claimed);
  void Unsubscribe();
  bool subscribed_ = false;
};

// The name and progress of an episode cell: its number and title, the star and stage bars (filled
// from nothing each time the map's progress record arrives), and its open and closed looks while
// the episode is selected or not. Opening widens the cell over the selection area, which takes the
// map's stage view, while the strip lays the cells out again; closing gives the width back.
class MapEpisodeItem : public Component {
 public:
  CampaignMapItem* campaignMapItem = nullptr;
  MapRewardPanel* mapQuest = nullptr;
  C_LShoreHold* c_LShoreHold = nullptr;
  C_LCampaign_RightPanel* rightPlane = nullptr;
  Ref<GameObject> BGCloseMap, BGOpenMap, TopBarChoose, processPanel, rewardLock, NextMap, questPanel;
  // The closed cell (its width is the cell's base width) and the area that opens to its right.
  Ref<GameObject> MapButton, SelectMapArena;
  // Shared by every cell: the reward panel's parent while open, the stage view moved into the
  // opening area, and the strip's last cell.
  Ref<GameObject> ListImage, SelectMapScrollViewArena, LastEpisodeItem;
  Ref<HorizontalLayoutGroup> ToggleGroupLayoutGroup;
  Ref<GameObject> ToggleGroup;  // the strip (the layout group's object)
  Ref<GameObject> rewardPanelRect, questLine1, questLine2, lineTitle, questName;
  Ref<GameObject> rewardButton, mapDownloadRewardButton;
  std::array<Ref<Text>, 2> contenRewardTxt;
  std::array<Ref<GameObject>, 2> iconChest;
  Ref<Text> titleQuest, starValueOntitle;
  Ref<Image> backGroundImage;
  Ref<Text> starValue, MissionsValue, EpisodeText, EpisodeTextLock, MapTitleText;
  Ref<Image> StarProcess, MissionsProcess;
  Ref<Toggle> toggleButton;
  float SelectMapArenaMaskwidth = 1500;
  float episodeItemBaseSize = 0;
  float toggleGroundValueY = -25;
  bool IsSelected = false;
  bool isUnderConstructionMap = false;
  bool clampReward = false;
  bool isSelectMap = false;

  // The shared parts of the map and its strip; the progress is drawn each time it arrives.
  void InitRef(const Ref<GameObject>& bgCloseMap, const Ref<GameObject>& bgOpenMap, const Ref<GameObject>& listImage,
               const Ref<GameObject>& selectMapScrollViewArena, const Ref<Text>& starValueOnTitle,
               const Ref<HorizontalLayoutGroup>& toggleGroupLayoutGroup, C_LCampaign_RightPanel* rightPanel,
               C_LShoreHold* map, const Ref<GameObject>& lastEpisodeItem, const Ref<UiSprite>& bgImage,
               ::ToggleGroup* toggleGroup);
  void MapItemValueChange(bool selected);
  // An episode not playable yet says so, then switches its toggle off again a moment later.
  void ShowPopupUnderConstruction(bool isOn);
  virtual void UpdateStartValue();
  virtual void OnEpisodeSelected();
  virtual void OnEpisodeDeselect();
  void CheckAndSetQuestPanel();
  // The boss line of the quests, shown only for an episode with a boss; the stars line takes its
  // place otherwise.
  void ShowBossQuest(bool shown);
  // The stars of the episode's stages and the stages passed (the boss counts as one).
  int32_t EpisodeStars() const;
  int32_t PassedStages() const;
  // The cell's width now (0 without a rect).
  float Width() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowStars(float value);
  void ShowMissions(float value);
  void SwitchOff();
  void Listen(bool on);
  void ShowTotalStars();
  void ClampRewards(bool open);
  void Open();
  void LayOutOpenQuest();
  void LayOutClosedQuest();
  void SetOpenWidth(float width);
  void PlaceStrip();
  void FitStrip(float tail);
  void SettleOpenStrip();
  void FitClosedStrip();
  int32_t Episode() const { return campaignMapItem ? campaignMapItem->CurrentZDScore : 0; }
  bool listening_ = false;
  // By id: a kept handle would hold the tween, and through its target this item, alive.
  int openTweenId_ = -1;
  // The reward texts' sizes before they were first fitted, given back when the cell closes.
  std::array<Vector2, 2> closedTextSize_{};
  // The first reward text's face in the closed cell, given back when the cell closes: the closed
  // line is too narrow for the open line's larger face.
  int closedFontSize_ = 0;
};

// The rank form of an episode cell: the rank episode's number and title, its place and points
// where the stage bars are, its last and best times, and the rank node prepared when selected.
class MapEpisodeRankItem : public MapEpisodeItem {
 public:
  Ref<Text> lastRankTime, bestRankTime, Txt_Mapname;
  Ref<ModeShoreHoldConfig> currentModeShoreHoldConfig;

  void UpdateStartValue() override;
  void UpdateRankInfo();
  void OnEpisodeSelected() override;
  void OnEpisodeDeselect() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ListenRank(bool on);
  bool rankListening_ = false;
};

}  // namespace LCampaign

// A small panel of the campaign map showing one rank episode's record.
class RightPanleInfoRank : public Component {
 public:
  C_LShoreHold* c_LShoreHold = nullptr;
  Ref<Text> TopRank, RankPoint, LastRankTime, BestRankTime;

  void SetPanelInfo(int32_t episode);
};

// The campaign map: the episode in view, its nodes, and the progress they are drawn from.
class C_LShoreHold : public VMF_UIComponent {
 public:
  using StackAsks = StackQueries<C_LShoreHold, StackQuery::GetLayer>;
  using ModeShoreHoldConfig = LCampaign::ModeShoreHoldConfig;
  using ModeType = LCampaign::ModeType;
  static constexpr int32_t kEpisodes = 15;
  static constexpr int32_t kStageNodes = 9;
  static constexpr int32_t kLastMission = 14;

  Ref<SocketI_LShoreHold> SocketI = New<SocketI_LShoreHold>();
  Ref<SocketO_LShoreHold> SocketO = New<SocketO_LShoreHold>();

  std::vector<Ref<LCampaign::CampaignMapItem>> CampaignMapItems;
  std::vector<Ref<LCampaign::NodeItem_Normal>> NodeItems;
  Ref<LCampaign::NodeItem_Boss> NodeItem_Boss;
  Ref<LCampaign::NodeItem_TryWeapon> NodeItem_TryWeapon;
  Ref<LCampaign::NodeItem_Rank> NodeItem_Rank;
  Ref<Button> leftMissionBtn;
  Ref<Button> rightMissionBtn;
  Ref<Text> missionNameTxt;
  std::array<Ref<Image>, 3> ticks;
  Ref<GameObject> loadingObj;
  // The ring hung under the node pressed.
  Ref<LCampaign::NodeItem_Select> selectRing;
  // The whole screen's opacity: nothing shows until the strip has been drawn once.
  Ref<CanvasGroup> canvasGroup;
  // When the map woke: a load slower than a second shows the loading object.
  float timeStartLoadData = 0;
  // The node icons already loaded, by icon id.
  std::map<int32_t, Ref<UiSprite>> nodeIcon;
  // Handed to every episode cell: the shared backgrounds of the closed and open cell, the reward
  // list of the open cell, the stage view that moves into the open cell, the star tally of the
  // title, the strip and its toggle group, and one background picture per episode.
  Ref<GameObject> BGCloseMap, BGOpenMap, ListImage, SelectMapScrollViewArena;
  Ref<Text> starValueOntitle;
  Ref<HorizontalLayoutGroup> ToggleGroupLayoutGroup;
  Ref<::ToggleGroup> toggleGroup;
  std::vector<Ref<UiSprite>> MapEpisodeBGImages;
  // The map picture behind the screen, one picture per episode; a per-episode image set, when it
  // has one image per picture, shows only the chosen episode's.
  Ref<Image> mapImg;
  std::vector<Ref<UiSprite>> mapSources;
  std::vector<Ref<Image>> ListMap_trans;
  // The selection area's quest panel, shared by the reward panels.
  Ref<GameObject> questPanelOnSelectArena;
  std::array<Ref<Image>, 2> questIconOnSelectArena;
  std::array<Ref<Text>, 2> questTextOnSelectArena;

  // Progress, from the account and the progress record.
  Map<int32_t, int32_t> Process = NewMap<int32_t, int32_t>();
  Map<int32_t, int32_t> Star = NewMap<int32_t, int32_t>();
  Map<int32_t, Array<int32_t>> StarPos = NewMap<int32_t, Array<int32_t>>();
  Map<int32_t, bool> ClaimShoreholdId = NewMap<int32_t, bool>();
  List<int32_t> ZDWeaponMode = NewList<int32_t>();
  // The episode cells' reward panels, found once on wake (the cells are the template's).
  std::vector<Ref<LCampaign::MapRewardPanel>> rewardPanels_;

  // The reward panels of the episode cells (found and InitRef'd on wake).
  const std::vector<Ref<LCampaign::MapRewardPanel>>& RewardPanels() const { return rewardPanels_; }
  // The quest-line colours the reward panels read.
  Color CompletedColor{0.53f, 0.38f, 0.07f, 1};
  Color UncompletedColor{1, 1, 1, 1};
  // The record the chest-reward popup is handed (filled by SetUpChestReward).
  Ref<ChestReward> chestReward = New<ChestReward>();
  // A claim that did not pay, with its kind and id (the battle id or the episode): the reward
  // panels give the pressed button back.
  VelmorFW::EventDriven::TED_VoidMessage<int32_t, int32_t> OnShoreholdClaimFailed;

  int32_t CurrentZDScore = 0;
  int32_t currentIndex = -1;
  ModeType modeType{};
  Ref<ModeShoreHoldConfig> curentModeShoreHoldConfig;
  std::array<bool, kEpisodes> missionLocks{};
  bool getProgress = true;
  // The tutorial's notes: each goes up onto the tutorial panel at its step and back home when the
  // tutorial moves on.
  Ref<GameObject> PanelTUT, BaseParent, Note1, Note2, Note3, Note4;
  void NoteUp(const Ref<GameObject>& note);

  // ---- the episode strip's scrolling ----
  // The strip's scroll view (its drag deselects the nodes; its moves snap the strip to a cell).
  Ref<ScrollRectEvent> srollRectEvent;
  Ref<Button> continueBtn;
  // The strip's x while the first episodes are shown: the first snap point.
  float ToggleNumber = -713;
  float oldToggleValueMap = 0, CountTimeToggleMove = 0;
  // The last stage scan found every stage node unlocked.
  bool IsSelectlastNode = false;
  // Once the strip has rested for half a second, it glides to the nearer of the two cell
  // positions around it.
  void ToggleGroupmap(Vector2 currentValue);
  // Chooses the furthest episode open to the account and then its last playable stage.
  void OnContinueCampaignClick();
  int32_t GetIndex() const;
  void SelectLastNode();
  void SetStripX(float x);
  // The strip's x while episode `episode` is open at the start of the view.
  float StripHome(int32_t episode) const { return ToggleNumber - CellStep() * static_cast<float>(episode); }
  // The strip's x with the last episode in view.
  float StripEnd() const { return StripHome(kLastMission); }
  // Puts the strip where `cells` closed cells along from the first snap point come into view.
  void PlaceStripAtCell(int32_t cells);
  // The distance from one closed cell of the strip to the next.
  float CellStep() const;
  bool bossCheckEnoughStar = false, bossCheckMapPass = false;

  // ---- progress look-ups ----
  int32_t GetProcess(int32_t episode) const;
  int32_t GetStar(int32_t shoreholdId) const;
  Array<int32_t> GetStarPos(int32_t shoreholdId) const;
  bool GetClaimZDId(int32_t shoreholdId) const;
  int32_t GetTotalPreStar(int32_t episode) const;
  int32_t GetMaxMapPass(int32_t episode) const;
  // The stages an episode gives (its configuration's fight levels, at most one per stage node; all
  // nodes' worth without a configuration), and the stars they hold, three a stage: an episode of
  // six stages is complete at 18 stars.
  static int32_t GetStageCount(int32_t episode);
  static int32_t GetAllStars(int32_t episode) { return 3 * GetStageCount(episode); }
  static int32_t GetShoreHoldId(int32_t node, int32_t episode) { return node + episode * 10 + 1; }
  static int32_t GetBossShoreHoldId(int32_t score) { return score * 1000; }
  static bool CheckLevelLock(const Ref<services_detail::CM::RangeConfig>& range);
  // The rank records of the map's rank episode items: this map fetches none, so the list stays
  // empty and every episode has no record here.
  List<Ref<services_detail::RS::GetShoreholdRankInfoItem>> RankInfo =
      NewList<Ref<services_detail::RS::GetShoreholdRankInfoItem>>();
  Ref<services_detail::RS::GetShoreholdRankInfoItem> GetRankInfoByEpisodeID(int32_t episode) const;
  // The episode's rank stage exists, the campaign is past it and the account level reaches it.
  static bool CurrentRankIsUnlock(int32_t episode);
  bool checkNodeUnLock(const Ref<ModeShoreHoldConfig>& config, int32_t episode, int32_t node) const;
  std::array<bool, 2> GetConditionBossMapUnlock() const { return {bossCheckEnoughStar, bossCheckMapPass}; }

  // ---- the episode and its nodes ----
  void InitCampaignMapItems();
  void ChangeMission(int32_t index);
  // Rebuilds the nodes of the episode in view (queued on the main loop, as a level change is).
  void OnAccountLevelChange();
  void RebuildNodes();
  void InitNormalMap();
  void InitBossMap();
  void InitTryWeaponMap();
  void InitRankMap(int32_t episode);
  void InitTutorialMap();
  void InitMissionInfo();
  // The icon of fight level `i` of the stage, else the icon of id 0, else none.
  Ref<UiSprite> GetNodeSprite(const Ref<ModeShoreHoldConfig>& config, int32_t i);
  // The packaged node icon of `id`, cached once found; none (and not cached) when missing.
  Ref<UiSprite> CheckKeyAndGetSprite(int32_t id);
  // Shows the loading object once a second has passed since the map woke.
  void CheckTimeLoadData();
  // The selection of every node for a press: a stage node's index, -1 the try-weapon node, -2 the
  // boss, -3 the rank node.
  void SelectItem(int32_t code);
  void OnShowInfo(Ref<ModeShoreHoldConfig> config, int32_t index, bool unlocked, ModeType mode);
  void DeSelectButtonClick();
  void OnBeginDrag();
  void LeftClicked();
  void RightClicked();

  // ---- map downloads ----
  // A cell's map download began: the download is claimed (type 1, the map is on the device).
  void OnDownloadMapClick(int32_t episode);
  // A cell's map download finished: the strip is drawn again with that episode chosen.
  void OnDownloadMapDone(int32_t episode);
  void ForwardPopupOk(Str text);

  // ---- claims ----
  // Each sends its claim unless the same claim is waiting for its answer. The node chest and the
  // all-stars reward need the network (false and a notice offline); the boss and download claims
  // are answered by the on-device database offline.
  bool GetShoreholdClaimId(int32_t shoreholdId);
  void GetShoreholdClaimBoss(int32_t episode);
  void GetShoreholdClaimStar(int32_t episode);
  void GetShoreholdClaimDownload(int32_t episode, int32_t type);
  void SetUpChestReward(List<Ref<services_detail::CM::RewardItem>> rewards, Str note, bool local, Action action,
                        Str chestName);
  // The reward list a 200 answer pays: the answer's items, else copies of the configured list,
  // with the answer's quantities over them; none when the quantities outnumber the items.
  static std::optional<List<Ref<services_detail::CM::RewardItem>>> ClaimRewards(
      const Ref<services_detail::RS::ClaimRewardsResponseData>& data,
      const List<Ref<services_detail::CM::RewardItem>>& configured);
  // A claim's answer (kind: 0 node chest, 1 boss, 2 all stars, 3 download): 200 pays through the
  // reward popups; any other answer, none or a failure gives the pressed button back.
  void OnClaimAnswer(int32_t kind, int32_t mapId,
                     shell_detail::RowNames::RecordAnswer<services_detail::RS::ClaimRewardsResponseData> answer);
  void OnClaimNotPaid(int32_t kind, int32_t mapId,
                      shell_detail::RowNames::RecordAnswer<services_detail::RS::ClaimRewardsResponseData> answer);

  // ---- the free-gold crate: a rewarded video that pays gold ----
  Ref<GameObject> CrateLoading;
  Ref<services_detail::RS::ClaimRewardsResponseData> FreeGoldReward;
  void HandleCrateBtnClicked();
  // Hooks (and unhooks) the ad manager's video events, when there is an ad manager.
  void AdsAddListener();
  void AdsRemoveListener();
  // A screen that pays its own video reward is open, or the map is gone.
  bool OtherLayer() const;
  void OnFreeGoldAnswer(shell_detail::RowNames::RecordAnswer<services_detail::RS::ClaimRewardsResponseData> answer);

  // ---- the special-stage notice ----
  // Once per episode, when its boss stage has just become playable, the map selects the boss node
  // and tells the player. Entries 0 to 18 flag the episodes told (1); the last entry is the
  // account level when the flags were made or last changed (a lower level starts them afresh).
  static constexpr size_t kNoticeEntries = 20;
  std::vector<int32_t> firstShowNotiSpecialBot;
  // Hidden while the notice is up (the right panel's object).
  Ref<GameObject> rightPanelObj;
  // The account's notice file in the persistent data folder: "<account id>.json", or
  // "AccountIDString.json" without an account id.
  static std::string NoticeFileName();
  void LoadFirstShowNotiSpecialBot();
  // Writes the flags; a failed write is not reported (the flags in memory still apply).
  void SaveFirstShowNotiSpecialBot();
  Routine DelayShowPopup();
  void OnClosePopupOk();
  void OnCloseNotiUnlockNewMap();
  void OnClickFeatureOK();

  void OnComponentAwake() override;
  void SocketLink() override;
  // Asks the account and the progress record, then draws the strip.
  void OnComponentCreate() override;
  // Every frame: the strip shows its closed cells whole or not at all (see ShowWholeCellsOnly).
  void OnComponentUpdate() override;
  void SocketUnlink() override;
  void OnComponentDestroy() override;

 private:
  // A closed episode cell that the band (the strip's view, ending at the right panel) would cut
  // is faded out and takes no press until a scroll brings it wholly in: a player reads no half
  // cell under the panel's edge.
  void ShowWholeCellsOnly();
  void OnVideoRequest() {}
  void OnVideoLoadedOrFailed();
  void OnVideoLoadedOrFailedMain();
  void OnVideoRewarded();
  void OnVideoRewardedMain();
  bool adsLinked_ = false;
  void OnTutEvent(int32_t step);
  void NoteLater(const Ref<GameObject>& note, float delay);
  // The create steps before the progress is read: a pending offer, a pending gold shop, and the
  // notice of a newly opened campaign.
  void ShowPendingScreens();
  bool SendClaim(int32_t kind, int32_t mapId, int32_t type);
  bool EpisodeTogglePressable() const;
  void ListenTo(const Ref<LCampaign::NodeItem>& node);
};

// The right panel of the campaign map.
class C_LCampaign_RightPanel : public VMF_UIComponent {
 public:
  // Asked by the map's layer, which answers the map's own layer question through the panel.
  using StackAsks = StackQueries<C_LCampaign_RightPanel, StackQuery::GetLayer>;
  using ModeShoreHoldConfig = LCampaign::ModeShoreHoldConfig;
  using ModeType = LCampaign::ModeType;
  // Layers that cover the panel while they are open.
  static const std::vector<const char*>& CoveringLayers();

  Ref<SocketI_LCampaign_RightPanel> SocketI = New<SocketI_LCampaign_RightPanel>();
  Ref<SocketO_LCampaign_RightPanel> SocketO = New<SocketO_LCampaign_RightPanel>();
  C_LShoreHold* c_LShoreHold = nullptr;

  Ref<GameObject> rightPanel, group1Obj, group2Obj, contentObj, missionPanel, rewardPanel, tryweaponPanel;
  // The rank stage's description, the power requirement, the feature notice, the tutorial's
  // backdrops and the coming-soon notice.
  Ref<GameObject> rankPanel, requireWeaponPanel, E_LFeatureObj, PanelBGTut, PanelBGTut2, Popupicoming;
  Ref<Button> playButton, play2Button;
  Ref<Text> nameText, titleMapText, energyTxt, ui_campaign_lock2Txt, questStar1Txt, weaponNameTxt;
  Ref<Text> nameText2, mapNameText, energy2Txt, desTxt, questStar2Txt, questStar3Txt;
  // A boss stage's reward heading on the open and the locked view.
  Ref<Text> rewardLabelTxt, rewardLabelLockPanelTxt;
  // The stage's enemy, with its animation.
  Ref<Image> missionIconImg;
  Ref<Animator> ani;
  // The first two rewards of the level chosen, on the open and the locked view.
  std::array<Ref<C_ItemReward>, 2> itemRewards, itemRewardsLockPanel;
  Ref<Image> weaponImg;
  // The try-weapon stage's weapon at its full parts.
  WeaponAbility damageInfo, fireRateInfo, magazineInfo, reloadInfo;
  Ref<Text> machineGunPowerTxt, machineGunPowerRequireTxt, bzkGunPowerTxt, bzkGunPowerRequireTxt, turretGunPowerTxt,
      turretGunPowerRequireTxt;
  // The power read-outs: each opens the arsenal on its weapon class's tab.
  Ref<Button> machineGunPowerBtn, bzkGunPowerBtn, turretGunPowerBtn;
  // Offered while the equipped bazooka has no rockets left: its name, its rockets' picture and the
  // buttons that open the rocket purchase for it.
  Ref<Button> buyAmmoBtn, buyAmmoBtn1;
  Ref<Text> bzkGunNameTxt;
  Ref<Image> Image_BazokaImage;
  // The map's continue button, out only while the panel is away; the feature notice's OK; the
  // part the menu tutorial keeps hidden until its step 4.
  Ref<Button> ContinueCampaignButton, okFeatureButton;
  Ref<GameObject> hideGroupObj;

  Ref<ModeShoreHoldConfig> currentModeShoreHoldConfig;
  bool modeUnlock = false;
  ModeType ModeType_{};
  int32_t Index = 0;
  int32_t machineId = 0, bzkId = 0, turretId = 0;
  PowerRequireData powerRequireData;
  bool isForceContinue = false;
  int32_t countTurnShow = 0;
  // The covering screens open above the panel, recounted from the layer stack on each notice, so
  // a notice of a layer opened before the panel was wired cannot take it below zero.
  int32_t layerStack = 0;
  bool showRightPanel = false;
  // MoveRightPanel calls so far: only the first hide ever hides the panel and Play.
  int32_t countTurn = 0;
  // How far the panel slides off to the right edge to hide.
  static constexpr float kSlideOut = 486;
  static constexpr float kSlideTime = 0.2f, kContinueDelay = 0.3f;

  // ---- what the panel shows ----
  void OnShowShoreholdInfo(Ref<ModeShoreHoldConfig> config, int32_t index, bool unlocked, ModeType mode);
  void ShowShoreHoldInfo();
  void ShowShoreHoldCommingSoon();
  void ShowPower();
  // Enemy `iconId` on the mission icon; no picture disables it.
  void ShowMissionIcon(const Ref<services_detail::CM::FightConfig>& fight);
  void MoveRightPanel(bool isShow);
  void HideButtonClicked() { MoveRightPanel(false); }
  void HandleMachineGunPowerBtnClicked();
  void HandleBzkGunPowerBtnClicked();
  void HandleTurretGunPowerBtnClicked();
  void HandleOkFeatureButtonClicked();
  // Opens the rocket purchase for the bazooka ShowPower found empty.
  void BuyAmmoClicked();
  // The menu tutorial's step 4 lifts the panel's tutorial shade.
  void OnTutEvent(int32_t step);
  void ShowItemStats(int32_t weaponId);
  // The panel the main menu carries beside its battle panel, which hands it the stage chosen
  // there: the stage's power comparison, each class's figures over the menu's arsenal button of
  // that class. It has no Play: the menu's start is the battle panel's.
  static Ref<VMF_UIComponent> BuildOnMainMenu(const Ref<GameObject>& content);
  // Sums, over the weapon's parts of the eight stat-bearing kinds, each part's upgrade count and the
  // values of its last upgrade.
  static void GetMaxAttributeWithAccessory(const Ref<Korvane::ConfigData::Models::Weapon>& weapon, float& damage,
                                           float& clipSize, float& reloadTime, float& firingRate, int32_t& maxUpgrade);
  void OnLayerCreate(Ref<E_VMF_UI_Layer> layer);
  void OnLayerDestroy(Ref<E_VMF_UI_Layer> layer);
  // An equip or purchase changed the weapons: the power comparison is made again on the main loop
  // (the notice may come from a worker), so Play judges the weapons now equipped.
  void OnWeaponChanged(List<Ref<services_detail::CM::WeaponInfo>> weapons);

  // ---- Play and its checks ----
  void PlayButtonClicked();
  void ContinueStartEvent();
  void ShowMainMenu();
  bool CheckEnergy() const;
  bool CheckLevelLock(int32_t& level) const;
  int32_t GetScoreRequire() const;
  bool CheckRankShoreHoldRecommended() const;
  bool CheckBossShoreHoldRecommended() const;
  bool CheckShoreHoldRecommended() const;
  bool PassShoreholdPlay() const;
  bool CheckAssetBundle(const Str& assetName, bool status, Action finishAction);
  bool CheckAssetBundleBot(Action finishAction, const Str& assetName);
  bool CheckAssetBundleMap(Action finishAction);
  bool CheckAssetBundleWithWeaponEquiped(Action finishAction);
  bool CheckAssetBundleWithTurretEquiped(Action finishAction);
  static int32_t GetMaxMapPass(int32_t score);
  static int32_t GetStarOnEpisode(int32_t episode);
  PowerRequireData GetPowerRequireData() const { return powerRequireData; }

  void OnComponentAwake() override;
  void SocketLink() override;
  void OnComponentCreate() override {}
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override;

 private:
  Action Replay();
  void CountCoveringLayers(const Ref<E_VMF_UI_Layer>& notice, bool closing);
  void HookButtons(bool add);
  void ShowContinue(bool shown);
  // Offers rockets for an equipped bazooka that has none left.
  void OfferRockets(const services_detail::CM::WeaponInfo& bazooka);
  // The panel's local x where it stands out (read when it wakes).
  float panelHomeX_ = 0;
  int32_t buyAmmoWeaponId_ = -1;
};

// Links a map layer's right panel to the layer's recommended-gear popup: the panel's gear queries
// are the popup's (the gear text only when `withText`), and the panel's map-layer refresh reaches
// it. Unlink withdraws the same; both take no popup as nothing to do.
void LinkRecommendedGear(C_LCampaign_RightPanel& panel, C_RecommendedGear* popup, bool withText);
void UnlinkRecommendedGear(C_LCampaign_RightPanel& panel, C_RecommendedGear* popup, bool withText);

class E_LCampaign : public E_VMF_UI_Layer {
 public:
  Ref<::C_LCampaign_RightPanel> C_LCampaign_RightPanel;
  Ref<::C_LShoreHold> C_LShoreHold;
  // The layer's own recommended-gear popup (none when the menus installed none).
  Ref<C_RecommendedGear> C_LPopupRecommended;
  void SocketLink() override;
  void SocketUnlink() override;
  Str GetLayerName() override;
  static void RegisterTemplate();

 private:
  // The map's queries, answered through the panel's (router-owned) queries.
  shell_detail::RowNames::RecordAnswer<services_detail::RS::GetAccountResponseData> AskAccount();
  shell_detail::RowNames::RecordAnswer<services_detail::RS::GetEventsResponseData> AskOffer();
  void MapPopupOffer();
  void MapCashShop(ShopTab::Tabs tab, int32_t itemId);
  shell_detail::RowNames::RecordAnswer<services_detail::RS::GetShoreholdProcessResponseData> AskProcess();
  Ref<E_VMF_UI_Layer> AskLayer(LayerType type);
  void MapPopupOk(Str text);
  void MapPopupOkSprite(Ref<UiSprite> sprite, Str text, Action ok, Action cancel);
  void MapPopupOkAction(Str text, Action ok, Action cancel);
  using ClaimAnswer = shell_detail::RowNames::RecordAnswer<services_detail::RS::ClaimRewardsResponseData>;
  ClaimAnswer AskClaimId(Ref<services_detail::RQ::ShoreholdClaimRequestData> request);
  ClaimAnswer AskClaimBoss(Ref<services_detail::RQ::ShoreholdClaimRequestData> request);
  ClaimAnswer AskClaimStar(Ref<services_detail::RQ::ShoreholdClaimRequestData> request);
  ClaimAnswer AskClaimDownload(Ref<services_detail::RQ::ShoreholdClaimRequestData> request);
  ClaimAnswer AskFreeGold(Str adUnit);
  void MapPopupReward(List<Ref<services_detail::CM::RewardItem>> rewards, bool local);
  void MapPopupChestReward(Ref<ChestReward> reward);
};
