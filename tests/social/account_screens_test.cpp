// The account screens in the booted menus, opened through the router: the first-time nickname and
// region screen with its region list (the name check on a loopback game server), the server
// picker and the account picker.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "base/BuildPaths.h"
#include "config/gen/api.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/io/Network.h"
#include "engine/net/Gzip.h"
#include "engine/text/Culture.h"
#include "framework/Nickname.h"
#include "services/ApiEnvelopes.h"
#include "services/api/C_ApiManager.h"
#include "social/screens/account/AccountPickers.h"
#include "social/screens/account/AccountScreens.h"
#include "social/screens/account/NameRegion.h"
#include "tests/services/LoopbackServer.h"
#include "tests/ui/MenuFixture.h"
#include "ui/headless/MenuDriver.h"
#include "ui/texts/PopupContent.h"

namespace social_test {
namespace {

using account_screens::C_CreateNameRegion;
using account_screens::C_LSelectAccount;
using account_screens::C_RegionList;
using account_screens::C_RegionListItem;
using account_screens::C_SelectServer;
using account_screens::E_LCreateNameRegion;
using account_screens::E_LSelectAccount;
using account_screens::E_LSelectServer;
using VelmorFW::EventDriven::Bind;
using Names = std::vector<std::string>;
using Calls = std::vector<std::vector<std::string>>;
using ui_test::Message;
using ui_test::Recording;
using ui_test::Spy;
namespace CM = ::Korvane::ConfigData::Models;
namespace RS = ::Korvane::API::SharedData::Models::ResponseData;
namespace RQ = ::Korvane::API::SharedData::Models::RequestData;
using ::Korvane::API::SharedData::Enums::ReturnCode;
using ::Korvane::API::SharedData::Models::Core::HttpResponse;

// The filter only drops characters; it never replaces or reorders them. It knows nothing of markup
// either: in "<b>x</b>" the brackets and the slash go and the letters of the tags stay, which
// gives "bxb".
TEST(NicknameFilter, KeepsLettersDigitsUnderscoreDotAndHyphen) {
  struct Case {
    const char* typed;
    const char* kept;
  };
  for (const Case& c : std::vector<Case>{{"Kay_9.x-y", "Kay_9.x-y"},
                                         {"a b!c?", "abc"},
                                         {"J\xC3\xB6rg", "Jrg"},  // an accented letter goes
                                         {"ab\xF0\x9F\x98\x80"
                                          "cd",
                                          "abcd"},  // a character outside the BMP goes whole
                                         {"<b>x</b>", "bxb"},
                                         {"a\xFF"
                                          "b\xC3",
                                          "ab"},  // malformed bytes go
                                         {"", ""}}) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(Nickname::Filter(Str(c.typed)), Str(c.kept));
  }
  // A null string comes back as null, so a caller can still tell it apart from a name that was
  // filtered down to nothing.
  EXPECT_TRUE(Nickname::Filter(Str()).IsNull());
}

// The two ends are judged differently. An underscore or hyphen is refused as the first character
// but accepted as the last, while a digit may start a name. Two characters are too few and three
// are enough. A trailing space fails, although the typing filter would already have dropped it.
TEST(NicknameRule, LengthFirstAndLastCharacter) {
  struct Case {
    const char* nickname;
    bool passes;
  };
  for (const Case& c : std::vector<Case>{{"ab", false},
                                         {"abc", true},
                                         {"9ab", true},
                                         {"_abc", false},
                                         {".abc", false},
                                         {"-abc", false},
                                         {"abc_", true},
                                         {"abc-", true},
                                         {"abc ", false}}) {
    SCOPED_TRACE(c.nickname);
    EXPECT_EQ(C_CreateNameRegion::CheckRules(Str(c.nickname)), c.passes);
  }
}

TEST(RandomNames, EachPassesTheFilterAndTheRuleAndASeedRepeatsThem) {
  RandomNameGenerator& names = RandomNameGenerator::Shared();
  // The generator is one shared object, so its state carries over from whatever drew names before.
  // A fixed seed makes the 200 names the same on each run, and a failure can be repeated.
  names.Seed(7);
  std::vector<Str> first;
  for (int i = 0; i < 200; ++i) {
    Str name = names.Next();
    // A name equal to its filtered form holds no character the input field would remove, so a
    // proposed name survives being put into the field.
    EXPECT_EQ(Nickname::Filter(name), name);
    EXPECT_LE(name.Length(), Nickname::kMaxLength) << name;
    EXPECT_TRUE(C_CreateNameRegion::CheckRules(name)) << name;
    first.push_back(name);
  }
  // Seeding again restarts the sequence. The loop below has to draw in the same order as the first
  // one, with no other draw in between, or the names no longer line up.
  names.Seed(7);
  for (const Str& name : first) EXPECT_EQ(names.Next(), name);
}

// Wraps data in a successful response, the form in which the scripted account queries further down
// hand back their results.
template <class R>
Ref<HttpResponse<Ref<R>>> Ok(Ref<R> data) {
  auto a = New<HttpResponse<Ref<R>>>();
  a->ReturnCode = ReturnCode::OK;
  a->Data = std::move(data);
  return a;
}

// Builds the gzip-compressed JSON envelope that the loopback server sends for a name call.
// CodeBody(612) compresses {"ReturnCode":612,"Message":null,"Data":null}; the outcome travels in
// ReturnCode, while the HTTP status stays 200 even for a refusal.
std::string CodeBody(int code) {
  return Gzip::Compress("{\"ReturnCode\":" + std::to_string(code) + ",\"Message\":null,\"Data\":null}");
}

// Boots the menus for each test and opens the name screen through the router. The loopback server
// answers only in tests that call Online(); the others leave the reachability and the server
// address alone. Tests change static state (the tutorial step, the reachability, the API address),
// which outlives the fixture, so TearDown has to put it back.
class NameScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    AccountScreens::Register();
    ui_test::PastTheMenuTutorial();
    d.Boot();
    d.Settle();
    ui_test::CloseTheDailyGift(d);
    // Noted after the boot and the helpers have run, so TearDown returns to the step the test body
    // started from, not to an earlier one.
    tutStep_ = Config::PlayerData->TutStep;
  }
  void TearDown() override {
    Config::PlayerData->TutStep = tutStep_;
    Network::SetInternetReachability(reachability_);
    C_ApiManager::SetServerOverride("");
  }
  // The command alone is not enough: one engine step has to pass before the layer is looked up.
  // Returns null if the layer did not open, so callers assert the result before using it.
  Ref<C_CreateNameRegion> Open() {
    d.Command("ShowCreateNameRegion");
    d.engine().Step();
    Ref<E_LCreateNameRegion> layer = d.Layer<E_LCreateNameRegion>();
    return layer ? layer->C_CreateNameRegion : nullptr;
  }
  // The name check and the name update answered by a loopback game server.
  void Online(int code) {
    // The given code is only the first answer of the name check. A test can store another in
    // checkCode later and the next request gets it, with no need to register the handler again.
    checkCode->store(code);
    // The handler keeps its own reference to the code. The checkCode member is declared after the
    // server and so is destroyed before it; a handler reaching through the fixture could read a
    // code that is already gone.
    std::shared_ptr<std::atomic<int>> answer = checkCode;
    // The token is a bare JSON string and is not compressed, unlike the bodies of the two name
    // calls.
    server.On("/api/token/get", [](const httplib::Request&, httplib::Response& res) {
      res.status = 200;
      res.set_content("\"tok-1\"", "application/octet-stream");
    });
    server.On("/api/account/CheckNickname/", [answer](const httplib::Request&, httplib::Response& res) {
      res.status = 200;
      res.set_content(CodeBody(answer->load()), "application/octet-stream");
    });
    // The update succeeds whatever the check answers, so a refusal seen by a test can only come
    // from the check.
    server.On("/api/account/UpdateNicknameAndRegion/", [](const httplib::Request&, httplib::Response& res) {
      res.status = 200;
      res.set_content(CodeBody(200), "application/octet-stream");
    });
    // The client is let onto the network and pointed at the loopback server last, once all three
    // handlers are in place.
    Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
    C_ApiManager::SetServerOverride(server.Url("/"));
  }
  // Counts the requests whose path matches exactly, including the final slash. The server keeps
  // its requests for the whole test, so the count adds up over the cases of a loop.
  int Asked(const std::string& path) {
    int count = 0;
    for (const services_test::SeenRequest& r : server.Requests()) count += r.path == path;
    return count;
  }
  static const std::string kAt;

  // Read while the fixture is being constructed, before SetUp and Online() run, so it holds the
  // value from before the test.
  NetworkReachability reachability_ = Network::InternetReachability();
  int32_t tutStep_ = 0;
  MenuDriver d{ui_test::Packaged()};
  services_test::LoopbackServer server;
  // Atomic because the test stores the code on its own thread while the server's handlers read it
  // on theirs.
  std::shared_ptr<std::atomic<int>> checkCode = std::make_shared<std::atomic<int>>(200);
};
const std::string NameScreen::kAt = "layer:E_LCreateNameRegion/";

