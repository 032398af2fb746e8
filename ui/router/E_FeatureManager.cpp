/*
 * Joins the message sets of the menu scene's services and takes the same links down again.
 * SocketLink wires the router to the layer stack, then the router to the services through the rows
 * of FeatureWiringRows.inl, then the API client to the data manager. Tokens for these links
 * collect in links_, which SocketUnlink undoes. LinkDataManagerToApi hands back no token here, so
 * dataLinked_ records it and a separate call ends it.
 */
#include "ui/router/E_FeatureManager.h"

#include "services/api/C_ApiManager.h"
#include "services/data/C_DataManager.h"
#include "services/data/DataManagerSockets.h"
#include "services/data/DataManagerWiring.h"
#include "services/download/C_UserInfo.h"
#include "ui/router/C_UIManager.h"
#include "ui/shell/C_LayerManager.h"

using VelmorFW::EventDriven::Bind;

namespace {

// Registers `owner` on a query; the token clears it again.
template <class Q>
LinkToken RegisterWith(const std::shared_ptr<Q>& query, typename Q::Owner owner) {
  query->Register(std::move(owner));
  LinkToken token;
  token.source = query;
  // The undo captures nothing and gets the query back from token.source, so the cast to Q holds
  // only while source is the query stored above.
  token.undo = [](LinkToken& t) { static_cast<Q*>(t.source.get())->UnRegister(); };
  return token;
}

// Links the router's message `name` of `router` (whose type is R) and a service's message: toward
// the service, or from it.
template <class R, class M>
LinkToken WireRow(const SetHandle& router, const char* name, const std::shared_ptr<M>& service, bool toService) {
  MessageHandle mine = router.Find(name);
  // The row macros already make the compiler reject a name the socket type lacks; this catches one
  // the set's run-time lookup does not find. The throw ends SocketLink partway, with the earlier
  // tokens already in links_.
  if (!mine) throw ArgumentError(std::string("the router has no message '") + name + "'");
  MessageHandle theirs = HandleLike<R>(mine, service);
  return toService ? LinkMessages(LinkMode::Reach, mine, theirs) : LinkMessages(LinkMode::Reach, theirs, mine);
}

}  // namespace

