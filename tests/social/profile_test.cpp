// The profile screen in the booted menus, opened through the router. The player's own records are
// scripted in place of the router's queries; another player's profile comes from a loopback game
// server, or offline from the on-device database, which has none.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/BuildPaths.h"
#include "config/gen/api.h"
#include "config/gen/server.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/io/Network.h"
#include "engine/net/Gzip.h"
#include "engine/render/Render.h"
#include "meta/preview/TurretRender.h"
#include "meta/screens/ArsenalScreens.h"
#include "services/ApiEnvelopes.h"
#include "services/api/C_ApiManager.h"
#include "services/data/DataCells.h"
#include "services/download/AssetsManager.h"
#include "social/screens/chat/SocialScreens.h"
#include "social/screens/profile/Profile.h"
#include "tests/config/MapOf.h"
#include "tests/services/LoopbackServer.h"
#include "tests/services/ScriptedSocialNetwork.h"
#include "ui/headless/MenuDriver.h"

namespace social_test {
namespace {

using config_test::MapOf;
using VelmorFW::EventDriven::Bind;
namespace CM = ::Korvane::ConfigData::Models;
namespace CE = ::Korvane::ConfigData::Enums;
namespace RS = ::Korvane::API::SharedData::Models::ResponseData;
using ::Korvane::API::SharedData::Enums::ReturnCode;
using ::Korvane::API::SharedData::Models::Core::HttpResponse;

template <class R>
Ref<HttpResponse<Ref<R>>> ProfileOk(Ref<R> data) {
  auto a = New<HttpResponse<Ref<R>>>();
  a->ReturnCode = ReturnCode::OK;
  a->Data = std::move(data);
  return a;
}

TEST(ProfileTexts, StatisticsStarsAndSlots) {
  EXPECT_EQ(C_LProfile::BestTime(MapOf<int32_t, float>({{1, 125.9f}, {2, 61.0f}})), Str("02:05"));
  EXPECT_EQ(C_LProfile::BestTime(nullptr), Str("00:00"));
  // Minutes are not carried into hours.
  EXPECT_EQ(C_LProfile::BestTime(MapOf<int32_t, float>({{4, 3725.0f}})), Str("62:05"));
  EXPECT_EQ(C_LProfile::Bounty(1234567), Str("1,234,567"));
  EXPECT_EQ(C_LProfile::Bounty(5), Str("05"));
  EXPECT_EQ(C_LProfile::Played(3599), Str("0H 59M"));
  EXPECT_EQ(C_LProfile::Played(90061), Str("25H 1M"));
  // Keys from 1000 up are left out of the count.
  EXPECT_EQ(C_LProfile::Stars(MapOf<int32_t, int32_t>({{1, 3}, {2, 2}, {1001, 3}}), 72), Str("5/72"));
  EXPECT_EQ(C_LProfile::Stars(nullptr, 72), Str("0/72"));
  struct Slot {
    int32_t itemId;
    AccessoryTabType slot;
  };
  for (Slot s : {Slot{50, AccessoryTabType::Suppessor}, Slot{150, AccessoryTabType::FlashLight},
                 Slot{250, AccessoryTabType::Magazine}, Slot{301, AccessoryTabType::Charm},
                 Slot{500, AccessoryTabType::SpecialAccessories}, Slot{650, AccessoryTabType::Suppessor}})
    EXPECT_EQ(C_LProfile::SlotOf(s.itemId), static_cast<int32_t>(s.slot)) << s.itemId;
}

// The player's own records, as the data manager would answer them.
struct OwnRecords {
  Ref<RS::GetAccountResponseData> account = New<RS::GetAccountResponseData>();
  Ref<RS::GetProfileResponseData> profile = New<RS::GetProfileResponseData>();
  int accountReads = 0;
  Ref<HttpResponse<Ref<RS::GetAccountResponseData>>> Account() {
    ++accountReads;
    return ProfileOk(account);
  }
  Ref<HttpResponse<Ref<RS::GetProfileResponseData>>> Profile() { return ProfileOk(profile); }
  Ref<HttpResponse<Ref<RS::GetTicketResponseData>>> Ticket() {
    auto t = New<RS::GetTicketResponseData>();
    t->TicketInfos = NewList<Ref<CM::TicketInfo>>();
    return ProfileOk(t);
  }
  Ref<HttpResponse<Ref<RS::GetShoreholdProcessResponseData>>> Process() {
    auto p = New<RS::GetShoreholdProcessResponseData>();
    p->Star = MapOf<int32_t, int32_t>({{1, 3}, {2, 2}, {1001, 3}});
    return ProfileOk(p);
  }
};

// What the screen's cells and item views asked the router to open.
struct Opened {
  std::vector<std::pair<int32_t, ArsenalTabType>> hub;
  std::vector<std::pair<int32_t, AccessoryTabType>> accessories;
  std::vector<std::string> items;
  void Hub(int32_t id, ArsenalTabType tab) { hub.emplace_back(id, tab); }
  void Accessory(ArsenalTabType, int32_t weapon, AccessoryTabType slot) { accessories.emplace_back(weapon, slot); }
  void Weapon(Ref<CM::Weapon> w) { items.push_back("weapon " + std::to_string(w ? w->Id : 0)); }
  void Armor(Ref<CM::Armor> a) { items.push_back("armour " + std::to_string(a ? a->Id : 0)); }
  void Turret(Ref<CM::Turret> t) { items.push_back("turret " + std::to_string(t ? t->Id : 0)); }
};

constexpr const char* kPictures = "https://pictures.example.org/";
std::string PictureOf(const std::string& socialId) {
  return std::string("picture ") + kPictures + socialId + "/picture?width=100&height=100";
}

Ref<CM::WeaponInfo> Weapon(int32_t id, CE::WeaponState state, int32_t level) {
  auto w = New<CM::WeaponInfo>();
  w->WeaponID = id;
  w->WeaponState = state;
  w->Level = level;
  return w;
}

Ref<CM::AccessoryInfo> Accessory(int32_t item, int32_t weapon, int32_t level) {
  auto a = New<CM::AccessoryInfo>();
  a->ItemID = item;
  a->WeaponID = weapon;
  a->Level = level;
  a->Quality = 2;
  return a;
}

class ProfileScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    SocialScreens::Register();
    d.Boot();
    d.Command("HideAllLayer");
    d.Stack().SetLastLayer(Str(""));
  }
  void TearDown() override {
    Network::SetInternetReachability(NetworkReachability::NotReachable);
    C_ApiManager::SetServerOverride("");
    PlatformServices::InstallSocialNetwork(nullptr);
  }
  // The phone's social network brings the linked accounts' pictures.
  void LinkPictures() {
    PlatformServices::InstallSocialNetwork(network);
    AssetsManager::Instance()->SocialPictureService = kPictures;
  }
  std::string Avatar() {
    Ref<C_LProfile> p = Screen();
    return p && p->AvatarImg->sprite ? p->AvatarImg->sprite->name : "";
  }
  // The own records answer the router's queries from here on.
  void Script() {
    auto& in = *d.Router().SocketI;
    in.GetAccount->Register(Bind<&OwnRecords::Account>(own));
    in.GetProfile->Register(Bind<&OwnRecords::Profile>(own));
    in.GetTicket->Register(Bind<&OwnRecords::Ticket>(own));
    in.GetShoreholdProcess->Register(Bind<&OwnRecords::Process>(own));
  }
  Ref<C_LProfile> Screen() {
    Ref<E_LProfile> layer = d.Layer<E_LProfile>();
    return layer ? layer->C_LProfile : nullptr;
  }
  void Listen(const Ref<C_LProfile>& p) {
    p->SocketO->ShowArsenalNewWithTab->AddListener(Bind<&Opened::Hub>(opened));
    p->SocketO->ShowArsenalAccessoryFromProfile->AddListener(Bind<&Opened::Accessory>(opened));
  }
  int32_t MachineGun() { return ConfigDataHelper::GetMachineGuns()->front(); }

