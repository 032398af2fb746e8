#pragma once
// Also the hunting panel (C_LHunting), a node map of hunting stages that selects and deselects its
// nodes; it has no layer of its own and its holder links its messages.
//
// The PvE region panel (layer E_LPVE): the regions of the configuration with their places, one
// entry per place made from the entry template of its house type; a chosen place opens the detail
// panel, which checks the place's map package, and its play button opens the map loading. No
// screen opens the panel; the router only closes it.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "framework/TED_VoidMessage.h"
#include "framework/VMF_Component.h"
#include "services/ServiceTypes.h"
#include "ui/shell/Layer.h"
#include "ui/shell/RouterSets.h"

class AudioClip;
class Button;
class GameObject;
class Image;
class Material;
class Text;
class Toggle;
struct UiSprite;

// One place of the PvE map.
class PVEMapItem : public Component {
 public:
  using PvMConfig = services_detail::CM::PvMConfig;

  PVEMapItem() = default;
  // A copy of an entry template: its look and references, with messages of its own.
  PVEMapItem(const PVEMapItem& other)
      : Component(other),
        noneMaterial(other.noneMaterial),
        sources(other.sources),
        iconImage(other.iconImage),
        nameTxt(other.nameTxt),
        myToggle(other.myToggle),
        pressButton(other.pressButton),
        mapConfig(other.mapConfig),
        RegionId(other.RegionId) {}

  VelmorFW::EventDriven::TED_VoidMessage<> SocketO_ChooseMode;
  VelmorFW::EventDriven::TED_VoidMessage<Str> SocketO_ShowPopupOk;
  std::shared_ptr<Material> noneMaterial;
  // The pictures of the place: normal, selected.
  std::vector<Ref<UiSprite>> sources;
  Ref<Image> iconImage;
  Ref<Text> nameTxt;
  Ref<Toggle> myToggle;
  Ref<Button> pressButton;
  Ref<PvMConfig> mapConfig;
  int32_t RegionId = 0;

  void SetMapInfo(const Ref<PvMConfig>& config, int32_t regionId);
  void MyToggleChanged(bool on);
  void OnPress();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

class SocketI_LPVE : public SocketI_Layer, public shell_detail::RowNames {
 public:
#define SHOREHOLD_UI_CLASS SocketI_LPVE
#define SHOREHOLD_UI_ROWS "ui/screens/maps/SocketI_LPVERows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketO_LPVE : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LPVE
#define SHOREHOLD_UI_ROWS "ui/screens/maps/SocketO_LPVERows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class C_LPVE : public VMF_UIComponent {
 public:
  Ref<SocketI_LPVE> SocketI = New<SocketI_LPVE>();
  Ref<SocketO_LPVE> SocketO = New<SocketO_LPVE>();
  Ref<Transform> houseParent;
  // The entry template of each house type, by the places' HouseType.
  std::vector<Ref<PVEMapItem>> PVEMapItems;
  // One object per region of the configuration, in its order.
  std::vector<Ref<GameObject>> regions;
  Ref<GameObject> rightPanel;
  Ref<Button> playButton;

  void OnComponentAwake() override;
  void SocketLink() override {}
  void OnComponentCreate() override { InitMap(); }
  void OnComponentUpdate() override {}
  void SocketUnlink() override {}
  void OnComponentDestroy() override;

  void InitMap();
  void ShowRightPanel();
  void PlayClicked();
  // The entries placed on the map, in the order they were made.
  const std::vector<Ref<PVEMapItem>>& Placed() const { return placed_; }

 private:
  std::vector<Ref<PVEMapItem>> placed_;
};

class SocketI_LHunting : public SocketI_Layer, public shell_detail::RowNames {
 public:
#define SHOREHOLD_UI_CLASS SocketI_LHunting
#define SHOREHOLD_UI_ROWS "ui/screens/maps/SocketI_LHuntingRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketO_LHunting : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LHunting
#define SHOREHOLD_UI_ROWS "ui/screens/maps/SocketO_LHuntingRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

namespace Framework {
class MyScrollRect;
}
namespace LCampaign {
class NodeItem;
}

class C_LHunting : public VMF_UIComponent {
 public:
  using ModeHuntingConfig = services_detail::CM::ModeHuntingConfig;
  using CampaignConfig = services_detail::CM::CampaignConfig;

  Ref<SocketI_LHunting> SocketI = New<SocketI_LHunting>();
  Ref<SocketO_LHunting> SocketO = New<SocketO_LHunting>();
  // Element 0 plays on a selection, element 1 on a deselection (through the panel's audio source).
  std::vector<std::shared_ptr<AudioClip>> Clip;
  Ref<Framework::MyScrollRect> myScrollRect;
  std::vector<Ref<UiSprite>> NodeItemStates;
  std::vector<Ref<LCampaign::NodeItem>> NodeItems;
  Ref<Transform> selectGameObject;
  Ref<GameObject> rightPanel;
  List<Ref<ModeHuntingConfig>> HuntingConfigs;
  Ref<ModeHuntingConfig> curentModeHuntingConfig;
  int32_t currentIndex = -1;
  Map<int32_t, int32_t> Process = NewMap<int32_t, int32_t>();

  void OnComponentAwake() override;
  void SocketLink() override;
  void OnComponentCreate() override {}
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  void OnBeginDrag();
  void OnShowInfo(Ref<ModeHuntingConfig> stage, int32_t index, bool unlocked);
  int32_t GetProcess(int32_t score) const;
  static std::optional<int32_t> GetMaxProcess(const Ref<ModeHuntingConfig>& stage);

 private:
  void SelectCampaign(Ref<CampaignConfig> stage, bool unlocked);
  void OnAccountLevelChange();
  void Nothing() {}
};

class E_LPVE : public E_VMF_UI_Layer {
 public:
  Ref<::C_LPVE> C_LPVE;
  void SocketLink() override;
  void SocketUnlink() override {}
  Str GetLayerName() override;
  static void RegisterTemplate();
};
