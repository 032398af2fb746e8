#pragma once
// One screen's Show and Hide as data. A route names the layer, the component whose message sets
// are wired, the router commands that run Show and Hide, and the links the Show makes; the route
// engine runs the common procedure over it:
//   Show: the reopen case (bespoke); ShowLayer(layerName), stopping on none; close links from both
//   HideThis events to the Hide command; forwards (layer event -> router message); query
//   registrations (layer query owned by the router query); relays (router event -> layer
//   command, held weakly); the data passed in; LayerCreate; the top bar's back entry.
//   Hide: GetLayer(type), stopping on none; every link of that Show undone; LayerDestroy;
//   HideLayerT(layer, false); the screen's step after the close (bespoke).
#include <vector>

#include "ui/shell/Layer.h"

class C_UIManager;
struct RouteContext;

// A link between a layer's message and the router's; the router's name is the layer's unless given.
struct RouteLink {
  const char* layer;
  const char* router = nullptr;
  const char* RouterName() const { return router ? router : layer; }
};

// Hands some of the Show command's arguments (by position) to a layer message: a value is set, a
// command called. `onlyFor` limits the step to the Show of that command.
struct PassIn {
  const char* message;
  std::vector<int> args;
  const char* onlyFor = nullptr;
};

// How a route reaches the message sets of its layer's component.
struct RouteHost {
  const char* component = "";
  SetHandle (*outgoing)(const Ref<E_VMF_UI_Layer>& layer) = nullptr;
  SetHandle (*incoming)(const Ref<E_VMF_UI_Layer>& layer) = nullptr;
  // Both sets, finding the component once (an empty handle for a set it does not have).
  void (*sets)(const Ref<E_VMF_UI_Layer>& layer, SetHandle& out, SetHandle& in) = nullptr;
  // The layer-stack queries the component's class lists as asked (its StackAsks): the route test
  // holds the route to answering each.
  StackAskList stackQueries;
};

// The host of component type C with its SocketO and, when it has one, SocketI.
template <class C>
RouteHost HostOf(const char* name) {
  RouteHost h;
  h.component = name;
  h.outgoing = [](const Ref<E_VMF_UI_Layer>& layer) -> SetHandle {
    if (!layer) return {};
    Ref<C> c = layer->GetComponent<C>();
    return c ? SetOf(c->SocketO) : SetHandle();
  };
  if constexpr (requires(C & c) { c.SocketI; }) {
    h.incoming = [](const Ref<E_VMF_UI_Layer>& layer) -> SetHandle {
      if (!layer) return {};
      Ref<C> c = layer->GetComponent<C>();
      return c ? SetOf(c->SocketI) : SetHandle();
    };
  }
  h.sets = [](const Ref<E_VMF_UI_Layer>& layer, SetHandle& out, SetHandle& in) {
    out = {};
    in = {};
    if (!layer) return;
    Ref<C> c = layer->GetComponent<C>();
    if (!c) return;
    out = SetOf(c->SocketO);
    if constexpr (requires(C & host) { host.SocketI; }) in = SetOf(c->SocketI);
  };
  h.stackQueries = StackAsksOf<C>();
  return h;
}

// The host of a companion that sits anywhere under its layer's object (a part of the layer's
// content, not a layer component): its SocketO and, when it has one, SocketI.
template <class C>
RouteHost HostInChildren(const char* name) {
  RouteHost h;
  h.component = name;
  h.sets = [](const Ref<E_VMF_UI_Layer>& layer, SetHandle& out, SetHandle& in) {
    out = {};
    in = {};
    Ref<C> c = layer ? layer->GetComponentInChildren<C>(true) : nullptr;
    if (!c) return;
    out = SetOf(c->SocketO);
    if constexpr (requires(C & host) { host.SocketI; }) in = SetOf(c->SocketI);
  };
  h.stackQueries = StackAsksOf<C>();
  return h;
}

struct RouteSpec {
  const char* name;       // the screen ("PopupPower")
  const char* layerName;  // the template ShowLayer asks for ("E_LPopupPower")
  LayerType type;         // the entity type GetLayer and HideLayerT match
  RouteHost host;
  // The router operations that run the Show ("ShowPopupPower"; none for a screen only the router
  // itself opens) and the Hide ("HidePopupPower"; the commands registered with these run them).
  std::vector<const char*> showOperations;
  const char* hideOperation;
  // The close links, which run the Hide: from the main component's HideThis, and the base layer
  // component's.
  bool closeMain = true;
  bool closeBase = true;
  std::vector<RouteLink> forwards;
  std::vector<RouteLink> queries;
  std::vector<RouteLink> relays;
  // The queries of the component's own sets that stay without an owner once the Show has linked
  // the layer: ones the component never asks (its set is shared with a screen that does), or asks
  // knowing that nothing may answer, as may a layer-stack query its class lists as asked. Every
  // other query the component asks must be answered (the route test holds each route to it).
  std::vector<const char*> unowned;
  std::vector<PassIn> passIn;
  bool layerCreate = false;
  bool layerDestroy = false;
  // Puts (layerName, the Hide) on the top bar's back stack.
  bool backEntry = false;
  // When the stack refuses a new layer, the open one of this type takes the data instead, without
  // being wired again.
  bool reuseOpen = false;
  // Whether the Show goes ahead at all (before the reopen case): false ends it (a form that names
  // its item by id, say, finds no item, or runs the record form itself).
  bool (*admit)(RouteContext& context) = nullptr;
  // The screen's steps beyond the procedure: before anything else (true: the Show is done), and
  // after the data is passed in.
  bool (*reopen)(RouteContext& context) = nullptr;
  void (*afterShow)(RouteContext& context) = nullptr;
  // A step of the Hide once the layer is found: true keeps the layer open and wired (the Hide is
  // done).
  bool (*beforeHide)(RouteContext& context) = nullptr;
  // A step once the layer is closed (the context's layer is the closed one).
  void (*afterHide)(RouteContext& context) = nullptr;
};

// A companion component on another route's layer (a panel of a layer above the menus, put on a
// menu's template): when the route opens that layer and the component is there, its messages are
// linked to the router's as a route's are (forwards, queries, relays), and undone with the
// layer's other links when it closes.
struct RoutePart {
  const char* layerName;
  RouteHost host;
  std::vector<RouteLink> forwards;
  std::vector<RouteLink> queries;
  std::vector<RouteLink> relays;
  // As a route's: the queries of the companion's own sets left without an owner.
  std::vector<const char*> unowned;
  // The Show command whose opening alone makes the relays (every Show when none).
  const char* relaysOnlyFor = nullptr;
};

// What a bespoke step of a route works with.
struct RouteContext {
  C_UIManager& router;
  const RouteSpec& route;
  Ref<E_VMF_UI_Layer> layer;
  // The Show's command and arguments (none for a Hide, or a Show the router runs itself).
  const char* command = nullptr;
  const MessageOps* ops = nullptr;
  const void* const* argv = nullptr;
};
