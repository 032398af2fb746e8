// The name change screen of an existing account in the booted menus, opened through the router:
// its prices and free changes, the nickname change through the name check and the paid change on
// a loopback game server, the region change and the avatar and border lists on the offline
// database, and the top bar's free-change button that opens it.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/io/Network.h"
#include "engine/net/Gzip.h"
#include "engine/ui/Layout.h"
#include "services/api/C_ApiManager.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "social/screens/account/AccountScreens.h"
#include "social/screens/account/NameChange.h"
#include "tests/services/LoopbackServer.h"
#include "tests/ui/MenuFixture.h"
#include "ui/headless/MenuDriver.h"
#include "ui/router/C_UIManager.h"
#include "ui/shell/Topbar.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

namespace social_test {
namespace {

using account_screens::C_AvatarList;
using account_screens::C_AvatarListItem;
using account_screens::C_UpdateNameRegion;
using account_screens::E_LUpdateNameRegion;
using Calls = std::vector<std::vector<std::string>>;
using ui_test::Message;
using ui_test::Recording;
using ui_test::Spy;
namespace CM = ::Korvane::ConfigData::Models;

// Makes a list item with just its id, kind (0 avatar, 1 border) and model; the caller adds
// whatever locks it. The model also becomes the name of the item's object in the grid, which is
// how the tests find and press it.
Ref<CM::AvatarItem> Item(int32_t id, int32_t type, const char* model) {
  auto item = New<CM::AvatarItem>();
  item->Id = id;
  item->Type = type;
  item->Model = Str(model);
  return item;
}

// An empty vector gives an empty list, not a null one, so the cases without prices or free changes
// exercise a list that is too short.
List<int32_t> Ints(const std::vector<int32_t>& values) {
  List<int32_t> list = NewList<int32_t>();
  for (int32_t v : values) list->push_back(v);
  return list;
}

// The reply to an account request as the client reads it: compressed JSON in which ReturnCode
// alone carries the outcome, since Message and Data are null.
std::string NameCodeBody(int code) {
  return Gzip::Compress("{\"ReturnCode\":" + std::to_string(code) + ",\"Message\":null,\"Data\":null}");
}

// Fixture that boots the menus on a small, known set of prices, avatars and account values. The
// screens read a cached account while changes are answered by the offline database, or by a
// loopback server after Online, so the setup writes both records. Configuration, reachability and
// the server address are shared by the whole process and are put back in TearDown.
class NameChange : public ::testing::Test {
 protected:
  void SetUp() override {
    connection_ = ConfigDataHelper::GetAPIConnectionConfig();
    feature_ = ConfigDataHelper::GetFeatureConfig();
    ASSERT_TRUE(connection_ && feature_);
    // The originals are kept by reference and new lists take their place, so TearDown only has to
    // put the references back; editing the lists in place would leave the changes for later tests.
    items_ = connection_->AvatarItems;
    prices_ = feature_->E_LUpdateNameRegion;
    // Name, region, two unused, avatar, unused, border.
    feature_->E_LUpdateNameRegion = NewList<int32_t>({100, 200, 0, 0, 300, 0, 400});
    connection_->AvatarItems = NewList<Ref<CM::AvatarItem>>();
    // Returns the item it has added, so a lock condition can be set on the same line.
    auto add = [this](Ref<CM::AvatarItem> item) {
      connection_->AvatarItems->push_back(item);
      return item;
    };
    // Each avatar differs in one condition: none, a level, a weapon, a price, a lock or being
    // hidden. A lock text seen in a test therefore has one possible cause.
    add(Item(0, 0, "av_none"));
    add(Item(1, 0, "av_level"))->LevelUnlock = 10;
    add(Item(2, 0, "av_weapon"))->WeaponId = 987654;  // a weapon the configuration does not have
    add(Item(3, 0, "av_gold"))->Gold = 500;
    add(Item(4, 0, "av_jackpot"))->Lock = true;
    add(Item(5, 0, "av_hidden"))->Hide = true;
    add(Item(kNoBorder, 1, "fr_none"));
    add(Item(33, 1, "fr_plain"));
    AccountScreens::Register();
    d.Boot();
    d.Settle();
    tutStep_ = Config::PlayerData->TutStep;
    // PlayerData holds its own copy of the name, region, avatar and border, and it has to agree
    // with the two account records filled in next.
    Config::PlayerData->UpdateNameAndReion(Str("Rowan"), Str("Germany"), 0, kNoBorder);
    Account([](CM::AccountInfo& a) {
      a.NickName = Str("Rowan");
      a.Region = Str("Germany");
      // Level 7 is below the 10 that av_level needs, and 1000 gold covers the region change at 200
      // as well as the avatar at 500.
      a.Level = 7;
      a.Gold = 1000;
      a.AvatartId = 0;
      a.BorderId = kNoBorder;
      a.AvatarAndBorder = NewList<int32_t>();
      a.UpdateNameRegion = NewList<int32_t>({0, 0, 0, 0});
    });
  }
  // Runs while the members still exist, so the address override is cleared before the loopback
  // server it points to is destroyed.
  void TearDown() override {
    Config::PlayerData->TutStep = tutStep_;
    connection_->AvatarItems = items_;
    feature_->E_LUpdateNameRegion = prices_;
    Network::SetInternetReachability(reachability_);
    C_ApiManager::SetServerOverride("");
  }