  std::shared_ptr<OwnRecords> own = std::make_shared<OwnRecords>();
  std::shared_ptr<Opened> opened = std::make_shared<Opened>();
  std::shared_ptr<services_test::ScriptedSocialNetwork> network =
      std::make_shared<services_test::ScriptedSocialNetwork>();
  MenuDriver d{MenuDriver::Options{SHOREHOLD_PACKAGED_DATA_DIR, "", ""}};
};

// The profile whose cells open the arsenal's hub: the meta-game's screens registered as the program
// does.
class ProfileScreenWithArsenal : public ProfileScreen {
 protected:
  void SetUp() override {
    ArsenalScreens::Register();
    ProfileScreen::SetUp();
  }
};

TEST_F(ProfileScreenWithArsenal, TheOwnProfileDrawsItsRowsAndItsCellsOpenTheArsenal) {
  const int32_t gun = MachineGun();
  auto acc = New<CM::AccountInfo>();
  acc->NickName = Str("<color=red>Kay</color>");
  acc->Level = 3;
  own->account->AccountInfo = acc;
  auto s3 = New<CM::SupporterInfo>();
  s3->Id = 3;
  s3->Level = 2;
  auto s1 = New<CM::SupporterInfo>();
  s1->Id = 1;
  s1->Level = 4;
  own->account->SupporterInfos = NewList<Ref<CM::SupporterInfo>>({s3, s1});
  own->account->WeaponInfos = NewList<Ref<CM::WeaponInfo>>({Weapon(gun, CE::WeaponState::Equipped, 2)});
  own->account->AccessoryInfos =
      NewList<Ref<CM::AccessoryInfo>>({Accessory(150, gun, 3), Accessory(50, gun, 1), Accessory(250, gun + 1000, 5)});
  own->profile->HighestBounty = 1234567;
  own->profile->TimePlayed = 3599;
  auto wp = New<CM::WeaponProfile>();
  wp->Battle = 7;
  own->profile->WeaponProfiles = NewList<Ref<CM::WeaponProfile>>({wp, wp});
  Script();

  d.Command("ShowProfile");
  d.Settle();
  ASSERT_EQ(d.Top(), "E_LProfile");
  Ref<C_LProfile> p = Screen();
  ASSERT_TRUE(p);
  Listen(p);
  const std::string at = "layer:E_LProfile/Content/";
  EXPECT_TRUE(d.Visible(at + "Account/Edit/EditButton"));
  EXPECT_TRUE(p->SocketO->IsMe->Call());
  // Another player's chosen name stays text.
  EXPECT_EQ(d.Text(at + "Account/Name"), Str("<color=red>Kay</color>"));
  EXPECT_FALSE(d.Find(at + "Account/Name")->GetComponent<Text>()->supportRichText);
  EXPECT_EQ(d.Text(at + "Stats/Battle"), Str("14"));
  EXPECT_EQ(d.Text(at + "Stats/HighestBounty"), Str("1,234,567"));
  EXPECT_EQ(d.Text(at + "Stats/TimePlayed"), Str("0H 59M"));
  EXPECT_EQ(d.Text(at + "Stats/Stars"), Str("5/72"));

  // The account's supporters 3 and 1 with their levels, then the defaults of positions 2 to 4.
  ASSERT_EQ(p->Supporters().size(), 5u);
  std::vector<int32_t> stars;
  for (const Ref<ProfileCell>& c : p->Supporters()) stars.push_back(c->Stars());
  EXPECT_EQ(stars, (std::vector<int32_t>{2, 4, 0, 0, 0}));
  // The taps open the positions' own supporters whatever the cells show.
  // Each tap opens the arsenal's hub over the profile; going back returns to the profile.
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(d.Press(at + "Supporters/Cell" + std::to_string(i)));
    d.Settle();
    EXPECT_EQ(d.Top(), "E_LArsenal_New");
    d.Back();
    d.Settle();
    ASSERT_EQ(d.Top(), "E_LProfile");
  }
  EXPECT_EQ(opened->hub, (std::vector<std::pair<int32_t, ArsenalTabType>>{{1, ArsenalTabType::Suporter},
                                                                          {5, ArsenalTabType::Suporter},
                                                                          {3, ArsenalTabType::Suporter},
                                                                          {2, ArsenalTabType::Suporter},
                                                                          {4, ArsenalTabType::Suporter}}));

  // Only the machine gun is equipped: one weapon cell; its two accessories fill their slots.
  EXPECT_EQ(p->Weapons().size(), 1u);
  ASSERT_EQ(p->Accessories().size(), 5u);
  std::vector<bool> filled;
  for (const Ref<ProfileCell>& c : p->Accessories()) filled.push_back(!c->Image_AddMore->GetGameObject()->ActiveSelf());
  EXPECT_EQ(filled, (std::vector<bool>{true, true, false, false, false}));
  EXPECT_EQ(p->Accessories()[1]->Stars(), 3);
  ASSERT_TRUE(d.Press(at + "Accessories/Cell2"));
  EXPECT_EQ(opened->accessories,
            (std::vector<std::pair<int32_t, AccessoryTabType>>{{gun, AccessoryTabType::Magazine}}));
}

