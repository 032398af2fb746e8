#pragma once
// The map selection (layer E_LSelectMap): the online modes as entries, the maps of the chosen mode
// as cells behind a random-map entry, and the start of a rank battle on the chosen map, which
// tests the energy, the mode's lock and the map's and equipped weapons' packages first. A host of
// a team lobby asks the hub to find the match instead, and tells the lobby of every map change.
#include <cstdint>
#include <vector>

#include "engine/ui/Controls.h"
#include "framework/VMF_Component.h"
#include "ui/screens/maps/MapPickers.h"
#include "ui/shell/Layer.h"
#include "ui/shell/RouterSets.h"

class SocketI_LSelectMap : public SocketI_Layer, public shell_detail::RowNames {
 public:
#define SHOREHOLD_UI_CLASS SocketI_LSelectMap
#define SHOREHOLD_UI_ROWS "ui/screens/maps/SocketI_LSelectMapRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketO_LSelectMap : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LSelectMap
#define SHOREHOLD_UI_ROWS "ui/screens/maps/SocketO_LSelectMapRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

// Whether the local player is in a team lobby with someone else, and whether they host it.
struct TeamLobby {
  static bool InLobby();
  static bool IsHost();
};

class C_LSelectMap : public VMF_UIComponent {
 public:
  using StackAsks = StackQueries<C_LSelectMap, StackQuery::GetLayer>;
  using ModeType = MapPickers::ModeType;
  using MapConfig = MapPickers::MapConfig;

  std::vector<Ref<MapItem>> MapItems;
  Ref<Button> startButton, closeButton;
  std::vector<Ref<ModeItem>> listModeItem;
  Ref<SocketI_LSelectMap> SocketI = New<SocketI_LSelectMap>();
  Ref<SocketO_LSelectMap> SocketO = New<SocketO_LSelectMap>();
  ModeType modeType = ModeType::RankShoreHoldSolo;
  int32_t index = 0;

  void OnComponentAwake() override;
  void SocketLink() override {}
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override {}
  void OnComponentDestroy() override;

  void ValidateMap();
  void InitPVP2Mode();
  void ChooseModeAndMap(ModeType mode, int32_t entry);
  void InitMap();
  void StartButtonClicked();
  void CloseButtonClicked();
  bool CheckEnergy();
  static bool CheckLevelLock(int32_t level) { return MapPickers::CheckLevelLock(level); }
  static bool CheckStartLock(int32_t start) { return MapPickers::CheckStartLock(start); }
  static bool InLobby() { return TeamLobby::InLobby(); }
  static Str GetI2(const Str& key) { return MapPickers::GetI2(key); }
  void ShowPopupEnergy();
  void OnMapChanged();
  bool CheckAssetBundleMap(Action action);
  bool CheckAssetBundleWithWeaponEquiped(Action action);
  bool CheckAssetBundle(const Str& name, bool status, Action action);

  // What the entries and cells are linked to.
  void ForwardPopupOk(Str text);
  void ForwardDownload(Str name, Action action);
  void ForwardConfirm(Str text, Action ok, Action cancel);
  void ForwardTrialMap(Ref<MapConfig> map, ModeType mode);
  MapPickers::Files AskFileInfos();
  Ref<E_VMF_UI_Layer> AskLayer(LayerType type);
  shell_detail::RowNames::CodeAnswer AskAdRewardNewMap(Str unit);
  MapPickers::AccountAnswer AskAccount();

 private:
  void ClearProperties();
  Action Retry();
};

class E_LSelectMap : public E_VMF_UI_Layer {
 public:
  Ref<::C_LSelectMap> C_LSelectMap;
  void SocketLink() override;
  void SocketUnlink() override {}
  Str GetLayerName() override;
  static void RegisterTemplate();
};
