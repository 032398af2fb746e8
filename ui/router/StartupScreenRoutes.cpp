#include "ui/router/StartupScreenRoutes.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "ui/router/C_UIManager.h"
#include "ui/router/MenuRoutes.h"

RouteSpec StartupScreenRoutes::Plain(const char* name, const char* layer, LayerType type, RouteHost host,
                                     const char* show, const char* hide) {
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
RouteSpec StartupScreenRoutes::SelectAccount(LayerType type, RouteHost host) {
  RouteSpec r = Plain("SelectAccount", "E_LSelectAccount", type, host, "ShowSelectAccount", "HideSelectAccount");
  r.closeMain = true;
  r.forwards = {{"ShowLoading", "ShowLoadingListener"}, {"HideLoading", "HideLoadingListener"}};
  r.queries = {{"GetAccounts"}, {"SelectAccount"}};
  r.layerDestroy = true;
  return r;
}

// The server picker: a confirmed server switches the API client, is saved, and opens the
// auto-login screen, which closes the picker once it has routed.
RouteSpec StartupScreenRoutes::SelectServer(LayerType type, RouteHost host) {
  RouteSpec r = Plain("SelectServer", "E_LSelectServer", type, host, "ShowSelectServer", "HideSelectServer");
  r.forwards = {
      {"ShowLoading", "ShowLoadingListener"},     {"HideLoading", "HideLoadingListener"},           {"SaveServer"},
      {"RequestShow_AutoLogin", "ShowAutoLogin"}, {"RequestHide_SelectServer", "HideSelectServer"}, {"SwitchServer"}};
  r.queries = {{"GetListServer"}};
  // The router's server list has no owner; the picker never asks it (its list is its own).
  r.unowned = {"GetListServer"};
  return r;
}

// The nickname and region screen of a new account: it leads into the tutorial, the battle loading
// or the main menu, and closes itself; its Hide announces the close.
RouteSpec StartupScreenRoutes::CreateNameRegion(LayerType type, RouteHost host) {
  RouteSpec r =
      Plain("CreateNameRegion", "E_LCreateNameRegion", type, host, "ShowCreateNameRegion", "HideCreateNameRegion");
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
  // The router's region list has no owner and the screen never asks it (the regions come from the
  // configuration); the paid change is the change screen's, whose set it shares.
  r.unowned = {"GetListRegion", "UpdateNickNameAndRegionWithGold"};
  r.layerDestroy = true;
  return r;
}

// The change screen of an existing account: the name component's queries and dialogs, then the
// avatar and border lists' purchases; the base layer's HideThis closes it, and its Hide announces
// the close.
RouteSpec StartupScreenRoutes::UpdateNameRegion(LayerType type, RouteHost host, void (*wireLists)(RouteContext&)) {
  RouteSpec r =
      Plain("UpdateNameRegion", "E_LUpdateNameRegion", type, host, "ShowUpdateNameRegion", "HideUpdateNameRegion");
  r.closeBase = true;
  r.queries = {{"GetListRegion"},
               {"CheckNickname"},
               {"UpdateNickNameAndRegionWithGold"},
               {"GetAccount"},
               {"GetTopZDLeaderBoard"}};
  // As the new account's screen, whose set it shares: no region list asked; the free change and
  // the version are that screen's.
  r.unowned = {"GetListRegion", "UpdateNickNameAndRegion", "GetGameVersion"};
  r.forwards = {{"RequestHide_UpdateNameRegion", "HideUpdateNameRegion"},
                {"ShowPopupConfirmContentAction", "ShowPopupConfirmWithContentAction"},
                {"ShowPopupConfirm"},
                {"ShowPopupOk"},
                {"ShowPopupFeature"},
                {"ShowLoading", "ShowLoadingListener"},
                {"HideLoading", "HideLoadingListener"}};
  r.afterShow = wireLists;
  r.layerDestroy = true;
  return r;
}
