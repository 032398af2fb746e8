// The settings screen's device accounts (listing, selecting), the account removal and the
// main-mode progress reset.
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Application.h"
#include "engine/core/MainThread.h"
#include "engine/io/Storage.h"
#include "engine/io/Workers.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "services/ApiEnvelopes.h"
#include "services/api/C_ApiManager.h"
#include "services/download/AssetsManager.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/screens/settings/AccNumberItem.h"
#include "ui/screens/settings/Setting.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

namespace {

namespace RQ = services_detail::RQ;
namespace RS = services_detail::RS;
using Code = Korvane::API::SharedData::Enums::ReturnCode;
using SelectAnswer = services_detail::RecordAnswer<RS::SelectAccountResponseData>;

#ifdef NDEBUG
// Both reset methods test this value through DeveloperBuild() and return at once when it is false,
// so a build with NDEBUG defined opens no reset dialog and sends no reset request.
constexpr bool kDeveloperBuild = false;
#else
constexpr bool kDeveloperBuild = true;
#endif

// The reset button's image once the reset is done, and while it may be pressed.
Color ResetDone() { return Color(147 / 255.0f, 147 / 255.0f, 147 / 255.0f, 1); }
// The float divisors matter: in integer division 195 / 255 would give 0, where here it gives about
// 0.76.
Color ResetReady() { return Color(255 / 255.0f, 195 / 255.0f, 78 / 255.0f, 1); }

// A screen's answer, handed back on the main loop while the screen exists.
template <class A, void (C_LSetting::*Ok)(const A&), void (C_LSetting::*Error)()>
struct Back {
  // Weak, so a call still running on a worker does not keep a closed screen alive.
  std::weak_ptr<C_LSetting> screen;
  void Answered(const A& answer) {
    std::shared_ptr<C_LSetting> s = screen.lock();
    // A successful lock() only proves the object is still in memory. Some other reference may hold
    // a screen that has been destroyed already, so IsDestroyed() is tested as well.
    if (s && !s->IsDestroyed()) (s.get()->*Ok)(answer);
  }
  // The exception itself is dropped: the screen's error handler takes no argument and learns only
  // that the call failed.
  void Failed(std::exception_ptr) {
    std::shared_ptr<C_LSetting> s = screen.lock();
    if (s && !s->IsDestroyed()) (s.get()->*Error)();
  }
};

// Starts the call on a worker and routes its outcome: a returned answer goes to Ok, a thrown
// exception to Error. An answer that carries a failing return code is still an answer, so Ok has
// to check the code itself. Callers name A, Ok and Error, while Call is deduced from the pointer.
template <class A, void (C_LSetting::*Ok)(const A&), void (C_LSetting::*Error)(), class Call>
void Run(C_LSetting& self, std::shared_ptr<Call> call) {
  using B = Back<A, Ok, Error>;
  auto back = std::make_shared<B>(B{self.GetComponent<C_LSetting>().Shared()});
  Workers::Run(Delegate<A()>(Bind<&Call::Run>(call)))
      .Then(Delegate<void(const A&)>(Bind<&B::Answered>(back)))
      .OnError(Delegate<void(std::exception_ptr)>(Bind<&B::Failed>(back)));
}

// Like the other call types here, it carries the socket and a finished request instead of the
// screen, so the worker reads no screen member while the main loop may be changing it.
struct AccountsCall {
  Ref<SocketI_LSetting> in;
  Ref<RQ::GetAccountRequestData> request;
  C_LSetting::AccountsAnswer Run() { return in->GetAccounts->Call(request); }
};

struct SelectCall {
  Ref<SocketI_LSetting> in;
  Ref<RQ::SelectAccountRequestData> request;
  SelectAnswer Run() { return in->SelectAccount->Call(request); }
};

struct ResetCall {
  Ref<SocketI_LSetting> in;
  Ref<RQ::UpdateProcessAccountRequestData> request;
  services_detail::CodeAnswer Run() { return in->UpdateProcessAccount->Call(request); }
};

// The removal outlives the screen: once the server has removed the account, the device forgets
// everything it stored for it, whether or not the screen is still open.
struct RemoveCall {
  // Needed only to hide the loading display. When the socket is gone that step is skipped and the
  // rest of the removal still runs.
  std::weak_ptr<SocketO_LSetting> out;
  services_detail::CodeAnswer Run() { return C_ApiManager::RemoveAccount(); }
  void Answered(const services_detail::CodeAnswer& answer) {
    // Comes before the result is looked at, so a refused removal takes the loading display away
    // too.
    if (std::shared_ptr<SocketO_LSetting> o = out.lock()) o->HideLoading->Publish();
    if (!answer || answer->ReturnCode != Code::OK) return;
    // Reached only after the server's OK. Deleting any earlier would lose the stored preferences
    // while the account still exists.
    PlayerPrefs::DeleteAll();
    Application::Quit();
  }
  // Nothing is deleted here, because an exception gives no confirmation that the server removed
  // the account.
  void Failed(std::exception_ptr) {
    if (std::shared_ptr<SocketO_LSetting> o = out.lock()) o->HideLoading->Publish();
  }
};

}  // namespace

