#pragma once
// The screen router of the menu scene. Every screen opens and closes through one of its commands
// (SocketO), whose handlers are its Show and Hide operations: a route record per screen, run by
// the common procedure (RouteSpec.h), or an operation of its own. It wires the top bar, chooses
// the first screen when the menu scene starts, and handles the back key. Its queries (SocketI)
// are answered through the menu scene's wiring root.
//
// The router keeps no record of open screens (the layer stack is that record), only what each
// Show linked to its layer, so that the Hide, or the stack's removal of the layer, undoes exactly
// that. Main loop only; queries and data events may cross it on worker threads.
#include <deque>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "framework/VMF_Component.h"
#include "ui/router/RouteSpec.h"
#include "ui/shell/RouterSets.h"
#include "ui/shell/Topbar.h"

class C_UIManager : public VMF_UIComponent {
 public:
  // The confirm kind of the quit question.
  static constexpr PopupConfirmEnum QuitGame = static_cast<PopupConfirmEnum>(7);

  Ref<SocketI_UIManager> SocketI = New<SocketI_UIManager>();
  Ref<SocketO_UIManager> SocketO = New<SocketO_UIManager>();
  Ref<::E_Topbar> _E_Topbar;
  std::deque<Str> PopupOkContent;
  // The screens' route records (scene data): which screens this router opens.
  std::vector<const RouteSpec*> routes;

  C_UIManager();
  ~C_UIManager() override;

  void OnComponentAwake() override {}
  // Registers the operations on their commands and links the app-wide sources present now.
  void SocketLink() override;
  // The first screen.
  void OnComponentCreate() override;
  // The back key.
  void OnComponentUpdate() override;
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  void OnAndroidBack();
  static bool SpecialLayer(const Ref<E_VMF_UI_Layer>& layer);
  void ShowTutorialTurret() {}

  // ---- top bar ----
  // The wired top bar (wired first when it is not yet, or its object is gone).
  Ref<::E_Topbar> E_Topbar();
  void ShowTopBar();
  void HideTopBar();
  void TopbarHideLayerName(Str layerName, Action action);

  // ---- routes ----
  const RouteSpec* FindRoute(std::string_view name) const;
  // The route's Show with the arguments of `command` (its operations and values, by address).
  void Show(const RouteSpec& route, const char* command, const MessageOps& ops, const void* const* argv);
  void Show(const RouteSpec& route);
  void Hide(const RouteSpec& route);
  void ShowBgCenter();
  // A layer the stack destroyed: whatever a Show linked to it goes.
  void OnLayerRemoved(Ref<E_VMF_UI_Layer> layer);
  // How many links the Shows have to this layer now.
  size_t LinksOf(const Ref<E_VMF_UI_Layer>& layer) const;
  // The commands that have a handler here.
  const std::vector<std::string>& RegisteredCommands() const { return registered_; }

  // Adapters between the router's messages and the currency display's.
  void CurrencyLayerCreate(Ref<E_VMF_UI_Layer> layer);
  void CurrencyShowCashShop(int32_t tab, int32_t itemId);
  void CurrencyShowShopCashNew(int32_t tab, int32_t itemId);

 private:
  struct RouteSink;
  struct OperationSink;
  struct RouteRun;
  struct LayerLinks {
    Ref<E_VMF_UI_Layer> layer;
    std::vector<LinkToken> tokens;
  };

  void Register();
  void LinkAppSources();
  void Wire(const RouteSpec& route, const Ref<E_VMF_UI_Layer>& layer, std::vector<LinkToken>& links);
  void WireByName(const RouteSpec& route, const SetHandle& out, const SetHandle& in, std::vector<LinkToken>& links);
  void PassData(const RouteSpec& route, const Ref<E_VMF_UI_Layer>& layer, const char* command, const MessageOps& ops,
                const void* const* argv);
  void Unwire(const Ref<E_VMF_UI_Layer>& layer);
  Action HideAction(const RouteSpec& route);
  std::shared_ptr<MessageSink> HideSink(const RouteSpec& route);
  void ChooseFirstScreen();
  void Command(const char* name);

  std::vector<LayerLinks> layerLinks_;
  std::vector<LinkToken> registrations_;
  std::vector<std::string> registered_;
  std::vector<LinkToken> appLinks_;
  std::vector<LinkToken> topBarLinks_;
  std::map<const RouteSpec*, std::shared_ptr<RouteRun>> runs_;
  std::map<const RouteSpec*, std::shared_ptr<MessageSink>> hideSinks_;
};
