/*
 * Takes the player from a chosen server to a first screen through a chain of callbacks: creation
 * starts the ban check, its handlers start the account load, and a loaded account is routed by
 * nickname and tutorial progress. Requests go out through SocketI and screen changes through
 * SocketO. Failed loads come back through ReDownload, which shares one countdown between them and
 * ends in TurnBack. Destruction resets both sockets, so later steps test for that before they
 * publish.
 */
#include "services/startup/C_AutoLogin.h"

#include <stdexcept>
#include <string>

#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Debug.h"
#include "engine/io/Workers.h"
#include "framework/ZTracking.h"
#include "services/data/C_DataManager.h"
#include "services/startup/StartupModes.h"
#include "services/startup/StartupTexts.h"

using namespace services_detail;
using VelmorFW::EventDriven::Bind;

namespace {

constexpr auto kPassed = ZTracking::FuncResult::Passed;
constexpr auto kFailed = ZTracking::FuncResult::Failed;

}  // namespace

C_AutoLogin::C_AutoLogin() : SocketI(New<SocketI_AutoLogin>()), SocketO(New<SocketO_AutoLogin>()) {}

void C_AutoLogin::SocketLink() { ZTracking::Record("C_AutoLogin_SocketLink", kPassed); }

void C_AutoLogin::SocketUnlink() { ZTracking::Record("C_AutoLogin_SocketUnlink", kPassed); }

void C_AutoLogin::OnComponentDestroy() {
  StopAllCoroutines();
  SocketI.Reset();
  SocketO.Reset();
}

void C_AutoLogin::OnComponentCreate() {
  auto feature = ConfigDataHelper::GetFeatureConfig();
  // Maintenance ends the flow before any request is sent, and both popup buttons quit. A missing
  // feature config counts as no maintenance.
  if (feature && feature->E_LPopupMaintain) {
    SocketO->ShowPopupAction.Publish(StartupTexts::ServerMaintain(), QuitGame, QuitGame);
    return;
  }
  SocketI->CheckBan.Publish(Bind<&C_AutoLogin::OnCheckBanSuccess>(this), Bind<&C_AutoLogin::OnCheckBanError>(this));
}

void C_AutoLogin::OnCheckBanSuccess(Ref<CM::APICheckBanResponseData> answer) {
  if (IsDestroyed() || !SocketO) return;
  // A missing answer becomes 0xff, which is neither 0 (go on) nor 1 or 2 (banned), so it ends in
  // the "cannot check" popup, and that one quits too.
  uint8_t status = answer ? answer->AccountStatusCode : 0xff;
  if (status == 0) {
    LoadAccount();
    return;
  }
  Str text = status == 1 || status == 2 ? StartupTexts::AccountIsBanned() : StartupTexts::CannotCheckBan();
  SocketO->ShowPopupAction.Publish(text, QuitGame, QuitGame);
}

// A ban check that fails outright does not stop the player: the account load goes ahead, unlike an
// answer with an unknown status.
void C_AutoLogin::OnCheckBanError(std::exception_ptr) {
  if (IsDestroyed() || !SocketO) return;
  if (useDebug) Debug::LogError("<color=red> something went wrong! </color>");
  LoadAccount();
}

void C_AutoLogin::LoadAccount() {
  if (IsDestroyed() || !SocketO) return;
  if (ConfigDataHelper::NoInternet()) {
    // The popup's action is this same method, so trying again repeats the connection test and uses
    // up none of the retries.
    SocketO->ShowPopupConfirmWithAction.Publish(StartupPopupConfirm::NetworkError,
                                                Bind<&C_AutoLogin::LoadAccount>(this));
    return;
  }
  Ref<C_AutoLogin> self = SelfRef(this);
  // The worker holds its own reference to the socket because OnComponentDestroy resets the member,
  // possibly while the load is running. The callbacks likewise hold the component and test
  // IsDestroyed before touching it.
  Workers::Run([socket = SocketI]() -> AccountAnswer { return socket ? socket->GetAccount.Call() : nullptr; })
      .Then([this, self](const AccountAnswer& answer) {
        if (self.IsNull()) return;
        if (!IsDestroyed()) OnGetAccountAsyncSuccess(answer);
      })
      .OnError([this, self](std::exception_ptr error) {
        if (self.IsNull()) return;
        if (!IsDestroyed()) OnGetAccountAsyncError(error);
      });
}

void C_AutoLogin::OnGetAccountAsyncSuccess(const AccountAnswer& answer) {
  try {
    // Thrown so that a missing answer, or an OK without an account, reaches the catch below and is
    // retried like a failed load.
    if (!answer) throw std::runtime_error("no account answer");
    if (answer->ReturnCode == ReturnCode::OK) {
      if (!answer->Data || !answer->Data->AccountInfo) throw std::runtime_error("the account answer has no account");
      const auto& info = answer->Data->AccountInfo;
      // Started but not waited for: routing goes on at once, and the outcome is only recorded.
      if (info->Region.IsNullOrEmpty()) UpdateRegion();
      ZTracking::Record("C_AutoLogin_OnGetAccountAsyncSuccess", kPassed);
      Route(info);
      return;
    }
    // An expired session is not retried; the popup's only way on is to quit.
    if (answer->ReturnCode == ReturnCode::OutOfSession) {
      ZTracking::Record("C_AutoLogin_OnGetAccountAsyncSuccess", kFailed);
      SocketO->ShowPopupAction.Publish(StartupTexts::OutOfSession(), QuitGame, QuitGame);
      return;
    }
    ZTracking::Record("C_AutoLogin_OnGetAccountAsyncSuccess", ZTracking::FuncResult::Unknown);
  } catch (const std::exception& e) {
    ZTracking::Record("C_AutoLogin_OnGetAccountAsyncSuccess", kFailed);
    Debug::LogError(std::string("C_AutoLogin: ") + e.what());
    ReDownload();
  }
}