// Behind the panels the character camera's picture; a linked account's own social picture, kept
// as the player's one own picture; the menu's turret rig is told this is the player's own profile.
TEST_F(ProfileScreen, TheOwnProfileShowsTheCharacterPictureAndTheLinkedAccountsOwnPicture) {
  LinkPictures();
  own->account->AccountInfo = New<CM::AccountInfo>();
  own->account->AccountInfo->FacebookID = Str("fb-me");
  Script();
  d.Command("ShowProfile");
  d.Settle();
  Ref<C_LProfile> p = Screen();
  ASSERT_TRUE(p);
  ASSERT_TRUE(p->CharacterImage->texture);
  EXPECT_EQ(p->CharacterImage->texture->name, AssetsManager::kCharacterTextureName);
  EXPECT_TRUE(p->CharacterImage->Enabled());
  EXPECT_EQ(Avatar(), PictureOf("fb-me"));
  ASSERT_TRUE(AssetsManager::Instance()->avatar);
  EXPECT_EQ(AssetsManager::Instance()->avatar->Name(), PictureOf("fb-me"));
  ASSERT_TRUE(C_TurretRender::IsProfileOfOther);
  EXPECT_FALSE(C_TurretRender::IsProfileOfOther(d.Layer<E_LProfile>()));
}

