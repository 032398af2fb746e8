/*
 * Drives the waiting overlay through its component callbacks and the messages it listens to. Awake
 * blocks the sibling layers, create starts the clock in TimeToShow with the canvas off, and each
 * update compares the elapsed time with the two limits, to show the overlay or to ask for its
 * closing. All overlays share one list that counts how many of them block each canvas group, so
 * the destroy callback has to run for an overlay that blocked, or its groups go on refusing
 * presses.
 */
#include "ui/screens/hub/Loading.h"

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Controls.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/texts/InGameContent.h"
#include "ui/texts/UITextContent.h"

using VelmorFW::EventDriven::Bind;

// These macros steer the registry include below. The rows file is the same one the header expands
// into the class body, so a single list yields both the declared messages and the registered ones.
#define SHOREHOLD_UI_SET SocketO_LLoading
#define SHOREHOLD_UI_ROWS "ui/screens/hub/SocketO_LLoadingRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

namespace {

// The full screens and popups over which the overlay hides itself (exact entity types, by name,
// so that screens not built yet are named too).
constexpr const char* kCovering[] = {"E_LArsenal",
                                     "E_LArsenalWeapon",
                                     "E_LArsenalTurretUpgrade",
                                     "E_LArsenalSupporterUpgrade",
                                     "E_LMailBox",
                                     "E_LQuest",
                                     "E_LSetting",
                                     "E_LShopCash",
                                     "E_LLeaderBoard",
                                     "E_LUIChat",
                                     "E_LFriend",
                                     "E_LSlotMachine",
                                     "E_LLobby",
                                     "E_LCampaign",
                                     "E_LCampaignRank",
                                     "E_LPopupChest",
                                     "E_LPopupBattleChest",
                                     "E_LPopupLevel"};

// Unscaled time, so slowing or pausing game time does not stretch the overlay's limits. TimeToShow
// has meaning only against this same clock.
float Now() { return Time::UnscaledTime(); }

// The overlays' blocks of one canvas group. Overlays overlap: one opens in the frame the last one
// was hidden, before that one is removed at the frame's end, and would take the group's refusal for
// the state to give back. So the group takes presses again, with the state it had before the first
// block, only once every overlay that blocked it is gone. Main thread only.
struct GroupBlock {
  // Weak, so that a record does not keep the group of a closed layer alive.
  std::weak_ptr<CanvasGroup> group;
  bool interactable = true;
  // Overlays still blocking the group. Example: A blocks (1, state true saved), B blocks (2, saved
  // state untouched), A goes (1, still refused), B goes (0, true is given back).
  int holders = 0;
};
std::vector<GroupBlock>& GroupBlocks() {
  static std::vector<GroupBlock> blocks;
  return blocks;
}
// Sweeps out records of vanished groups before searching. The pointer it returns leads into the
// vector, so it must not be kept across a push, an erase or another BlockOf call.
GroupBlock* BlockOf(const CanvasGroup* group) {
  std::vector<GroupBlock>& blocks = GroupBlocks();
  std::erase_if(blocks, [](const GroupBlock& b) { return b.group.expired(); });
  for (GroupBlock& b : blocks)
    if (b.group.lock().get() == group) return &b;
  return nullptr;
}

}  // namespace

void C_LLoading::OnComponentAwake() {
  syncLabel = UITextContent::ui_sync_data();
  BlockBelow();
}

void C_LLoading::SocketLink() {
  SocketO->ReShow->Register(Bind<&C_LLoading::ReShow>(this));
  SocketO->ShowBackBtn->Register(Bind<&C_LLoading::ShowBackBtn>(this));
  SocketO->LayerCreate->Register(Bind<&C_LLoading::LayerCreate>(this));
  SocketO->LayerReCreate->Register(Bind<&C_LLoading::LayerReCreate>(this));
  SocketO->LayerDestroy->Register(Bind<&C_LLoading::LayerDestroy>(this));
  // This event belongs to the class, not to the overlay, and outlives it; SocketUnlink has to take
  // the listener off.
  C_LocalDatabaseManager::SocketO_Send.AddListener(Bind<&C_LLoading::OnSend>(this));
  if (BackBtn) {
    BackBtn->onClick.AddListener(UiCall<>::Bind<&C_LLoading::BackClicked>(SelfRef(this)));
  }
}

