#include "ui/router/SettingRoutes.h"

#include "ui/screens/settings/CustomControl.h"
#include "ui/screens/settings/Setting.h"

// The settings screen: its dialogs, the layout editor, the account calls, and the device's
// account list while it is open. Opening it while it is the last layer shown does nothing, so the
// back stack holds it once.
RouteSpec SettingRoutes::Setting() {
  RouteSpec r{};
  r.name = "Setting";
  r.layerName = "E_LSetting";
  r.type = LayerType::Of<E_LSetting>();
  r.host = HostOf<C_LSetting>("C_LSetting");
  r.showOperations = {"ShowSetting"};
  r.hideOperation = "HideSetting";
  r.forwards = {{"LinkFacebook"},
                {"ShowPopupConfirmWithContentAction"},
                {"ShowPopupConfirmWithAction"},
                {"ShowPopupConfirm", "PopupConfirm"},
                {"ShowCustomControl"},
                {"ClearAccountData"},
                {"ShowPopupFeature"},
                {"ShowLoading", "ShowLoadingListener"},
                {"HideLoading", "HideLoadingListener"},
                {"ShowPopupOk"},
                {"SwitchServer"}};
  r.queries = {{"GetProfile"}, {"GetAccount"}, {"GetAccounts"}, {"SelectAccount"}, {"UpdateProcessAccount"}};
  // The screen asks for its own layer only in battle, where no layer stack answers and the tabs
  // that need the menu's data are hidden.
  r.unowned = {"GetLayer"};
  r.relays = {{"OnAccountsDataChange"}};
  r.layerCreate = true;
  r.layerDestroy = true;
  r.backEntry = true;
  return r;
}

// The layout editor: the loading overlay while it saves, and its unsaved-changes question.
RouteSpec SettingRoutes::CustomControl() {
  RouteSpec r{};
  r.name = "CustomControl";
  r.layerName = "E_LCustomControl";
  r.type = LayerType::Of<E_LCustomControl>();
  r.host = HostOf<C_LCustomControl>("C_LCustomControl");
  r.showOperations = {"ShowCustomControl"};
  r.hideOperation = "HideCustomControl";
  r.forwards = {{"ShowLoading", "ShowLoadingListener"},
                {"HideLoading", "HideLoadingListener"},
                {"ShowPopupConfirmWithContentAction"}};
  return r;
}