  // Both records of the account: the data manager's cache the screens read, and the offline
  // database's that answers the changes.
  template <class F>
  void Account(F change) {
    change(*Cached());
    change(*C_LocalDatabaseManager::NeedAccount()->AccountInfo);
  }
  // Asks through the router's GetAccount, as the menus do, so a test sees the account a screen
  // would get. Null when there is no answer or the answer has no data.
  Ref<CM::AccountInfo> Cached() {
    auto answer = d.Router().SocketI->GetAccount->Call();
    return answer && answer->Data ? answer->Data->AccountInfo : nullptr;
  }
  // Gives null when the layer did not open; the tests assert on it before using the screen. Lists
  // and prices are read for each opening, so changes to the account or the configuration belong
  // before this call.
  Ref<E_LUpdateNameRegion> Open() {
    d.Command("ShowUpdateNameRegion");
    d.Settle();
    return d.Layer<E_LUpdateNameRegion>();
  }
  // The items of a list's grid by their objects' names.
  static std::vector<std::string> Shown(const Ref<C_AvatarList>& list) {
    std::vector<std::string> names;
    for (const Ref<C_AvatarListItem>& item : list->c_AvatarListItems) names.push_back(item->GetGameObject()->Name());
    return names;
  }
  // Null when the list has no item of that name, which is also how a hidden item that is not owned
  // looks.
  static Ref<C_AvatarListItem> ItemNamed(const Ref<C_AvatarList>& list, const std::string& name) {
    for (const Ref<C_AvatarListItem>& item : list->c_AvatarListItems)
      if (item->GetGameObject()->Name() == name) return item;
    return nullptr;
  }
  static bool Shows(const Ref<Button>& b) { return b && b->GetGameObject()->ActiveSelf(); }
  // The name check and the paid change answered by a loopback game server.
  void Online(int check, int change) {
    // The handlers get a copy of the shared pointer instead of the fixture, so the codes live as
    // long as any handler does. They are atomic because the test writes them while the server's
    // own thread may be reading.
    auto codes = codes_;
    codes->first.store(check);
    codes->second.store(change);
    // The token is answered as a plain quoted string, while the two account replies below are
    // compressed.
    server.On("/api/token/get", [](const httplib::Request&, httplib::Response& res) {
      res.status = 200;
      res.set_content("\"tok-1\"", "application/octet-stream");
    });
    server.On("/api/account/CheckNickname/", [codes](const httplib::Request&, httplib::Response& res) {
      res.status = 200;
      res.set_content(NameCodeBody(codes->first.load()), "application/octet-stream");
    });
    server.On("/api/account/UpdateNicknameAndRegionWithGold/",
              [codes](const httplib::Request&, httplib::Response& res) {
                res.status = 200;
                res.set_content(NameCodeBody(codes->second.load()), "application/octet-stream");
              });
    Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
    C_ApiManager::SetServerOverride(server.Url("/"));
  }
  // Counts exact matches of the path over the server's whole life, not since the last question, so
  // a test that asks in a loop has to compare with a running total.
  int Asked(const std::string& path) {
    int count = 0;
    for (const services_test::SeenRequest& r : server.Requests()) count += r.path == path;
    return count;
  }

