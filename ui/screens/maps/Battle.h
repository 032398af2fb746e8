#pragma once
// The battle panel (the layer E_LBattle, and the main menu's own): the main mode's two lists, the
// ordinary episodes and the rank episodes, chosen by a two-way toggle; a recycling list of episode
// rows with their locks, stars, stage progress and boss state; the campaign button and the start
// button, which checks the current map's package and opens the map loading.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RecyclingScrollView.h"
#include "framework/VMF_Component.h"
#include "framework/VelmorSingleton.h"
#include "ui/screens/hub/BattleWeapons.h"
#include "ui/screens/maps/MapPickers.h"
#include "ui/shell/Layer.h"
#include "ui/shell/RouterSets.h"

class C_LBattle;

class SocketI_LBattle : public SocketI_Layer, public shell_detail::RowNames {
 public:
#define SHOREHOLD_UI_CLASS SocketI_LBattle
#define SHOREHOLD_UI_ROWS "ui/screens/maps/SocketI_LBattleRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketO_LBattle : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LBattle
#define SHOREHOLD_UI_ROWS "ui/screens/maps/SocketO_LBattleRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

namespace LCampaign {

using ModeShoreHoldConfig = services_detail::CM::ModeShoreHoldConfig;
using ModeType = services_detail::CE::ModeType;

// One row of the campaign list: a main-mode episode or a rank episode.
struct CampaignCellDto {
  bool IsLocked = false;
  Ref<ModeShoreHoldConfig> ModeShoreHoldConfig_;
  Ref<ModeShoreHoldConfig> ModeRankConfig;
  ToggleGroup* ToggleGroup_ = nullptr;  // the list's group, which outlives its rows
  int32_t Progress = 0;
  int32_t Star = 0;
  bool BossDone = false;
  CampaignCellDto() = default;
  CampaignCellDto(bool isLocked, Ref<ModeShoreHoldConfig> modeShoreHoldConfig, Ref<ModeShoreHoldConfig> campaignConfig,
                  ToggleGroup* toggleGroup, int32_t progress, int32_t start, bool bossDone)
      : IsLocked(isLocked),
        ModeShoreHoldConfig_(std::move(modeShoreHoldConfig)),
        ModeRankConfig(std::move(campaignConfig)),
        ToggleGroup_(toggleGroup),
        Progress(progress),
        Star(start),
        BossDone(bossDone) {}
};
using CampaignRow = std::shared_ptr<CampaignCellDto>;

class CampaignScrollViewCell;

// What the list and its cells share: the selection and the messages the battle panel links.
class CampaignScrollViewContext {
 public:
  int32_t SelectedIndex() const { return selectedIndex; }
  // A different value is kept and announced; the same value does nothing.
  void SetSelectedIndex(int32_t value);

  int32_t selectedIndex = -1;
  VelmorFW::EventDriven::Delegate<void(CampaignScrollViewCell*)> OnPressedCell;
  VelmorFW::EventDriven::Delegate<void(int32_t)> OnSelectedIndexChanged;
  VelmorFW::EventDriven::TED_VoidMessage<Str> SocketO_ShowPopupOk;
  VelmorFW::EventDriven::TED_VoidMessage<Str, Action> SocketO_ShowDownloadAssetBundle;
  VelmorFW::EventDriven::TED_ReturnMessage<List<Ref<MetaFileInfo>>> SocketI_GetFileInfos;
  VelmorFW::EventDriven::TED_VoidMessage<ModeType, int32_t> SocketO_ChooseModeAndMap;
  VelmorFW::EventDriven::TED_VoidMessage<Ref<services_detail::CM::CampaignConfig>, int32_t, bool>
      SocketO_ShowCampaignInfo;
  VelmorFW::EventDriven::TED_VoidMessage<Ref<ModeShoreHoldConfig>, int32_t, bool, ModeType> SocketO_ShowShoreholdInfo;
};

// One row of the battle panel's campaign list.
class CampaignScrollViewCell : public RecyclingCell<CampaignRow, CampaignScrollViewContext> {
 public:
  Ref<Text> nameTxt, name2Txt, energyTxt, subProgressTxt, rankPointTxt;
  Ref<GameObject> energyBadge, lockObj, deActiveObj, activeObj, bossObj, bossActive, bossDone, bossRunActive,
      StartParent, rankPointImg;
  // The star tally's line: its icon and the tally.
  Ref<GameObject> subProgressObj;
  Ref<Graphic> otherImg;
  Ref<Button> pressButton;
  std::array<Ref<Image>, 3> StartImgs;
  std::array<Ref<CanvasGroup>, 10> ActiveImgs;
  std::array<Ref<Image>, 9> RunActiveImgs;
  std::array<Ref<GameObject>, 3> effects, effect2s;
  Color normalRankColor{1, 1, 1, 1}, normalColor{1, 1, 1, 1}, selectedColor{1, 0.85f, 0.2f, 1},
      lockedColor{0.37f, 0.37f, 0.37f, 1};
  Ref<Toggle> myToggle;
  ModeType ModeType_ = ModeType::DeathMatchPVE;
  CampaignRow currentItemData;
  bool levelLock = false, adminLock = false, requireLevel = false;
  Str MapName = Str("");
  int32_t energy = 1, level = 1;

