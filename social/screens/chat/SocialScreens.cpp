#include "social/screens/chat/SocialScreens.h"

#include <cstring>

#include "social/hub/SignalRManager.h"
#include "social/screens/chat/Chat.h"
#include "social/screens/chat/ChatTickers.h"
#include "social/screens/chat/Lobby.h"
#include "social/screens/chat/TeamHelper.h"
#include "social/screens/friends/Friend.h"
#include "social/screens/leaderboard/LeaderBoard.h"
#include "social/screens/profile/Profile.h"
#include "ui/router/C_UIManager.h"
#include "ui/router/MenuRoutes.h"

namespace {

const std::vector<RouteLink> kLoading = {{"ShowLoading", "ShowLoadingListener"},
                                         {"HideLoading", "HideLoadingListener"}};

std::vector<RouteLink> With(std::vector<RouteLink> more) {
  std::vector<RouteLink> all = kLoading;
  all.insert(all.end(), more.begin(), more.end());
  return all;
}

// An open chat, wherever it lies in the stack, comes to the front and is switched to the new
// conversation, announced again, with its back entry the newest: no second chat opens (the
// list-button popup over a chat asks for a chat while it is itself the top layer).
bool ChatOpen(RouteContext& c) {
  Ref<E_LUIChat> open = c.layer.As<E_LUIChat>();
  if (!open || !open->C_LUIChat) return false;
  c.router.SocketO->SetAsLastSibling->Publish(c.layer);
  if (c.ops && c.ops->argCount == 2 && c.argv && c.argv[0] && c.argv[1])
    open->C_LUIChat->SocketO->InitValueRequire->Call(*static_cast<const Str*>(c.argv[0]),
                                                     *static_cast<const int32_t*>(c.argv[1]));
  c.router.SocketO->LayerReCreate->Publish(c.layer);
  c.router.TopbarHideLayerName(Str(c.route.layerName), c.router.HideAction(c.route));
  return true;
}

// The chat: the conversation it opens on is handed in.
RouteSpec Chat() {
  RouteSpec r{};
  r.name = "Chat";
  r.layerName = "E_LUIChat";
  r.type = LayerType::Of<E_LUIChat>();
  r.host = HostOf<C_LUIChat>("C_LUIChat");
  // The screen asks for its friends' ids by its outgoing event of that name, never by the query.
  r.unowned = {"GetFriendID"};
  r.showOperations = {"ShowChat"};
  r.hideOperation = "HideChat";
  r.forwards =
      With({{"ShowPopupOK", "ShowPopupOk"}, {"ShowPopupConfirm"}, {"ShowPopupListButton"}, {"ShowPopupFeature"}});
  r.queries = {{"GetAccount"},
               {"GetFriend"},
               {"SearchFriend"},
               {"LinkDeviceToSocial"},
               {"GetLeaderboardFriend"},
               {"FindAnonymous"},
               {"AddFriend"},
               {"UnFriend"},
               {"GetLayer"}};
  r.relays = {{"OnFriendChange"}, {"OnSearchFriendChange"}};
  r.passIn = {{"InitValueRequire", {0, 1}}};
  r.layerCreate = true;
  r.layerDestroy = true;
  r.backEntry = true;
  r.reopen = &ChatOpen;
  return r;
}

RouteSpec Friend() {
  RouteSpec r{};
  r.name = "Friend";
  r.layerName = "E_LFriend";
  r.type = LayerType::Of<E_LFriend>();
  r.host = HostOf<C_LFriend>("C_LFriend");
  // The screen asks for its friends' ids by its outgoing event of that name, never by the query.
  r.unowned = {"GetFriendID"};
  r.showOperations = {"ShowFriend"};
  r.hideOperation = "HideFriend";
  r.forwards = With({{"ShowPopupOK", "ShowPopupOk"},
                     {"ShowPopupConfirm"},
                     {"ShowPopupListButton"},
                     {"ShowInviteReward"},
                     {"ShowChat"}});
  r.queries = {{"GetAccount"},           {"GetFriend"}, {"SearchFriend"}, {"LinkDeviceToSocial"},
               {"GetLeaderboardFriend"}, {"AddFriend"}, {"UnFriend"}};
  r.relays = {{"OnFriendChange"}, {"OnSearchFriendChange"}};
  r.layerCreate = true;
  r.layerDestroy = true;
  r.backEntry = true;
  return r;
}

RouteSpec LeaderBoard() {
  RouteSpec r{};
  r.name = "LeaderBoard";
  r.layerName = "E_LLeaderBoard";
  r.type = LayerType::Of<E_LLeaderBoard>();
  r.host = HostOf<C_LLeaderBoard>("C_LLeaderBoard");
  // The screen asks for its friends' ids by its outgoing event of that name, never by the query.
  r.unowned = {"GetFriendID"};
  r.showOperations = {"ShowLeaderboard"};
  r.hideOperation = "HideLeaderBoard";
  r.forwards = With({{"ShowPopupOK", "ShowPopupOk"},
                     {"ShowPopupConfirm"},
                     {"ShowPopupListButton"},
                     {"ShowCampaign"},
                     {"ShowCampaignRank"},
                     {"ShowPopupFeature"},
                     {"ShowLoadingBackBtn"}});
  r.queries = {{"GetLeaderboardWorld"},
               {"GetLeaderboardCountry"},
               {"GetLeaderboardFriend"},
               {"GetAccount"},
               {"LinkDeviceToSocial"}};
  r.layerCreate = true;
  r.layerDestroy = true;
  r.backEntry = true;
  return r;
}

// The account a profile Show asks for: ShowOtherProfile's argument; ShowProfile is the own one.
Str AccountOf(const RouteContext& c) {
  if (c.command && std::strcmp(c.command, "ShowOtherProfile") == 0 && c.ops && c.ops->argCount == 1 && c.argv &&
      c.argv[0])
    return *static_cast<const Str*>(c.argv[0]);
  return Str("");
}

// An open profile comes to the front and switches to the account asked for; no second one opens.
bool ProfileOpen(RouteContext& c) {
  Ref<E_LProfile> open = c.layer.As<E_LProfile>();
  if (!open || !open->C_LProfile) return false;
  c.router.SocketO->SetAsLastSibling->Publish(c.layer);
  open->C_LProfile->SocketO->ShowOtherProfile->Call(AccountOf(c));
  c.router.SocketO->LayerReCreate->Publish(c.layer);
  c.router.TopbarHideLayerName(Str(c.route.layerName), c.router.HideAction(c.route));
  return true;
}

// The profile asks for its account once it is wired whole, so that the wait it shows for another
// player's profile reaches the router.
void ProfileShown(RouteContext& c) {
  if (Ref<E_LProfile> shown = c.layer.As<E_LProfile>(); shown && shown->C_LProfile)
    shown->C_LProfile->SocketO->ShowOtherProfile->Call(AccountOf(c));
}

RouteSpec Profile() {
  RouteSpec r{};
  r.name = "Profile";
  r.layerName = "E_LProfile";
  r.type = LayerType::Of<E_LProfile>();
  r.host = HostOf<C_LProfile>("C_LProfile");
  r.showOperations = {"ShowProfile", "ShowOtherProfile"};
  r.hideOperation = "HideProfile";
  r.forwards = With({{"TpdRotateCharacterListener"},
                     {"ShowArsenalAccessory"},
                     {"ShowArsenalWeapon"},
                     {"ShowArsenalAccessoryWithWeaponInfo"},
                     {"ShowArsenalShield"},
                     {"ShowArsenalShieldWithArmorInfo"},
                     {"ShowCharacterInfo"},
                     {"ShowTurretInfos"},
                     {"ShowUpdateNameAndRegion", "ShowUpdateNameRegion"},
                     {"ShowArsenalAccessoryFromProfile"},
                     {"ShowArsenalTurret"},
                     {"ShowArsenalWithTurretInfo"},
                     {"ShowArsenalWithTab"},
                     {"ShowArsenalNewWithTab"},
                     {"ShowLoadingBackBtn"}});
  r.queries = {{"GetAccount"}, {"GetProfile"}, {"GetOtherProfile"}, {"GetShoreholdProcess"}, {"GetTicket"}};
  r.relays = {{"LayerReCreate"}, {"LayerCreate"}, {"LayerDestroy"}, {"OnAccountDataChange"}};
  r.layerCreate = true;
  r.layerDestroy = true;
  r.backEntry = true;
  r.reopen = &ProfileOpen;
  r.afterShow = &ProfileShown;
  return r;
}

// The team lobby: the router's own lobby operations open and close it (they find this route by
// its name). An open lobby comes to the front and is announced again. Its close, from either
// HideThis, reaches the router's HideLobby, which leaves the hub group as well as closing.
bool LobbyOpen(RouteContext& c) {
  c.router.SocketO->SetAsLastSibling->Publish(c.layer);
  c.router.SocketO->LayerReCreate->Publish(c.layer);
  return true;
}

void LobbyCloseLinks(RouteContext& c) {
  MessageHandle hide = SetOf(c.router.SocketO).Find("HideLobby");
  c.router.LinkWhileOpen(
      c.layer, LinkMessages(LinkMode::Reach, SetOf(c.layer->C_VMF_UI_Layer()->SocketO).Find("HideThis"), hide));
  if (Ref<C_LLobby> lobby = c.layer->GetComponent<C_LLobby>())
    c.router.LinkWhileOpen(c.layer, LinkMessages(LinkMode::Reach, SetOf(lobby->SocketO).Find("HideThis"), hide));
}

RouteSpec Lobby() {
  RouteSpec r{};
  r.name = "Lobby";
  r.layerName = "E_LLobby";
  r.type = LayerType::Of<E_LLobby>();
  r.host = HostOf<C_LLobby>("C_LLobby");
  r.hideOperation = nullptr;
  r.closeMain = false;
  r.closeBase = false;
  // The start of a battle without a partner hides the top bar with the main menu.
  r.forwards = With({{"HideMainMenu", "OnHideMainMenu"},
                     {"HideTopBar", "HideTopbarCall"},
                     {"ShowMatchMaking"},
                     {"ShowArsenal"},
                     {"ShowPopupListButton"},
                     {"ShowPopupOk"},
                     {"ShowPopupConfirmWithContentAction"},
                     {"ShowPopupConfirm"},
                     {"ShowSoloReward"}});
  r.queries = {{"GetAccount"}, {"GetFriend"}, {"GetLeaderboardFriend"}, {"FindAnonymous"}};
  r.relays = {{"OnFriendChange"}};
  r.layerCreate = true;
  r.layerDestroy = true;
  r.reopen = &LobbyOpen;
  r.afterShow = &LobbyCloseLinks;
  return r;
}

// A notice of the hub client, held as long as the client lives.
template <class M, class C>
std::shared_ptr<M> Of(const std::shared_ptr<SignalRManager>& hub, M C::*member) {
  return std::shared_ptr<M>(hub, &((*hub).*member));
}

// The hub client's dialogs, loading, download and lobby notices reach the router while the menus
// are up, and its package check asks the router for the downloaded files.
std::vector<LinkToken> HubToRouter(C_UIManager& router) {
  std::vector<LinkToken> links;
  std::shared_ptr<SignalRManager> hub = SignalRManager::Instance();
  if (!hub || !router.SocketO || !router.SocketI) return links;
  auto& o = *router.SocketO;
  using H = SignalRManager;
  links.push_back(LinkTyped(LinkMode::Reach, Of(hub, &H::ShowPopupOk), o.ShowPopupOk.Shared()));
  links.push_back(LinkTyped(LinkMode::Reach, Of(hub, &H::ShowPopupOkWithAction), o.ShowPopupOkAction.Shared()));
  links.push_back(LinkTyped(LinkMode::Reach, Of(hub, &H::ShowPopupConfirmWithContentAction),
                            o.ShowPopupConfirmWithContentAction.Shared()));
  links.push_back(LinkTyped(LinkMode::Reach, Of(hub, &H::ShowPopupConfirmWithContentIsAction),
                            o.ShowPopupConfirmWithContentIsAction.Shared()));
  links.push_back(LinkTyped(LinkMode::Reach, Of(hub, &H::ShowPopupOkSprite), o.ShowPopupOkSprite.Shared()));
  links.push_back(LinkTyped(LinkMode::Reach, Of(hub, &H::ShowLoading), o.ShowLoadingListener.Shared()));
  links.push_back(LinkTyped(LinkMode::Reach, Of(hub, &H::ShowDownloadAssetBundle), o.ShowDownloadAssetBundle.Shared()));
  links.push_back(LinkTyped(LinkMode::Reach, Of(hub, &H::ShowLobby), o.ShowLobby.Shared()));
  links.push_back(LinkTyped(LinkMode::Reach, Of(hub, &H::HideLobby), o.HideLobby.Shared()));
  links.push_back(LinkTyped(LinkMode::Reach, Of(hub, &H::GetFileInfos), router.SocketI->GetFileInfos.Shared()));
  return links;
}

}  // namespace

const std::vector<const RouteSpec*>& SocialScreens::Routes() {
  static const RouteSpec routes[] = {Chat(), Friend(), LeaderBoard(), Profile(), Lobby()};
  static const std::vector<const RouteSpec*> all = {&routes[0], &routes[1], &routes[2], &routes[3], &routes[4]};
  return all;
}

void SocialScreens::Register() {
  E_LUIChat::RegisterTemplate();
  E_LFriend::RegisterTemplate();
  E_LLeaderBoard::RegisterTemplate();
  E_LProfile::RegisterTemplate();
  E_LLobby::RegisterTemplate();
  for (const RouteSpec* r : Routes()) MenuRoutes::Add(r);
  C_UIManager::AddAppSource(&HubToRouter);
  E_LUIChat::RegisterOnMainMenu();
  ChatTickers::Register();
  TeamHelper::Register();
}