// The item views put the shown account's equipped items on show; on the own profile their presses
// open the item in the arsenal; a view without a matching item stays off.
TEST_F(ProfileScreen, TheItemViewsShowTheEquippedItemsAndTheirPressesOpenThem) {
  const int32_t gun = MachineGun();
  const int32_t armour = ConfigDataHelper::GetArmors()->front();
  own->account->AccountInfo = New<CM::AccountInfo>();
  own->account->WeaponInfos = NewList<Ref<CM::WeaponInfo>>({Weapon(gun, CE::WeaponState::Equipped, 2)});
  auto a = New<CM::ArmorInfo>();
  a->ArmorID = armour;
  a->ArmorState = CE::ArmorState::Equipped;
  own->account->ArmorInfos = NewList<Ref<CM::ArmorInfo>>({a});
  auto t = New<CM::TurretInfo>();
  t->TurretID = 1;
  t->TurretState = CE::TurretState::Equipped;
  own->account->TurretInfos = NewList<Ref<CM::TurretInfo>>({t});
  Script();
  d.Command("ShowProfile");
  d.Settle();
  Ref<C_LProfile> p = Screen();
  ASSERT_TRUE(p);
  p->SocketO->ShowArsenalAccessory->AddListener(Bind<&Opened::Weapon>(opened));
  p->SocketO->ShowArsenalShield->AddListener(Bind<&Opened::Armor>(opened));
  p->SocketO->ShowArsenalTurret->AddListener(Bind<&Opened::Turret>(opened));
  auto view = [](const std::string& name) {
    Ref<GameObject> g = GameObject::Create(name);
    Ref<Render3D> r = g->AddComponent<Render3D>();
    r->renderGroupObj = GameObject::Create("group", g->GetTransform());
    return r;
  };
  Ref<Render3D> weaponView = view("weapon"), armourView = view("armour"), turretView = view("turret");
  Ref<Render3D> noneView = view("none");
  p->UpdateWeaponRender3D(NewList<int32_t>({gun}), weaponView);
  p->UpdateArmorRender3D(NewList<int32_t>({armour}), armourView);
  p->UpdateTurretRender3D(turretView);
  p->UpdateWeaponRender3D(NewList<int32_t>({gun + 1000}), noneView);
  ASSERT_TRUE(weaponView->weaponInSD && armourView->armorInSD && turretView->turretInSD);
  EXPECT_EQ(weaponView->weaponInSD->Id, gun);
  EXPECT_EQ(armourView->armorInSD->Id, armour);
  EXPECT_EQ(turretView->turretInSD->Id, 1);
  for (const Ref<Render3D>& v : {weaponView, armourView, turretView}) EXPECT_TRUE(v->renderGroupObj->ActiveSelf());
  EXPECT_FALSE(noneView->renderGroupObj->ActiveSelf());
  EXPECT_FALSE(noneView->weaponInSD);
  // Attached twice, a view still sends one press.
  p->UpdateWeaponRender3D(NewList<int32_t>({gun}), weaponView);
  for (const Ref<Render3D>& v : {weaponView, armourView, turretView, noneView}) v->HandleButtonClick();
  EXPECT_EQ(opened->items, (std::vector<std::string>{"weapon " + std::to_string(gun),
                                                     "armour " + std::to_string(armour), "turret 1"}));
}