void E_FeatureManager::SocketLink() {
  auto& in = *UIManager->SocketI;
  auto& out = *UIManager->SocketO;
  auto& stack = *LayerManager->SocketO;
  auto add = [this](LinkToken token) { links_.push_back(std::move(token)); };
  constexpr LinkMode reach = LinkMode::Reach;

  // The router and the layer stack.
  add(LinkTyped(reach, in.ShowLayer.Shared(), stack.ShowLayer.Shared()));
  add(LinkTyped(reach, in.GetLayer.Shared(), stack.GetLayer.Shared()));
  add(LinkTyped(reach, in.GetPreLayer.Shared(), stack.GetPreLayer.Shared()));
  add(LinkTyped(reach, in.GetCurrentLayer.Shared(), stack.GetCurrentLayer.Shared()));
  add(LinkTyped(reach, in.ShowTopbar.Shared(), stack.ShowTopBar.Shared()));
  // Answered by a LayerManager method directly, so it needs RegisterWith and its UnRegister undo
  // instead of a link between two messages.
  add(RegisterWith(in.GetLastLayer.Shared(), Bind<&C_LayerManager::GetLastLayer>(LayerManager)));
  add(LinkTyped(reach, in.ShowTopBarIndex.Shared(), stack.ShowTopBarIndex.Shared()));
  add(LinkTyped(reach, out.HideLayerT.Shared(), stack.HideLayerT.Shared()));
  add(LinkTyped(reach, out.HideLayer.Shared(), stack.HideLayer.Shared()));
  add(LinkTyped(reach, out.HideAllLayer.Shared(), stack.HideAllLayer.Shared()));
  add(LinkTyped(reach, out.HideTopBar.Shared(), stack.HideTopBar.Shared()));
  add(LinkTyped(reach, out.SetAsLastSibling.Shared(), stack.SetAsLastSibling.Shared()));
  // The stack comes first here because the change starts there and travels to the router.
  add(LinkTyped(reach, stack.OnLastLayerChange.Shared(), out.OnLastLayerChange.Shared()));
  // A layer the stack destroys without its Hide loses what its Show linked.
  add(ListenWith<Ref<E_VMF_UI_Layer>>(stack.OnLayerRemoved.Shared(), Bind<&C_UIManager::OnLayerRemoved>(UIManager)));

  // The router and the services, row by row.
  const SetHandle routerIn = SetOf(UIManager->SocketI), routerOut = SetOf(UIManager->SocketO);
#define SHOREHOLD_ROUTER_In SocketI_UIManager, routerIn
#define SHOREHOLD_ROUTER_Out SocketO_UIManager, routerOut
#define SHOREHOLD_SERVICE_Data(name) MemberOf(DataManager->SocketO, &SocketO_DataManager::name)
#define SHOREHOLD_SERVICE_Api(name) MemberOf(ApiManager->SocketO, &SocketO_ApiManager::name)
#define SHOREHOLD_SERVICE_UserInfo(name) UserInfo->SocketO->name.Shared()
#define SHOREHOLD_WIRE(set, routerSet, name, service, toService) \
  add(WireRow<shell_detail::MessageOf<decltype(set::name)>>(routerSet, #name, service, toService));
// SHOREHOLD_ROUTER_In and _Out each expand to two arguments. Passing through __VA_ARGS__ expands
// them before SHOREHOLD_WIRE counts, so the four arguments written below become the five it takes.
#define SHOREHOLD_WIRE_ROW(...) SHOREHOLD_WIRE(__VA_ARGS__)
// A row (In, A, Data, B) becomes WireRow with the type of SocketI_UIManager::A, called on
// routerIn, "A", the data manager's B and true; the two names may differ.
#define SHOREHOLD_WIRE_TO_SERVICE(side, name, service, source) \
  SHOREHOLD_WIRE_ROW(SHOREHOLD_ROUTER_##side, name, SHOREHOLD_SERVICE_##service(source), true)
#define SHOREHOLD_WIRE_FROM_SERVICE(side, name, service, source) \
  SHOREHOLD_WIRE_ROW(SHOREHOLD_ROUTER_##side, name, SHOREHOLD_SERVICE_##service(source), false)
#include "ui/router/FeatureWiringRows.inl"
#undef SHOREHOLD_WIRE_TO_SERVICE
#undef SHOREHOLD_WIRE_FROM_SERVICE
#undef SHOREHOLD_WIRE_ROW
#undef SHOREHOLD_WIRE
#undef SHOREHOLD_ROUTER_In
#undef SHOREHOLD_ROUTER_Out

  // The data manager and the API client: the queries, and the messages each serves of the other.
  LinkDataManagerToApi(*DataManager, *ApiManager);
  // Set only after the call returns, so a throw before this point leaves SocketUnlink with just
  // the tokens to undo.
  dataLinked_ = true;
  add(LinkTyped(reach, SHOREHOLD_SERVICE_Api(UpdateFBID), SHOREHOLD_SERVICE_Data(UpdateFBID)));
  add(LinkTyped(reach, SHOREHOLD_SERVICE_Api(ClearAccountData), SHOREHOLD_SERVICE_Data(ClearAccountData)));
  add(LinkTyped(reach, SHOREHOLD_SERVICE_Api(LinkSocialSuccess), SHOREHOLD_SERVICE_Data(LinkSocialSuccess)));
#undef SHOREHOLD_SERVICE_Data
#undef SHOREHOLD_SERVICE_Api
#undef SHOREHOLD_SERVICE_UserInfo
}

void E_FeatureManager::SocketUnlink() {
  for (LinkToken& t : links_) t.Undo();
  links_.clear();
  // Clearing both links_ and the flag makes a second SocketUnlink do nothing.
  if (dataLinked_ && DataManager) UnlinkDataManagerFromApi(*DataManager);
  dataLinked_ = false;
}
