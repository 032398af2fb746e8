/*
 * Identifies layers by class or object name, gives a layer its closing component and canvas order,
 * and keeps the list of stack queries that screens ask. RecordStackAsk fills that list from the
 * initialisers of the template variables behind AskStack, and StackQueriesAsked reads it back for
 * one class. The macro blocks hand the row files of SocketI_Layer and SocketO_Layer to one shared
 * include. PersianArabicFix works apart from the rest, on the texts of its own object.
 */
#include "ui/shell/Layer.h"

#include <algorithm>

#include "engine/text/RtlShaper.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

LayerType LayerType::OfLayer(const Ref<E_VMF_UI_Layer>& layer) {
  if (layer.IsNull()) return {};
  return {&typeid(*layer.Get()), {}};
}

bool LayerType::Matches(const Ref<E_VMF_UI_Layer>& layer) const {
  if (layer.IsNull()) return false;
  // typeid on the object yields its most derived class, so a LayerType made for a base class does
  // not match a layer derived from it. The name counts only when there is no type, and an empty
  // LayerType matches nothing.
  if (info) return typeid(*layer.Get()) == *info;
  return !name.empty() && layer->GetGameObject() && layer->GetGameObject()->Name() == name;
}

std::string LayerType::Name() const { return info ? shell_detail::DemangledName(info->name()) : name; }

const MessageRegistry& SocketO_VMF_UI_Layer::Registry() {
  static const MessageRegistry registry(
      "SocketO_VMF_UI_Layer",
      {MessageRow{"HideThis", MessageKind::Event, MessageTraits<VelmorFW::EventDriven::TED_VoidMessage<>>::Ops(),
                  &shell_detail::FieldOf<SocketO_VMF_UI_Layer, &SocketO_VMF_UI_Layer::HideThis>}},
      nullptr);
  return registry;
}

Ref<::C_VMF_UI_Layer> E_VMF_UI_Layer::C_VMF_UI_Layer() {
  // The member caches the component, so the lookup and the adding happen only while it is still
  // empty.
  if (!_C_VMF_UI_Layer) _C_VMF_UI_Layer = GetComponent<::C_VMF_UI_Layer>();
  if (!_C_VMF_UI_Layer) _C_VMF_UI_Layer = GetGameObject()->AddComponent<::C_VMF_UI_Layer>();
  if (!_C_VMF_UI_Layer) return GetComponent<::C_VMF_UI_Layer>();
  return _C_VMF_UI_Layer;
}

void E_VMF_UI_Layer::SetCanvasSortingOder(int32_t sortingOder) {
  // The canvas changes before the message goes out, so a subscriber that reads the canvas finds
  // the new order.
  Canvas->SetSortingOrder(sortingOder);
  SocketO_SortingOrderChanged->Publish(sortingOder);
}

#define SHOREHOLD_UI_SET SocketI_Layer
#define SHOREHOLD_UI_ROWS "ui/shell/SocketI_LayerRows.inl"
#define SHOREHOLD_UI_BASE UiMessageSet
#define SHOREHOLD_UI_BASE_REGISTRY nullptr
#include "ui/shell/MessageSetRegistry.inl"

const char* StackQueryName(StackQuery query) {
  switch (query) {
    case StackQuery::GetLayer:
      return "GetLayer";
    case StackQuery::GetLastLayer:
      return "GetLastLayer";
    case StackQuery::GetPreLayer:
      return "GetPreLayer";
    case StackQuery::GetCurrentLayer:
      return "GetCurrentLayer";
    case StackQuery::ShowLayer:
      return "ShowLayer";
    case StackQuery::ShowTopbar:
      return "ShowTopbar";
  }
  return "";
}

namespace {
struct StackAsk {
  const std::type_info* owner;
  StackQuery query;
};
// Filled while the program starts (each AskStack of a class's code adds its entry once) and read
// by the route test after.
std::vector<StackAsk>& StackAsks() {
  // A function-local static is built on the first call, so initialisers in other source files can
  // record entries whatever order they run in.
  static std::vector<StackAsk> asks;
  return asks;
}
}  // namespace

void shell_detail::RecordStackAsk(const std::type_info& owner, StackQuery query) {
  StackAsks().push_back({&owner, query});
}

std::vector<StackQuery> StackQueriesAsked(const std::type_info& owner) {
  std::vector<StackQuery> asked;
  // The type_info objects are compared by value, not by address, because one type may have several
  // of them. Repeated queries are dropped and the rest keep the order of recording.
  for (const StackAsk& a : StackAsks())
    if (*a.owner == owner && std::find(asked.begin(), asked.end(), a.query) == asked.end()) asked.push_back(a.query);
  return asked;
}

#define SHOREHOLD_UI_SET SocketO_Layer
#define SHOREHOLD_UI_ROWS "ui/shell/SocketO_LayerRows.inl"
#define SHOREHOLD_UI_BASE UiMessageSet
#define SHOREHOLD_UI_BASE_REGISTRY nullptr
#include "ui/shell/MessageSetRegistry.inl"

void PersianArabicFix::fix() {
  // The try encloses the whole loop: the first text that throws ends the pass, and the texts after
  // it keep their old content.
  try {
    for (const Ref<Text>& text : GetComponentsInChildren<Text>(true)) {
      const Str& current = text->GetText();
      // A catalogue term the template put in is fixed already; fixing it again would reverse it.
      if (current.IsNull() || RtlShaper::IsFixed(current.Value())) continue;
      text->SetText(RtlShaper::Fix(current));
    }
  } catch (...) {
    // The texts rewritten so far stay rewritten; the layer stays usable.
  }
}