  int32_t DataIndex() const { return Index(); }
  void SetContext(CampaignScrollViewContext* context) override;
  void UpdatePosition(float place) override;
  void UpdateContent(const CampaignRow& itemData) override;
  void MyToggleChanged(bool on);
  void ReUpdateSelected();
  void SetModeInfo(const Str& name, const Str& description, bool levelLock, bool adminLock, const Str& mapName,
                   int32_t energy);
  void ReShow(bool selected, bool isLocked);
  static bool CheckLevelLock(int32_t level);
  static bool CheckLevelLock(const Ref<services_detail::CM::RangeConfig>& range);
  static bool CheckRankShoreHoldRecommended(int32_t requiredScore);
  static std::optional<int32_t> GetMaxProcess(const Ref<ModeShoreHoldConfig>& config);
  void OnPressedCell();
  // The press: why the row is locked, or the row chosen.
  void OnPress();

 protected:
  void Awake() override;
};

// The campaign list of the battle panel: its last row given is never shown.
class CampaignScrollView : public RecyclingScrollView<CampaignRow, CampaignScrollViewContext> {
 public:
  C_LBattle* C_LBattle_ = nullptr;
  int32_t currentSorce = 0;
  std::shared_ptr<CampaignScrollViewContext> context = std::make_shared<CampaignScrollViewContext>();

  void UpdateData(std::vector<CampaignRow> data, std::shared_ptr<CampaignScrollViewContext> ctx);
  void UpdateSelection(int32_t selectedCellIndex);
  void ReUpdateSelected();
  // Glides the list in 0.2 s until `index` is its first shown row.
  void ScrollTo(int32_t index);
  void OnPressed(CampaignScrollViewCell* cell);

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void GlideStep(float position);
  void GlideDone();
  // The cell of `row` redrawn as selected, when it is in view.
  void Reselect(int32_t row);
  int glideId_ = 0;
  // The row to redraw as selected once the glide has brought it into view (-1: none).
  int32_t reselectRow_ = -1;
};

}  // namespace LCampaign

// The battle panel.
class C_LBattle : public VMF_UIComponent {
 public:
  using ModeShoreHoldConfig = LCampaign::ModeShoreHoldConfig;
  using ModeType = LCampaign::ModeType;
  using RankItem = services_detail::RS::GetShoreholdRankInfoItem;

  Ref<SocketI_LBattle> SocketI = New<SocketI_LBattle>();
  Ref<SocketO_LBattle> SocketO = New<SocketO_LBattle>();
  Ref<Button> startButton, campaignButton;
  Ref<ToggleGroup> toggleGroup;
  // The entry of the player's current online mode, refreshed with every list refill (may be absent).
  Ref<ModeItem> pvpModeItem;
  // The toggles of the online mode entries (set on the template), and those of the list's cells
  // (gathered on the first team-mode choice).
  std::vector<Ref<Toggle>> pvpModes, pveModes;
  Ref<Toggle> toggleShoreHold, toggleRank;
  Ref<Button> rankLockButton;  // catches presses on the rank toggle while it is locked
  Ref<Image> rankImg;
  Ref<GameObject> lockRankObj;
  Ref<Text> rankRequireLevelTxt, rankTxt;
  Ref<Graphic> shoreHoldTxt;
  Ref<LCampaign::CampaignScrollView> scrollView;
  // The template's switches: the soldier's picture in CharacterImage, and the weapon list (absent
  // while the arsenal installed none) with its answer to weapon changes.
  bool showCharacter = false, showProfile = false;
  Ref<RawImage> CharacterImage;
  Ref<BattleWeaponList> scrollView_Weapon;

