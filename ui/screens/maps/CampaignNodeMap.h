#pragma once
// A campaign node map on its own (C_LCampaign): the nodes of the campaign stages over a scroll
// view, a marker on the node chosen and the info panel beside it. Choosing a node publishes
// SelectCampaign; choosing it again, or dragging the map, closes the panel. No layer links its
// sets, so it reacts to its scroll view's drags and to direct calls only. Also the selection
// steps the node maps share (the hunting panel's too). Main loop only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "framework/VMF_Component.h"
#include "services/ServiceTypes.h"
#include "ui/shell/Layer.h"
#include "ui/shell/RouterSets.h"

class AudioClip;
struct UiSprite;
namespace Framework {
class MyScrollRect;
}
namespace LCampaign {
class NodeItem;
}

class SocketI_LCampaign : public SocketI_Layer, public shell_detail::RowNames {
 public:
#define SHOREHOLD_UI_CLASS SocketI_LCampaign
#define SHOREHOLD_UI_ROWS "ui/screens/maps/SocketI_LCampaignRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketO_LCampaign : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LCampaign
#define SHOREHOLD_UI_ROWS "ui/screens/maps/SocketO_LCampaignRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

// The selection steps of a node map.
namespace node_map {
// Plays clip `index` (0 a selection, 1 a deselection) through the owner's audio source.
void PlayClip(Component& owner, const std::vector<std::shared_ptr<AudioClip>>& clips, size_t index);
// Hides the marker and the panel when the panel is up; true when it was.
bool ClosePanel(const Ref<GameObject>& rightPanel, const Ref<Transform>& marker);
// Shows the marker under the node (its world position not kept), at 0.6 for a small stage.
void MarkNode(const Ref<Transform>& marker, const Ref<LCampaign::NodeItem>& node, bool small);
}  // namespace node_map

class C_LCampaign : public VMF_UIComponent {
 public:
  using CampaignConfig = services_detail::CM::CampaignConfig;
  using ModeShoreHoldConfig = services_detail::CM::ModeShoreHoldConfig;

  Ref<SocketI_LCampaign> SocketI = New<SocketI_LCampaign>();
  Ref<SocketO_LCampaign> SocketO = New<SocketO_LCampaign>();
  // Element 0 plays on a selection, element 1 on a deselection (through the map's audio source).
  std::vector<std::shared_ptr<AudioClip>> Clip;
  Ref<Framework::MyScrollRect> myScrollRect;
  std::vector<Ref<UiSprite>> NodeItemStates;
  std::vector<Ref<LCampaign::NodeItem>> NodeItems;
  // The selection marker.
  Ref<Transform> selectGameObject;
  Ref<GameObject> rightPanel;
  List<Ref<CampaignConfig>> CampaignConfigs;
  Ref<CampaignConfig> curentCampaignConfig;
  int32_t currentIndex = -1;

  void OnComponentAwake() override;
  void SocketLink() override;
  void OnComponentCreate() override {}
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  void InitMap() {}
  void OnShowInfo(Ref<CampaignConfig> config, int32_t index, bool unlocked);
  void OnBeginDrag();
  void OnSelectShoreHold(Ref<ModeShoreHoldConfig> config, bool unlocked);
  void OnAccountLevelChange();

 private:
  void Nothing() {}
};
