#pragma once
// The start-up's pickers: the game server (a drop-down of the configured servers, "US" chosen
// first where there is one) and, when the device is known under several accounts, the account to
// play (up to five rows; a tap selects it on the server and the picker closes).
#include <cstdint>
#include <utility>
#include <vector>

#include "base/Base.h"
#include "engine/core/Routine.h"
#include "engine/ui/Controls.h"
#include "framework/VMF_Component.h"
#include "ui/screens/settings/AccNumberItem.h"
#include "ui/shell/Layer.h"
#include "ui/shell/RouterSets.h"

// The account screens keep to a namespace of their own: the menus' tests name their fakes alike.
namespace account_screens {

class SocketI_SelectServer : public SocketI_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketI_SelectServer
#define SHOREHOLD_UI_ROWS "social/screens/account/SocketI_SelectServerRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketO_SelectServer : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_SelectServer
#define SHOREHOLD_UI_ROWS "social/screens/account/SocketO_SelectServerRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class C_SelectServer : public VMF_UIComponent {
 public:
  Ref<SocketI_SelectServer> SocketI = New<SocketI_SelectServer>();
  Ref<SocketO_SelectServer> SocketO = New<SocketO_SelectServer>();
  Ref<Button> SelectButton;
  Ref<Dropdown> listServerDrp;
  // Name and address of every configured server, in configuration order.
  std::vector<std::pair<Str, Str>> serverList;
  Str selectedServerUrl;

  void OnComponentAwake() override {}
  void SocketLink() override {}
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override {}
  void OnComponentDestroy() override;

  void ShowServer(const Str& best);
  void DisplayServerList(const Str& bestRegion);
  void SelectAServer(const Str& key);
  void listServerDrpListener(int index);
  void SelectServer();

 private:
  Routine ShowServerNow();
  Routine ShowServerLater();
};

class E_LSelectServer : public E_VMF_UI_Layer {
 public:
  Ref<C_SelectServer> SelectServer;
  void SocketLink() override { SelectServer = GetComponent<C_SelectServer>(); }
};

class SocketI_LSelectAccount : public SocketI_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketI_LSelectAccount
#define SHOREHOLD_UI_ROWS "social/screens/account/SocketI_LSelectAccountRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketO_LSelectAccount : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LSelectAccount
#define SHOREHOLD_UI_ROWS "social/screens/None.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class C_LSelectAccount : public VMF_UIComponent {
 public:
  // The most accounts offered.
  static constexpr int kRows = 5;
  Ref<SocketI_LSelectAccount> SocketI = New<SocketI_LSelectAccount>();
  Ref<SocketO_LSelectAccount> SocketO = New<SocketO_LSelectAccount>();
  std::vector<Ref<AccNumberItem>> users;

  void OnComponentAwake() override {}
  void SocketLink() override {}
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override {}
  void OnComponentDestroy() override;

  void OnAccounts(const SocketI_UIManager::RecordAnswer<services_detail::RS::GetAccountsResponseData>& answer);
  void OnAccountsFailed();
  void Select(const Str& accountId);
  void OnSelected();
};

class E_LSelectAccount : public E_VMF_UI_Layer {
 public:
  Ref<account_screens::C_LSelectAccount> C_LSelectAccount;
  void SocketLink() override { C_LSelectAccount = GetComponent<account_screens::C_LSelectAccount>(); }
};

}  // namespace account_screens
