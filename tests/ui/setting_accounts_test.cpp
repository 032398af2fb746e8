// The settings screen opened by the router in the menu: its tabs, its one back entry, the layout
// editor it opens, the device's accounts it lists and selects, the account removal, the
// main-mode progress reset, and the language it applies to the layers opened afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "config/helper/Config.h"
#include "engine/core/Application.h"
#include "engine/io/Network.h"
#include "engine/io/Storage.h"
#include "engine/net/Gzip.h"
#include "engine/text/Localization.h"
#include "engine/text/RtlShaper.h"
#include "engine/ui/Controls.h"
#include "services/ApiEnvelopes.h"
#include "services/api/C_ApiManager.h"
#include "tests/services/LoopbackServer.h"
#include "tests/ui/MenuFixture.h"
#include "ui/router/C_UIManager.h"
#include "ui/screens/settings/AccNumberItem.h"
#include "ui/screens/settings/CustomControl.h"
#include "ui/screens/settings/Setting.h"
#include "ui/shell/Topbar.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

namespace ui_test {
namespace {

using VelmorFW::EventDriven::Bind;
namespace RS = services_detail::RS;
namespace RQ = services_detail::RQ;
using Code = Korvane::API::SharedData::Enums::ReturnCode;
using UserInfo = Korvane::ConfigData::Models::UserInfo;

// Builds the OK answer that the tests publish on the router. Account i is named "player<i>", has
// level 10 + i and id "acc<i>", so a row's texts tell which account it shows. Only index 1 carries
// social ids: Accounts(2) gives one unlinked account and one linked twice. A count of 0 gives an
// empty list, not a null one.
C_LSetting::AccountsAnswer Accounts(int count) {
  auto infos = NewList<Ref<UserInfo>>();
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    infos->push_back(New<UserInfo>(Str("player" + n), 10 + i, Str("acc" + n), Str(i == 1 ? "fb" : ""),
                                   Str(i == 1 ? "gg" : ""), Str(""), Str("VN"), 0, 0));
  }
  return New<Korvane::API::SharedData::Models::Core::HttpResponse<Ref<RS::GetAccountsResponseData>>>(
      Code::OK, Str(""), New<RS::GetAccountsResponseData>(infos));
}

// Stands in for the receivers of the screen's requests and messages and records what reaches them.
// Tests bind its methods through the shared pointer and then read the fields.
struct Asked {
  std::vector<std::string> selected, shown;
  Ref<RQ::UpdateProcessAccountRequestData> reset;
  Code resetCode = Code::OK;
  // Records the id and answers null, so a test sees which account was asked for while the screen
  // gets no result to act on.
  services_detail::RecordAnswer<RS::SelectAccountResponseData> Select(Ref<RQ::SelectAccountRequestData> r) {
    selected.push_back(r->AccountId.ValueOr(""));
    return nullptr;
  }
  // Keeps only the latest request. The answer's code is read at call time, so resetCode must be
  // set before the reset is sent.
  services_detail::CodeAnswer Reset(Ref<RQ::UpdateProcessAccountRequestData> r) {
    reset = r;
    return New<Korvane::API::SharedData::Models::Core::HttpResponse<AnyObject>>(resetCode, Str(""), AnyObject());
  }
  void Box(Str text) { shown.push_back(text.ValueOr("")); }
  // Shares the list with Box; the prefix tells the two apart, so status 3 is recorded as "feature
  // 3".
  void Feature(int32_t status) { shown.push_back("feature " + std::to_string(status)); }
};

class SettingsInTheMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    d.Boot();
    d.Settle();
  }
  // Language and reachability are static state that outlives the fixture. Restoring them here, and
  // not at the end of a test body, also covers a body that a failed ASSERT ended early.
  void TearDown() override {
    Localization::SetCurrentLanguage(Localization::Languages().front());
    Network::SetInternetReachability(NetworkReachability::NotReachable);
  }
  // Returns null when the layer did not open, so callers assert the result before using it.
  Ref<C_LSetting> Open() {
    d.Command("ShowSetting");
    d.Settle();
    Ref<E_LSetting> layer = d.Layer<E_LSetting>();
    return layer ? layer->C_LSetting : nullptr;
  }
  MenuDriver d{Packaged()};
  // gtest builds a new fixture object for each test, so no records carry over from one test to the
  // next.
  std::shared_ptr<Asked> asked = std::make_shared<Asked>();
};