bool C_LSetting::DeveloperBuild() { return kDeveloperBuild; }

// ---- the device's accounts ----

void C_LSetting::AskAccounts() {
  // The request is filled here, before the worker starts, so Config::DeviceID is read on the
  // caller's thread.
  auto call = std::make_shared<AccountsCall>(AccountsCall{SocketI, New<RQ::GetAccountRequestData>(Config::DeviceID)});
  Run<AccountsAnswer, &C_LSetting::OnAccountsAnswered, &C_LSetting::OnAccountsFailed>(*this, std::move(call));
}

// Serves two paths: the answer to AskAccounts and the lists that OnAccountsDataChange posts from
// another thread.
void C_LSetting::OnAccountsAnswered(const AccountsAnswer& answer) { FillAccounts(answer); }

void C_LSetting::OnAccountsDataChange(AccountsAnswer answer) {
  // On the main thread the rows are filled at once, so they are up to date when this method
  // returns.
  if (MainThread::IsMainThread()) {
    FillAccounts(answer);
    return;
  }
  // The data manager may tell from a worker: the rows change on the main loop.
  struct Fill {
    // The posted task may run after the screen has closed, so it holds the screen weakly and
    // checks it again when it runs.
    std::weak_ptr<C_LSetting> screen;
    AccountsAnswer answer;
    void Run() {
      std::shared_ptr<C_LSetting> s = screen.lock();
      if (s && !s->IsDestroyed()) s->OnAccountsAnswered(answer);
    }
  };
  // The answer moves into the task because the parameter ends with this method, while the task
  // runs later.
  auto fill = std::make_shared<Fill>(Fill{GetComponent<C_LSetting>().Shared(), std::move(answer)});
  MainThread::Post(Delegate<void()>(Bind<&Fill::Run>(fill)));
}

void C_LSetting::FillAccounts(const AccountsAnswer& answer) {
  // Each pointer is tested before the next one is reached through it. An empty list stops here as
  // well, so rows filled earlier stay as they are.
  if (!answer || !answer->Data || !answer->Data->UserInfos || answer->Data->UserInfos->empty()) return;
  const auto& infos = *answer->Data->UserInfos;
  for (size_t i = 0; i < kAccountRows; ++i) {
    if (!users[i]) continue;
    // With two accounts, rows 0 and 1 are shown and rows 2 and 3 hidden; a fifth account gets no
    // row. A null entry hides its own row without moving the later ones up.
    const bool shown = i < infos.size() && infos[i];
    users[i]->Active(shown);
    // The empty ID makes SelectAccount ignore a hidden row, so an account from an earlier list
    // cannot be selected through it.
    rowAccounts_[i] = shown ? infos[i]->AccountID : Str("");
    if (shown) users[i]->ShowUserInfo(infos[i]);
  }
}

// The listener takes no arguments, so the row number is built into the method as a template
// argument. The fold at the end calls `one` once per index, each time with its own RowSelected<I>.
template <size_t... I>
void C_LSetting::BindRows(bool bind, std::index_sequence<I...>) {
  Ref<C_LSetting> self = GetComponent<C_LSetting>();
  auto one = [&](const Ref<AccNumberItem>& row, auto call) {
    if (!row || !row->selectBtn) return;
    if (bind) {
      row->selectBtn->onClick.AddListener(call);
    } else {
      // Removal passes a call built from the same method and screen as the one added, so one Bind
      // expression has to serve both directions.
      row->selectBtn->onClick.RemoveListener(call);
    }
  };
  (one(users[I], UiCall<>::Bind<&C_LSetting::RowSelected<I>>(self)), ...);
}

