// The OK popup and its queue, and the confirm dialog over its kinds, driven through the router's
// commands on the booted menus and pressed through the toolkit.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/helper/Config.h"
#include "engine/core/Application.h"
#include "tests/ui/MenuFixture.h"
#include "ui/texts/InGameContent.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

namespace ui_test {
namespace {

using VelmorFW::EventDriven::Bind;

// A caller's action: running it writes its name into the shared log.
struct Act {
  std::string name;
  // Shared by the fixture and each Act, so an action that runs from inside a popup appends to the
  // same vector the test reads, and entries from different actions keep the order in which they
  // ran.
  std::shared_ptr<std::vector<std::string>> log;
  void Run() { log->push_back(name); }
};

// Boots the menus and clears the layers before each test, then gives it actions whose runs can be
// read back by name. The log and the layer count are the two things the tests judge by: which
// action ran, and whether a dialog is still on the stack.
class Dialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    d.Boot();
    d.Command("HideAllLayer");
    d.Stack().SetLastLayer(Str(""));
  }

  Action Named(const std::string& name) {
    // The fixture keeps each Act until the test ends, so the returned action has a live target
    // whether or not the binding owns it, even when a popup runs it long after this call.
    acts.push_back(std::make_shared<Act>(Act{name, log}));
    return Bind<&Act::Run>(acts.back());
  }

  // The popups wire their buttons on their first frame.
  void Frame() { d.engine().Step(); }

  // Counts repeated names too, so a test can tell one dialog reused for several messages from
  // several stacked ones; each comparison adds 0 or 1.
  size_t Count(const std::string& layer) {
    size_t n = 0;
    for (const std::string& name : d.StackNames()) n += name == layer;
    return n;
  }

  MenuDriver d{Packaged()};
  std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
  std::vector<std::shared_ptr<Act>> acts;
};

TEST_F(Dialogs, QueuedOkMessagesShowInOrderEachWithItsOwnActionsOnce) {
  // Attached before the first command, so it sees every destroy notice from the popup's opening to
  // its end.
  Spy destroyed(Message(SetOf(d.Router().SocketO), "LayerDestroy"));
  d.Command("ShowPopupOkAction", Str("first NEWS | Some BODY text "), Named("ok first"), Named("cancel first"));
  d.Command("ShowPopupOk", Str("plain"));
  // The same text as the message already waiting: it is dropped. Four commands therefore leave one
  // message on screen and two in the queue, "plain" and "retry", which is the size checked below.
  d.Command("ShowPopupOk", Str("plain"));
  d.Command("ShowPopupOkAction", Str("retry"), Named("ok retry"), Named("cancel retry"));
  Frame();
  EXPECT_EQ(Count("E_LPopupOk"), 1u);
  ASSERT_EQ(d.Router().PopupOkContent.size(), 2u);
  // The bar splits the message into title and content; both parts are trimmed and recased, so
  // "first NEWS " becomes "First news" and " Some BODY text " becomes "Some body text".
  EXPECT_EQ(d.Text("layer:E_LPopupOk/Title"), Str("First news"));
  EXPECT_EQ(d.Text("layer:E_LPopupOk/Content"), Str("Some body text"));

  ASSERT_TRUE(d.Press("layer:E_LPopupOk/btn_Ok"));
  // A message without a bar has no title of its own and gets the default one. This also shows that
  // the previous message's title does not linger in the reused popup.
  EXPECT_EQ(d.Text("layer:E_LPopupOk/Title"), UITextContent::Notification());
  EXPECT_EQ(d.Text("layer:E_LPopupOk/Content"), Str("plain"));
  ASSERT_TRUE(d.Press("layer:E_LPopupOk/btn_Close"));
  EXPECT_EQ(d.Text("layer:E_LPopupOk/Content"), Str("retry"));
  // Moving to the next queued message reuses the layer; it is destroyed once, after the last
  // message is answered.
  EXPECT_EQ(destroyed.Count(), 0);
  ASSERT_TRUE(d.Press("layer:E_LPopupOk/btn_Ok"));

  // The plain message between the two adds nothing, so the action of the first message is not run
  // again for it, and neither cancel action has run.
  EXPECT_EQ(*log, (std::vector<std::string>{"ok first", "ok retry"}));
  EXPECT_EQ(Count("E_LPopupOk"), 0u);
  EXPECT_EQ(destroyed.Count(), 1);
  EXPECT_TRUE(d.Router().PopupOkContent.empty());
}

