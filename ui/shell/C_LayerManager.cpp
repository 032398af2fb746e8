/*
 * Turns requests arriving through SocketO into changes of one list, Layers, whose last element is
 * the top screen. A show request goes through CreateLayer, which instantiates a template, kept in
 * a cache by name, and then ShowLayer pushes the instance, numbers its canvas and picks the top
 * bar. HideLayer pops from the end, while HideLayerT and SetAsLastSibling can change the middle
 * and so let ValidateLayer renumber what remains. The game object's name doubles as the layer's
 * key for _lastLayer, the special list and the render mode. OnComponentAwake has to run first,
 * because the other methods use Layers unchecked.
 */
#include "ui/shell/C_LayerManager.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/text/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/VMF_DebugHelper.h"
#include "ui/texts/UITextContent.h"

using VelmorFW::EventDriven::Bind;

namespace {

bool Contains(const std::vector<Str>& names, const Str& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// A zero size delta makes the rectangle exactly as large as its anchors span, so a template with
// stretched anchors fills the parent whatever size it was saved with.
void Reset(const Ref<GameObject>& instance) {
  if (Ref<RectTransform> rect = instance->GetTransform().As<RectTransform>()) {
    rect->SetSizeDelta(Vector2::Zero());
  }
  instance->GetTransform()->SetLocalScale(Vector3::One());
}

// The asset manager's copy of a layer or top-bar template.
Ref<GameObject> LayerFromAssets(const Str& name) { return Resources::Load("UI/Layers/" + name.ValueOr("")); }

}  // namespace

const std::vector<Str>& C_LayerManager::SpecialLayers() {
  static const std::vector<Str> names{"E_LPopupOk",
                                      "E_LPopupPower",
                                      "E_LPopupReward",
                                      "E_LPopupConfirm",
                                      "E_LPopupChangeQuest",
                                      "E_LLoading",
                                      "E_LPopupNewFeed",
                                      "E_LPopupOffer",
                                      "E_LPopupLevel",
                                      "E_LPopupListButton",
                                      "E_LUpdateNameRegion",
                                      "E_LInviteReward",
                                      "E_LSoloReward",
                                      "E_LPopupBuyAmmo",
                                      "E_LPopupWatchAds",
                                      "E_LDownloadAssetBundle",
                                      "E_LTutorial",
                                      "E_LTutorialTurret",
                                      "E_LTutorialChest",
                                      "E_LPopupRecommended",
                                      "E_LSelectMap",
                                      "E_LPopupEnergy",
                                      "E_LPopupBuyBooster",
                                      "E_LPopupDailyGift",
                                      "E_LPopupDailyGift_New",
                                      "E_LPopupChestReward"};
  return names;
}

const std::vector<Str>& C_LayerManager::ResourceLayers() {
  static const std::vector<Str> names{"E_LDownloadData", "E_LBgCenter", "E_LPopupOk", "E_LPopupConfirm", "E_LLoading"};
  return names;
}

const std::vector<Str>& C_LayerManager::ChestLayers() {
  static const std::vector<Str> names{"E_LPopupChest", "E_LPopupBattleChest", "E_LPopupChestReward_New"};
  return names;
}

// IsSpecial reads this per-instance copy, so a change to specialLayer affects this manager only
// and leaves the static table alone.
C_LayerManager::C_LayerManager() {
  specialLayer = NewList<Str>();
  for (const Str& name : SpecialLayers()) specialLayer->push_back(name);
}

bool C_LayerManager::IsSpecial(const Str& name) const {
  return specialLayer && std::find(specialLayer->begin(), specialLayer->end(), name) != specialLayer->end();
}

// The value is stored before it is published, so a handler that asks for the last layer already
// gets the new name; without a socket it is stored silently.
void C_LayerManager::SetLastLayer(const Str& value) {
  _lastLayer = value;
  if (SocketO) SocketO->OnLastLayerChange->Publish(value);
}

void C_LayerManager::OnComponentAwake() {
  Layers = NewList<Ref<E_VMF_UI_Layer>>();
  // With UseResource off the bars wait for CreateLayer, which builds them when it first loads a
  // template from the assets.
  if (UseResource) BuildTopBars();
}

// Each registration here needs its counterpart in SocketUnlink. The ShowTopBar query is answered
// by GetTopBar, which finds a bar by name and leaves its visibility as it is.
void C_LayerManager::SocketLink() {
  auto& o = *SocketO;
  o.GetLayer->Register(Bind<&C_LayerManager::GetLayer>(this));
  o.GetPreLayer->Register(Bind<&C_LayerManager::GetPreLayer>(this));
  o.GetCurrentLayer->Register(Bind<&C_LayerManager::GetCurrentLayer>(this));
  o.ShowLayer->Register(Bind<&C_LayerManager::ShowLayer>(this));
  o.HideLayerT->Register(Bind<&C_LayerManager::HideLayerT>(this));
  o.HideLayer->Register(Bind<&C_LayerManager::HideLayer>(this));
  o.HideAllLayer->Register(Bind<&C_LayerManager::HideAllLayer>(this));
  o.ShowTopBar->Register(Bind<&C_LayerManager::GetTopBar>(this));
  // The cast picks the one-argument overload; the private one with a sorting order has the same
  // name, and Bind could not choose between them.
  o.ShowTopBarIndex->Register(Bind<static_cast<void (C_LayerManager::*)(int32_t)>(&C_LayerManager::ShowTopBar)>(this));
  o.HideTopBar->Register(Bind<&C_LayerManager::HideTopBar>(this));
  o.SetAsLastSibling->Register(Bind<&C_LayerManager::SetAsLastSibling>(this));
}

void C_LayerManager::OnComponentCreate() {
  if (!FirstLayer.IsNullOrEmpty()) ShowLayer(FirstLayer);
}

void C_LayerManager::SocketUnlink() {
  if (!SocketO) return;
  auto& o = *SocketO;
  o.GetLayer->UnRegister();
  o.GetPreLayer->UnRegister();
  o.GetCurrentLayer->UnRegister();
  o.ShowLayer->UnRegister();
  o.HideLayerT->UnRegister();
  o.HideLayer->UnRegister();
  o.HideAllLayer->UnRegister();
  o.ShowTopBar->UnRegister();
  o.ShowTopBarIndex->UnRegister();
  o.HideTopBar->UnRegister();
  o.SetAsLastSibling->UnRegister();
}

void C_LayerManager::OnComponentDestroy() {
  if (SocketO) SocketO->Dispose();
  // Drops the references to the templates; CreateLayer checks for a null map and would then load
  // without caching.
  prefabLayerCaches = nullptr;
}

// With the default Path, E_LPopupOk is loaded from "Layers/E_LPopupOk" when fromResources is set
// and from "UI/Layers/E_LPopupOk" otherwise.
Ref<GameObject> C_LayerManager::LoadTemplate(const Str& name, bool fromResources) {
  if (fromResources) return Resources::Load(Path.ValueOr("") + "/" + name.ValueOr(""));
  return LayerFromAssets(name);
}

// Returns null when the template is missing or carries no layer component; Layers is untouched
// either way, as the push is left to ShowLayer.
Ref<E_VMF_UI_Layer> C_LayerManager::CreateLayer(const Str& nameLayer) {
  Ref<GameObject> prefab;
  // A cached entry that has become null counts as a miss and is loaded again.
  if (!prefabLayerCaches || !prefabLayerCaches->TryGetValue(nameLayer, prefab) || !prefab) {
    prefab = nullptr;
    if (UseResource || Contains(ResourceLayers(), nameLayer)) {
      prefab = LoadTemplate(nameLayer, true);
    } else {
      prefab = LoadTemplate(nameLayer, false);
      BuildTopBars();
    }
    if (prefab && prefabLayerCaches) prefabLayerCaches->Set(nameLayer, prefab);
  }
  if (!prefab) return nullptr;
  Ref<GameObject> instance =
      Instantiate(prefab, Vector3::Zero(), prefab->GetTransform()->LocalRotation(), GetTransform());
  Reset(instance);
  // Shaped now, before the router passes anything in: what it passes is shaped already.
  if (UITextContent::IsAracbic()) {
    // A failure while shaping the texts is swallowed, so the layer still opens with its texts as
    // they are.
    try {
      instance->AddComponent<PersianArabicFix>()->fix();
    } catch (...) {
    }
  }
  Ref<E_VMF_UI_Layer> layer = instance->GetComponent<E_VMF_UI_Layer>();
  if (!layer) {
    // Not a layer: nothing may keep the instance.
    GameObject::Destroy(instance);
    return nullptr;
  }
  // HideLayer, HideLayerT and ValidateLayer read this name back to set _lastLayer and the render
  // mode, so it must equal the requested name exactly.
  instance->SetName(nameLayer.ValueOr(""));
  SetRenderMode(nameLayer, true);
  return layer;
}

// Builds the bars once; later calls return at the first check. A bar keeps the index of its name
// in TopBars, which is what a layer's IndexTopBar refers to.
void C_LayerManager::BuildTopBars() {
  if (_topBars || !TopBars || TopBars->empty()) return;
  _topBars = NewArray<Ref<E_VMF_UI_TopBar>>();
  // Sized up front, so when a template is missing and the loop stops, the remaining slots exist as
  // null, which the users of TopBarAt check for.
  _topBars->resize(TopBars->size());
  for (size_t i = 0; i < TopBars->size(); ++i) {
    const Str& name = (*TopBars)[i];
    Ref<GameObject> prefab = LoadTemplate(name, UseResource);
    if (!prefab) break;
    Ref<GameObject> bar = Instantiate(prefab, Vector3::Zero(), prefab->GetTransform()->LocalRotation(), GetTransform());
    bar->SetName(name.ValueOr(""));
    Reset(bar);
    (*_topBars)[i] = bar->GetComponent<E_VMF_UI_TopBar>();
  }
}

int32_t C_LayerManager::TopBarCount() const { return _topBars ? static_cast<int32_t>(_topBars->size()) : 0; }

Ref<E_VMF_UI_TopBar> C_LayerManager::TopBarAt(int32_t i) const {
  if (i < 0 || i >= TopBarCount()) return nullptr;
  return (*_topBars)[static_cast<size_t>(i)];
}

// Returns null, with the stack unchanged, when the name equals _lastLayer, the stack is full or no
// layer could be made, so callers have to test the result.
Ref<E_VMF_UI_Layer> C_LayerManager::ShowLayer(Str nameLayer) {
  if (nameLayer == _lastLayer) return nullptr;
  if (static_cast<int32_t>(Layers->size()) > MaxLayer) {
    VMF_DebugHelper::LogError(Str("UI Layer is max"));
    return nullptr;
  }
  Ref<E_VMF_UI_Layer> layer = CreateLayer(nameLayer);
  if (!layer) return nullptr;
  Layers->push_back(layer);
  layer->GetTransform()->SetLocalPosition(Vector3::Zero());
  layer->Canvas->overrideSorting = true;
  // Counted after the push: the third layer gets 6 and its top bar 7, which leaves 8 for the next
  // layer.
  layer->SetCanvasSortingOder(2 * static_cast<int32_t>(Layers->size()));
  layer->GetGameObject()->SetActive(true);
  SetLastLayer(nameLayer);
  // A special layer leaves the canvases below enabled, since the screen beneath stays visible
  // round it.
  if (!IsSpecial(nameLayer)) HideCanvas();
  // Comes after the canvas has its sorting order, from which the bar's own order is derived.
  CheckTopBar(layer);
  return layer;
}

void C_LayerManager::HideCanvas() {
  // Stops short of the top layer; written as i + 1 < size because size - 1 would wrap round on an
  // empty list.
  for (size_t i = 0; i + 1 < Layers->size(); ++i) {
    const Ref<E_VMF_UI_Layer>& layer = (*Layers)[i];
    if (layer && !layer->IsBackground && layer->Canvas) layer->Canvas->SetEnabled(false);
  }
}

// Shows the bar the layer asks for just above its canvas. A layer that wants no bar, or names one
// that does not exist, changes nothing, so the bars already up stay up.
void C_LayerManager::CheckTopBar(const Ref<E_VMF_UI_Layer>& layer) {
  if (!_topBars || !layer || !layer->ShowTopBar) return;
  if (!TopBarAt(layer->IndexTopBar)) return;
  const size_t n = Layers->size();
  Ref<E_VMF_UI_Layer> below = n >= 2 ? (*Layers)[n - 2] : Ref<E_VMF_UI_Layer>();
  for (int32_t i = 0; i < TopBarCount(); ++i) {
    Ref<E_VMF_UI_TopBar> bar = TopBarAt(i);
    if (!bar) continue;
    if (i == layer->IndexTopBar) {
      bar->GetGameObject()->SetActive(true);
      bar->GetTransform()->SetLocalPosition(Vector3::Zero());
      bar->Canvas->overrideSorting = true;
      bar->Canvas->SetSortingOrder(layer->Canvas->SortingOrder() + 1);
    } else if (bar->GetGameObject()->ActiveSelf()) {
      // The bar of the layer directly below stays active: if a popup with bar 1 opens over a
      // screen with bar 0, both are shown, and any other bar is switched off.
      bool keep = below && below->ShowTopBar && below->IndexTopBar == i;
      if (!keep) bar->GetGameObject()->SetActive(false);
    }
  }
}

// Publishes first, so that subscribers receive the layer before its game object is destroyed. The
// entry in Layers is left to the caller to erase.
void C_LayerManager::Remove(const Ref<E_VMF_UI_Layer>& layer) {
  SocketO->OnLayerRemoved->Publish(layer);
  GameObject::Destroy(layer->GetGameObject());
}

void C_LayerManager::HideLayer(int32_t iHide, bool /*isReload*/) {
  if (iHide < 1 || Layers->empty()) return;
  // A count above the stack's size removes every layer and stops.
  const int32_t n = static_cast<int32_t>(Layers->size());
  iHide = std::min(iHide, n);
  // n stays fixed while the list shrinks by one each turn, so index is the last element each time:
  // with n = 5 and iHide = 2 it removes 4, then 3.
  for (int32_t k = 0; k < iHide; ++k) {
    const int32_t index = n - 1 - k;
    // For the bottom layer below is 0, the layer itself, which keeps the lookup in range;
    // belowLayer is null then, so every active bar is hidden.
    const int32_t below = index == 0 ? 0 : index - 1;
    Ref<E_VMF_UI_Layer> belowLayer = index >= 1 ? (*Layers)[static_cast<size_t>(below)] : Ref<E_VMF_UI_Layer>();
    if (_topBars) {
      for (int32_t i = 0; i < TopBarCount(); ++i) {
        Ref<E_VMF_UI_TopBar> bar = TopBarAt(i);
        if (!bar || !bar->GetGameObject()->ActiveSelf()) continue;
        if (belowLayer && belowLayer->ShowTopBar && belowLayer->IndexTopBar == i) continue;
        bar->GetGameObject()->SetActive(false);
      }
    }
    Ref<E_VMF_UI_Layer> atBelow = (*Layers)[static_cast<size_t>(below)];
    if (atBelow->Canvas) atBelow->Canvas->SetEnabled(true);
    SetLastLayer(Str(atBelow->GetGameObject()->Name()));
    Ref<E_VMF_UI_Layer> removed = (*Layers)[static_cast<size_t>(index)];
    // The name is read here because Remove destroys the game object that holds it.
    SetRenderMode(Str(removed->GetGameObject()->Name()), false);
    Remove(removed);
    Layers->erase(Layers->begin() + index);
    BeginUnloading();
  }
}

// T serves as a type key: the lowest layer of its type is removed, which need not be T itself, and
// at most one goes.
void C_LayerManager::HideLayerT(Ref<E_VMF_UI_Layer> T, bool /*isReload*/) {
  if (Layers->empty()) return;
  LayerType type = LayerType::OfLayer(T);
  for (size_t i = 0; i < Layers->size(); ++i) {
    Ref<E_VMF_UI_Layer> layer = (*Layers)[i];
    if (!type.Matches(layer)) continue;
    SetRenderMode(Str(layer->GetGameObject()->Name()), false);
    Remove(layer);
    Layers->erase(Layers->begin() + static_cast<ptrdiff_t>(i));
    // Leaving the loop right after the erase matters, as the index no longer points at the element
    // it was checked against.
    break;
  }
  ValidateLayer();
  BeginUnloading();
}

// Restores numbering, top bar, canvas and last name after a change anywhere in the stack. Without
// it a removed middle layer would leave a gap in the orders, and a raised one would keep its old,
// lower number.
void C_LayerManager::ValidateLayer() {
  if (Layers->empty()) {
    SetLastLayer(Str(""));
    return;
  }
  for (size_t i = 0; i < Layers->size(); ++i) {
    const Ref<E_VMF_UI_Layer>& layer = (*Layers)[i];
    const int32_t order = 2 * static_cast<int32_t>(i) + 2;
    layer->SetCanvasSortingOder(order);
    // Each call moves the same bar, number 0, so it ends above the highest layer that shows a bar;
    // CheckTopBar then applies the top layer's own choice.
    if (layer->ShowTopBar) ShowTopBar(0, order);
  }
  Ref<E_VMF_UI_Layer> top = Layers->back();
  CheckTopBar(top);
  if (top->Canvas) top->Canvas->SetEnabled(true);
  SetLastLayer(Str(top->GetGameObject()->Name()));
  if (_lastLayer == "E_LLoadingMap") HideTopBar();
  // The top is drawn over the screen beneath it, whose canvas may have been disabled by a full
  // screen that has since gone.
  if (IsSpecial(_lastLayer) && Layers->size() >= 2) {
    const Ref<E_VMF_UI_Layer>& below = (*Layers)[Layers->size() - 2];
    if (below->Canvas) below->Canvas->SetEnabled(true);
  }
}

void C_LayerManager::HideAllLayer() {
  List<Ref<E_VMF_UI_Layer>> layers = Layers;
  // The stack is replaced before the first message goes out, so a handler that queries or changes
  // Layers meets the new list and cannot disturb this loop.
  Layers = NewList<Ref<E_VMF_UI_Layer>>();
  for (const Ref<E_VMF_UI_Layer>& layer : *layers) {
    SetLastLayer(Str(layer->GetGameObject()->Name()));
    Remove(layer);
  }
}

// Finds the layer by identity, not type. Raising A in A, B, C gives B, C, A with orders 2, 4, 6.
void C_LayerManager::SetAsLastSibling(Ref<E_VMF_UI_Layer> obj) {
  auto it = std::find_if(Layers->begin(), Layers->end(), [&](const Ref<E_VMF_UI_Layer>& l) { return l == obj; });
  if (it == Layers->end()) return;
  // Holds its own reference, because erase invalidates the iterator.
  Ref<E_VMF_UI_Layer> layer = *it;
  Layers->erase(it);
  Layers->push_back(layer);
  ValidateLayer();
}

// Searches from the bottom, so of two open layers of one type the lower is returned; null when
// none is open.
Ref<E_VMF_UI_Layer> C_LayerManager::GetLayer(LayerType item) {
  for (const Ref<E_VMF_UI_Layer>& layer : *Layers)
    if (item.Matches(layer)) return layer;
  return nullptr;
}

Ref<E_VMF_UI_Layer> C_LayerManager::GetCurrentLayer() { return Layers->empty() ? nullptr : Layers->back(); }

Ref<E_VMF_UI_Layer> C_LayerManager::GetPreLayer() {
  return Layers->size() < 2 ? nullptr : (*Layers)[Layers->size() - 2];
}

Ref<E_VMF_UI_TopBar> C_LayerManager::GetTopBar(Str nameLayer) {
  for (int32_t i = 0; i < TopBarCount(); ++i) {
    Ref<E_VMF_UI_TopBar> bar = TopBarAt(i);
    if (bar && nameLayer == std::string_view(bar->GetGameObject()->Name())) return bar;
  }
  return nullptr;
}

void C_LayerManager::ShowTopBar(int32_t index, int32_t order) {
  Ref<E_VMF_UI_TopBar> bar = TopBarAt(index);
  if (!bar) return;
  bar->GetGameObject()->SetActive(true);
  bar->GetTransform()->SetLocalPosition(Vector3::Zero());
  bar->Canvas->overrideSorting = true;
  bar->Canvas->SetSortingOrder(order + 1);
}

// Clears all bars first, so only the requested one is up afterwards; with an empty stack or an
// unknown index none is.
void C_LayerManager::ShowTopBar(int32_t index) {
  HideTopBar();
  Ref<E_VMF_UI_Layer> top = GetCurrentLayer();
  if (top && top->Canvas) ShowTopBar(index, top->Canvas->SortingOrder());
}

void C_LayerManager::HideTopBar() {
  for (int32_t i = 0; i < TopBarCount(); ++i)
    if (Ref<E_VMF_UI_TopBar> bar = TopBarAt(i)) bar->GetGameObject()->SetActive(false);
}

// Names outside ChestLayers fall through, so callers pass the name of any layer they open or
// close.
void C_LayerManager::SetRenderMode(const Str& layerName, bool show) {
  if (!Contains(ChestLayers(), layerName) || !canvas) return;
  canvas->renderMode = show ? RenderMode::ScreenSpaceOverlay : RenderMode::ScreenSpaceCamera;
}

void C_LayerManager::BeginUnloading() { StartCoroutine(UnloadAssets()); }

Routine C_LayerManager::UnloadAssets() {
  Resources::UnloadUnusedAssets();
  co_await WaitForNextFrame();
  // A full collection would follow here; memory is freed as soon as nothing holds it.
}

#define SHOREHOLD_UI_SET SocketO_LayerManager
#define SHOREHOLD_UI_ROWS "ui/shell/SocketO_LayerManagerRows.inl"
#define SHOREHOLD_UI_BASE UiMessageSet
#define SHOREHOLD_UI_BASE_REGISTRY nullptr
#include "ui/shell/MessageSetRegistry.inl"