TEST_F(NameScreen, ItProposesANameKeepsTypingToTheNicknameCharactersAndCutsAPasteTo14) {
  Ref<C_CreateNameRegion> screen = Open();
  ASSERT_TRUE(screen && screen->Nickname);
  const Str proposed = screen->Nickname->GetText();
  EXPECT_FALSE(proposed.IsNullOrEmpty());
  EXPECT_TRUE(C_CreateNameRegion::CheckRules(proposed));
  ASSERT_TRUE(d.Press(kAt + "RandomNameButton"));
  EXPECT_TRUE(C_CreateNameRegion::CheckRules(screen->Nickname->GetText()));

  // Clears the proposed name first, so that the text checked below comes from the typing alone.
  screen->Nickname->SetText(Str(""));
  // The space, the exclamation mark and the two-byte accented letter are dropped on the way in:
  // "Ab c!", the accented e and "_1" leave "Abc_1".
  ASSERT_TRUE(d.Type(kAt + "Nickname", "Ab c!\xC3\xA9_1"));
  d.engine().Step();
  EXPECT_EQ(screen->Nickname->GetText(), Str("Abc_1"));
  // Twenty letters, a to t, set at once as a paste would: the first fourteen, a to n, stay. The
  // limit also holds for text set from code, without an engine step in between.
  screen->Nickname->SetText(Str("abcdefghijklmnopqrst"));
  EXPECT_EQ(screen->Nickname->GetText(), Str("abcdefghijklmn"));
}

