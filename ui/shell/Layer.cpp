#include "ui/shell/Layer.h"

#include "engine/text/RtlShaper.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

LayerType LayerType::OfLayer(const Ref<E_VMF_UI_Layer>& layer) {
  if (layer.IsNull()) return {};
  return {&typeid(*layer.Get())};
}

bool LayerType::Matches(const Ref<E_VMF_UI_Layer>& layer) const {
  return info != nullptr && !layer.IsNull() && typeid(*layer.Get()) == *info;
}

std::string LayerType::Name() const { return info ? shell_detail::DemangledName(info->name()) : std::string(); }

const MessageRegistry& SocketO_VMF_UI_Layer::Registry() {
  static const MessageRegistry registry(
      "SocketO_VMF_UI_Layer",
      {MessageRow{"HideThis", MessageKind::Event, MessageTraits<VelmorFW::EventDriven::TED_VoidMessage<>>::Ops(),
                  &shell_detail::FieldOf<SocketO_VMF_UI_Layer, &SocketO_VMF_UI_Layer::HideThis>}},
      nullptr);
  return registry;
}

Ref<::C_VMF_UI_Layer> E_VMF_UI_Layer::C_VMF_UI_Layer() {
  if (!_C_VMF_UI_Layer) _C_VMF_UI_Layer = GetComponent<::C_VMF_UI_Layer>();
  if (!_C_VMF_UI_Layer) _C_VMF_UI_Layer = GetGameObject()->AddComponent<::C_VMF_UI_Layer>();
  if (!_C_VMF_UI_Layer) return GetComponent<::C_VMF_UI_Layer>();
  return _C_VMF_UI_Layer;
}

void E_VMF_UI_Layer::SetCanvasSortingOder(int32_t sortingOder) {
  Canvas->SetSortingOrder(sortingOder);
  SocketO_SortingOrderChanged->Publish(sortingOder);
}

#define SHOREHOLD_UI_SET SocketI_Layer
#define SHOREHOLD_UI_ROWS "ui/shell/SocketI_LayerRows.inl"
#define SHOREHOLD_UI_BASE UiMessageSet
#define SHOREHOLD_UI_BASE_REGISTRY nullptr
#include "ui/shell/MessageSetRegistry.inl"

#define SHOREHOLD_UI_SET SocketO_Layer
#define SHOREHOLD_UI_ROWS "ui/shell/SocketO_LayerRows.inl"
#define SHOREHOLD_UI_BASE UiMessageSet
#define SHOREHOLD_UI_BASE_REGISTRY nullptr
#include "ui/shell/MessageSetRegistry.inl"

void PersianArabicFix::fix() {
  try {
    for (const Ref<Text>& text : GetComponentsInChildren<Text>(true)) {
      text->SetText(RtlShaper::Fix(text->GetText()));
    }
  } catch (...) {
    // The texts rewritten so far stay rewritten; the layer stays usable.
  }
}