  Ref<services_detail::RS::GetAccountResponseData> AccountInfo;
  List<Ref<services_detail::CM::WeaponInfo>> playerWeapons;
  int32_t weaponIndex = 0;
  Map<int32_t, int32_t> Star = NewMap<int32_t, int32_t>();
  List<Ref<RankItem>> RankInfo;
  int32_t rankHintLevel = 0;

  // ---- look-ups ----
  Ref<RankItem> GetRankInfoByEpisodeID(int32_t id) const;
  int32_t GetStar(int32_t id) const;
  int32_t GetTotalPreStar(int32_t score) const;
  int32_t GetCampaignProcess(int32_t score) const;
  static bool CheckShoreholdScoreLock(int32_t score);
  static bool CheckLevelLock(const Ref<services_detail::CM::RangeConfig>& range);
  static bool CheckRankShoreHoldRecommended(int32_t requiredScore);
  // Whether a stage is locked; the two flags carry along one list, so a stage that must be
  // beaten first or whose level gate is unmet locks every later stage.
  static bool GetLocked(bool& breakLevel, bool& breakScore, const Ref<ModeShoreHoldConfig>& stage);

  // ---- the lists ----
  void ShowRankMode();
  void ShowPlayMode();
  void InitPVEMode2(bool rank, bool shorehold);
  void OnToggleShoreHoldChanged(bool on);
  void OnToggleShoreHoldRankChanged(bool on);
  void OnRankLockedPressed();
  void ReUpdateSelected();
  // The team mode switches every list cell off and the online mode entries on; other modes leave
  // the panel as it is.
  void ChooseMode(ModeType mode);

  // ---- buttons and forwarding ----
  void HandleStartClick();
  void HandleCampaignClick();
  // The confirm dialog's OK: leaves the team lobby and tells the lobby's listeners.
  void LeaveLobby();
  bool CheckAssetBundle(const Str& name);
  void OnShowCampaignInfo(Ref<services_detail::CM::CampaignConfig> config, int32_t index, bool locked);
  void OnShowShoreholdInfo(Ref<ModeShoreHoldConfig> stage, int32_t index, bool unlocked, ModeType mode);
  void ForwardPopupOk(Str text);
  void ForwardDownload(Str name, Action action);
  void ForwardChooseModeAndMap(ModeType mode, int32_t index);
  List<Ref<MetaFileInfo>> AskFileInfos();

  // ---- the weapon list ----
  // Reads the account once (behind the loading overlay) and shows its weapons.
  void ShowProfile(bool firstScroll);
  // The equipped weapon is selected; with `firstScroll` it moves to the front first.
  void InitWeapon(bool firstScroll);
  void HandleViewWeapon(int32_t index);
  void HandleSelectedWeapon(int32_t index) { weaponIndex = index; }
  void HandleEquipWeapon(int32_t weaponId);
  // The data manager's notice (any thread): the list again on the main loop.
  void OnWeaponChange(List<Ref<services_detail::CM::WeaponInfo>> weapons);
  void ApplyWeaponChange(List<Ref<services_detail::CM::WeaponInfo>> weapons);
  void OnEquipDone();

  // Hands the layer's rank-record lookup this panel.
  void OnComponentAwake() override;
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  // The answers of the two queries.
  void OnRankInfo(shell_detail::RowNames::RecordAnswer<services_detail::RS::GetShoreholdRankInfoResponseData> answer);
  void OnRankInfoFailed();
  void OnProcess(shell_detail::RowNames::RecordAnswer<services_detail::RS::GetShoreholdProcessResponseData> answer);
  void OnProcessFailed();

 private:
  // The lists again after the account arrived (queued on the main loop).
  void RefillLists();
  // The special-mode entry's messages to the panel's, made at creation and undone at destruction.
  void LinkSpecialEntry();
  void UnlinkSpecialEntry();
};

// The battle panel's rank records, for the campaign list's rank rows (one per open battle layer).
class RankModeConfigInfo : public VelmorSingleton<RankModeConfigInfo> {
 public:
  C_LBattle* c_LBattle = nullptr;
  Ref<C_LBattle::RankItem> GetRankInfoByEpisodeID(int32_t episode) const;
};

class E_LBattle : public E_VMF_UI_Layer {
 public:
  Ref<::C_LBattle> C_LBattle;
  void SocketLink() override;
  void SocketUnlink() override {}
  Str GetLayerName() override;
  static void RegisterTemplate();
};