TEST_F(NameScreen, TheRegionListShowsTheConfiguredRegionsMarksTheCurrentOneAndReportsATap) {
  // The expected rows come from the shipped configuration, so the test follows changes to the
  // region list. It needs at least two regions, because it taps the second one later.
  List<Ref<CM::RegionItem>> regions = ConfigDataHelper::GetAPIConnectionConfig()->ListRegion;
  ASSERT_TRUE(regions && regions->size() >= 2);
  Ref<C_CreateNameRegion> screen = Open();
  ASSERT_TRUE(screen);
  Ref<C_RegionList> list = d.Layer<E_LCreateNameRegion>()->RegionList;
  ASSERT_TRUE(list);
  std::vector<Ref<C_RegionListItem>> items = list->Items();
  ASSERT_EQ(items.size(), regions->size());
  bool hasDefault = false;
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i]->GetGameObject()->Name(), (*regions)[i]->Name.ValueOr(""));
    // Only the row named "United States" may be marked on opening. If the configuration has no
    // such region, no row is marked and the selected name is expected to be null.
    EXPECT_EQ(items[i]->SelectObj->ActiveSelf(), (*regions)[i]->Name == "United States");
    hasDefault = hasDefault || (*regions)[i]->Name == "United States";
  }
  EXPECT_EQ(screen->SelectedRegionName, hasDefault ? Str("United States") : Str());

  ASSERT_TRUE(d.Press(kAt + "OpenRegionListButton"));
  EXPECT_TRUE(list->RegionListPanel->ActiveSelf());
  const Str second = (*regions)[1]->Name;
  // Each row's object carries its region's name, so the name serves as the last part of the path
  // to tap.
  ASSERT_TRUE(d.Press(kAt + "RegionListPanel/Scroll/Content/" + second.Value()));
  EXPECT_EQ(screen->SelectedRegionName, second);
  EXPECT_EQ(screen->SelectedRegionImage->sprite, items[1]->flag);
  // The tap must also take the mark off the row that had it: exactly the row at index 1 stays
  // marked.
  for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i]->SelectObj->ActiveSelf(), i == 1);

  // The search keeps the regions whose name holds the text, whatever its case.
  const std::string part = InvariantCase::ToLower(Str(second.Value().substr(1, 3))).Value();
  // The search text is the second to fourth letters of a name in lower case, for example "erm" for
  // "Germany". It therefore matches only if the search looks inside names and ignores case. Other
  // regions may hold the same letters, so the loop works out the expected result for each row.
  list->SearchInput->SetText(Str(part));
  list->HandleSearchBtnClicked();
  for (const Ref<C_RegionListItem>& item : items)
    EXPECT_EQ(item->GetGameObject()->ActiveSelf(),
              InvariantCase::ToLower(Str(item->GetGameObject()->Name())).Value().find(part) != std::string::npos);
  list->SearchInput->SetText(Str("zzzz-none"));
  list->HandleSearchBtnClicked();
  for (const Ref<C_RegionListItem>& item : items) EXPECT_FALSE(item->GetGameObject()->ActiveSelf());
  list->SearchInput->SetText(Str(""));
  list->HandleSearchBtnClicked();
  for (const Ref<C_RegionListItem>& item : items) EXPECT_TRUE(item->GetGameObject()->ActiveSelf());
  ASSERT_TRUE(d.Press(kAt + "RegionListPanel/BackButton"));
  EXPECT_FALSE(list->RegionListPanel->ActiveSelf());
}