void C_LSetting::BindAccountRows(bool bind) {
  BindRows(bind, std::make_index_sequence<kAccountRows>());
  Ref<C_LSetting> self = GetComponent<C_LSetting>();
  // The braced list needs elements of one type, which holds because both pairs join a button
  // reference with the same kind of call. A button that was not built is skipped.
  for (auto [button, call] : {std::pair{removeAccountBtn, UiCall<>::Bind<&C_LSetting::RemoveAccountClicked>(self)},
                              std::pair{resetPveBtn, UiCall<>::Bind<&C_LSetting::ResetPveClicked>(self)}}) {
    if (!button) continue;
    if (bind) {
      button->onClick.AddListener(call);
    } else {
      button->onClick.RemoveListener(call);
    }
  }
}

void C_LSetting::SelectAccount(size_t row) {
  // The account ID is read at the press, so refilling the rows needs no new listeners. The range
  // test must stay first, as it guards the array access.
  if (row >= kAccountRows || rowAccounts_[row].IsNullOrEmpty()) return;
  auto call = std::make_shared<SelectCall>(
      SelectCall{SocketI, New<RQ::SelectAccountRequestData>(rowAccounts_[row], Config::DeviceID)});
  Run<SelectAnswer, &C_LSetting::OnAccountSelected, &C_LSetting::OnAccountSelectFailed>(*this, std::move(call));
}

void C_LSetting::OnAccountSelected(const SelectAnswer& answer) {
  // Any code but OK leaves the current account and scene untouched.
  if (!answer || answer->ReturnCode != Code::OK) return;
  SocketO->ClearAccountData->Publish();
  // Replaced with a fresh object before the scene load is requested, so the new start-up does not
  // begin with the previous account's data.
  Config::PlayerData = New<ExtendedPlayerData>();
  // The menu scene loaded again runs the whole start-up for the chosen account.
  Config::IsPlayed = false;
  SceneManager::LoadSceneAsync("scene_Feature", LoadSceneMode::Single);
  // The load is asynchronous, so this line still runs after the request. It empties the avatar
  // cache if a manager exists.
  if (Ref<AssetsManager> assets = AssetsManager::Instance()) assets->avatarCache.clear();
}

// Reached only when the call throws; a refusal by the server arrives in OnAccountSelected.
void C_LSetting::OnAccountSelectFailed() { SocketO->ShowPopupOk->Publish(PopupContent::NetworkError()); }

// ---- removing the account ----

void C_LSetting::RemoveAccountClicked() {
  // Checked before the dialog, so the player is not asked to confirm a removal that cannot reach
  // the server.
  if (ConfigDataHelper::NoInternet()) {
    SocketO->ShowPopupFeature->Publish(3);
    return;
  }
  SocketO->ShowPopupConfirmWithContentAction->Publish(
      PopupContent::RemoveAccount(), Bind<&C_LSetting::RemoveAccount>(GetComponent<C_LSetting>()), Action());
}

void C_LSetting::RemoveAccount() {
  // Does not go through Run(), whose Back drops the answer once the screen is gone; the
  // preferences would then survive a completed removal.
  auto call = std::make_shared<RemoveCall>(RemoveCall{SocketO.Shared()});
  SocketO->ShowLoading->Publish();
  Workers::Run(Delegate<services_detail::CodeAnswer()>(Bind<&RemoveCall::Run>(call)))
      .Then(Delegate<void(const services_detail::CodeAnswer&)>(Bind<&RemoveCall::Answered>(call)))
      .OnError(Delegate<void(std::exception_ptr)>(Bind<&RemoveCall::Failed>(call)));
}

// ---- the main-mode progress reset ----

void C_LSetting::ResetPveClicked() {
  if (!DeveloperBuild()) return;
  SocketO->ShowPopupConfirmWithAction->Publish(PopupConfirmEnum::ResetPve,
                                               Bind<&C_LSetting::ResetPve>(GetComponent<C_LSetting>()));
}

void C_LSetting::ResetPve() {
  // Tested again because this method is public and can be called without the click handler.
  if (!DeveloperBuild()) return;
  // The administrative account is a setting, empty unless a developer build was given one; it
  // goes only into the request, never into a log or a text.
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  // The account to reset is named by its AccountName; without player data an empty name is sent.
  auto request = New<RQ::UpdateProcessAccountRequestData>(Str(C_ApiManager::AdministrativeUser()),
                                                          Str(C_ApiManager::AdministrativePass()),
                                                          player ? player->AccountName : Str(""));
  auto call = std::make_shared<ResetCall>(ResetCall{SocketI, std::move(request)});
  SocketO->ShowLoading->Publish();
  Run<services_detail::CodeAnswer, &C_LSetting::OnResetAnswered, &C_LSetting::OnResetFailed>(*this, std::move(call));
}

