#pragma once
// The step between choosing a game server and the first playable screen: the maintenance stop,
// the ban check, the account load with up to ten retries, the region fill-in and the route (the
// tutorial battle, the first battle of the main mode, the main menu, or the nickname-and-region
// screen). When the account cannot be loaded it forgets the chosen server and returns the
// player to server selection.
//
// Main loop only: the account load and the region update run as worker futures whose callbacks
// come back to the main loop; the ban check answers on the main loop.
#include <cstdint>
#include <exception>

#include "base/Base.h"
#include "framework/Delegate.h"
#include "framework/VMF_Component.h"
#include "services/MessageSetTypes.h"
#include "services/ServiceTypes.h"
#include "services/startup/C_DownloadData.h"

class SocketI_AutoLogin : public services_detail::MessageSetTypes {
 public:
  using CheckBanSuccess = VelmorFW::EventDriven::Delegate<void(Ref<services_detail::CM::APICheckBanResponseData>)>;
  using Failure = VelmorFW::EventDriven::Delegate<void(std::exception_ptr)>;

  Return<RecordAnswer<services_detail::RS::GetAccountResponseData>> GetAccount;
  // The API client's ban check: exactly one of the two handlers runs, on the main loop.
  Void<CheckBanSuccess, Failure> CheckBan;
  Return<RecordAnswer<services_detail::RS::UpdateCountryResponseData>> UpdateRegion;
};

class SocketO_AutoLogin : public services_detail::MessageSetTypes {
 public:
  using Action = VelmorFW::EventDriven::Delegate<void()>;
  Void<> HideThis;
  Void<> RequestShow_ShowLoadingMap;
  Void<> RequestShow_SelectCharacter;
  Void<> RequestShow_CreateNameRegion;
  Void<> RequestShow_MainMenu;
  Void<> RequestHide_AutoLogin;
  Void<Str> RequestShow_Popup;
  // The OK popup with an OK and a cancel action.
  Void<Str, Action, Action> ShowPopupAction;
  // The last-server field of the user-info file.
  Void<Str> SaveServer;
  Void<> HideSelectServer;
  Void<StartupPopupConfirm, Action> ShowPopupConfirmWithAction;
};

class C_AutoLogin : public VMF_UIComponent {
 public:
  using Action = SocketO_AutoLogin::Action;
  using AccountAnswer = services_detail::RecordAnswer<services_detail::RS::GetAccountResponseData>;

  C_AutoLogin();

  Ref<SocketI_AutoLogin> SocketI;
  Ref<SocketO_AutoLogin> SocketO;
  // Closes the application (set before the first frame).
  Action QuitGame;
  int32_t reDownload = 10;
  bool useDebug = false;

  void OnComponentAwake() override {}
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  void OnCheckBanSuccess(Ref<services_detail::CM::APICheckBanResponseData> answer);
  void OnCheckBanError(std::exception_ptr error);
  void LoadAccount();
  void OnGetAccountAsyncSuccess(const AccountAnswer& answer);
  void OnGetAccountAsyncError(std::exception_ptr error);
  void ReDownload();
  void TurnBack();
  void UpdateRegion();
  void LoadTutorial();
  void LoadFirstBattle();

 private:
  void Route(const Ref<services_detail::CM::AccountInfo>& info);
  void LoadBattle(bool tutorial);
};