TEST_F(SettingsInTheMenu, TheRouterOpensItOnceWithItsSevenTabsAndItOpensTheLayoutEditor) {
  Ref<C_LSetting> screen = Open();
  ASSERT_TRUE(screen);
  EXPECT_EQ(d.Top(), "E_LSetting");
  // For every tab but Reset the first half is true, so the button must be active; for Reset the
  // expectation comes down to DeveloperBuild().
  for (size_t k = 0; k < C_LSetting::kTabs; ++k)
    EXPECT_EQ(screen->ButtonSettingList[k]->ActiveSelf(),
              k != static_cast<size_t>(C_LSetting::Reset) || C_LSetting::DeveloperBuild())
        << k;
  d.Command("ShowSetting");
  d.Settle();
  // Looking at the top alone would not reveal a duplicate entry below it, hence the count over the
  // whole stack.
  std::vector<std::string> stack = d.StackNames();
  EXPECT_EQ(std::count(stack.begin(), stack.end(), "E_LSetting"), 1) << "the second request does nothing";

  ASSERT_TRUE(screen->customButton->Press());
  d.Settle();
  EXPECT_EQ(d.Top(), "E_LCustomControl");
  Ref<E_LCustomControl> editor = d.Layer<E_LCustomControl>();
  ASSERT_TRUE(editor && editor->C_LCustomControl);
  ASSERT_TRUE(editor->C_LCustomControl->CloseBtn->Press());
  d.Settle();
  EXPECT_EQ(d.Top(), "E_LSetting") << "closing without changes asks nothing";

  d.Command("HideSetting");
  d.Settle();
  EXPECT_FALSE(d.Layer<E_LSetting>());
}

TEST_F(SettingsInTheMenu, TheDeviceAccountsFillAtMostFourRowsAndARowSelectsTheAccountItShows) {
  Ref<C_LSetting> screen = Open();
  ASSERT_TRUE(screen);
  screen->SocketI->SelectAccount->Register(Bind<&Asked::Select>(asked));
  screen->ShowTab(C_LSetting::Account);
  // The order matters, as each list is published over the rows left by the one before. The empty
  // list proves something only because six accounts have just filled all four rows; the single
  // account after it shows that rows are hidden again.
  struct Row {
    int accounts;
    const char* shown;  // rows 0..3
  } rows[] = {{3, "1110"}, {6, "1111"}, {0, "1111"} /* an empty list changes nothing */, {1, "1000"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.accounts);
    d.Router().SocketO->OnAccountsDataChange->Publish(Accounts(row.accounts));
    std::string shown;
    // One character per row, so the comparison also pins the number of rows at four.
    for (const Ref<AccNumberItem>& u : screen->users) shown += u->GetGameObject()->ActiveSelf() ? '1' : '0';
    EXPECT_EQ(shown, row.shown);
  }
  // Row 1 has by now been filled with "acc1" by the lists of 3, 6 and 2 accounts. A press handler
  // left over from each would record the id three times below.
  d.Router().SocketO->OnAccountsDataChange->Publish(Accounts(2));
  const Ref<AccNumberItem>& second = screen->users[1];
  EXPECT_EQ(second->nameTxt->GetText(), Str("player1"));
  EXPECT_EQ(second->levelTxt->GetText(), Str("11"));
  EXPECT_EQ(second->socialTxt->GetText(), Str("Facebook, Google"));
  EXPECT_EQ(screen->users[0]->socialLabelTxt->GetText(), UITextContent::ui_social_unlinked());

  ASSERT_TRUE(second->selectBtn->Press());
  d.Settle();
  EXPECT_EQ(asked->selected, (std::vector<std::string>{"acc1"})) << "one handler per row, for the account now shown";
  EXPECT_TRUE(d.Layer<E_LSetting>()) << "no answer: the menu stays";
}

TEST_F(SettingsInTheMenu, RemovingTheAccountAsksFirstThenForgetsEveryPreferenceAndQuits) {
  services_test::LoopbackServer server;
  std::atomic<int> code{200};  // set by the test, read on the server's thread
  // The token is sent as a plain quoted string, while the removal answer is gzip-compressed JSON.
  // Both have HTTP status 200: failure is told only by the ReturnCode in the body.
  server.On("/api/token/get", [](const httplib::Request&, httplib::Response& res) {
    res.status = 200;
    res.set_content("\"tok-1\"", "application/octet-stream");
  });
  server.On("/api/account/RemoveAccount/", [&code](const httplib::Request&, httplib::Response& res) {
    res.status = 200;
    res.set_content(Gzip::Compress(R"({"ReturnCode":)" + std::to_string(code.load()) + R"(,"Message":null})"),
                    "application/octet-stream");
  });
  C_ApiManager::SetServerOverride(server.Url("/"));
  Ref<C_LSetting> screen = Open();
  ASSERT_TRUE(screen);
  screen->SocketO->ShowPopupFeature->AddListener(Bind<&Asked::Feature>(asked));

  // Reachability is raised only further down. There is no Settle before the check, so the refusal
  // has to come within this call.
  screen->RemoveAccountClicked();
  EXPECT_EQ(asked->shown, (std::vector<std::string>{"feature 3"})) << "offline: refused before any call";
  EXPECT_NE(d.Top(), "E_LPopupConfirm");

  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  PlayerPrefs::SetString("kept", Str("x"));
  // The failing answer goes first: success wipes the preferences, and "kept" could then no longer
  // show that a failure leaves them alone. With 500 the key stays and no quit is requested; with
  // 200 both turn round.
  for (int answer : {500, 200}) {
    SCOPED_TRACE(answer);
    code = answer;
    screen->RemoveAccountClicked();
    d.Settle();
    ASSERT_EQ(d.Top(), "E_LPopupConfirm");
    ASSERT_TRUE(d.Press("layer:E_LPopupConfirm/Buttons/btn_Ok"));
    d.Settle();
    EXPECT_EQ(PlayerPrefs::HasKey("kept"), answer != 200);
    EXPECT_EQ(Application::QuitRequested(), answer == 200);
  }
  C_ApiManager::SetServerOverride("");
}