// Refusals before the server: the hint and the OK popup name the fault, nothing is asked, and
// typing clears the hint.
TEST_F(NameScreen, AnEmptyOrRuleBreakingNicknameIsRefusedWithoutAskingTheServer) {
  struct Case {
    const char* nickname;
    // False leaves the screen without a selected region.
    bool region;
    Str text;
  };
  // A good name without a region gets the same text as an empty name, so that text covers both
  // missing inputs.
  const std::vector<Case> cases = {{"", true, PopupContent::name_empty()},
                                   {"Kayleigh", false, PopupContent::name_empty()},
                                   {"ab", true, PopupContent::name_invalid()},
                                   {"_abc", true, PopupContent::name_invalid()}};
  // The server would accept any name here. If a bad name got past the screen's own checks, a
  // request would be recorded and the counts at the end would fail.
  Online(200);
  // Declared outside the loop to cover all cases together, while the popup recording inside starts
  // afresh for each one.
  Recording checks(Message(SetOf(d.Router().SocketI), "CheckNickname"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nickname);
    Ref<C_CreateNameRegion> screen = Open();
    ASSERT_TRUE(screen);
    Recording popups(Message(SetOf(d.Router().SocketO), "ShowPopupOk"));
    screen->Nickname->SetText(Str(c.nickname));
    screen->SelectedRegionName = c.region ? Str("Germany") : Str();
    ASSERT_TRUE(d.Press(kAt + "CreateButton"));
    EXPECT_TRUE(screen->Hint->Enabled());
    EXPECT_EQ(screen->Hint->GetText(), c.text);
    EXPECT_EQ(popups.Calls(), (Calls{{c.text.ValueOr("")}}));
    // Changing the text is enough to clear the hint; the button is not pressed again.
    screen->Nickname->SetText(Str("abcd"));
    EXPECT_FALSE(screen->Hint->Enabled());
    EXPECT_EQ(d.Top(), "E_LCreateNameRegion");
    d.Command("HideCreateNameRegion");
    d.engine().Step();
  }
  // Checked at two levels: the router never carried a name check, and no request for one reached
  // the server.
  EXPECT_TRUE(checks.Calls().empty());
  EXPECT_EQ(Asked("/api/account/CheckNickname/"), 0);
}