  static constexpr int32_t kNoBorder = C_AvatarList::kNoBorderItem;
  static const std::string kAt;
  // Member initialisers run before SetUp, so this holds the value from before any test step
  // changed it.
  NetworkReachability reachability_ = Network::InternetReachability();
  int32_t tutStep_ = 0;
  Ref<CM::ConnectionConfig> connection_;
  Ref<CM::FeatureConfig> feature_;
  List<Ref<CM::AvatarItem>> items_;
  List<int32_t> prices_;
  MenuDriver d{ui_test::Packaged()};
  services_test::LoopbackServer server;
  // Both codes start as 200, the value that lets a check or a change go through.
  std::shared_ptr<std::pair<std::atomic<int>, std::atomic<int>>> codes_ =
      std::make_shared<std::pair<std::atomic<int>, std::atomic<int>>>(200, 200);
};
const std::string NameChange::kAt = "layer:E_LUpdateNameRegion/";

TEST_F(NameChange, TheTopBarsFreeChangeButtonOpensTheScreenWithTheAccountsNameAndRegion) {
  // Puts the tutorial at its last step before the bar is looked at; SetUp kept the earlier step
  // for TearDown.
  Config::PlayerData->TutStep = ConfigDataHelper::GetMaxStep();
  Account([](CM::AccountInfo& a) { a.UpdateNameRegion = NewList<int32_t>({1, 0, 0, 0}); });
  Ref<C_Topbar> bar = d.Router().E_Topbar()->C_Topbar;
  ASSERT_TRUE(bar && bar->ChangeNameFreeButton);
  // The test writes to the records directly, which notifies nobody, so the bar is handed the
  // changed account by hand here and again after the free change is taken away.
  bar->OnAccountDataChange(d.Router().SocketI->GetAccount->Call());
  d.Advance(2);
  ASSERT_TRUE(Shows(bar->ChangeNameFreeButton));
  ASSERT_TRUE(bar->ChangeNameFreeButton->Press());
  d.Settle();
  Ref<E_LUpdateNameRegion> layer = d.Layer<E_LUpdateNameRegion>();
  ASSERT_TRUE(layer && layer->C_LUpdateNameRegion && layer->C_RegionList && layer->C_AvatarList && layer->C_BorderList);
  Ref<C_UpdateNameRegion> screen = layer->C_LUpdateNameRegion;
  EXPECT_EQ(screen->Nickname->GetText(), Str("Rowan"));
  EXPECT_EQ(screen->SelectedRegionName, Str("Germany"));
  EXPECT_EQ(d.Text(kAt + "SelectedRegionText"), Str("Germany"));

  // Without a free change the button goes.
  Account([](CM::AccountInfo& a) { a.UpdateNameRegion = NewList<int32_t>({0, 0, 0, 0}); });
  bar->OnAccountDataChange(d.Router().SocketI->GetAccount->Call());
  d.Settle();
  EXPECT_FALSE(Shows(bar->ChangeNameFreeButton));
}

TEST_F(NameChange, PricesAreTheConfiguredOnesAndNoneWhileAFreeChangeIsLeft) {
  struct Case {
    std::vector<int32_t> prices, free;
    std::vector<const char*> shown;  // name, region, avatar
  };
  // Free changes are counted as name, region, avatar, while the avatar's price sits at index 4 of
  // the price list. So {0,2,1,0} leaves the name at 100 and makes region and avatar 0. An empty
  // list of free changes means full prices, and a price list of two entries shows the missing
  // avatar price as 0.
  for (const Case& c : std::vector<Case>{{{100, 200, 0, 0, 300}, {0, 0, 0, 0}, {"100", "200", "300"}},
                                         {{100, 200, 0, 0, 300}, {1, 0, 0, 0}, {"0", "200", "300"}},
                                         {{100, 200, 0, 0, 300}, {0, 2, 1, 0}, {"100", "0", "0"}},
                                         {{100, 200, 0, 0, 300}, {}, {"100", "200", "300"}},
                                         {{100, 200}, {0, 0, 0, 0}, {"100", "200", "0"}}}) {
    // The number is made of the two lengths: 54 means five prices and four free counts.
    SCOPED_TRACE(c.prices.size() * 10 + c.free.size());
    feature_->E_LUpdateNameRegion = Ints(c.prices);
    Account([&c](CM::AccountInfo& a) { a.UpdateNameRegion = Ints(c.free); });
    ASSERT_TRUE(Open());
    EXPECT_EQ(d.Text(kAt + "ChangeNameButton/Gold"), Str(c.shown[0]));
    EXPECT_EQ(d.Text(kAt + "ChangeRegionButton/Gold"), Str(c.shown[1]));
    EXPECT_EQ(d.Text(kAt + "ChangeAvatarButton/Gold"), Str(c.shown[2]));
    // Closed before the next case, so that Open shows the screen again with that case's prices.
    d.Command("HideUpdateNameRegion");
    d.Settle();
  }
}

TEST_F(NameChange, TheNameButtonRefusesTheCurrentNameOfflineAndAShortPriceList) {
  struct Case {
    const char* typed;  // null: the current name
    bool online;
    std::vector<int32_t> prices;
    Str popup;
  };
  // Each case breaks one condition and leaves the others in order, so the popup names the check
  // that refused: the name is unchanged, the network is gone, or there is no price to charge.
  for (const Case& c :
       std::vector<Case>{{nullptr, true, {100, 200}, PopupContent::edit_profile_none_name()},
                         {"Kayleigh", false, {100, 200}, PopupContent::code_PopupContent_NetworkError_new()},
                         {"Kayleigh", true, {}, PopupContent::contact_us()}}) {
    SCOPED_TRACE(c.popup.ValueOr(""));
    Online(200, 200);
    // Has to come after Online, which itself marks the network as reachable.
    if (!c.online) Network::SetInternetReachability(NetworkReachability::NotReachable);
    feature_->E_LUpdateNameRegion = Ints(c.prices);
    Ref<E_LUpdateNameRegion> layer = Open();
    ASSERT_TRUE(layer);
    if (c.typed) layer->C_LUpdateNameRegion->Nickname->SetText(Str(c.typed));
    Recording popups(Message(SetOf(d.Router().SocketO), "ShowPopupOk"));
    ASSERT_TRUE(d.Press(kAt + "ChangeNameButton"));
    d.Settle();
    // One popup with the expected text; a second refusal for the same press would add another
    // entry.
    EXPECT_EQ(popups.Calls(), (Calls{{c.popup.ValueOr("")}}));
    d.Command("HideUpdateNameRegion");
    d.Settle();
  }
  // All three refusals happen on the client, before the name check is sent.
  EXPECT_EQ(Asked("/api/account/CheckNickname/"), 0);
}

// A free name change: the server's name check, the confirm dialog with the free change's text,
// and on its OK the paid change request; a refusal for gold offers gold and changes nothing.
TEST_F(NameChange, ANewNameIsCheckedConfirmedAndSentAndAGoldRefusalChangesNothing) {
  struct Case {
    int change;
    bool renamed;
  };
  Account([](CM::AccountInfo& a) { a.UpdateNameRegion = NewList<int32_t>({1, 0, 0, 0}); });
  const Str before = Cached()->NickName;
  int sent = 0;
  // The refusal has to come first. After a successful change the account would already be called
  // Kayleigh, and typing that name again would be refused as the current one.
  for (const Case& c : std::vector<Case>{{628, false}, {200, true}}) {
    SCOPED_TRACE(c.change);
    Online(200, c.change);
    Ref<E_LUpdateNameRegion> layer = Open();
    ASSERT_TRUE(layer);
    layer->C_LUpdateNameRegion->Nickname->SetText(Str("Kayleigh"));
    ASSERT_TRUE(d.Press(kAt + "ChangeNameButton"));
    d.Settle();
    EXPECT_EQ(d.Top(), "E_LPopupConfirm");
    // The account has one free name change, so the text is the one for a first change and the
    // price put into it is 0.
    EXPECT_EQ(d.Text("layer:E_LPopupConfirm/Content"),
              UITextContent::StringFormat(PopupContent::change_name_with_gold_first(), {0}));
    // Attached after the dialog has opened, so it records only what the OK press brings: one offer
    // of gold after code 628 and none after 200.
    Recording confirms(Message(SetOf(d.Router().SocketO), "ShowPopupConfirm"));
    ASSERT_TRUE(d.Press("layer:E_LPopupConfirm/Buttons/btn_Ok"));
    d.Settle();
    EXPECT_EQ(Asked("/api/account/UpdateNicknameAndRegionWithGold/"), ++sent);
    EXPECT_EQ(confirms.Calls().size(), c.renamed ? 0u : 1u);
    EXPECT_EQ(Cached()->NickName, c.renamed ? Str("Kayleigh") : before);
    // The typed name stays in the field after a refusal too; only the account keeps the old one.
    EXPECT_EQ(layer->C_LUpdateNameRegion->Nickname->GetText(), Str("Kayleigh"));
    d.Command("HideUpdateNameRegion");
    d.Settle();
  }
  EXPECT_EQ(Asked("/api/account/CheckNickname/"), 2);
}

TEST_F(NameChange, ARegionFromTheListIsConfirmedAndPaidAndTheSameRegionAgainIsRefused) {
  List<Ref<CM::RegionItem>> regions = connection_->ListRegion;
  ASSERT_TRUE(regions && regions->size() >= 2);
  // Takes whichever of the first two regions is not the account's own, so the test does not depend
  // on the order of the configured list.
  const Str other = (*regions)[0]->Name == "Germany" ? (*regions)[1]->Name : (*regions)[0]->Name;
  Ref<E_LUpdateNameRegion> layer = Open();
  ASSERT_TRUE(layer);
  ASSERT_TRUE(d.Press(kAt + "OpenRegionListButton"));
  // A row of the region list is an object named after its region, so the name serves as the last
  // part of the path.
  ASSERT_TRUE(d.Press(kAt + "RegionListPanel/Scroll/Content/" + other.Value()));
  EXPECT_EQ(d.Text(kAt + "SelectedRegionText"), other);
  ASSERT_TRUE(d.Press(kAt + "ChangeRegionButton"));
  d.Settle();
  EXPECT_EQ(d.Text("layer:E_LPopupConfirm/Content"),
            UITextContent::StringFormat(PopupContent::change_region_with_gold(), {200}));
  // Read before OK, so the check below measures exactly this purchase: 1000 gold becomes 800.
  const int64_t gold = Cached()->Gold;
  ASSERT_TRUE(d.Press("layer:E_LPopupConfirm/Buttons/btn_Ok"));
  d.Settle();
  EXPECT_EQ(Cached()->Region, other);
  EXPECT_EQ(Cached()->Gold, gold - 200);

  Recording popups(Message(SetOf(d.Router().SocketO), "ShowPopupOk"));
  // The region chosen on screen is now the account's own, so the second press is refused with a
  // popup before another 200 gold is asked for.
  ASSERT_TRUE(d.Press(kAt + "ChangeRegionButton"));
  EXPECT_EQ(popups.Calls(), (Calls{{PopupContent::edit_profile_none_region().ValueOr("")}}));
}

TEST_F(NameChange, TheListsShowTheirKindWithLockReasonsPricesAndTheNoBorderMark) {
  struct Row {
    const char* model;
    Str reason;
    const char* price;
  };
  Ref<E_LUpdateNameRegion> layer = Open();
  ASSERT_TRUE(layer);
  Ref<C_AvatarList> avatars = layer->C_AvatarList, borders = layer->C_BorderList;
  // The hidden avatar is listed only once owned.
  ASSERT_EQ(Shown(avatars), (std::vector<std::string>{"av_none", "av_level", "av_weapon", "av_gold", "av_jackpot"}));
  // av_weapon shows no lock because its weapon id is not in the configuration. av_gold has both a
  // reason and a price, and the lock image is on exactly when there is a reason.
  for (const Row& row : std::vector<Row>{
           {"av_none", Str(""), ""},
           {"av_level", UITextContent::StringFormat(UITextContent::edit_profile_avatar_required1(), {10}), ""},
           {"av_weapon", Str(""), ""},
           {"av_gold", UITextContent::edit_profile_avatar_required6(), "500"},
           {"av_jackpot", UITextContent::edit_profile_avatar_required5(), ""}}) {
    SCOPED_TRACE(row.model);
    Ref<C_AvatarListItem> item = ItemNamed(avatars, row.model);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->LockTxt->GetText(), row.reason);
    EXPECT_EQ(item->LockImage->Enabled(), !row.reason.IsNullOrEmpty());
    EXPECT_EQ(item->PriceTxt->GetText(), Str(row.price));
    EXPECT_FALSE(item->ItemForNone->ActiveSelf());
  }
  EXPECT_TRUE(ItemNamed(avatars, "av_none")->InUseTxt->GetGameObject()->ActiveSelf());
  EXPECT_EQ(Shown(borders), (std::vector<std::string>{"fr_none", "fr_plain"}));
  EXPECT_TRUE(ItemNamed(borders, "fr_none")->ItemForNone->ActiveSelf());
  EXPECT_FALSE(ItemNamed(borders, "fr_plain")->ItemForNone->ActiveSelf());
  // Four columns in a grid 460 wide.
  Ref<GridLayoutGroup> grid = avatars->Container->GetGameObject()->GetComponent<GridLayoutGroup>();
  // Four cells of 100 take 400 of the 460, which leaves 60 for the space around and between them.
  EXPECT_EQ(grid->cellSize, (Vector2{100, 100}));