TEST_F(Dialogs, TheBackKeyOnAnOkPopupShowsTheNextMessageAndRunsNoAction) {
  d.Command("ShowPopupOkAction", Str("one"), Named("ok one"), Named("cancel one"));
  d.Command("ShowPopupOk", Str("two"));
  Frame();
  d.Back();
  EXPECT_EQ(d.Text("layer:E_LPopupOk/Content"), Str("two"));
  d.Back();
  EXPECT_EQ(Count("E_LPopupOk"), 0u);
  // Even the cancel action given with "one" stays unrun: the back key counts as dismissing the
  // message, not as answering it.
  EXPECT_TRUE(log->empty());
}

// One row per kind: the texts it shows, what its OK button reaches, whether the caller's action
// runs and whether the dialog stays open.
struct KindRow {
  PopupConfirmEnum kind;
  // Function pointers rather than strings, because the table is built during static
  // initialisation; the texts are looked up only when a test calls them, after the menus have
  // booted.
  Str (*title)();
  Str (*body)();
  const char* reaches;  // the router message the OK button reaches ("" none)
  // The recorded arguments as strings, in call order. They are compared as a whole list, so a
  // missing or extra argument fails the row.
  std::vector<std::string> args;
  bool runsAction;
  bool staysOpen;
  bool press = true;  // false: its OK reloads the menu scene or sits on the account panel
};

Str None() { return Str(""); }
// The lookup takes a key while the table needs a function without parameters, hence this wrapper.
Str SignOutBody() { return UITextContent::GetI2(Str("sign_out_confirm")); }