TEST_F(NameScreen, TheServersRefusalsShowTheirTextsAndAnotherCodeChangesNothing) {
  struct Case {
    int code;
    Str text;  // null: no hint, no popup
  };
  Online(200);
  int asked = 0;
  for (const Case& c : std::vector<Case>{
           {612, PopupContent::name_already_existed()}, {624, PopupContent::name_invalid()}, {601, Str()}}) {
    SCOPED_TRACE(c.code);
    checkCode->store(c.code);
    Ref<C_CreateNameRegion> screen = Open();
    ASSERT_TRUE(screen);
    Recording popups(Message(SetOf(d.Router().SocketO), "ShowPopupOk"));
    screen->Nickname->SetText(Str("Kayleigh"));
    screen->SelectedRegionName = Str("Germany");
    ASSERT_TRUE(d.Press(kAt + "CreateButton"));
    // The count grows by one per case, 1, 2 and 3, since the server keeps earlier requests. It is
    // read right after the press, so the check must be complete when the press returns.
    EXPECT_EQ(Asked("/api/account/CheckNickname/"), ++asked);
    // The name must not be sent for storing unless the check accepted it.
    EXPECT_EQ(Asked("/api/account/UpdateNicknameAndRegion/"), 0);
    EXPECT_EQ(screen->Hint->Enabled(), c.text.HasValue());
    EXPECT_EQ(popups.Calls().size(), c.text.HasValue() ? 1u : 0u);
    if (c.text.HasValue()) {
      EXPECT_EQ(screen->Hint->GetText(), c.text);
    }
    EXPECT_EQ(d.Top(), "E_LCreateNameRegion");
    d.Command("HideCreateNameRegion");
    d.engine().Step();
  }
}

TEST_F(NameScreen, AnAcceptedNameIsStoredOnTheAccountAndAPlayedTutorialLeadsToTheMainMenu) {
  Online(200);
  // Step 5 stands for a tutorial already played; the next test uses 0 for the opposite branch.
  Config::PlayerData->TutStep = 5;
  Ref<C_CreateNameRegion> screen = Open();
  ASSERT_TRUE(screen);
  // Starts counting after the screen is open, so only layers destroyed by the confirm are counted.
  Spy hidden(Message(SetOf(d.Router().SocketO), "LayerDestroy"));
  Spy matchMaking(Message(SetOf(d.Router().SocketO), "ShowMatchMaking"));
  screen->Nickname->SetText(Str("Kayleigh"));
  screen->SelectedRegionName = Str("Germany");
  ASSERT_TRUE(d.Press(kAt + "CreateButton"));
  // Reads the account back through the router, which shows that the name and region were stored
  // there and not just held by the screen.
  auto account = d.Router().SocketI->GetAccount->Call();
  ASSERT_TRUE(account && account->Data && account->Data->AccountInfo);
  EXPECT_EQ(account->Data->AccountInfo->NickName, Str("Kayleigh"));
  EXPECT_EQ(account->Data->AccountInfo->Region, Str("Germany"));
  EXPECT_EQ(account->Data->AccountInfo->AvatartId, 0) << "a new account starts with avatar 0";
  std::string sent;
  for (const services_test::SeenRequest& r : server.Requests()) {
    if (r.path == "/api/account/UpdateNicknameAndRegion/") sent = r.body;
  }
  EXPECT_NE(sent.find("Kayleigh"), std::string::npos) << sent;
  EXPECT_NE(sent.find("Germany"), std::string::npos) << sent;
  d.engine().Step();
  EXPECT_FALSE(d.Layer<E_LCreateNameRegion>());
  EXPECT_EQ(d.Top(), "E_LMainMenu");
  EXPECT_EQ(hidden.Count(), 1);
  EXPECT_EQ(matchMaking.Count(), 0);
}

