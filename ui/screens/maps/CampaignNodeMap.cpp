/*
 * Keeps at most one node of a campaign map chosen and reports the choice, with currentIndex as the
 * state the handlers share: -1 means that nothing is chosen. OnShowInfo records the choice, moves
 * the marker and then publishes SelectCampaign, while OnBeginDrag resets the index and closes the
 * panel. The node_map functions keep no state and work on the references they are given.
 * SocketLink and SocketUnlink are a pair, and OnComponentDestroy drops the drag listener before it
 * disposes both sets.
 */
#include "ui/screens/maps/CampaignNodeMap.h"

#include "config/gen/battle_maps.h"
#include "engine/audio/Audio.h"
#include "framework/Delegate.h"
#include "framework/TimeManager.h"
#include "ui/screens/maps/Campaign.h"
#include "ui/shell/InputHelpers.h"

#define SHOREHOLD_UI_SET SocketI_LCampaign
#define SHOREHOLD_UI_ROWS "ui/screens/maps/SocketI_LCampaignRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
#define SHOREHOLD_UI_SET SocketO_LCampaign
#define SHOREHOLD_UI_ROWS "ui/screens/maps/SocketO_LCampaignRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

using VelmorFW::EventDriven::Bind;

// ---- the selection steps

void node_map::PlayClip(Component& owner, const std::vector<std::shared_ptr<AudioClip>>& clips, size_t index) {
  if (index >= clips.size() || !clips[index]) return;
  if (Ref<AudioSource> source = owner.GetComponent<AudioSource>()) source->PlayOneShot(clips[index]);
}

bool node_map::ClosePanel(const Ref<GameObject>& rightPanel, const Ref<Transform>& marker) {
  // The false result lets OnBeginDrag skip the closing sound when the panel is already down, as on
  // a second drag in a row.
  if (!rightPanel || !rightPanel->ActiveSelf()) return false;
  if (marker) marker->GetGameObject()->SetActive(false);
  rightPanel->SetActive(false);
  return true;
}

void node_map::MarkNode(const Ref<Transform>& marker, const Ref<LCampaign::NodeItem>& node, bool small) {
  if (!marker || !node) return;
  marker->SetParent(node->GetTransform(), false);
  marker->GetGameObject()->SetActive(true);
  // Set on each call because one marker serves all nodes: after a small stage's 0.6 it has to
  // return to 1.0.
  const float scale = small ? 0.6f : 1.0f;
  marker->SetLocalScale({scale, scale, scale});
}

// ---- C_LCampaign

void C_LCampaign::OnComponentAwake() {
  if (myScrollRect) myScrollRect->BeginDrag.AddListener(Bind<&C_LCampaign::OnBeginDrag>(this));
}

void C_LCampaign::SocketLink() {
  SocketO->ShowInfo->Register(Bind<&C_LCampaign::OnShowInfo>(this));
  SocketO->SelectShoreHold->Register(Bind<&C_LCampaign::OnSelectShoreHold>(this));
  SocketO->OnAccountLevelChange->Register(Bind<&C_LCampaign::OnAccountLevelChange>(this));
}

void C_LCampaign::SocketUnlink() {
  if (!SocketO->ShowInfo) return;
  SocketO->ShowInfo->UnRegister();
  SocketO->SelectShoreHold->UnRegister();
  SocketO->OnAccountLevelChange->UnRegister();
}

void C_LCampaign::OnComponentDestroy() {
  if (myScrollRect) myScrollRect->BeginDrag.RemoveListener(Bind<&C_LCampaign::OnBeginDrag>(this));
  SocketI->Dispose();
  SocketO->Dispose();
}

void C_LCampaign::OnShowInfo(Ref<CampaignConfig> config, int32_t index, bool unlocked) {
  // The node already chosen, pressed again, closes its panel.
  if (!config || index == currentIndex) {
    // OnBeginDrag also sets currentIndex to -1, so a third press on the same node selects it
    // again.
    OnBeginDrag();
    return;
  }
  currentIndex = index;
  curentCampaignConfig = config;
  // An index outside NodeItems skips just the marker; the choice is still published.
  if (index >= 0 && static_cast<size_t>(index) < NodeItems.size())
    node_map::MarkNode(selectGameObject, NodeItems[static_cast<size_t>(index)], config->Small);
  SocketO->SelectCampaign->Publish(config, unlocked);
  node_map::PlayClip(*this, Clip, 0);
}

void C_LCampaign::OnBeginDrag() {
  // Reset even when the panel is already hidden, or the next press on that node would count as a
  // repeat.
  currentIndex = -1;
  if (node_map::ClosePanel(rightPanel, selectGameObject)) node_map::PlayClip(*this, Clip, 1);
}

void C_LCampaign::OnSelectShoreHold(Ref<ModeShoreHoldConfig>, bool) { currentIndex = -1; }

void C_LCampaign::OnAccountLevelChange() {
  TimeManager::ExecuteOnMainThread(Bind<&C_LCampaign::Nothing>(SelfRef(this)));
}