void C_LLoading::OnComponentCreate() {
  // Only the canvas is switched off, not the object, so that updates keep coming and can switch it
  // on later.
  if (CanvasCompoment) CanvasCompoment->SetEnabled(false);
  TimeToShow = Now();
  if (syncTxt && Below("E_LFriend")) syncTxt->SetText(ButtonContent::Loading());
}

void C_LLoading::OnComponentUpdate() {
  float elapsed = Now() - TimeToShow;
  // The Enabled test makes this a single step: the placements are worked out once, as the overlay
  // appears, from the layer below it at that moment.
  if (elapsed > LifeTimeMin && CanvasCompoment && !CanvasCompoment->Enabled()) {
    CanvasCompoment->SetEnabled(true);
    ApplyPlacements();
  }
  if (elapsed > LifeTimeMax && !isDestroy) {
    // Set before publishing, since elapsed stays above the limit in later frames and would publish
    // again.
    isDestroy = true;
    SocketO->HideThis->Publish();
  }
}

void C_LLoading::SocketUnlink() {
  SocketO->ReShow->UnRegister();
  SocketO->ShowBackBtn->UnRegister();
  SocketO->LayerCreate->UnRegister();
  SocketO->LayerReCreate->UnRegister();
  SocketO->LayerDestroy->UnRegister();
  // The binding is built afresh, not stored, so it has to name the same method and object as the
  // one added in SocketLink.
  C_LocalDatabaseManager::SocketO_Send.RemoveListener(Bind<&C_LLoading::OnSend>(this));
  if (BackBtn) {
    BackBtn->onClick.RemoveListener(UiCall<>::Bind<&C_LLoading::BackClicked>(SelfRef(this)));
  }
}

void C_LLoading::OnComponentDestroy() {
  UnblockBelow();
  SocketO->Dispose();
}

// Asks the stack anew at each call, so the answer at creation may differ from the one when the
// overlay appears. With no layer below, no name matches.
bool C_LLoading::Below(const char* screen) {
  Ref<E_VMF_UI_Layer> below = AskStack<StackQuery::GetPreLayer>(*this)->Call();
  if (!below) return false;
  // By its type, or by its layer name for a screen of a higher room.
  return LayerType::OfLayer(below).Name() == screen ||
         (below->GetGameObject() && below->GetGameObject()->Name() == screen);
}

void C_LLoading::ApplyPlacements() {
  auto place = [this](const Ref<GameObject>& dimming, Vector2 icon, Vector2 line) {
    // Each part is optional and handled by itself; the normal dimming goes off even where the
    // special one is absent.
    if (dimming) dimming->SetActive(true);
    if (Dimmlayer) Dimmlayer->SetActive(false);
    if (LoadingIcon) LoadingIcon->SetAnchoredPosition(icon);
    if (syncTxt) RectTransform::Of(syncTxt->GetTransform().Get())->SetAnchoredPosition(line);
  };
  if (Below("E_LUIChat")) place(DimmlayerFriend, {195, -1}, {195, -146});
  if (Below("E_LLeaderBoard")) place(DimmlayerLeaderBoard, {141.01f, -109}, {141.01f, -252});
}

// Restarts both limits without hiding a visible canvas. With the default 10 seconds, a call 8
// seconds after the start moves the closing to just past 18.
void C_LLoading::ReShow() { TimeToShow = Now(); }

void C_LLoading::ShowBackBtn() {
  if (BackBtn) BackBtn->GetGameObject()->SetActive(true);
}

void C_LLoading::LayerCreate(Ref<E_VMF_UI_Layer> layer) {
  if (!layer) return;
  // By its type, or by its layer name for a screen whose type carries a name of its own.
  const std::string type = LayerType::OfLayer(layer).Name();
  const std::string own = layer->GetGameObject() ? layer->GetGameObject()->Name() : std::string();
  // Either name is enough, and the first match ends the search. The whole object is switched off
  // here, not just the canvas.
  for (const char* name : kCovering) {
    if (type == name || own == name) {
      GetGameObject()->SetActive(false);
      return;
    }
  }
}