TEST_F(SettingsInTheMenu, TheProgressResetSendsTheAdministrativeAccountAsSetAndReportsTheAnswer) {
  Ref<C_LSetting> screen = Open();
  ASSERT_TRUE(screen);
  screen->SocketI->UpdateProcessAccount->Register(Bind<&Asked::Reset>(asked));
  screen->SocketO->ShowPopupOk->AddListener(Bind<&Asked::Box>(asked));
  if (!C_LSetting::DeveloperBuild()) {
    // Other builds neither show the reset nor send it, even when asked directly.
    EXPECT_FALSE(screen->ButtonSettingList[C_LSetting::Reset]->ActiveSelf());
    // Credentials are set so that their absence cannot be the reason why nothing is sent.
    C_ApiManager::SetAdministrativeCredentials("ops", "secret");
    screen->ResetPveClicked();
    screen->ResetPve();
    d.Settle();
    EXPECT_FALSE(asked->reset);
    EXPECT_TRUE(asked->shown.empty());
    EXPECT_EQ(d.Top(), "E_LSetting") << "no confirmation is asked";
    // This branch returns early and so has to clear the static credentials itself.
    C_ApiManager::SetAdministrativeCredentials("", "");
    return;
  }
  EXPECT_TRUE(screen->ButtonSettingList[C_LSetting::Reset]->ActiveSelf());
  Config::PlayerData->AccountName = Str("Nick");

  struct Case {
    Code code;
    const char* user;
    const char* box;
    bool stillPressable;
  } cases[] = {{Code::BadRequest, "", "ui_resetpve_unsuccessfull", true},
               {Code::OK, "ops", "ui_resetpve_successful", false}};
  // The refused reset comes first, while the button is still pressable, because a successful one
  // leaves it disabled. The user differs between the cases, so a request left from the first would
  // fail the check in the second.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.user);
    C_ApiManager::SetAdministrativeCredentials(c.user, *c.user ? "secret" : "");
    asked->resetCode = c.code;
    asked->shown.clear();
    // Calls the sending step directly, so there is no confirmation to press.
    screen->ResetPve();
    d.Settle();
    ASSERT_TRUE(asked->reset);
    EXPECT_EQ(asked->reset->User, Str(c.user)) << "empty unless set";
    EXPECT_EQ(asked->reset->Pass, Str(*c.user ? "secret" : ""));
    EXPECT_EQ(asked->reset->NickName, Str("Nick"));
    const Str expected = c.code == Code::OK ? PopupContent::ResetPveSS() : PopupContent::ResetPveF();
    EXPECT_EQ(asked->shown, (std::vector<std::string>{expected.ValueOr("")}));
    EXPECT_EQ(screen->resetPveBtn->interactable, c.stillPressable);
  }
  C_ApiManager::SetAdministrativeCredentials("", "");
}

TEST_F(SettingsInTheMenu, TheLanguageTabSetsAndKeepsTheLanguageAndLayersOpenedAfterItAreShapedOnce) {
  Ref<C_LSetting> screen = Open();
  ASSERT_TRUE(screen);
  screen->ShowTab(C_LSetting::Language);
  // Index shared by ToggleLanguageList and LanguageNameText; the check of CurrentLanguage below
  // ties it to "Persian".
  constexpr size_t kPersian = 16;
  // The choice passes through the toggle, the save button and the OK of the confirmation; the
  // language is checked after the last.
  screen->ToggleLanguageList[kPersian]->toggle->SetIsOn(true);
  ASSERT_TRUE(screen->saveButton->Press());
  d.Settle();
  ASSERT_EQ(d.Top(), "E_LPopupConfirm");
  ASSERT_TRUE(d.Press("layer:E_LPopupConfirm/Buttons/btn_Ok"));
  d.Settle();
  EXPECT_EQ(Localization::CurrentLanguage(), Str("Persian"));
  EXPECT_EQ(PlayerPrefs::GetString(Localization::kLanguagePref), Str("Persian")) << "kept for the next start";

  // A settings screen opened now shows its right-to-left labels shaped exactly once.
  d.Command("HideSetting");
  d.Settle();
  // The former layer must be closed by now: ShowSetting does nothing while one is open, and Open
  // would return the screen built before the change.
  Ref<C_LSetting> again = Open();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->ToggleLanguageList[kPersian]->ToggleName->GetText(),
            RtlShaper::Fix(again->LanguageNameText[kPersian]));
  EXPECT_EQ(again->ToggleLanguageList[kPersian]->toggle->IsOn(), true) << "the language in use is marked";
}

}  // namespace
}  // namespace ui_test