TEST_F(ProfileScreen, WithoutSupportersOrAMachineGunTheDefaultsShowAndTheAccessoryRowIsEmpty) {
  own->account->AccountInfo = New<CM::AccountInfo>();
  own->account->WeaponInfos = NewList<Ref<CM::WeaponInfo>>({Weapon(MachineGun(), CE::WeaponState::None, 1)});
  Script();
  d.Command("ShowProfile");
  d.Settle();
  Ref<C_LProfile> p = Screen();
  ASSERT_TRUE(p);
  Listen(p);
  ASSERT_EQ(p->Supporters().size(), 5u);
  for (const Ref<ProfileCell>& c : p->Supporters()) EXPECT_EQ(c->Stars(), 0);
  ASSERT_TRUE(d.Press("layer:E_LProfile/Content/Supporters/Cell1"));
  EXPECT_EQ(opened->hub, (std::vector<std::pair<int32_t, ArsenalTabType>>{{5, ArsenalTabType::Suporter}}));
  EXPECT_TRUE(p->Weapons().empty());
  EXPECT_TRUE(p->Accessories().empty());
}

// The menus without a game server hold no profile record: the statistics read as an account that
// has played nothing, each in its own form, never blank.
TEST_F(ProfileScreen, WithoutAProfileRecordTheStatisticsReadAsNothingPlayed) {
  d.Command("ShowProfile");
  d.Settle();
  Ref<C_LProfile> p = Screen();
  ASSERT_TRUE(p);
  ASSERT_FALSE(p->ProfileInfo);
  EXPECT_EQ(p->BattleTxt->GetText(), Str("0"));
  EXPECT_EQ(p->MostKillTxt->GetText(), Str("0"));
  EXPECT_EQ(p->KillHeadShotTxt->GetText(), Str("00:00"));
  EXPECT_EQ(p->HighestBountyTxt->GetText(), C_LProfile::Bounty(0));
  EXPECT_EQ(p->TimePlayedTxt->GetText(), Str("0H 0M"));
  // The packaged campaign: four episodes of six stages, three stars each.
  EXPECT_EQ(p->ShotOnTargetTxt->GetText(), Str("0/72"));
}

