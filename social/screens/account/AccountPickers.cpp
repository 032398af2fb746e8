/*
 * Runs the two start-up pickers over their message sockets. The server picker builds a list of
 * names and addresses from the connection configuration, keeps the current choice in
 * selectedServerUrl and in Config, and publishes the address when its button is pressed. The
 * account picker asks for this device's accounts through Workers, fills its rows from the answer
 * and sends a second call for the tapped row. The small call structs carry the input of that work
 * and lead its result back to a screen that still exists.
 */
#include "social/screens/account/AccountPickers.h"

#include <memory>
#include <string>

#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/io/Workers.h"
#include "engine/text/Culture.h"
#include "framework/Delegate.h"
#include "services/ApiEnvelopes.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;
namespace RQ = Korvane::API::SharedData::Models::RequestData;
namespace RS = Korvane::API::SharedData::Models::ResponseData;

namespace account_screens {

#define SHOREHOLD_UI_SET SocketI_SelectServer
#define SHOREHOLD_UI_ROWS "social/screens/account/SocketI_SelectServerRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

#define SHOREHOLD_UI_SET SocketO_SelectServer
#define SHOREHOLD_UI_ROWS "social/screens/account/SocketO_SelectServerRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

#define SHOREHOLD_UI_SET SocketI_LSelectAccount
#define SHOREHOLD_UI_ROWS "social/screens/account/SocketI_LSelectAccountRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

#define SHOREHOLD_UI_SET SocketO_LSelectAccount
#define SHOREHOLD_UI_ROWS "social/screens/None.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

// ---- the server picker ----

namespace {
// The server offered first when the list has it.
constexpr const char* kPreferredServer = "US";
}  // namespace

void C_SelectServer::OnComponentCreate() {
  SocketO->ShowLoading->Publish();
  Ref<C_SelectServer> self = GetComponent<C_SelectServer>();
  if (listServerDrp)
    listServerDrp->onValueChanged.AddListener(UiCall<int>::Bind<&C_SelectServer::listServerDrpListener>(self));
  if (SelectButton) {
    SelectButton->onClick.AddListener(UiCall<>::Bind<&C_SelectServer::SelectServer>(self));
    // The button's active state doubles as the mark that the list is shown: ShowServer does its
    // work while the button is inactive. It has to be hidden before the coroutines start, or
    // neither of them would fill the list.
    SelectButton->GetGameObject()->SetActive(false);
  }
  StartCoroutine(ShowServerNow());
  StartCoroutine(ShowServerLater());
}

void C_SelectServer::OnComponentDestroy() {
  Ref<C_SelectServer> self = GetComponent<C_SelectServer>();
  if (listServerDrp)
    listServerDrp->onValueChanged.RemoveListener(UiCall<int>::Bind<&C_SelectServer::listServerDrpListener>(self));
  if (SelectButton) SelectButton->onClick.RemoveListener(UiCall<>::Bind<&C_SelectServer::SelectServer>(self));
  SocketI->Dispose();
  SocketO->Dispose();
}

Routine C_SelectServer::ShowServerNow() {
  ShowServer(kPreferredServer);
  co_await WaitForNextFrame();
}

// A fallback should the first fill not have happened; once the list shows it changes nothing.
Routine C_SelectServer::ShowServerLater() {
  co_await WaitForSeconds(5);
  ShowServer(Str(""));
}

void C_SelectServer::ShowServer(const Str& best) {
  // The first caller past this guard does the whole fill and takes the loading overlay away; a
  // later one returns here. A missing or empty configuration still shows the button and hides the
  // overlay, with serverList left empty.
  if (!SelectButton || SelectButton->GetGameObject()->ActiveSelf()) return;
  SelectButton->GetGameObject()->SetActive(true);
  serverList.clear();
  Ref<Korvane::ConfigData::Models::ConnectionConfig> config = ConfigDataHelper::GetAPIConnectionConfig();
  if (config && config->ListServer)
    for (const auto& item : *config->ListServer) {
      if (!item) continue;
      // Names are the keys: a repeated name keeps its first address.
      bool known = false;
      // Entries US, EU, US give two pairs, US with its first address and then EU, so the lookup by
      // name in SelectAServer has one match at most.
      for (const auto& entry : serverList) known = known || entry.first == item->Name;
      if (!known) serverList.emplace_back(item->Name, item->Url);
    }
  DisplayServerList(best);
  SocketO->HideLoading->Publish();
}

// Picks the entry whose name equals bestRegion without regard to case, and the first entry if none
// does. For the names EU, US, ASIA and the wish US, selected becomes 1.
void C_SelectServer::DisplayServerList(const Str& bestRegion) {
  if (serverList.empty()) return;
  const Str best = InvariantCase::ToLower(bestRegion);
  size_t selected = 0;
  std::vector<std::string> names;
  for (size_t i = 0; i < serverList.size(); ++i) {
    names.push_back(serverList[i].first.ValueOr(""));
    if (InvariantCase::ToLower(serverList[i].first) == best) selected = i;
  }
  if (listServerDrp) {
    listServerDrp->AddOptions(names);
    // Setting the value quietly keeps listServerDrpListener from running. The choice is made once,
    // by the SelectAServer call below, which also serves a screen without a drop-down.
    listServerDrp->SetValueWithoutNotify(static_cast<int>(selected));
    listServerDrp->RefreshShownValue();
  }
  SelectAServer(serverList[selected].first);
}

// The address and the name in Config change together, and a key that is not in the list leaves
// both as they were. Config gets the name at each choice, while the address goes out later, in
// SelectServer.
void C_SelectServer::SelectAServer(const Str& key) {
  for (const auto& entry : serverList)
    if (entry.first == key) {
      selectedServerUrl = entry.second;
      Config::SetServerSelected(key);
      return;
    }
}

void C_SelectServer::listServerDrpListener(int index) {
  if (!listServerDrp || index < 0 || index >= static_cast<int>(listServerDrp->options.size())) return;
  SelectAServer(Str(listServerDrp->options[static_cast<size_t>(index)].text));
}

void C_SelectServer::SelectServer() {
  // With no server configured there is nothing to switch to: the picker stays.
  if (serverList.empty()) return;
  // The switch and the save are announced before the login screen is requested, and the picker
  // asks to be hidden last, after its successor has been requested.
  SocketO->SwitchServer->Publish(selectedServerUrl);
  SocketO->SaveServer->Publish(selectedServerUrl);
  SocketO->RequestShow_AutoLogin->Publish();
  SocketO->RequestHide_SelectServer->Publish();
}

// ---- the account picker ----

namespace {

using AccountsAnswer = SocketI_UIManager::RecordAnswer<RS::GetAccountsResponseData>;
using SelectAnswer = SocketI_UIManager::RecordAnswer<RS::SelectAccountResponseData>;

// The picker's calls to the server: the screen is held weakly, so a closed picker is not called
// back.
struct AccountsCall {
  Ref<SocketI_LSelectAccount> in;
  Str deviceId;
  std::weak_ptr<VMF_UIComponent> screen;
  // A component can be marked destroyed while something still holds it, so a successful lock is
  // not enough and IsDestroyed is asked as well.
  std::shared_ptr<C_LSelectAccount> Alive() const {
    auto s = std::static_pointer_cast<C_LSelectAccount>(screen.lock());
    return s && !s->IsDestroyed() ? s : nullptr;
  }
  AccountsAnswer Run() {
    // With no socket or no GetAccounts the result is null, which OnAccounts treats like an answer
    // without accounts: it asks to close the picker.
    return in && in->GetAccounts ? in->GetAccounts->Call(New<RQ::GetAccountRequestData>(deviceId)) : nullptr;
  }
  void Answered(const AccountsAnswer& answer) {
    if (auto s = Alive()) s->OnAccounts(answer);
  }
  void Failed(std::exception_ptr) {
    if (auto s = Alive()) s->OnAccountsFailed();
  }
};

struct SelectCall {
  Ref<SocketI_LSelectAccount> in;
  Str accountId, deviceId;
  std::weak_ptr<VMF_UIComponent> screen;
  SelectAnswer Run() {
    return in && in->SelectAccount ? in->SelectAccount->Call(New<RQ::SelectAccountRequestData>(accountId, deviceId))
                                   : nullptr;
  }
  void Done() {
    auto s = std::static_pointer_cast<C_LSelectAccount>(screen.lock());
    if (s && !s->IsDestroyed()) s->OnSelected();
  }
  // Success and failure both end in Done, so the loading overlay from Select is taken away in
  // either case; the answer's content is not looked at.
  void Answered(const SelectAnswer&) { Done(); }
  void Failed(std::exception_ptr) { Done(); }
};

// What a row's button selects.
class AccountChoice : public Component {
 public:
  Str accountId;
  // Weak because the picker holds its rows through users; a strong reference back from a row's
  // component could keep the picker alive in a circle.
  std::weak_ptr<C_LSelectAccount> picker;
  void Pressed() {
    if (auto p = picker.lock(); p && !p->IsDestroyed()) p->Select(accountId);
  }
};

}  // namespace

void C_LSelectAccount::OnComponentCreate() {
  auto call = std::make_shared<AccountsCall>();
  call->in = SocketI;
  call->deviceId = Config::DeviceID;
  call->screen = SelfRef(this).Shared();
  Workers::Run(Delegate<AccountsAnswer()>(Bind<&AccountsCall::Run>(call)))
      .Then(Delegate<void(const AccountsAnswer&)>(Bind<&AccountsCall::Answered>(call)))
      .OnError(Delegate<void(std::exception_ptr)>(Bind<&AccountsCall::Failed>(call)));
}

void C_LSelectAccount::OnComponentDestroy() {
  SocketI->Dispose();
  SocketO->Dispose();
}

void C_LSelectAccount::OnAccountsFailed() { SocketO->HideThis->Publish(); }

void C_LSelectAccount::OnAccounts(const AccountsAnswer& answer) {
  if (!answer || !answer->Data || !answer->Data->UserInfos || answer->Data->UserInfos->size() <= 1)
    return SocketO->HideThis->Publish();
  const auto& accounts = *answer->Data->UserInfos;
  const size_t shown = std::min(accounts.size(), static_cast<size_t>(kRows));
  std::shared_ptr<C_LSelectAccount> self = std::static_pointer_cast<C_LSelectAccount>(SelfRef(this).Shared());
  for (size_t i = 0; i < users.size() && i < static_cast<size_t>(kRows); ++i) {
    const Ref<AccNumberItem>& row = users[i];
    if (!row) continue;
    // The index test must come first, as it keeps accounts[i] within the list. With three
    // accounts, rows 0 to 2 are filled and rows 3 and 4 hidden; with seven, the last two are not
    // offered. A null account hides its own row and the others keep their places.
    if (i >= shown || !accounts[i]) {
      row->Active(false);
      continue;
    }
    row->Active(true);
    row->ShowUserInfo(accounts[i]);
    if (!row->selectBtn) continue;
    Ref<AccountChoice> choice = row->GetGameObject()->GetComponent<AccountChoice>();
    if (!choice) choice = row->GetGameObject()->AddComponent<AccountChoice>();
    choice->accountId = accounts[i]->AccountID;
    choice->picker = self;
    // Removing before adding keeps one listener per row if accounts arrive again; the reused
    // AccountChoice then carries the new id.
    row->selectBtn->onClick.RemoveListener(UiCall<>::Bind<&AccountChoice::Pressed>(choice));
    row->selectBtn->onClick.AddListener(UiCall<>::Bind<&AccountChoice::Pressed>(choice));
  }
}

void C_LSelectAccount::Select(const Str& accountId) {
  SocketO->ShowLoading->Publish();
  auto call = std::make_shared<SelectCall>();
  call->in = SocketI;
  call->accountId = accountId;
  call->deviceId = Config::DeviceID;
  call->screen = SelfRef(this).Shared();
  Workers::Run(Delegate<SelectAnswer()>(Bind<&SelectCall::Run>(call)))
      .Then(Delegate<void(const SelectAnswer&)>(Bind<&SelectCall::Answered>(call)))
      .OnError(Delegate<void(std::exception_ptr)>(Bind<&SelectCall::Failed>(call)));
}

void C_LSelectAccount::OnSelected() {
  SocketO->HideLoading->Publish();
  SocketO->HideThis->Publish();
}

}  // namespace account_screens
