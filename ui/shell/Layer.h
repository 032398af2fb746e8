#pragma once
// What every screen layer shares: the base entity E_VMF_UI_Layer (its canvas and top-bar wish),
// the base layer component C_VMF_UI_Layer whose one message HideThis closes any layer, the base
// message sets SocketI_Layer and SocketO_Layer that screens' sets derive from, and the
// right-to-left fix the layer stack applies to new layers in Arabic and Persian.
//
// A layer is a template named after its screen ("E_LPopupOk"); the stack instantiates it, wires
// nothing itself and destroys it on removal. Layers are never reused.
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "base/Base.h"
#include "framework/TED_VoidMessage.h"
#include "framework/VMF_ExtendEntity.h"
#include "ui/shell/MessageSet.h"

class Canvas;
class E_VMF_UI_Layer;
class E_VMF_UI_TopBar;

// A layer's entity type, as the stack finds and removes layers: by exact type.
struct LayerType {
  const std::type_info* info = nullptr;
  // A layer known only by its object's name: one of a higher layer's screens, whose class this
  // code cannot name.
  std::string name;
  template <class T>
  static LayerType Of() {
    return {&typeid(T), {}};
  }
  static LayerType Named(std::string objectName) { return {nullptr, std::move(objectName)}; }
  // The exact type of a layer (none for an empty reference).
  static LayerType OfLayer(const Ref<E_VMF_UI_Layer>& layer);
  bool Matches(const Ref<E_VMF_UI_Layer>& layer) const;
  std::string Name() const;
  friend bool operator==(const LayerType& a, const LayerType& b) {
    if (!a.info && !b.info) return a.name == b.name;
    return a.info == b.info || (a.info && b.info && *a.info == *b.info);
  }
};

class SocketO_VMF_UI_Layer : public UiMessageSet {
 public:
  Ref<VelmorFW::EventDriven::TED_VoidMessage<>> HideThis = New<VelmorFW::EventDriven::TED_VoidMessage<>>();
  static const MessageRegistry& Registry();
  const MessageRegistry& SetRegistry() const override { return Registry(); }
  void Dispose() override { HideThis.Reset(); }
};

// Present on every layer, so that any layer can be closed by one message.
class C_VMF_UI_Layer : public VMF_UIComponent {
 public:
  Ref<SocketO_VMF_UI_Layer> SocketO = New<SocketO_VMF_UI_Layer>();
  void OnComponentAwake() override {}
  void SocketLink() override {}
  void OnComponentCreate() override {}
  void OnComponentUpdate() override {}
  void SocketUnlink() override {}
  void OnComponentDestroy() override {}
};

// The entity of a top bar.
class E_VMF_UI_TopBar : public VMF_UIExtendEntity {
 public:
  Ref<::Canvas> Canvas;
  void SocketLink() override {}
  void SocketUnlink() override {}
};

class E_VMF_UI_Layer : public VMF_UIExtendEntity {
 public:
  // Values of the layer's template.
  Ref<::Canvas> Canvas;
  bool ShowTopBar = false;
  int32_t IndexTopBar = 0;
  bool IsBackground = false;

  Ref<::C_VMF_UI_Layer> _C_VMF_UI_Layer;
  // Published with every sorting order the layer is given, also an unchanged one.
  Ref<VelmorFW::EventDriven::TED_VoidMessage<int32_t>> SocketO_SortingOrderChanged =
      New<VelmorFW::EventDriven::TED_VoidMessage<int32_t>>();

  void SocketLink() override {}
  void SocketUnlink() override {}
  // The title the layer chooses for itself; empty leaves it to the top bar.
  virtual Str GetLayerName() { return Str(""); }

  // The base layer component of the layer's object, added when the template has none; the same
  // component on every call.
  Ref<::C_VMF_UI_Layer> C_VMF_UI_Layer();
  // Sets the canvas's sorting order and publishes it.
  void SetCanvasSortingOder(int32_t sortingOder);
};