using K = PopupConfirmEnum;
// Read a row as a sentence: for MoreGold, OK sends ShowShopCash with "1" and "0", does not run the
// caller's action and closes the dialog. JoinBattle reaches no message, runs the action and stays
// open.
const KindRow kKinds[] = {
    {K::None, &None, &None, "", {}, false, true},
    {K::SignOut, &PopupLabel::Alert, &SignOutBody, "", {}, false, true},
    {K::MoreGold, &PopupLabel::ShopAlert, &PopupContent::GetMoreGold, "ShowShopCash", {"1", "0"}, false, false},
    {K::UpdateGameVersion, &ButtonContent::Error, &PopupContent::UpdateVersionError, "", {}, true, false},
    {K::LogginFacebook, &PopupLabel::FacebookAlert, &PopupContent::LinkFacebook, "LinkFacebook", {}, false, true},
    {K::SwithAccount, &None, &PopupContent::SwitchAccount, "RequestSwitchAccount", {}, false, true},
    {K::LoadOldAccount, &PopupLabel::FacebookAlert, &PopupContent::FacebookLinked, "", {}, false, true, false},
    {K::QuitGame, &PopupLabel::Alert, &PopupContent::QuitGame, "", {}, false, true},
    {K::JoinBattle, &PopupLabel::QuestAlert, &PopupContent::BattleToQuest, "", {}, true, true},
    {K::SwitchAnotherAccount, &None, &None, "", {}, false, true, false},
    {K::GearShop_Sniper,
     &PopupLabel::ArsenalAlert,
     &PopupContent::GoToArsenal,
     "ShowArsenalWithTab",
     {"0", "1"},
     false,
     false},
    {K::ChangeQuest, &None, &None, "", {}, false, true},
    {K::MoreCash, &PopupLabel::ShopAlert, &PopupContent::GetMoreCash, "ShowShopCash", {"2", "0"}, false, false},
    {K::ItemLocked, &PopupLabel::ItemAlert, &PopupContent::BattleToExp, "ShowMatchMaking", {}, false, true},
    {K::WeaponShop, &None, &None, "", {}, false, true},
    {K::ArmorShop, &None, &None, "", {}, false, true},
    {K::UpgradeWeapon, &PopupLabel::PopupAlert, &PopupContent::GoToAccessories, "ShowArsenal", {"0"}, false, false},
    {K::UpgradeArmor,
     &PopupLabel::PopupAlert,
     &PopupContent::GoToArmor,
     "ShowArsenalShieldWithID",
     {"0"},
     false,
     false},
    {K::DownloadMetaData, &ButtonContent::Error, &PopupContent::DownloadMetaDataError, "", {}, true, false},
    {K::NetworkError, &ButtonContent::Error, &PopupContent::NetworkError, "", {}, true, false},
    {K::CashShop, &PopupLabel::QuestAlert, &PopupContent::GoToCashShop, "ShowShopCash", {"1", "0"}, false, false},
    {K::ChangeLanguage, &PopupLabel::PopupAlert, &PopupContent::LanguageChanged, "", {}, true, true, false},
    {K::GearShop_Grenade,
     &PopupLabel::ArsenalAlert,
     &PopupContent::GoToArsenal,
     "ShowArsenalWithTab",
     {"0", "2"},
     false,
     false},
    {K::GearShop_Rocket,
     &PopupLabel::ArsenalAlert,
     &PopupContent::GoToArsenal,
     "ShowArsenalWithTab",
     {"0", "3"},
     false,
     false},
    {K::GearShop_Armor,
     &PopupLabel::ArsenalAlert,
     &PopupContent::GoToArsenal,
     "ShowArsenalWithTab",
     {"0", "4"},
     false,
     false},
    {K::GearShop_Booster,
     &PopupLabel::ArsenalAlert,
     &PopupContent::GoToArsenal,
     "ShowArsenalWithTab",
     {"0", "5"},
     false,
     false},
    {K::SomeError, &ButtonContent::Error, &None, "", {}, true, false},
    {K::LogginGoogle, &PopupLabel::GoogleAlert, &PopupContent::LinkGoogle, "LinkGoogle", {"false"}, false, false},
    {K::LogginGameCenter,
     &PopupLabel::GameCenterAlert,
     &PopupContent::LinkGameCenter,
     "LinkGameCenter",
     {"false"},
     false,
     false},
    {K::LoadOldAccountGG, &PopupLabel::GoogleAlert, &PopupContent::GoogleLinked, "", {}, false, true, false},
    {K::LoadOldAccountGC, &PopupLabel::GameCenterAlert, &PopupContent::GameCenterLinked, "", {}, false, true, false},
    {K::ResetPve, &PopupLabel::PopupAlert, &PopupContent::ResetPve, "", {}, true, false},
    {K::MoreLevel, &PopupLabel::ShopAlert, &PopupContent::GetMoreLevel, "ShowShopCash", {"4", "0"}, false, false},
    {K::GoToMail, &PopupLabel::NOTIFICATION, &PopupContent::BuySuccess, "ShowMailBox", {"3"}, false, false},
    {K::MoreMaterial, &PopupLabel::ShopAlert, &PopupContent::GetMoreMaterial, "", {}, true, false},
    {K::LastChange, &PopupLabel::ui_last_chance, &PopupContent::noti_last_chance, "", {}, true, false},
};

class ConfirmKinds : public Dialogs, public ::testing::WithParamInterface<KindRow> {};

TEST_P(ConfirmKinds, ShowsItsTextsAndItsOkDoesWhatTheKindSays) {
  const KindRow& row = GetParam();
  // A static that can carry a value from one test to the next; it is set before the dialog opens
  // so that arguments such as the "0" of UpgradeWeapon do not depend on which row ran earlier.
  Config::ItemID = 0;
  d.Command("ShowPopupConfirmWithAction", row.kind, Named("action"));
  Frame();
  ASSERT_EQ(Count("E_LPopupConfirm"), 1u);
  // ValueOr makes a null text and an empty one compare equal, which the rows using None rely on.
  EXPECT_EQ(d.Text("layer:E_LPopupConfirm/Label").ValueOr(""), row.title().ValueOr(""));
  EXPECT_EQ(d.Text("layer:E_LPopupConfirm/Content").ValueOr(""), row.body().ValueOr(""));
  if (!row.press) return;
  std::optional<Recording> reached;
  // Recording starts after the dialog is open and just before the press, so only what the press
  // sends is counted.
  if (*row.reaches) reached.emplace(Message(SetOf(d.Router().SocketO), row.reaches));
  ASSERT_TRUE(d.Press("layer:E_LPopupConfirm/Buttons/btn_Ok"));
  if (reached) {
    // Exactly one call is required before the first is read, which also keeps the index valid.
    ASSERT_EQ(reached->Calls().size(), 1u);
    EXPECT_EQ(reached->Calls()[0], row.args);
  }
  EXPECT_EQ(log->size(), row.runsAction ? 1u : 0u);
  EXPECT_EQ(Count("E_LPopupConfirm"), row.staysOpen ? 1u : 0u);
  // Checked for each pressed row, so a kind other than QuitGame that asks to quit fails here.
  EXPECT_EQ(Application::QuitRequested(), row.kind == K::QuitGame);
}