  // At level 10 and owning the hidden item, both are free to use.
  d.Command("HideUpdateNameRegion");
  d.Settle();
  Account([](CM::AccountInfo& a) {
    a.Level = 10;
    // Id 5 is av_hidden. Owning it adds the sixth item to the list, and level 10 meets the limit
    // of av_level exactly.
    a.AvatarAndBorder = NewList<int32_t>({5});
  });
  layer = Open();
  ASSERT_TRUE(layer);
  // Read from the layer just opened, not from the list held since the first opening.
  EXPECT_EQ(Shown(layer->C_AvatarList).size(), 6u);
  EXPECT_EQ(ItemNamed(layer->C_AvatarList, "av_level")->LockTxt->GetText(), Str(""));
  EXPECT_EQ(ItemNamed(layer->C_AvatarList, "av_hidden")->LockTxt->GetText(), Str(""));
}

// Choosing and equipping: the item in use shows the equipped button, another free item the equip
// button; equipping sends the change at once, moves the in-use mark and previews the avatar in
// the border list; the avatar button then has nothing to change.
TEST_F(NameChange, EquippingAnAvatarSendsItAtOnceAndMovesTheInUseMark) {
  Account([](CM::AccountInfo& a) { a.BorderId = 0; });
  Ref<E_LUpdateNameRegion> layer = Open();
  ASSERT_TRUE(layer);
  Ref<C_AvatarList> avatars = layer->C_AvatarList;
  const std::string grid = kAt + "AvatarListPanel/Avatars/Grid/";
  ASSERT_TRUE(d.Press(kAt + "OpenAvatarListButton"));
  ASSERT_TRUE(d.Press(grid + "av_none"));
  EXPECT_TRUE(Shows(avatars->EquippedButton));
  EXPECT_FALSE(Shows(avatars->EquipButton));
  // av_weapon has no lock, so choosing it offers the equip button and not the buy button. Choosing
  // alone changes currentAvatarId; the account follows only when the equip button is pressed.
  ASSERT_TRUE(d.Press(grid + "av_weapon"));
  EXPECT_TRUE(Shows(avatars->EquipButton));
  EXPECT_FALSE(Shows(avatars->EquippedButton));
  EXPECT_FALSE(Shows(avatars->BuyButton));
  EXPECT_EQ(avatars->currentAvatarId, 2);

  Spy confirm(Message(SetOf(d.Router().SocketO), "ShowPopupConfirmWithContentAction"));
  ASSERT_TRUE(d.Press(kAt + "AvatarListPanel/Avatars/EquipButton"));
  d.Settle();
  // An avatar that is free to use is equipped without asking; a confirm dialog would have been
  // counted here.
  EXPECT_EQ(confirm.Count(), 0);
  // The offline database took the change and the cache the screens read has it too, so the two
  // records agree again.
  EXPECT_EQ(Cached()->AvatartId, 2);
  EXPECT_EQ(C_LocalDatabaseManager::NeedAccount()->AccountInfo->AvatartId, 2);
  EXPECT_TRUE(ItemNamed(avatars, "av_weapon")->InUseTxt->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(ItemNamed(avatars, "av_none")->InUseTxt->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(Shows(avatars->EquippedButton));

  // A border equipped in the other list is previewed with the avatars.
  EXPECT_FALSE(avatars->SelectAvatar->OtherAvatarImage->Enabled());
  ASSERT_TRUE(d.Press(kAt + "AvatarListPanel/Borders/Grid/fr_plain"));
  ASSERT_TRUE(d.Press(kAt + "AvatarListPanel/Borders/EquipButton"));
  d.Settle();
  EXPECT_TRUE(avatars->SelectAvatar->OtherAvatarImage->Enabled());
  EXPECT_EQ(Cached()->BorderId, 33);

  Recording popups(Message(SetOf(d.Router().SocketO), "ShowPopupOk"));
  // The chosen avatar is now the one in use, so the button finds nothing to change and says so in
  // a popup.
  ASSERT_TRUE(d.Press(kAt + "ChangeAvatarButton"));
  EXPECT_EQ(popups.Calls(), (Calls{{PopupContent::edit_profile_none_avatar().ValueOr("")}}));
}

TEST_F(NameChange, ABuyableAvatarIsBoughtWithGoldOrOffersMoreGold) {
  struct Case {
    int64_t gold;
    bool bought;
  };
  // The price is 500, so these are the last amount that is too small and the first that is enough.
  // The refusal leaves the account unchanged, so it can come first.
  for (const Case& c : std::vector<Case>{{499, false}, {500, true}}) {
    SCOPED_TRACE(c.gold);
    Account([&c](CM::AccountInfo& a) { a.Gold = c.gold; });
    Ref<E_LUpdateNameRegion> layer = Open();
    ASSERT_TRUE(layer);
    Ref<C_AvatarList> avatars = layer->C_AvatarList;
    ASSERT_TRUE(d.Press(kAt + "OpenAvatarListButton"));
    ASSERT_TRUE(d.Press(kAt + "AvatarListPanel/Avatars/Grid/av_gold"));
    EXPECT_TRUE(Shows(avatars->BuyButton));
    EXPECT_FALSE(Shows(avatars->EquipButton));
    Recording confirms(Message(SetOf(d.Router().SocketO), "ShowPopupConfirm"));
    Spy shown(Message(SetOf(d.Router().SocketO), "ShowLoadingListener"));
    Spy hidden(Message(SetOf(d.Router().SocketO), "HideLoadingListener"));
    // The handler called right after this press, before Settle, must be ignored. If it were not,
    // at 499 a second offer of gold would be recorded, and at 500 the second purchase would find
    // the gold spent and make an offer of its own.
    ASSERT_TRUE(d.Press(kAt + "AvatarListPanel/Avatars/BuyButton"));
    // A second press before the answer buys nothing more.
    avatars->HandleBuyButtonClicked();
    d.Settle();
    EXPECT_EQ(confirms.Calls(),
              c.bought ? Calls{} : (Calls{{std::to_string(static_cast<int>(PopupConfirmEnum::MoreGold))}}));
    EXPECT_GE(shown.Count(), 1);
    // Every loading notice has to be taken back, whether the purchase succeeds or not; one left
    // over would keep the loading display up.
    EXPECT_EQ(hidden.Count(), shown.Count());
    Ref<CM::AccountInfo> offline = C_LocalDatabaseManager::NeedAccount()->AccountInfo;
    EXPECT_EQ(offline->Gold, c.bought ? 0 : c.gold);
    // Buying also equips: the account uses item 3 without a press on the equip button, and its
    // lock text is gone.
    EXPECT_EQ(Cached()->AvatartId, c.bought ? 3 : 0);
    const Ref<C_AvatarListItem> item = ItemNamed(avatars, "av_gold");
    EXPECT_EQ(item->LockTxt->GetText(), c.bought ? Str("") : UITextContent::edit_profile_avatar_required6());
    EXPECT_EQ(item->InUseTxt->GetGameObject()->ActiveSelf(), c.bought);
    d.Command("HideUpdateNameRegion");
    d.Settle();
  }
}

}  // namespace
}  // namespace social_test
