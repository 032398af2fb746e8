#include "ui/router/StartupScreenRoutes.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "ui/router/C_UIManager.h"
#include "ui/router/MenuRoutes.h"
#include "ui/screens/StartupStandIns.h"

namespace {

// None of these Shows announces its layer or asks the top bar for a back entry, and none has a
// close link unless its row says so.
RouteSpec Plain(const char* name, const char* layer, LayerType type, RouteHost host, const char* show,
                const char* hide) {
  RouteSpec r{};
  r.name = name;
  r.layerName = layer;
  r.type = type;
  r.host = host;
  r.showOperations = {show};
  r.hideOperation = hide;
  r.closeMain = false;
  r.closeBase = false;
  return r;
}

// The account picker: its own HideThis closes it, and its Hide announces the close, which is what
// ends the start-up's wait for the account choice.
RouteSpec SelectAccount() {
  RouteSpec r = Plain("SelectAccount", "E_LSelectAccount", LayerType::Of<E_LSelectAccount>(),
                      HostOf<C_LSelectAccount>("C_LSelectAccount"), "ShowSelectAccount", "HideSelectAccount");
  r.closeMain = true;
  r.forwards = {{"ShowLoading", "ShowLoadingListener"}, {"HideLoading", "HideLoadingListener"}};
  r.queries = {{"GetAccounts"}, {"SelectAccount"}};
  r.layerDestroy = true;
  return r;
}

// The server picker: a confirmed server switches the API client, is saved, and opens the
// auto-login screen, which closes the picker once it has routed.
RouteSpec SelectServer() {
  RouteSpec r = Plain("SelectServer", "E_LSelectServer", LayerType::Of<E_LSelectServer>(),
                      HostOf<C_SelectServer>("C_SelectServer"), "ShowSelectServer", "HideSelectServer");
  r.forwards = {
      {"ShowLoading", "ShowLoadingListener"},     {"HideLoading", "HideLoadingListener"},           {"SaveServer"},
      {"RequestShow_AutoLogin", "ShowAutoLogin"}, {"RequestHide_SelectServer", "HideSelectServer"}, {"SwitchServer"}};
  r.queries = {{"GetListServer"}};
  return r;
}

// The nickname and region screen of a new account: it leads into the tutorial, the battle loading
// or the main menu, and closes itself; its Hide announces the close.
RouteSpec CreateNameRegion() {
  RouteSpec r = Plain("CreateNameRegion", "E_LCreateNameRegion", LayerType::Of<E_LCreateNameRegion>(),
                      HostOf<C_CreateNameRegion>("C_CreateNameRegion"), "ShowCreateNameRegion", "HideCreateNameRegion");
  r.forwards = {{"RequestShow_ShowLoadingMap", "ShowMatchMaking"},
                {"RequestShow_Tutorial", "ShowTutorial"},
                {"RequestShow_MainMenu", "ShowMainMenu"},
                {"RequestHide_UpdateNameRegion", "HideCreateNameRegion"},
                {"ShowPopupOk"},
                {"ShowLoading", "ShowLoadingListener"},
                {"HideLoading", "HideLoadingListener"}};
  r.queries = {{"GetListRegion"},
               {"CheckNickname"},
               {"UpdateNickNameAndRegion"},
               {"GetGameVersion", "GetCurrentGameVersion"},
               {"GetAccount"},
               {"GetTopZDLeaderBoard"}};
  r.layerDestroy = true;
  return r;
}

void WireAvatarLists(RouteContext& c) { c.router.WireAvatarLists(c.layer); }

// The change screen of an existing account: the name component's queries and dialogs, then the
// avatar and border lists' purchases; the base layer's HideThis closes it, and its Hide announces
// the close.
RouteSpec UpdateNameRegion() {
  RouteSpec r = Plain("UpdateNameRegion", "E_LUpdateNameRegion", LayerType::Of<E_LUpdateNameRegion>(),
                      HostOf<C_UpdateNameRegion>("C_UpdateNameRegion"), "ShowUpdateNameRegion", "HideUpdateNameRegion");
  r.closeBase = true;
  r.queries = {{"GetListRegion"},
               {"CheckNickname"},
               {"UpdateNickNameAndRegionWithGold"},
               {"GetAccount"},
               {"GetTopZDLeaderBoard"}};
  r.forwards = {{"RequestHide_UpdateNameRegion", "HideUpdateNameRegion"},
                {"ShowPopupConfirmContentAction", "ShowPopupConfirmWithContentAction"},
                {"ShowPopupConfirm"},
                {"ShowPopupOk"},
                {"ShowPopupFeature"},
                {"ShowLoading", "ShowLoadingListener"},
                {"HideLoading", "HideLoadingListener"}};
  r.afterShow = &WireAvatarLists;
  r.layerDestroy = true;
  return r;
}

}  // namespace

void StartupScreenRoutes::Register() {
  static const RouteSpec routes[] = {SelectAccount(), SelectServer(), CreateNameRegion(), UpdateNameRegion()};
  // A real screen of the layer, registered before the menus loaded, keeps its place.
  for (const RouteSpec& r : routes) {
    const std::vector<const RouteSpec*>& all = MenuRoutes::All();
    const bool taken = std::any_of(all.begin(), all.end(), [&r](const RouteSpec* other) {
      return other != &r && other->layerName && std::strcmp(other->layerName, r.layerName) == 0;
    });
    if (!taken) MenuRoutes::Add(&r);
  }
}
