#pragma once
// The layer stack of the menu scene: creates screen layers from their templates by name, keeps
// them bottom to top, gives each the canvas sorting order of its place (2i + 2; a top bar its
// layer's order + 1), disables the canvases hidden under a full screen, shows the top bar the top
// layer asks for, and destroys layers again. All of it on the main loop, reached through SocketO.
//
// Limits: 16 layers fit (more than MaxLayer = 15 are refused), the name shown last is refused,
// and a layer is never reused. Removing more layers than the stack holds removes them all.
#include <cstdint>

#include "base/Base.h"
#include "framework/VMF_Component.h"
#include "ui/shell/Layer.h"

class Camera;

class SocketO_LayerManager : public UiMessageSet {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LayerManager
#define SHOREHOLD_UI_ROWS "ui/shell/SocketO_LayerManagerRows.inl"
#define SHOREHOLD_UI_BASE UiMessageSet
#include "ui/shell/MessageSetBody.inl"
};

// The stack asks nothing of other components.
class SocketI_LayerManager {};

class C_LayerManager : public VMF_UIComponent {
 public:
  // The 26 layers drawn over the screen below them.
  static const std::vector<Str>& SpecialLayers();
  // The layers that always come from the packaged resources.
  static const std::vector<Str>& ResourceLayers();
  // The layers that switch the root canvas to overlay rendering while shown.
  static const std::vector<Str>& ChestLayers();

  Ref<SocketO_LayerManager> SocketO = New<SocketO_LayerManager>();
  bool UseResource = true;
  Str FirstLayer = Str("");
  Ref<Camera> UiCamera;
  Ref<::Canvas> canvas;
  List<Ref<E_VMF_UI_Layer>> Layers;
  Str Path = Str("Layers");
  int32_t MaxLayer = 15;
  Array<Str> TopBars;
  Array<Ref<E_VMF_UI_TopBar>> _topBars;
  Map<Str, Ref<GameObject>> prefabLayerCaches = NewMap<Str, Ref<GameObject>>();
  List<Str> specialLayer;

  C_LayerManager();

  void OnComponentAwake() override;
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  // The last-layer name; every write publishes OnLastLayerChange, an unchanged value too.
  const Str& LastLayer() const { return _lastLayer; }
  void SetLastLayer(const Str& value);
  Str GetLastLayer() { return _lastLayer; }

  Ref<E_VMF_UI_Layer> ShowLayer(Str nameLayer);
  void HideLayerT(Ref<E_VMF_UI_Layer> T, bool isReload);
  void HideLayer(int32_t iHide, bool isReload);
  void HideAllLayer();
  void SetAsLastSibling(Ref<E_VMF_UI_Layer> obj);
  Ref<E_VMF_UI_Layer> GetLayer(LayerType item);
  Ref<E_VMF_UI_Layer> GetCurrentLayer();
  Ref<E_VMF_UI_Layer> GetPreLayer();
  Ref<E_VMF_UI_TopBar> GetTopBar(Str nameLayer);
  void ShowTopBar(int32_t index);
  void HideTopBar();
  void ValidateLayer();

  bool IsSpecial(const Str& name) const;

 private:
  Ref<E_VMF_UI_Layer> CreateLayer(const Str& nameLayer);
  Ref<GameObject> LoadTemplate(const Str& name, bool fromResources);
  void BuildTopBars();
  void HideCanvas();
  void CheckTopBar(const Ref<E_VMF_UI_Layer>& layer);
  void ShowTopBar(int32_t index, int32_t order);
  void SetRenderMode(const Str& layerName, bool show);
  void Remove(const Ref<E_VMF_UI_Layer>& layer);
  void BeginUnloading();
  Routine UnloadAssets();
  int32_t TopBarCount() const;
  Ref<E_VMF_UI_TopBar> TopBarAt(int32_t i) const;

  Str _lastLayer = Str("");
};