TEST_F(NameScreen, AnAcceptedNameBeforeTheTutorialLoadsTheTutorialMap) {
  Online(200);
  Config::PlayerData->TutStep = 0;
  Ref<C_CreateNameRegion> screen = Open();
  ASSERT_TRUE(screen);
  Spy matchMaking(Message(SetOf(d.Router().SocketO), "ShowMatchMaking"));
  Spy menu(Message(SetOf(d.Router().SocketO), "ShowMainMenu"));
  screen->Nickname->SetText(Str("Kayleigh"));
  screen->SelectedRegionName = Str("Germany");
  ASSERT_TRUE(d.Press(kAt + "CreateButton"));
  EXPECT_EQ(matchMaking.Count(), 1);
  EXPECT_EQ(menu.Count(), 0);
  EXPECT_EQ(Config::PlayerData->ModeType, ExtendedPlayerData::ModeTypeEnum::Tutorial);
  // The expected map follows the same fallback as the screen: the configured tutorial map, or
  // "scene_ShoreHold1" when there is no tutorial configuration or its map name is null or empty.
  Str configured = ConfigDataHelper::GetTutorialConfig() ? ConfigDataHelper::GetTutorialConfig()->MapName : Str();
  EXPECT_EQ(Config::PlayerData->MapName, configured.IsNullOrEmpty() ? Str("scene_ShoreHold1") : configured);
  EXPECT_FALSE(d.Layer<E_LCreateNameRegion>());
}

// Online() is deliberately not called, so no name check is answered. No answer is treated
// differently from a refusal: no hint and no popup, and the player can try again.
TEST_F(NameScreen, WithoutAnAnswerFromTheNameCheckTheScreenStays) {
  Ref<C_CreateNameRegion> screen = Open();
  ASSERT_TRUE(screen);
  Recording popups(Message(SetOf(d.Router().SocketO), "ShowPopupOk"));
  screen->Nickname->SetText(Str("Kayleigh"));
  screen->SelectedRegionName = Str("Germany");
  ASSERT_TRUE(d.Press(kAt + "CreateButton"));
  d.engine().Step();
  EXPECT_EQ(d.Top(), "E_LCreateNameRegion");
  EXPECT_TRUE(popups.Calls().empty());
  EXPECT_FALSE(screen->Hint->Enabled());
}

// The server picker on a server list of the test's own: "US" in any case is chosen first and
// stored at once, a change of the drop-down stores its server, and the confirm switches the API
// client to the chosen address, saves it and moves on.
class ServerPicker : public ::testing::Test {
 protected:
  void SetUp() override {
    config_ = ConfigDataHelper::GetAPIConnectionConfig();
    ASSERT_TRUE(config_);
    // Keeps the original list itself. Servers() puts a new list in the shared configuration and
    // does not edit this one, so handing it back is enough to restore it.
    saved_ = config_->ListServer;
    AccountScreens::Register();
    d.Boot();
    d.Settle();
  }
  void TearDown() override {
    // TearDown also runs when the assertion in SetUp has failed, and config_ is null in that case.
    if (config_) config_->ListServer = saved_;
    Network::SetInternetReachability(reachability_);
  }
  // Call it before Open(). The order of the pairs is the order of the drop-down's options, so a
  // position in this list is the index the tests choose by.
  void Servers(std::vector<std::pair<const char*, const char*>> servers) {
    config_->ListServer = NewList<Ref<CM::ServerItem>>();
    for (auto [name, url] : servers) {
      auto item = New<CM::ServerItem>();
      item->Name = Str(name);
      item->Url = Str(url);
      config_->ListServer->push_back(item);
    }
  }
  Ref<C_SelectServer> Open() {
    d.Command("ShowSelectServer");
    d.engine().Step();
    Ref<E_LSelectServer> layer = d.Layer<E_LSelectServer>();
    return layer ? layer->SelectServer : nullptr;
  }

  NetworkReachability reachability_ = Network::InternetReachability();
  Ref<CM::ConnectionConfig> config_;
  List<Ref<CM::ServerItem>> saved_;
  MenuDriver d{ui_test::Packaged()};
};