TEST_F(ProfileScreen, AnotherPlayersProfileComesFromTheServerAndTheOwnOneReusesTheScreen) {
  services_test::LoopbackServer server;
  server.On("/api/token/get", [](const httplib::Request&, httplib::Response& res) {
    res.status = 200;
    res.set_content("\"tok-1\"", "application/octet-stream");
  });
  server.On("/api/account/GetOtherProfile/", [](const httplib::Request&, httplib::Response& res) {
    res.status = 200;
    res.set_content(Gzip::Compress(R"({"ReturnCode":200,"Message":null,"Data":{"DisplayName":"<b>Rival</b>",)"
                                   R"("Level":9,"Star":{"1":4,"7":3,"1200":9},"MostKillR":21,"WeaponEquipped":0,)"
                                   R"("FacebookID":"fb-rival"}})"),
                    "application/octet-stream");
  });
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  C_ApiManager::SetServerOverride(server.Url("/"));
  LinkPictures();

  d.Command("ShowOtherProfile", Str("acc-rival"));
  d.Settle();
  ASSERT_EQ(d.Top(), "E_LProfile");
  Ref<C_LProfile> p = Screen();
  ASSERT_TRUE(p);
  const std::string at = "layer:E_LProfile/Content/";
  EXPECT_FALSE(d.Visible(at + "Account/Edit"));
  EXPECT_FALSE(p->SocketO->IsMe->Call());
  EXPECT_EQ(d.Text(at + "Account/Name"), Str("<b>Rival</b>"));
  EXPECT_EQ(d.Text(at + "Account/Level"), Str("9"));
  EXPECT_EQ(d.Text(at + "Stats/Stars"), Str("7/72"));
  EXPECT_EQ(d.Text(at + "Stats/MostKill"), Str("21"));
  // Another player's social picture is kept under that player's id, not as the player's own.
  EXPECT_EQ(Avatar(), PictureOf("fb-rival"));
  EXPECT_TRUE(AssetsManager::Instance()->avatarCache.count("fb-rival"));
  EXPECT_FALSE(AssetsManager::Instance()->avatar);
  EXPECT_TRUE(C_TurretRender::IsProfileOfOther(d.Layer<E_LProfile>()));
  // No supporters in the answer: the defaults; no machine gun: no accessory slots.
  EXPECT_EQ(p->Supporters().size(), 5u);
  EXPECT_TRUE(p->Accessories().empty());
  bool asked = false;
  for (const services_test::SeenRequest& r : server.Requests())
    if (r.path == "/api/account/GetOtherProfile/")
      asked = r.body.find("\"AccountId\":\"acc-rival\"") != std::string::npos;
  EXPECT_TRUE(asked);

  // The own profile while it is open: the same screen switches, no second one opens, and it
  // shows the player's own records, not the other player's.
  own->account->AccountInfo = New<CM::AccountInfo>();
  own->account->AccountInfo->NickName = Str("Me");
  Script();
  d.Command("ShowProfile");
  d.Settle();
  EXPECT_EQ(d.Layer<E_LProfile>(), p->GetComponent<E_LProfile>());
  std::vector<std::string> names = d.StackNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "E_LProfile"), 1);
  EXPECT_TRUE(d.Visible(at + "Account/Edit"));
  EXPECT_EQ(d.Text(at + "Account/Name"), Str("Me"));
  d.Command("HideProfile");
  d.Settle();
  EXPECT_FALSE(d.Layer<E_LProfile>());
}

TEST_F(ProfileScreen, OfflineAnotherPlayersProfileLeavesTheWaitWithItsBackButton) {
  d.Command("ShowOtherProfile", Str("acc-rival"));
  d.engine().Step();
  d.Advance(0.5f);
  ASSERT_TRUE(d.Layer<E_LProfile>());
  EXPECT_EQ(d.Top(), "E_LLoading");
  EXPECT_EQ(d.Text("layer:E_LProfile/Content/Account/Name"), Str(""));
  // The back button gives the player the way out.
  d.Command("HideLoadingListener");
  d.Advance(0.5f);
  EXPECT_EQ(d.Top(), "E_LProfile");
}

}  // namespace
}  // namespace social_test