class SocketI_Layer : public UiMessageSet {
 public:
#define SHOREHOLD_UI_CLASS SocketI_Layer
#define SHOREHOLD_UI_ROWS "ui/shell/SocketI_LayerRows.inl"
#define SHOREHOLD_UI_BASE UiMessageSet
#include "ui/shell/MessageSetBody.inl"
};

class SocketO_Layer : public UiMessageSet {
 public:
#define SHOREHOLD_UI_CLASS SocketO_Layer
#define SHOREHOLD_UI_ROWS "ui/shell/SocketO_LayerRows.inl"
#define SHOREHOLD_UI_BASE UiMessageSet
#include "ui/shell/MessageSetBody.inl"
};

// The layer-stack queries of SocketI_Layer, which every screen's incoming set inherits. A screen
// asks them only through AskStack, and only those its class lists as
//   using StackAsks = StackQueries<C_LScreen, StackQuery::GetLayer, ...>;
// (one not listed does not compile). Each AskStack in a class's code is recorded as the program
// starts, so the route test holds each route to answering every query the screen lists, and fails
// for a listed query that the class's code no longer asks.
enum class StackQuery : uint8_t { GetLayer, GetLastLayer, GetPreLayer, GetCurrentLayer, ShowLayer, ShowTopbar };
// The query's row name in SocketI_Layer.
const char* StackQueryName(StackQuery query);

template <class Owner, StackQuery... Q>
struct StackQueries {
  // The class whose code the list is about (a screen's base class when its code asks).
  using Screen = Owner;
  template <StackQuery A>
  static constexpr bool Lists = ((A == Q) || ...);
  static std::vector<const char*> Names() { return {StackQueryName(Q)...}; }
};

// What a screen class lists and whose code the list is about (no owner for a class listing none).
struct StackAskList {
  std::vector<const char*> listed;
  const std::type_info* owner = nullptr;
};
template <class Screen>
StackAskList StackAsksOf() {
  if constexpr (requires { typename Screen::StackAsks; }) {
    return {Screen::StackAsks::Names(), &typeid(typename Screen::StackAsks::Screen)};
  } else {
    return {};
  }
}
// The layer-stack queries the code of `owner` asks through AskStack.
std::vector<StackQuery> StackQueriesAsked(const std::type_info& owner);

namespace shell_detail {
void RecordStackAsk(const std::type_info& owner, StackQuery query);
template <class Owner, StackQuery Q>
inline const bool stackAskRecorded = (RecordStackAsk(typeid(Owner), Q), true);
}  // namespace shell_detail

// The message of layer-stack query Q in `screen`'s incoming set.
template <StackQuery Q, class Screen>
const auto& AskStack(const Screen& screen) {
  using Asks = typename Screen::StackAsks;
  static_assert(Asks::template Lists<Q>, "list the layer-stack query in the screen's StackAsks");
  static_assert(std::is_base_of_v<typename Asks::Screen, Screen>, "a StackAsks list names its own class");
  (void)shell_detail::stackAskRecorded<typename Asks::Screen, Q>;
  const SocketI_Layer& set = *screen.SocketI;
  if constexpr (Q == StackQuery::GetLayer) {
    return set.GetLayer;
  } else if constexpr (Q == StackQuery::GetLastLayer) {
    return set.GetLastLayer;
  } else if constexpr (Q == StackQuery::GetPreLayer) {
    return set.GetPreLayer;
  } else if constexpr (Q == StackQuery::GetCurrentLayer) {
    return set.GetCurrentLayer;
  } else if constexpr (Q == StackQuery::ShowLayer) {
    return set.ShowLayer;
  } else {
    return set.ShowTopbar;
  }
}

// Shapes every text of its layer for right-to-left display. The layer stack adds it to each new
// layer while the language is Arabic or Persian and runs it at once, before anything is passed to
// the layer. Texts set later come from the catalogue, which shapes them itself, and a text the
// template took from the catalogue is shaped already and left as it is, so no text is shaped twice.
class PersianArabicFix : public Component {
 public:
  // Rewrites every text of the object and its children, inactive ones included; errors leave the
  // texts as they are.
  void fix();
};