TEST_F(ServerPicker, TheUsServerInAnyCaseIsChosenFirstAndStoredAtOnce) {
  struct Case {
    std::vector<std::pair<const char*, const char*>> servers;
    int chosen;
  };
  for (const Case& c : std::vector<Case>{{{{"EU", "http://eu/"}, {"us", "http://us/"}, {"Asia", "http://asia/"}}, 1},
                                         {{{"EU", "http://eu/"}, {"Asia", "http://asia/"}}, 0}}) {
    SCOPED_TRACE(c.chosen);
    Servers(c.servers);
    // A name that is in neither list, so the stored name checked below can only have been written
    // by opening the picker.
    Config::SetServerSelected(Str("none"));
    Ref<C_SelectServer> picker = Open();
    ASSERT_TRUE(picker);
    EXPECT_TRUE(d.Visible("layer:E_LSelectServer/SelectButton"));
    ASSERT_EQ(picker->listServerDrp->options.size(), c.servers.size());
    // With EU, us and Asia the choice is index 1, found despite the lower case. With no US server
    // it falls back to index 0, EU.
    EXPECT_EQ(picker->listServerDrp->Value(), c.chosen);
    EXPECT_EQ(Config::GetServerSelected(), Str(c.servers[static_cast<size_t>(c.chosen)].first));
    EXPECT_EQ(picker->selectedServerUrl, Str(c.servers[static_cast<size_t>(c.chosen)].second));
    // The fallback fill after five seconds adds nothing.
    d.Advance(6);
    EXPECT_EQ(picker->listServerDrp->options.size(), c.servers.size());
    d.Command("HideSelectServer");
    d.engine().Step();
  }
}

TEST_F(ServerPicker, AChangedChoiceIsStoredAndTheConfirmSwitchesSavesAndMovesOn) {
  Servers({{"EU", "http://eu/"}, {"US", "http://us/"}, {"Asia", ""}});
  Ref<C_SelectServer> picker = Open();
  ASSERT_TRUE(picker);
  // The picker opens on US at index 1, so choosing index 0 is a real change and gets stored.
  ASSERT_TRUE(d.Set("layer:E_LSelectServer/ListServer", "0"));
  EXPECT_EQ(Config::GetServerSelected(), Str("EU"));
  // Choosing the shown option again reports nothing.
  Config::SetServerSelected(Str("kept"));
  ASSERT_TRUE(d.Set("layer:E_LSelectServer/ListServer", "0"));
  EXPECT_EQ(Config::GetServerSelected(), Str("kept"));

  ASSERT_TRUE(d.Set("layer:E_LSelectServer/ListServer", "2"));
  Recording switched(Message(SetOf(d.Router().SocketO), "SwitchServer"));
  Recording saved(Message(SetOf(d.Router().SocketO), "SaveServer"));
  Spy autoLogin(Message(SetOf(d.Router().SocketO), "ShowAutoLogin"));
  ASSERT_TRUE(d.Press("layer:E_LSelectServer/SelectButton"));
  // An empty address is still stored as the previous server.
  EXPECT_EQ(switched.Calls(), (Calls{{""}}));
  EXPECT_EQ(saved.Calls(), (Calls{{""}}));
  EXPECT_EQ(autoLogin.Count(), 1);
  EXPECT_EQ(Config::GetServerSelected(), Str("Asia"));
}

// The account picker: the router's account queries are scripted in place of the data manager.
struct DeviceAccounts {
  int count = 0;
  std::vector<std::string> selected;
  Ref<HttpResponse<Ref<RS::GetAccountsResponseData>>> Accounts(Ref<RQ::GetAccountRequestData>) {
    auto data = New<RS::GetAccountsResponseData>();
    data->UserInfos = NewList<Ref<CM::UserInfo>>();
    for (int i = 0; i < count; ++i) {
      auto info = New<CM::UserInfo>();
      info->Name = Str("Player" + std::to_string(i + 1));
      info->AccountID = Str("acc-" + std::to_string(i + 1));
      info->Level = i + 1;
      data->UserInfos->push_back(info);
    }
    return Ok(data);
  }
  Ref<HttpResponse<Ref<RS::SelectAccountResponseData>>> Select(Ref<RQ::SelectAccountRequestData> request) {
    selected.push_back(request->AccountId.ValueOr(""));
    return Ok(New<RS::SelectAccountResponseData>());
  }
};