void C_LLoading::OnSend(int32_t sent, int32_t total) {
  if (syncTxt) {
    // With the default label, 3 of 10 reads "Sync data to server 3/10". This replaces any line set
    // earlier, such as the loading text over the friends screen.
    syncTxt->SetText(Str(syncLabel.ValueOr("") + " " + std::to_string(sent) + "/" + std::to_string(total)));
  }
}

void C_LLoading::BackClicked() { SocketO->HideThis->Publish(); }

void C_LLoading::BlockBelow() {
  Ref<Transform> parent = GetTransform()->Parent();
  if (!parent) return;
  const Transform* own = GetTransform().Get();
  // Covers the siblings present now, when the overlay awakes; a layer added to the parent later is
  // not visited.
  for (const Ref<Transform>& sibling : parent->Children()) {
    if (!sibling || sibling.Get() == own) continue;
    Ref<GameObject> obj = sibling->GetGameObject();
    Ref<CanvasGroup> group = obj->GetComponent<CanvasGroup>();
    // A layer without a group gets one, and keeps it after the overlay has gone.
    if (!group) group = obj->AddComponent<CanvasGroup>();
    if (GroupBlock* held = BlockOf(group.Get())) {
      ++held->holders;
    } else {
      // The state has to be saved before the line below clears it. A further overlay would read
      // false here, which is why it raises the holder count instead.
      GroupBlocks().push_back({group.Shared(), group->interactable, 1});
    }
    blocked_.push_back(group.Shared());
    group->interactable = false;
  }
}

void C_LLoading::UnblockBelow() {
  for (const std::weak_ptr<CanvasGroup>& blocked : blocked_) {
    std::shared_ptr<CanvasGroup> group = blocked.lock();
    GroupBlock* held = group ? BlockOf(group.get()) : nullptr;
    // The count drops for each group still alive, and the group is released when it reaches 0. A
    // group destroyed meanwhile has nothing to restore, and its record goes at the next BlockOf
    // sweep.
    if (!held || --held->holders > 0) continue;
    group->interactable = held->interactable;
    // The saved state is read before this erase, which leaves held dangling.
    std::erase_if(GroupBlocks(), [&](const GroupBlock& b) { return &b == held; });
  }
  blocked_.clear();
}

// The member has the same name as its type and hides it inside this class, so the type needs the
// leading "::".
void E_LLoading::SocketLink() { C_LLoading = GetComponent<::C_LLoading>(); }

void E_LLoading::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LLoading");
  // A second call leaves the first registration in place. The function registered below builds a
  // new object tree at each run.
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LLoading");
    Ref<::C_LLoading> loading = root->AddComponent<::C_LLoading>();
    loading->CanvasCompoment = root->GetComponent<::Canvas>();
    loading->Dimmlayer = RectTransform::Create("Dimm", root->GetTransform());
    loading->Dimmlayer->AddComponent<Image>();
    // The chat's and the leaderboard's own dimming, off until the overlay stands over them.
    for (bool leaderboard : {true, false}) {
      Ref<GameObject> dim = RectTransform::Create(leaderboard ? "DimmLeaderBoard" : "DimmFriend", root->GetTransform());
      dim->AddComponent<Image>();
      dim->SetActive(false);
      (leaderboard ? loading->DimmlayerLeaderBoard : loading->DimmlayerFriend) = dim;
    }
    Ref<GameObject> icon = RectTransform::Create("LoadingIcon", root->GetTransform());
    icon->AddComponent<Image>();
    loading->LoadingIcon = icon->GetTransform().As<RectTransform>();
    loading->syncTxt = LayerTemplates::AddText(root, "SyncText", Str(""));
    loading->BackBtn = LayerTemplates::AddButton(root, "BackBtn", Str(""));
    // Off until a ShowBackBtn message arrives; a press on it asks for the closing just as the time
    // limit does.
    loading->BackBtn->GetGameObject()->SetActive(false);
    Ref<E_LLoading> entity = root->AddComponent<E_LLoading>();
    LayerTemplates::Finish(entity, {loading}, false, 0, false);
    return root;
  });
}
