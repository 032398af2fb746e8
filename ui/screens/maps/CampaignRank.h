#pragma once
// The rank map (layer E_LCampaignRank): the main mode's ranked episodes as a row of items that
// widen when chosen, each with the player's record of it (points, rank, last and best times), and
// the rank panel that shows the chosen record and starts the rank battle after the checks of the
// campaign panel (energy, campaign progress, gear, asset packages).
//
// The router wires the rank panel; the layer's entity hands the map's record query and dialogs
// on through the panel's sets, and the map's choice to the panel.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "ui/screens/maps/Campaign.h"

class C_LShoreHoldRank;

namespace LRank {

using RankInfoItem = services_detail::RS::GetShoreholdRankInfoItem;

// One rank episode of the row: its name, lock, record and the toggle that chooses it.
class RankMapItem : public Component {
 public:
  Ref<Image> LockNextMapImg, TopbarChooseImg;
  Ref<Text> MapLabelTxt, LockMapLabelTxt, MapNameTxt;
  Ref<Text> RankValueTxt, LastRankValueTxt, BestRankValueTxt;
  Ref<CanvasGroup> RecordsPanel, ProcessPanel, LockPanel;
  Ref<GameObject> SelectMapArenaParent;  // the block that opens inside the item when chosen
  Ref<GameObject> myTrans;               // the item's own rect
  Ref<Image> NextMapImg;
  Ref<GameObject> UnderConstruction;
  Ref<Toggle> myToggle;
  Ref<Image> MapBg;
  C_LShoreHoldRank* c_LShoreHoldRank = nullptr;
  Ref<RankInfoItem> infoItem;
  int32_t zdRankScore = 0;
  bool isLock = true;
  bool isUnderConstruction = false;

  // (on, episode, the item's block, the item's rect): the rank map opens or closes the item.
  VelmorFW::EventDriven::TED_VoidMessage<bool, int32_t, Ref<GameObject>, Ref<GameObject>> SocketO_MapOpen;
  VelmorFW::EventDriven::TED_VoidMessage<int32_t> SocketO_ShowPopupFeature;

  void InitRef(C_LShoreHoldRank* map, ToggleGroup* group, const Ref<UiSprite>& sprite);
  void InitRankMap(const Ref<RankInfoItem>& record, int32_t episode, bool unlocked);
  void CheckAndSetConstructionMap();
  void UpdateMapInfo();
  void UpdateRankInfo();
  void UpdateLockInfo();
  void HandleMyToggleChanged(bool on);
  void ShowPopupUnderConstruction(bool on);
  // The number as text, with a "0" in front below 10.
  static std::string Add0IfLess10(int32_t value);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void SwitchOff();
  bool constructionListener_ = false;
};

}  // namespace LRank

// The rank map: one item per rank episode, filled from the server's records.
class C_LShoreHoldRank : public VMF_UIComponent {
 public:
  using RankInfoItem = LRank::RankInfoItem;
  static constexpr float kClosedWidth = 330;
  static constexpr float kOpenWidth = 1780;

  Ref<SocketI_LShoreHold> SocketI = New<SocketI_LShoreHold>();
  Ref<SocketO_LShoreHold> SocketO = New<SocketO_LShoreHold>();

  std::vector<Ref<Image>> ListMap_trans;              // one background per episode; only the chosen one shows
  std::vector<Ref<LRank::RankMapItem>> RankMapItems;  // one per episode, in episode order
  Ref<GameObject> LastEpisodeItem;
  Ref<GameObject> SelectMapScrollViewArena;
  Ref<GameObject> ToggleGroup;  // the row
  float spacing = 20;           // between the row's items
  Ref<GameObject> playButton;
  Ref<::ToggleGroup> toggleGroup;
  std::vector<Ref<UiSprite>> listMapGB;
  List<Ref<RankInfoItem>> RankInfo;

  void GetShoreholdRankInfo();
  void OnRankInfo(shell_detail::RowNames::RecordAnswer<services_detail::RS::GetShoreholdRankInfoResponseData> answer);
  void OnRankInfoFailed();
  void InitRankMap();
  // The record of an episode, or an empty one (rank 0, no points, zero times).
  Ref<RankInfoItem> GetRankInfoByEpisodeID(int32_t episode) const;
  // A rank episode is open once the campaign has passed it and the account's level allows it.
  static bool CurrentRankIsUnlock(int32_t episode);
  void OnMapOpen(bool on, int32_t episode, Ref<GameObject> block, Ref<GameObject> item);
  void OnEpisodeSelected(int32_t episode, const Ref<GameObject>& block, const Ref<GameObject>& item);
  void OnEpisodeDeselect(const Ref<GameObject>& block, const Ref<GameObject>& item);
  void UpdateBackground(int32_t episode);

  void OnComponentAwake() override;
  void SocketLink() override {}
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override {}
  void OnComponentDestroy() override;

 private:
  void SizeRow(float extra);
};

// The rank panel: the chosen episode's record and Play, with the campaign panel's checks read for
// the rank episode.
class C_LCampaignRank_RightPanel : public C_LCampaign_RightPanel {
 public:
  // The campaign map's layer asks the stack through its panel; the rank map's asks nothing
  // through this one.
  using StackAsks = StackQueries<C_LCampaignRank_RightPanel>;
  Ref<Text> MapNameTxt, TopRank, RankPoint, LastRankTime, BestRankTime;

  void OnShowInfo(Ref<LRank::RankInfoItem> record);
  // Plays the episode last shown (hides the campaign panel's Play, which reads a campaign node).
  void PlayButtonClicked();
  // Minutes and seconds of a record's time, two digits each: 75 s is "01m15s".
  static std::string convertToTimeText(int32_t seconds);

  void OnComponentAwake() override;
  void OnComponentDestroy() override;

 private:
  Action Replay();
};

class E_LCampaignRank : public E_VMF_UI_Layer {
 public:
  Ref<::C_LShoreHoldRank> C_LShoreHoldRank;
  Ref<::C_LCampaignRank_RightPanel> C_LCampaignRank_RightPanel;
  Ref<C_RecommendedGear> C_LPopupRecommended;
  void SocketLink() override;
  void SocketUnlink() override;
  Str GetLayerName() override;
  static void RegisterTemplate();

 private:
  shell_detail::RowNames::RecordAnswer<services_detail::RS::GetShoreholdRankInfoResponseData> AskRankInfo();
  void MapPopupOk(Str text);
  void MapHideLoading();
};