// GoogleTest needs unique names made of letters, digits and underscores. The number of the kind
// gives that, as in "Kind2" for a value of 2, but only while each kind has a single row in the
// table.
std::string KindName(const ::testing::TestParamInfo<KindRow>& info) {
  return "Kind" + std::to_string(static_cast<int>(info.param.kind));
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ConfirmKinds, ::testing::ValuesIn(kKinds), KindName);

TEST_F(Dialogs, ErrorFormRetriesOnCloseAndQuitsOnCancel) {
  d.Command("ShowPopupConfirmWithAction", K::NetworkError, Named("retry"));
  Frame();
  EXPECT_EQ(d.Text("layer:E_LPopupConfirm/Buttons/btn_Ok/Text"), ButtonContent::Retry());
  // On an error form the close button acts like OK and runs the caller's retry; only cancel quits.
  ASSERT_TRUE(d.Press("layer:E_LPopupConfirm/btn_Close"));
  EXPECT_EQ(*log, (std::vector<std::string>{"retry"}));
  // Has to be checked before the second half, whose cancel press sets this flag.
  EXPECT_FALSE(Application::QuitRequested());
  d.Stack().SetLastLayer(Str(""));
  d.Command("ShowPopupConfirmWithAction", K::NetworkError, Named("retry"));
  Frame();
  ASSERT_TRUE(d.Press("layer:E_LPopupConfirm/Buttons/btn_Cancel"));
  EXPECT_TRUE(Application::QuitRequested());
}

TEST_F(Dialogs, ASecondQuestionWaitsAndEachAnswerRunsItsOwnActionOnce) {
  d.Command("ShowPopupConfirmWithContentAction", Str("first?"), Named("ok first"), Named("cancel first"));
  d.Command("ShowPopupConfirmWithContentAction", Str("second?"), Named("ok second"), Named("cancel second"));
  Frame();
  EXPECT_EQ(Count("E_LPopupConfirm"), 1u);
  EXPECT_EQ(d.Text("layer:E_LPopupConfirm/Content"), Str("first?"));
  // Cancelling the first question runs only its own cancel action, then brings up the second in
  // the same dialog with its own pair of actions.
  ASSERT_TRUE(d.Press("layer:E_LPopupConfirm/Buttons/btn_Cancel"));
  EXPECT_EQ(d.Text("layer:E_LPopupConfirm/Content"), Str("second?"));
  ASSERT_TRUE(d.Press("layer:E_LPopupConfirm/Buttons/btn_Ok"));
  EXPECT_EQ(*log, (std::vector<std::string>{"cancel first", "ok second"}));
  EXPECT_EQ(Count("E_LPopupConfirm"), 0u);
}

TEST_F(Dialogs, ANoneQuestionWithoutTextHandsTheDialogNothing) {
  d.Command("ShowPopupConfirmWithContentAction", Str(""), Named("ok"), Named("cancel"));
  Frame();
  ASSERT_EQ(Count("E_LPopupConfirm"), 1u);
  ASSERT_TRUE(d.Press("layer:E_LPopupConfirm/Buttons/btn_Ok"));
  // With no text the question behaves like the None row of the table: OK neither closes the dialog
  // nor runs anything, and cancel is what closes it.
  EXPECT_EQ(Count("E_LPopupConfirm"), 1u);
  ASSERT_TRUE(d.Press("layer:E_LPopupConfirm/Buttons/btn_Cancel"));
  EXPECT_EQ(Count("E_LPopupConfirm"), 0u);
  // Both actions were passed in with the command, yet neither runs on either button.
  EXPECT_TRUE(log->empty());
}

}  // namespace
}  // namespace ui_test