class AccountPicker : public ::testing::Test {
 protected:
  void SetUp() override {
    AccountScreens::Register();
    ui_test::PastTheMenuTutorial();
    d.Boot();
    d.Settle();
    ui_test::CloseTheDailyGift(d);
    auto& in = *d.Router().SocketI;
    // The scripts are registered once the menus are booted and settled, before any test opens the
    // picker.
    in.GetAccounts->Register(Bind<&DeviceAccounts::Accounts>(accounts));
    in.SelectAccount->Register(Bind<&DeviceAccounts::Select>(accounts));
  }
  ~AccountPicker() override { Network::SetInternetReachability(reachability_); }
  // The rows shown once the accounts have come.
  std::vector<bool> Shown() {
    // Settling gives the accounts time to arrive, after which the picker either shows its rows or
    // has closed itself. A closed picker gives an empty vector; an open one gives an entry for
    // each row, hidden rows included.
    d.Command("ShowSelectAccount");
    d.Settle();
    std::vector<bool> shown;
    if (Ref<E_LSelectAccount> layer = d.Layer<E_LSelectAccount>())
      for (const Ref<AccNumberItem>& row : layer->C_LSelectAccount->users)
        shown.push_back(row->GetGameObject()->ActiveSelf());
    return shown;
  }

  NetworkReachability reachability_ = Network::InternetReachability();
  MenuDriver d{ui_test::Packaged()};
  std::shared_ptr<DeviceAccounts> accounts = std::make_shared<DeviceAccounts>();
};

TEST_F(AccountPicker, ItOffersAtMostFiveAccountsAndClosesForOneOrNone) {
  struct Case {
    int accounts;
    std::vector<bool> shown;  // empty: the picker closed
  };
  // Seven accounts fill the five rows and the rest are left out; two accounts leave three rows
  // hidden. With one or none there is nothing to choose, so the picker closes by itself.
  for (const Case& c : std::vector<Case>{
           {7, {true, true, true, true, true}}, {2, {true, true, false, false, false}}, {1, {}}, {0, {}}}) {
    SCOPED_TRACE(c.accounts);
    accounts->count = c.accounts;
    EXPECT_EQ(Shown(), c.shown);
    if (!c.shown.empty()) {
      EXPECT_EQ(d.Text("layer:E_LSelectAccount/Users/User2/Name"), Str("Player2"));
      d.Command("HideSelectAccount");
      d.Settle();
    }
    EXPECT_FALSE(d.Layer<E_LSelectAccount>());
  }
}

TEST_F(AccountPicker, ATappedRowSelectsItsAccountAndThePickerCloses) {
  accounts->count = 3;
  // Counts rows, not accounts: with three accounts there are still five rows, two of them hidden.
  ASSERT_EQ(Shown().size(), 5u);
  Spy destroyed(Message(SetOf(d.Router().SocketO), "LayerDestroy"));
  // Rows are numbered from 1 like the scripted accounts, so User3 has to select "acc-3".
  ASSERT_TRUE(d.Press("layer:E_LSelectAccount/Users/User3/SelectBtn"));
  d.Settle();
  EXPECT_EQ(accounts->selected, (std::vector<std::string>{"acc-3"}));
  EXPECT_FALSE(d.Layer<E_LSelectAccount>());
  EXPECT_EQ(destroyed.Count(), 1);
}

// The picker holds itself weakly in its server calls: closed before the answer comes, it is not
// called back (the sanitizer build catches a use after free).
TEST_F(AccountPicker, APickerClosedBeforeItsAnswerIsNotCalledBack) {
  // A single account: a live picker would close itself on the answer.
  accounts->count = 1;
  Spy destroyed(Message(SetOf(d.Router().SocketO), "LayerDestroy"));
  d.Command("ShowSelectAccount");
  // A single step opens the picker without settling, so the hide command below comes before the
  // answer has been handled. Settling here would let the picker close itself first and the test
  // would prove nothing.
  d.engine().Step();
  d.Command("HideSelectAccount");
  d.Settle();
  EXPECT_FALSE(d.Layer<E_LSelectAccount>());
  EXPECT_EQ(d.StackNames(), (Names{"E_LMainMenu"}));
  // A late answer that still reached the picker would make it close itself as well, and a second
  // destroy would be counted.
  EXPECT_EQ(destroyed.Count(), 1) << "closed once, by the router";
}

}  // namespace
}  // namespace social_test