void C_LSetting::OnResetAnswered(const services_detail::CodeAnswer& answer) {
  // Published before any return, so even a null answer ends the loading display.
  SocketO->HideLoading->Publish();
  if (!answer) return;
  if (answer->ReturnCode != Code::OK) {
    SocketO->ShowPopupOk->Publish(PopupContent::ResetPveF());
    return;
  }
  if (!resetPveBtn) return;
  if (Ref<Image> image = resetPveBtn->GetComponent<Image>()) image->color = ResetDone();
  SocketO->ShowPopupOk->Publish(PopupContent::ResetPveSS());
  // Blocks a second reset after a success. A refused one returned earlier and leaves the button
  // usable for another try.
  resetPveBtn->interactable = false;
}

void C_LSetting::OnResetFailed() {
  SocketO->HideLoading->Publish();
  SocketO->ShowPopupOk->Publish(PopupContent::ResetPveF());
  if (!resetPveBtn) return;
  // Puts back the colour and the enabled state together, so the button looks ready exactly when it
  // can be pressed.
  if (Ref<Image> image = resetPveBtn->GetComponent<Image>()) image->color = ResetReady();
  resetPveBtn->interactable = true;
}

// ---- layout ----

void C_LSetting::BuildAccountLayout(C_LSetting& screen) {
  // The tab pages and removeAccountPanel must exist before this runs, since the rows and buttons
  // are created under them.
  Ref<GameObject> accountPage = screen.EventObj[Account];
  for (size_t i = 0; i < kAccountRows; ++i) {
    Ref<GameObject> row = RectTransform::Create("users" + std::to_string(i), accountPage->GetTransform());
    // The rows stand at y = -90, -160, -230 and -300. At a height of 64, the step of 70 leaves 6
    // units between them.
    LayerTemplates::Place(row, {230, -90 - 70.0f * static_cast<float>(i)}, {420, 64});
    Ref<AccNumberItem> item = row->AddComponent<AccNumberItem>();
    item->avatarImg = LayerTemplates::AddPanel(row, "avatarImg", Color::White());
    LayerTemplates::Place(item->avatarImg->GetGameObject(), {-180, 0}, {56, 56});
    item->borderImg = LayerTemplates::AddPanel(row, "borderImg", Color::White());
    LayerTemplates::Place(item->borderImg->GetGameObject(), {-180, 0}, {60, 60});
    item->regionImg = LayerTemplates::AddPanel(row, "regionImg", Color::White());
    LayerTemplates::Place(item->regionImg->GetGameObject(), {-120, 0}, {40, 28});
    item->nameTxt = LayerTemplates::AddText(row, "nameTxt", Str(""));
    LayerTemplates::Place(item->nameTxt->GetGameObject(), {-20, 14}, {150, 30});
    item->levelTxt = LayerTemplates::AddText(row, "levelTxt", Str(""));
    LayerTemplates::Place(item->levelTxt->GetGameObject(), {-20, -14}, {150, 30});
    item->socialLabelTxt = LayerTemplates::AddText(row, "socialLabelTxt", Str(""));
    LayerTemplates::Place(item->socialLabelTxt->GetGameObject(), {100, 14}, {120, 30});
    item->socialTxt = LayerTemplates::AddText(row, "socialTxt", Str(""));
    LayerTemplates::Place(item->socialTxt->GetGameObject(), {100, -14}, {120, 30});
    item->selectBtn = LayerTemplates::AddButton(row, "selectBtn", UITextContent::GetI2(Str("ui_select")));
    LayerTemplates::Place(item->selectBtn->GetGameObject(), {180, 0}, {90, 56});
    // Rows start hidden and appear when FillAccounts has an account for them.
    row->SetActive(false);
    screen.users[i] = item;
  }
  // Its parent is the removal panel, not the account page directly, so it shows and hides with
  // that panel.
  screen.removeAccountBtn =
      LayerTemplates::AddButton(screen.removeAccountPanel, "removeAccountBtn", UITextContent::GetI2(Str("ui_delete")));
  LayerTemplates::Place(screen.removeAccountBtn->GetGameObject(), {0, 0}, {300, 64});
  screen.resetPveBtn =
      LayerTemplates::AddButton(screen.EventObj[Reset], "resetPveBtn", UITextContent::GetI2(Str("ui_reset")));
  LayerTemplates::Place(screen.resetPveBtn->GetGameObject(), {0, 0}, {300, 90});
  screen.resetPveBtn->GetComponent<Image>()->color = ResetReady();
}