void C_AutoLogin::OnGetAccountAsyncError(std::exception_ptr error) {
  // The next attempt, or the return to server selection, is started before the error is logged.
  // Rethrowing is how the message is got out of the exception_ptr.
  ReDownload();
  try {
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    Debug::LogError(std::string("C_AutoLogin: the account did not load: ") + e.what());
  } catch (...) {
    Debug::LogError("C_AutoLogin: the account did not load");
  }
}

void C_AutoLogin::ReDownload() {
  // Counts down before testing: from 10, the first ten failures leave 9 to 0 and load again, and
  // the eleventh leaves -1 and turns back. That makes eleven loads at most, the first included.
  if (--reDownload < 0) {
    ZTracking::Record("C_AutoLogin_ReDownload", kFailed);
    TurnBack();
    return;
  }
  ZTracking::Record("C_AutoLogin_ReDownload", kPassed);
  LoadAccount();
}

void C_AutoLogin::TurnBack() {
  if (IsDestroyed() || !SocketO) return;
  SocketO->SaveServer.Publish(Str(""));
  SocketO->RequestShow_Popup.Publish(StartupTexts::NotConnect());
  SocketO->RequestHide_AutoLogin.Publish();
}

void C_AutoLogin::UpdateRegion() {
  Workers::Run([socket = SocketI] { return socket ? socket->UpdateRegion.Call() : nullptr; })
      .Then([](const RecordAnswer<RS::UpdateCountryResponseData>&) {
        ZTracking::Record("C_AutoLogin_OnUpdateRegionSuccess", kPassed);
      })
      .OnError([](std::exception_ptr) { ZTracking::Record("C_AutoLogin_OnUpdateRegionError", kPassed); });
}

// With a nickname, Level 1 and Exp 0, TutStep 0 leads to the tutorial and TutStep 3 to the first
// battle, or to the main menu if Config::IsPlayed is set. Without a nickname only TutStep counts:
// 0 is the tutorial, anything else the naming screen.
void C_AutoLogin::Route(const Ref<CM::AccountInfo>& info) {
  bool nicknameReady = !info->NickName.IsNullOrEmpty();
  bool tutorial = info->TutStep == 0 && info->Exp == 0 && info->Level == 1;
  bool joinBattle = info->TutStep == 3 && info->Exp == 0 && info->Level == 1;
  if (nicknameReady) {
    if (tutorial)
      LoadTutorial();
    else if (joinBattle && !Config::IsPlayed)
      LoadFirstBattle();
    else
      SocketO->RequestShow_MainMenu.Publish();
  } else if (info->TutStep != 0) {
    SocketO->RequestShow_CreateNameRegion.Publish();
  } else {
    LoadTutorial();
  }
  ZTracking::Record("C_AutoLogin_ChangeLayer", kPassed);
  // A handler run by the publishes above may have destroyed this component, which resets SocketO.
  if (!SocketO) return;
  SocketO->HideSelectServer.Publish();
  SocketO->RequestHide_AutoLogin.Publish();
}

void C_AutoLogin::LoadTutorial() { LoadBattle(true); }

void C_AutoLogin::LoadFirstBattle() { LoadBattle(false); }

void C_AutoLogin::LoadBattle(bool tutorial) {
  const char* entry = tutorial ? "C_AutoLogin_LoadTutorial" : "C_AutoLogin_LoadFirstBattle";
  try {
    auto config = ConfigDataHelper::GetTutorialConfig();
    // A missing config or an empty map name falls back to this scene, so a battle can still be
    // entered.
    Str map = config && !config->MapName.IsNullOrEmpty() ? config->MapName : Str("scene_ShoreHold1");
    // The tutorial's start goes to the data manager's step, which sends nothing: the battle's own
    // tutorial logs its steps.
    if (tutorial) Workers::Run([] { return C_DataManager::PlayTutorial(99); }).OnError([](std::exception_ptr) {});
    int32_t index = GetGameObject() ? GetGameObject()->GetTransform()->GetSiblingIndex() : 0;
    // Asks for the account again rather than taking it from Route; with no answer the battle is
    // entered with null data.
    AccountAnswer account = SocketI->GetAccount.Call();
    StartupModes::EnterBattle(tutorial ? StartupModes::ModeType::Tutorial : StartupModes::ModeType::ShoreHold, index,
                              map, account ? account->Data : nullptr);
    SocketO->RequestShow_ShowLoadingMap.Publish();
    SocketO->HideThis.Publish();
    ZTracking::Record(entry, kPassed);
  } catch (const std::exception& e) {
    Debug::LogError(std::string("C_AutoLogin: the battle did not load: ") + e.what());
    // A battle that throws on the way in sends the player to the main menu instead of leaving them
    // on this step.
    SocketO->RequestShow_MainMenu.Publish();
    SocketO->HideThis.Publish();
    ZTracking::Record(entry, kFailed);
  }
}
