// The recommended-gear popup the menus put on the lobby maps: its answers to the map panels' gear
// queries, from the equipped gear of the cached account against a stage's requirements; its cells'
// purchases and equips against a loopback game server; and its own layer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/BuildPaths.h"
#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "config/gen/economy.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/io/Network.h"
#include "engine/net/Gzip.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/VMF_FileHelper.h"
#include "meta/items/RecommendedGear.h"
#include "services/RequestResponeHandler.h"
#include "services/api/C_ApiManager.h"
#include "services/download/C_UserInfo.h"
#include "tests/services/LoopbackServer.h"
#include "tests/ui/MenuFixture.h"
#include "ui/headless/MenuDriver.h"
#include "ui/router/C_UIManager.h"
#include "ui/screens/maps/Campaign.h"
#include "ui/screens/maps/CampaignRank.h"

namespace meta_test {
namespace {

namespace CM = Korvane::ConfigData::Models;
namespace RS = Korvane::API::SharedData::Models::ResponseData;
using Korvane::ConfigData::Enums::AmmoType;
using Korvane::ConfigData::Enums::TurretState;
using Korvane::ConfigData::Enums::WeaponState;
using recommended::Ids;

// Recording keeps message arguments as text, so an expected dialog kind is compared through its
// number written as a string.
std::string GearKind(PopupConfirmEnum kind) { return std::to_string(static_cast<int>(kind)); }

// Positions in the configuration's groups: machine guns (primary), rocket launchers (secondary)
// and turrets; the requirement is written with them, the fixture maps them to ids.
struct Gear {
  // Positions count from zero and a higher one ranks as better gear. {{1}, {}, {}} therefore means
  // the second machine gun and nothing else.
  std::vector<int> machine, bazooka, turret;
};

// One row of the campaign table: the equipped gear goes into the cached account and the required
// gear onto the stage, and the remaining fields are the answers the popup must give.
struct Case {
  const char* name;
  Gear equipped;
  Gear required;
  bool low = false;
  int rockets = -1;  // the equipped launcher's rockets; -1: its table has no rockets entry
  bool blocked;
  // The missing kinds joined by commas, in the order gun, launcher, turret; empty when nothing
  // blocks.
  const char* missing;
  // A function rather than a list, because the real ids are known only once SetUp has read the
  // configuration. Null leaves the shown weapons unchecked.
  Ids (*display)(const Ids& m, const Ids& b) = nullptr;  // the weapon ids shown when all are shown
};

// Boots the menus and works on the live configuration and account records. Whatever SetUp changes
// in the configuration is visible to every other reader in the process, so TearDown has to undo
// it.
class RecommendedGearTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RecommendedGearScreens::Register();
    d.Boot();
    d.Settle();
    d.Command("HideAllLayer");
    d.Settle();
    // The packaged groups are short: pad each to three with ids after the packaged ones (the rules
    // rank by position and never read the weapon records).
    for (List<int32_t> g : {ConfigDataHelper::GetMachineGuns(), ConfigDataHelper::GetRocketLaunchers()}) {
      ASSERT_TRUE(g);
      while (g->size() < 3) {
        // The id grows with the number of entries padded so far in both groups together, so no two
        // added ids are equal: if the machine guns receive 90001 and 90002, the first added
        // launcher is 90003.
        g->push_back(90001 + static_cast<int32_t>(padded.size()));
        // One entry is kept for each added id, not for each group, so TearDown can remove exactly
        // as many as were added. The entry is a handle to the configuration's own list, not a copy
        // of it.
        padded.push_back(g);
      }
    }
    // Taken after the padding, so the added ids have positions too.
    machine = Group(ConfigDataHelper::GetMachineGuns());
    bazooka = Group(ConfigDataHelper::GetRocketLaunchers());
    for (const Ref<CM::Turret>& t : *ConfigDataHelper::GetAllTurret()) turrets.push_back(t->Id);
    // The tests use machine guns up to position 2, and launchers and turrets up to position 1. A
    // smaller configuration stops here instead of failing later inside a lookup.
    ASSERT_GE(machine.size(), 3u);
    ASSERT_GE(bazooka.size(), 2u);
    ASSERT_GE(turrets.size(), 2u);
    feature = ConfigDataHelper::GetFeatureConfig();
    ASSERT_TRUE(feature);
    switchWas = feature->WeaponRequire;
    // With this switch down the popup reports no missing gear at all, so every blocked case
    // depends on it being up.
    feature->WeaponRequire = true;
  }
  void TearDown() override {
    // SetUp may have stopped at an assertion before the feature record was fetched, hence the test
    // for null.
    if (feature) feature->WeaponRequire = switchWas;
    // Removes from the end, which is right only as long as no test appends to these groups and
    // leaves its entry there.
    for (const List<int32_t>& g : padded) g->pop_back();
  }

  // A null group becomes an empty one, which the size assertions in SetUp then report.
  static Ids Group(const List<int32_t>& ids) { return ids ? Ids(ids->begin(), ids->end()) : Ids(); }

  // Hands out the cached record itself, so whatever a test writes into it is what the popup reads
  // on its next refresh.
  Ref<RS::GetAccountResponseData> Cached() { return d.Router().SocketI->GetAccount->Call()->Data; }

  // Equips exactly the gear at these positions in the cached account.
  void Equip(const Gear& g, int rockets) {
    Ref<RS::GetAccountResponseData> a = Cached();
    // New lists replace the old ones, so gear left by an earlier case of a table cannot count in
    // the next.
    a->WeaponInfos = NewList<Ref<CM::WeaponInfo>>();
    a->TurretInfos = NewList<Ref<CM::TurretInfo>>();
    // Machine guns get no rockets entry; only launchers carry the count passed in.
    for (int p : g.machine) a->WeaponInfos->push_back(Weapon(machine.at(p), -1));
    for (int p : g.bazooka) a->WeaponInfos->push_back(Weapon(bazooka.at(p), rockets));
    for (int p : g.turret) {
      Ref<CM::TurretInfo> t = New<CM::TurretInfo>();
      t->TurretID = turrets.at(p);
      t->TurretState = TurretState::Equipped;
      a->TurretInfos->push_back(t);
    }
  }
  // Builds an equipped weapon record. A count of 0 writes an entry of zero rockets, which reads as
  // out of ammunition, while -1 writes no entry, which does not.
  static Ref<CM::WeaponInfo> Weapon(int32_t id, int rockets) {
    Ref<CM::WeaponInfo> w = New<CM::WeaponInfo>();
    w->WeaponID = id;
    w->WeaponState = WeaponState::Equipped;
    w->AmmoAmount = New<OrderedMap<int32_t, int32_t>>();
    if (rockets >= 0) w->AmmoAmount->TryAdd(static_cast<int32_t>(AmmoType::Rocket), rockets);
    return w;
  }

  Ref<CM::ModeShoreHoldConfig> Stage(const Gear& g, bool low) {
    Ref<CM::ModeShoreHoldConfig> s = New<CM::ModeShoreHoldConfig>();
    s->FightConfig = New<CM::FightConfig>();
    s->FightConfig->RequiredLowWeapon = low;
    // Guns and launchers share this one list, as plain ids. The popup has to sort them back into
    // kinds by looking each id up in the configuration's groups.
    s->WeaponRequires = NewList<int32_t>();
    s->TurretRequires = NewList<int32_t>();
    for (int p : g.machine) s->WeaponRequires->push_back(machine.at(p));
    for (int p : g.bazooka) s->WeaponRequires->push_back(bazooka.at(p));
    for (int p : g.turret) s->TurretRequires->push_back(turrets.at(p));
    return s;
  }

  // The campaign layer's popup.
  Ref<recommended::C_LPopupRecommended> Popup() {
    // The layer needs a moment to open, hence the advance before it is looked up. Null comes back
    // when the layer is not there, so callers assert the result before using it.
    d.Command("ShowCampaign");
    d.Advance(0.3f);
    Ref<E_LCampaign> layer = d.Layer<E_LCampaign>();
    return layer ? layer->C_LPopupRecommended.As<recommended::C_LPopupRecommended>() : nullptr;
  }

  MenuDriver d{{SHOREHOLD_PACKAGED_DATA_DIR, "", ""}};
  Ids machine, bazooka, turrets;
  Ref<CM::FeatureConfig> feature;
  bool switchWas = false;
  // Holds a list handle once for each id that SetUp added to it.
  std::vector<List<int32_t>> padded;
};

TEST_F(RecommendedGearTest, CampaignPanelAsksTheLayersPopup) {
  const Case cases[] = {
      {"a later machine gun satisfies the whole group",
       {{1}, {}, {}},
       {{0, 2}, {}, {}},
       false,
       -1,
       false,
       "",
       [](const Ids& m, const Ids&) {
         // Guns 0 and 2 are required and gun 1 is equipped. Gun 1 takes the place of gun 0, gun 2
         // stays as required, and still nothing blocks, because one gun that is good enough for
         // any entry satisfies the group.
         return Ids{m[1], m[2]};
       }},
      {"the low weapon wants exactly the required gun", {{1}, {}, {}}, {{0, 2}, {}, {}}, true, -1, true, "GUN"},
      {"a better launcher stands in for the required one",
       {{}, {1}, {}},
       {{}, {0}, {}},
       false,
       5,
       false,
       "",
       [](const Ids&, const Ids& b) { return Ids{b[1]}; }},
      {"an equipped launcher out of rockets", {{}, {1}, {}}, {{}, {0}, {}}, false, 0, true, "AMMO BAZOOKA"},
      {"gun and turret below their requirements", {{0}, {}, {0}}, {{2}, {}, {1}}, false, -1, true, "GUN, TURRET"},
      {"a better turret meets a turret requirement", {{}, {}, {1}}, {{}, {}, {0}}, false, -1, false, ""},
      {"nothing equipped", {{}, {}, {}}, {{0}, {0}, {0}}, false, -1, true, "GUN, BAZOOKA, TURRET"},
  };
  d.Command("ShowCampaign");
  d.Advance(0.3f);
  // The layer is looked up here, instead of through Popup(), because the test also needs its right
  // panel: the stage is published there and the popup's answer is asked for there.
  Ref<E_LCampaign> layer = d.Layer<E_LCampaign>();
  ASSERT_TRUE(layer && layer->C_LCampaign_RightPanel);
  auto popup = layer->C_LPopupRecommended.As<recommended::C_LPopupRecommended>();
  ASSERT_TRUE(popup);
  C_LCampaign_RightPanel& panel = *layer->C_LCampaign_RightPanel;
  // All rows run on the same open popup, so each publish must fully replace the state left by the
  // row before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Equip(c.equipped, c.rockets);
    // The gear must be in the account before the stage is published, since the popup works out its
    // answer from both.
    panel.SocketO->UpdateShoreHoldInfo2->Publish(Stage(c.required, c.low), 0, false);
    // True means that gear is missing and the player is held back, not that the stage may be
    // played.
    EXPECT_EQ(panel.SocketI->GetRecommendedEnable->Call(), c.blocked);
    // ValueOr makes a null string and an empty one equal, so a row without missing gear accepts
    // either.
    EXPECT_EQ(popup->GetRecommendedString().ValueOr(""), c.missing);
    if (c.display) {
      EXPECT_EQ(popup->shownWeapons, c.display(machine, bazooka));
    }
  }
}

TEST_F(RecommendedGearTest, SwitchedOffRequirementsLeaveThePopupUntouched) {
  d.Command("ShowCampaign");
  d.Advance(0.3f);
  Ref<E_LCampaign> layer = d.Layer<E_LCampaign>();
  ASSERT_TRUE(layer && layer->C_LPopupRecommended);
  // Nothing equipped against one requirement of each kind is the input that blocks in the last row
  // of the campaign table. Here only the switch differs, so the switch alone explains the opposite
  // answer.
  Equip({}, -1);
  feature->WeaponRequire = false;
  layer->C_LCampaign_RightPanel->SocketO->UpdateShoreHoldInfo2->Publish(Stage({{0}, {0}, {0}}, false), 0, false);
  EXPECT_FALSE(layer->C_LCampaign_RightPanel->SocketI->GetRecommendedEnable->Call());
}

TEST_F(RecommendedGearTest, RankPanelGetsTheMissingKindsFromItsOwnPopup) {
  d.Command("ShowCampaignRank");
  d.Advance(0.3f);
  Ref<E_LCampaignRank> layer = d.Layer<E_LCampaignRank>();
  ASSERT_TRUE(layer && layer->C_LCampaignRank_RightPanel && layer->C_LPopupRecommended);
  // Gun 0 falls short of the required gun 2, and no launcher is equipped for the required one,
  // which gives two kinds. The stage asks for no turret, so that kind must not be named although
  // none is equipped.
  Equip({{0}, {}, {}}, -1);
  // The rank layer's panel is used through the campaign panel's type, so both layers answer the
  // same two queries.
  C_LCampaign_RightPanel& panel = *layer->C_LCampaignRank_RightPanel;
  panel.SocketO->UpdateShoreHoldInfo2->Publish(Stage({{2}, {0}, {}}, false), 0, false);
  EXPECT_TRUE(panel.SocketI->GetRecommendedEnable->Call());
  EXPECT_EQ(panel.SocketI->GetRecommendedString->Call().ValueOr(""), "GUN, BAZOOKA");
}

// The cells: ammunition first, then weapons, then turrets; the map layers' refresh shows what meets
// each requirement, the main menu's only what is missing, and never an equipped item.
TEST_F(RecommendedGearTest, CellsListAmmunitionWeaponsAndTurretsInThatOrder) {
  auto popup = Popup();
  ASSERT_TRUE(popup);
  // Gun 1 outranks the required gun 0. The launcher is the required one but has no rockets, so it
  // counts as owned and yet calls for ammunition.
  Equip({{1}, {0}, {}}, 0);
  auto stage = Stage({{0}, {0}, {}}, false);
  stage->TurretRequires->push_back(99999);  // a turret the configuration lacks
  struct Cell {
    int32_t id;
    bool ammo, weapon, turret, purchase, lock;
    // The defaulted comparison covers the id and all flags, so one wrong flag is enough to fail
    // the list.
    bool operator==(const Cell&) const = default;
  };
  // Reads the cells afresh at each call, because both refreshes below refill the same list on the
  // popup.
  auto cells = [&] {
    std::vector<Cell> out;
    for (const Ref<ItemCellDto>& c : *popup->ItemCellDtos)
      out.push_back({c->ID, c->IsAmmo, c->IsWeapon, c->IsTurret, c->IsPurchase, c->IsLock});
    return out;
  };
  // Expected from this refresh: rockets for launcher 0, then gun 1 in place of the required gun 0,
  // then the launcher itself, the last two marked as purchased. The unknown turret comes last and
  // is locked.
  popup->OnUpdateShoreHoldInfo2(stage, 0, false);
  const std::vector<Cell> all = {{bazooka[0], true, false, false, false, false},
                                 {machine[1], false, true, false, true, false},
                                 {bazooka[0], false, true, false, true, false},
                                 {99999, false, false, true, false, true}};
  EXPECT_EQ(cells(), all);
  // The same stage through the main menu's refresh loses the two purchased cells. The rockets and
  // the unknown turret remain, since those are still lacking.
  popup->OnUpdateShoreHoldInfo(stage, 0, false);
  const std::vector<Cell> missing = {{bazooka[0], true, false, false, false, false},
                                     {99999, false, false, true, false, true}};
  EXPECT_EQ(cells(), missing);
}

// The offer test: mode 1 asks for play time, level and days together, any other mode for one of
// them; an owned weapon never keeps its offer price.
TEST_F(RecommendedGearTest, OfferAppliesOnlyWhenItsConditionsHold) {
  struct Offer {
    // In order: the play time, the mode, the level and the days. The list may end early; {600, 0,
    // 10} names no days.
    std::vector<int32_t> require;
    int32_t played, level, days;
    bool owned;
    // The value HandleWeaponError must return: true when the offer price does not apply to this
    // player.
    bool denied;
  };
  // With {600, 1, 10, 3}, missing any single value by one denies the offer. With {600, 0, 10}, a
  // play time of 600 is enough at level 0, and level 10 is enough with no play time, but level 9
  // with none fails both. No conditions at all also denies, and so does ownership in the last row,
  // where the conditions hold.
  const Offer offers[] = {
      {{600, 1, 10, 3}, 600, 10, 3, false, false},
      {{600, 1, 10, 3}, 599, 10, 3, false, true},
      {{600, 1, 10, 3}, 600, 9, 3, false, true},
      {{600, 1, 10, 3}, 600, 10, 2, false, true},
      {{600, 0, 10}, 600, 0, 0, false, false},
      {{600, 0, 10}, 0, 10, 0, false, false},
      {{600, 0, 10}, 0, 9, 0, false, true},
      {{600, 0, 0, 3}, 0, 0, 3, false, false},
      {{}, 0, 0, 0, false, true},
      {{600, 0, 10}, 600, 10, 0, true, true},
  };
  auto popup = Popup();
  ASSERT_TRUE(popup);
  // Account and profile are made by hand, so that only the values of each row can decide.
  popup->AccountInfo = New<RS::GetAccountResponseData>();
  popup->AccountInfo->AccountInfo = New<CM::AccountInfo>();
  popup->AccountInfo->WeaponInfos = NewList<Ref<CM::WeaponInfo>>();
  popup->ProfileInfo = New<RS::GetProfileResponseData>();
  Ref<CM::Weapon> weapon = New<CM::Weapon>();
  weapon->Id = 7;
  for (const Offer& o : offers) {
    SCOPED_TRACE(testing::PrintToString(o.require) + " played " + std::to_string(o.played) + " level " +
                 std::to_string(o.level) + " days " + std::to_string(o.days));
    weapon->OfferRequire = New<ArrayOf<int32_t>>(o.require);
    popup->ProfileInfo->TimePlayed = o.played;
    popup->AccountInfo->AccountInfo->Level = o.level;
    popup->AccountInfo->AccountInfo->TotalDayPlay = o.days;
    popup->AccountInfo->WeaponInfos->clear();
    // The owned record carries the same id, 7, as the weapon on offer.
    if (o.owned) popup->AccountInfo->WeaponInfos->push_back(Weapon(7, -1));
    EXPECT_EQ(popup->HandleWeaponError(weapon), o.denied);
  }
  // The last row left an owned weapon behind. It is removed so that the missing profile is the
  // only thing under test.
  popup->AccountInfo->WeaponInfos->clear();
  popup->ProfileInfo = nullptr;  // without the profile no offer test can deny
  EXPECT_FALSE(popup->HandleWeaponError(weapon));
}

TEST_F(RecommendedGearTest, LockRulesOfWeaponsAndTurrets) {
  const Ref<ExtendedPlayerData>& player = Config::PlayerData;
  // These two values live in the global player data, so they are kept here and written back at the
  // end of the test.
  const int32_t levelWas = player->AccountLevel, scoreWas = player->ShoreHoldScore;
  player->AccountLevel = 10;
  player->ShoreHoldScore = 5;
  auto popup = Popup();
  ASSERT_TRUE(popup);
  // Weapon 3 is needed to unlock weapon 7, but without an account nobody can tell whether it is
  // owned, so that rule must stay silent.
  popup->AccountInfo = nullptr;
  Ref<CM::Weapon> w = New<CM::Weapon>();
  w->Id = 7;
  w->UnlockByOtherWeapons = New<ArrayOf<int32_t>>(std::vector<int32_t>{3});
  // Without account data only the score and level rules lock.
  EXPECT_FALSE(popup->IsRemove(w));
  // The player's score is 5 and 6 is needed. Each value is set back to 0 before the next rule is
  // tried, so a lock always has one possible cause.
  w->UnlockByShoreHoldScore = 6;
  EXPECT_TRUE(popup->IsRemove(w));
  w->UnlockByShoreHoldScore = 0;
  // Level 11 is needed and the player has 10.
  w->LevelUnlock = 11;
  EXPECT_TRUE(popup->IsRemove(w));
  w->LevelUnlock = 0;
  popup->AccountInfo = New<RS::GetAccountResponseData>();
  popup->AccountInfo->WeaponInfos = NewList<Ref<CM::WeaponInfo>>();
  popup->AccountInfo->TurretInfos = NewList<Ref<CM::TurretInfo>>();
  EXPECT_TRUE(popup->IsRemove(w));  // weapon 3 is not owned
  // A former price above zero is what marks the weapon as on offer; setting it back to 0 brings
  // the unlock rule into force again.
  w->OldGoldPrice = 500;
  EXPECT_FALSE(popup->IsRemove(w));  // on offer: unlocking weapons are not asked for
  w->OldGoldPrice = 0;
  popup->AccountInfo->WeaponInfos->push_back(Weapon(3, -1));
  EXPECT_FALSE(popup->IsRemove(w));

  Ref<CM::Turret> t = New<CM::Turret>();
  t->Id = 40;
  // A turret's score rule works differently from a weapon's: it counts only while the turret has
  // no list of unlocking turrets. The required score stays at 6 through the steps below to show
  // that.
  t->UnlockByShoreHoldScore = 6;
  EXPECT_TRUE(popup->IsRemove(t));  // no unlocking turrets: the score decides
  t->UnlockByOtherTurrets = New<ArrayOf<int32_t>>(std::vector<int32_t>{41});
  EXPECT_TRUE(popup->IsRemove(t));  // turret 41 is not owned; the score no longer counts
  Ref<CM::TurretInfo> owned = New<CM::TurretInfo>();
  owned->TurretID = 41;
  popup->AccountInfo->TurretInfos->push_back(owned);
  EXPECT_FALSE(popup->IsRemove(t));
  t->UnlockByOtherTurrets = New<ArrayOf<int32_t>>();
  EXPECT_FALSE(popup->IsRemove(t));  // an empty list locks nothing
  // The level rule applies in any case, even where the empty list has just lifted the lock.
  t->LevelUnlock = 11;
  EXPECT_TRUE(popup->IsRemove(t));
  player->AccountLevel = levelWas;
  player->ShoreHoldScore = scoreWas;
}

TEST_F(RecommendedGearTest, PurseCoversDiscountedGoldButNotDiscountedCash) {
  using Korvane::ConfigData::Enums::CurrencyId;
  auto popup = Popup();
  ASSERT_TRUE(popup);
  popup->AccountInfo = nullptr;
  EXPECT_TRUE(popup->CheckPurchase(CM::Currency(CurrencyId::Gold, 1000)));  // no account: passes
  popup->AccountInfo = New<RS::GetAccountResponseData>();
  popup->AccountInfo->AccountInfo = New<CM::AccountInfo>();
  popup->AccountInfo->AccountInfo->Gold = 700;
  popup->AccountInfo->AccountInfo->Cash = 70;
  struct Buy {
    CurrencyId currency;
    int64_t quantity;
    float discount;
    bool affordable;
  };
  // The purse holds 700 gold and 70 cash. 1000 gold less 0.3 is 700 and passes, while less 0.29 it
  // is 710 and fails. A discount of 1.0 is refused, not taken as free. 100 cash less 0.3 would
  // also fit at 70, but cash is compared at its full price and fails. Money is not checked against
  // the purse.
  const Buy buys[] = {{CurrencyId::Gold, 1000, 0.3f, true},  {CurrencyId::Gold, 1000, 0.29f, false},
                      {CurrencyId::Gold, 1000, 1.0f, false}, {CurrencyId::Gold, 700, 0.0f, true},
                      {CurrencyId::Cash, 100, 0.3f, false},  {CurrencyId::Cash, 70, 0.0f, true},
                      {CurrencyId::Money, 999, 0.0f, true}};
  for (const Buy& b : buys) {
    SCOPED_TRACE(std::to_string(b.quantity) + " at discount " + std::to_string(b.discount));
    EXPECT_EQ(popup->CheckPurchaseWeapon(CM::Currency(b.currency, b.quantity), b.discount), b.affordable);
  }
  // One gold above the balance fails, while the exact balance passes, as the cash line below
  // shows.
  EXPECT_FALSE(popup->CheckPurchase(CM::Currency(CurrencyId::Gold, 701)));
  EXPECT_TRUE(popup->CheckPurchase(CM::Currency(CurrencyId::Cash, 70)));
  Ref<CM::Turret> t = New<CM::Turret>();
  t->GoldPrice = 800;
  t->CashPrice = 50;
  // The flag chooses the currency: true compares 50 cash with the 70 held, false compares 800 gold
  // with 700.
  EXPECT_TRUE(popup->CheckPurchase(t, true));
  EXPECT_FALSE(popup->CheckPurchase(t, false));
}

// The popup puts back offer prices that do not apply to this player and sets its lock flags on
// its own records: the configuration that the arsenal and the shop read keeps its offer prices.
TEST_F(RecommendedGearTest, CandidateListsLeaveTheConfigurationRecordsAsTheyWere) {
  Ref<CM::Weapon> weapon = ConfigDataHelper::GetWeaponById(machine[0]);
  Ref<CM::Turret> turret = ConfigDataHelper::GetTurretById(turrets[0]);
  ASSERT_TRUE(weapon && turret && turret->UpgradeInfos && !turret->UpgradeInfos->empty());
  // A turret keeps its price in the info of its first upgrade, not on the turret record itself.
  Ref<CM::UpgradeInfo> first = turret->UpgradeInfos->front()->UpgradeInfo;
  ASSERT_TRUE(first);
  // Copied by value before any change, because the handles above point at the configuration's own
  // records.
  const CM::Weapon weaponWas = *weapon;
  const CM::UpgradeInfo firstWas = *first;
  const bool turretLockWas = turret->Lock;
  // Puts the records back from its destructor, so they are restored even when an assertion below
  // leaves the test early. It holds its own copies of the former values.
  struct Restore {
    Ref<CM::Weapon> w;
    CM::Weapon wv;
    Ref<CM::UpgradeInfo> u;
    CM::UpgradeInfo uv;
    Ref<CM::Turret> t;
    bool lock;
    ~Restore() {
      *w = wv;
      *u = uv;
      t->Lock = t->LockByOtherTurret = lock;
    }
  } restore{weapon, weaponWas, first, firstWas, turret, turretLockWas};
  // Both are on offer; owned, the offer no longer applies to the player.
  weapon->GoldPrice = 300;
  // A former price of 500 over a current 300 is how an offer looks in the configuration.
  weapon->OldGoldPrice = 500;
  weapon->Lock = weapon->LockByOtherWeapon = true;
  first->GoldPrice = 600;
  first->OldGoldPrice = 900;
  turret->Lock = turret->LockByOtherTurret = true;
  // Owning the weapon and the turret is what makes both offers void for this player.
  Equip({{0}, {}, {0}}, -1);

  auto popup = Popup();
  ASSERT_TRUE(popup);
  popup->AccountInfo = Cached();
  // The profile must exist, even an empty one, because without it the offer test denies nothing
  // and the prices would not be put back.
  popup->ProfileInfo = New<RS::GetProfileResponseData>();
  Ref<CM::Weapon> own;
  // The popup's records are found by id, since they are separate objects from the configuration's.
  for (const Ref<CM::Weapon>& w : *popup->WeaponList())
    if (w && w->Id == weapon->Id) own = w;
  Ref<CM::Turret> ownTurret;
  for (const Ref<CM::Turret>& t : *popup->FixedTurretList())
    if (t && t->Id == turret->Id) ownTurret = t;
  ASSERT_TRUE(own && ownTurret);
  // The former 500 becomes the price and the offer mark is cleared. The turret's first upgrade
  // goes from 600 to 900 in the same way.
  EXPECT_EQ(own->GoldPrice, 500);
  EXPECT_EQ(own->OldGoldPrice, 0);
  EXPECT_EQ(ownTurret->UpgradeInfos->front()->UpgradeInfo->GoldPrice, 900);

  EXPECT_EQ(weapon->GoldPrice, 300);
  EXPECT_EQ(weapon->OldGoldPrice, 500);
  EXPECT_TRUE(weapon->Lock && weapon->LockByOtherWeapon);
  EXPECT_EQ(first->GoldPrice, 600);
  EXPECT_EQ(first->OldGoldPrice, 900);
  EXPECT_TRUE(turret->Lock && turret->LockByOtherTurret);
  // Compares the object itself and not only its prices: the popup must not hang its own upgrade
  // info into the shared turret.
  EXPECT_EQ(turret->UpgradeInfos->front()->UpgradeInfo, first);
}

// ---- the cells' server actions ----------------------------------------------------------------

using ui_test::Message;
using ui_test::Recording;
using ui_test::Spy;

// Adds a game server on the loopback address, a weapon at fixed prices and two manifest entries,
// so that the popup's purchases and equips run as real requests. It keeps what it changes and
// undoes it before the base fixture does its own part.
class RecommendedGearCalls : public RecommendedGearTest {
 protected:
  void SetUp() override {
    RecommendedGearTest::SetUp();
    // A failed assertion in the base SetUp returns only from that function, so this one has to
    // check and stop by itself.
    if (HasFatalFailure()) return;
    server.On("/api/token/get", [](const httplib::Request&, httplib::Response& res) {
      res.status = 200;
      res.set_content("\"tok-1\"", "application/octet-stream");
    });
    // The popup refuses to buy while the network is unreachable, so the tests must not depend on
    // the state of the machine they run on.
    Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
    C_ApiManager::SetServerOverride(server.Url("/"));
    // A gold-priced weapon and a turret, each with a first-person package the manifest lists.
    for (const Ref<CM::Weapon>& w : *ConfigDataHelper::GetAllWeapon())
      if (w && !weapon && w->Id != 18) weapon = w;
    // Weapon 18 was passed over in the search because its purchase checks no package, which would
    // leave the download expectations without cause.
    ASSERT_TRUE(weapon);
    savedWeapon = *weapon;
    weapon->GoldPrice = 1000;
    weapon->CashPrice = 50;
    // Without former prices the weapon is not on offer, so its plain price is the one that counts.
    weapon->OldGoldPrice = weapon->OldCashPrice = 0;
    weapon->ProductID = Str("");
    weapon->Active = true;
    turret = ConfigDataHelper::GetTurretById(turrets.at(1));
    ASSERT_TRUE(turret);
    manifest = ConfigDataHelper::GetMetaFiles();
    ASSERT_TRUE(manifest);
    // Both entries go to the end of the shared manifest, and TearDown cuts off exactly two. A test
    // that appends more has to remove them itself.
    for (const std::string& name : {WeaponPackage(), TurretPackage()}) {
      auto entry = New<CM::MetaFile>();
      entry->Name = Str(name);
      entry->Version = 3;
      manifest->push_back(entry);
    }
  }
  void TearDown() override {
    C_ApiManager::SetServerOverride("");
    Network::SetInternetReachability(reachability);
    if (manifest) manifest->resize(manifest->size() - 2);
    // Writes the former values back into the same record, so other holders of the handle see them
    // again. The base TearDown comes last because the changes made here sit on top of its own.
    if (weapon) *weapon = savedWeapon;
    RecommendedGearTest::TearDown();
  }
  std::string WeaponPackage() const { return "fp_weapon" + std::to_string(weapon->Id); }
  std::string TurretPackage() const { return "fp_turret" + std::to_string(turret->Id); }

  // The HTTP status is 200 in each case; the game's own result travels in ReturnCode. Data is
  // written only for code 200, and the body is gzip compressed as the client expects it. Calling
  // this again for a path must replace the former answer, which the table test relies on.
  void Answer(const std::string& path, int code, const std::string& data) {
    server.On(path, [code, data](const httplib::Request&, httplib::Response& res) {
      res.status = 200;
      std::string body = "{\"ReturnCode\":" + std::to_string(code) + ",\"Message\":null";
      if (code == 200) body += ",\"Data\":" + data;
      res.set_content(Gzip::Compress(body + "}"), "application/octet-stream");
    });
  }
  // Counts every request to the path since the server started, so tests that reuse a path compare
  // with an earlier count.
  size_t Sent(const std::string& path) {
    size_t n = 0;
    for (const services_test::SeenRequest& r : server.Requests()) n += r.path == path;
    return n;
  }
  // The campaign layer's popup filled for a stage asking for the weapon and the turret, with
  // nothing equipped and a full purse, so every cell's action reaches the server.
  Ref<recommended::C_LPopupRecommended> Filled() {
    Ref<E_LCampaign> layer;
    d.Command("ShowCampaign");
    d.Advance(0.3f);
    layer = d.Layer<E_LCampaign>();
    if (!layer || !layer->C_LCampaign_RightPanel) return nullptr;
    Equip({}, -1);
    // A purse of a million in both currencies keeps the popup's own price check from stopping a
    // purchase before the server is asked.
    Cached()->AccountInfo->Gold = Cached()->AccountInfo->Cash = 1000000;
    auto stage = New<CM::ModeShoreHoldConfig>();
    stage->FightConfig = New<CM::FightConfig>();
    stage->WeaponRequires = NewList<int32_t>({weapon->Id});
    stage->TurretRequires = NewList<int32_t>({turret->Id});
    // Publishing the stage is what makes the popup build its cells and hand them their callbacks.
    layer->C_LCampaign_RightPanel->SocketO->UpdateShoreHoldInfo2->Publish(stage, 0, false);
    return layer->C_LPopupRecommended.As<recommended::C_LPopupRecommended>();
  }

  // Read while the fixture is constructed, which is before SetUp overrides it.
  NetworkReachability reachability = Network::InternetReachability();
  services_test::LoopbackServer server;
  Ref<CM::Weapon> weapon;
  CM::Weapon savedWeapon;
  Ref<CM::Turret> turret;
  List<Ref<CM::MetaFile>> manifest;
};

// Each answer code of each action: the dialog it shows, the buy popup of a success and the package
// download a success asks for (the packages are listed and not on the device). The loading layer
// comes down after every answer.
TEST_F(RecommendedGearCalls, AnswerCodesChooseTheDialogAndSuccessesCheckThePackage) {
  enum Action { kBuyWeapon, kBuyTurret, kEquipWeapon, kEquipTurret };
  struct Case {
    Action action;
    const char* path;
    int code;
    PopupConfirmEnum confirm;  // None: no dialog
    int buyPopups;
    bool download;
  };
  // The same codes mean different things per action: 602, 627 and 628 open a dialog for a
  // purchase, while equipping with 628 or 602 shows nothing. Code 641 is silent for a purchase
  // too. The buy popup belongs to successful purchases alone, the package check to every success.
  const Case cases[] = {
      {kBuyWeapon, "/api/weapon/BuyWeapon/", 200, PopupConfirmEnum::None, 1, true},
      {kBuyWeapon, "/api/weapon/BuyWeapon/", 602, PopupConfirmEnum::ItemLocked, 0, false},
      {kBuyWeapon, "/api/weapon/BuyWeapon/", 627, PopupConfirmEnum::MoreCash, 0, false},
      {kBuyWeapon, "/api/weapon/BuyWeapon/", 628, PopupConfirmEnum::MoreGold, 0, false},
      {kBuyWeapon, "/api/weapon/BuyWeapon/", 641, PopupConfirmEnum::None, 0, false},
      {kBuyTurret, "/api/armor/BuyTurret/", 200, PopupConfirmEnum::None, 1, true},
      {kBuyTurret, "/api/armor/BuyTurret/", 628, PopupConfirmEnum::MoreGold, 0, false},
      {kBuyTurret, "/api/armor/BuyTurret/", 602, PopupConfirmEnum::ItemLocked, 0, false},
      {kEquipWeapon, "/api/weapon/EquipWeapon/", 200, PopupConfirmEnum::None, 0, true},
      {kEquipWeapon, "/api/weapon/EquipWeapon/", 628, PopupConfirmEnum::None, 0, false},
      {kEquipTurret, "/api/armor/EquipTurret/", 200, PopupConfirmEnum::None, 0, true},
      {kEquipTurret, "/api/armor/EquipTurret/", 602, PopupConfirmEnum::None, 0, false},
  };
  Ref<recommended::C_LPopupRecommended> popup = Filled();
  ASSERT_TRUE(popup);
  ASSERT_TRUE(popup->contextItem->OnPurchaseWeapon) << "the fill hands the cells their callbacks";
  C_UIManager& router = d.Router();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.code));
    // The sixth character of the path is the first after "/api/": 'w' for the weapon routes, 'a'
    // for the armor routes that serve turrets. It picks the data a success carries.
    Answer(c.path, c.code,
           c.path[5] == 'w' ? "{\"WeaponInfos\":[],\"CurrentGold\":1000000,\"CurrentCash\":1000000}"
                            : "{\"TurretInfos\":[]}");
    // The recorders are made anew for each row and must listen before the action runs, so each
    // starts from nothing and misses nothing.
    Recording confirm(Message(SetOf(router.SocketO), "ShowPopupConfirm"));
    Recording buyWeapon(Message(SetOf(router.SocketO), "ShowPopupBuyWeapon"));
    Recording buyTurret(Message(SetOf(router.SocketO), "ShowPopBuyTurret"));
    Recording download(Message(SetOf(router.SocketO), "ShowDownloadAssetBundleStatus"));
    Spy shown(Message(SetOf(popup->SocketO), "ShowLoading"));
    Spy hidden(Message(SetOf(popup->SocketO), "HideLoading"));
    const size_t before = Sent(c.path);
    ItemScrollViewContext& cells = *popup->contextItem;
    switch (c.action) {
      case kBuyWeapon:
        cells.OnPurchaseWeapon(weapon->Id, false);
        break;
      case kBuyTurret:
        cells.OnPurchaseTurret(turret->Id, false);
        break;
      case kEquipWeapon:
        cells.OnEquipmentWeapon(weapon->Id);
        break;
      case kEquipTurret:
        cells.OnEquipmentTurret(turret->Id);
        break;
    }
    // Lets the request, the answer and the messages that follow it run to their end; the checks
    // below would come too early without it.
    d.Settle();
    EXPECT_EQ(Sent(c.path), before + 1);
    EXPECT_EQ(shown.Count(), 1);
    EXPECT_EQ(hidden.Count(), 1);
    // An assertion rather than an expectation, because the next check reads the first recorded
    // call.
    ASSERT_EQ(confirm.Calls().size(), c.confirm != PopupConfirmEnum::None ? 1u : 0u);
    if (c.confirm != PopupConfirmEnum::None) {
      EXPECT_EQ(confirm.Calls()[0][0], GearKind(c.confirm));
    }
    EXPECT_EQ(static_cast<int>(buyWeapon.Calls().size() + buyTurret.Calls().size()), c.buyPopups);
    if (!buyWeapon.Calls().empty()) {
      EXPECT_EQ(buyWeapon.Calls()[0][1], "EQUIP");
    }
    ASSERT_EQ(download.Calls().size(), c.download ? 1u : 0u);
    if (c.download) {
      const bool forWeapon = c.action == kBuyWeapon || c.action == kEquipWeapon;
      EXPECT_EQ(download.Calls()[0][0], forWeapon ? WeaponPackage() : TurretPackage());
      // Only a bought weapon asks with the status flag down.
      EXPECT_EQ(download.Calls()[0][1], c.action == kBuyWeapon ? "false" : "true");
    }
  }
}

// A double press sends one request; the guard is freed by the answer. A current package asks for
// nothing; weapon 18's purchase checks no package.
TEST_F(RecommendedGearCalls, OneRequestInFlightAndCurrentPackagesAreLeftAlone) {
  Ref<recommended::C_LPopupRecommended> popup = Filled();
  ASSERT_TRUE(popup);
  Answer("/api/weapon/EquipWeapon/", 200, "{\"WeaponInfos\":[]}");
  // The weapon's package on the device with the manifest's version.
  const std::string file = VMF_FileHelper::GetPath(Str(WeaponPackage()), true);
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  std::ofstream(file) << "package";
  auto info = New<MetaFileInfo>();
  info->Name = Str(WeaponPackage());
  // The same version 3 that SetUp wrote into the manifest; an older one would ask for a download.
  info->Version = 3;
  // This is the router's own list, so the entry pushed here is seen by the package check.
  List<Ref<MetaFileInfo>> files = d.Router().SocketI->GetFileInfos->Call();
  ASSERT_TRUE(files);
  files->push_back(info);
  Recording download(Message(SetOf(d.Router().SocketO), "ShowDownloadAssetBundleStatus"));
  popup->HandleEquipWeapon(weapon->Id);
  // Called before the driver settles, so the first request still has no answer and this one must
  // be dropped.
  popup->HandleEquipWeapon(weapon->Id);
  EXPECT_TRUE(popup->InFlight("EquipWeapon", weapon->Id));
  d.Settle();
  // The guard is kept by action and item, and the answer has to free it, or the item could not be
  // equipped again.
  EXPECT_FALSE(popup->InFlight("EquipWeapon", weapon->Id));
  EXPECT_EQ(Sent("/api/weapon/EquipWeapon/"), 1u);
  EXPECT_TRUE(download.Calls().empty()) << "the package is current";
  popup->HandleEquipWeapon(weapon->Id);
  d.Settle();
  EXPECT_EQ(Sent("/api/weapon/EquipWeapon/"), 2u) << "a press after the answer is sent again";
  std::filesystem::remove(file);

  Ref<CM::Weapon> sniper = ConfigDataHelper::GetWeaponById(18);
  // The packaged configuration may lack this weapon, in which case the step is skipped.
  if (sniper) {
    Answer("/api/weapon/BuyWeapon/", 200, "{\"WeaponInfos\":[]}");
    Recording buy(Message(SetOf(d.Router().SocketO), "ShowPopupBuyWeapon"));
    popup->HandlePurchaseWeapon(18, false);
    d.Settle();
    EXPECT_EQ(buy.Calls().size(), 1u);
    EXPECT_TRUE(download.Calls().empty());
  }
}

// What stops a purchase before any request: no network without the item's menu model, a purse
// that does not cover the price (a discount event lowers a gold price), a real-money weapon.
TEST_F(RecommendedGearCalls, PurchasesCheckedBeforeTheRequest) {
  using Korvane::ConfigData::Enums::EventType;
  Ref<recommended::C_LPopupRecommended> popup = Filled();
  ASSERT_TRUE(popup);
  // The popup's own record of the weapon: the prices its cells show are the ones it checks.
  Ref<CM::Weapon> mine;
  for (const Ref<CM::Weapon>& w : *popup->WeaponList())
    if (w && w->Id == weapon->Id) mine = w;
  ASSERT_TRUE(mine);
  // Code 628 makes a request that does get through buy nothing, and it shows the same gold dialog
  // as the popup's own check. The number of requests sent, not the dialog, therefore tells which
  // side refused.
  Answer("/api/weapon/BuyWeapon/", 628, "");
  C_UIManager& router = d.Router();
  const CM::Weapon saved = *mine;
  // A former price would mark the weapon as on offer, and then the event's discount below would
  // not count.
  mine->OldGoldPrice = mine->OldCashPrice = 0;
  mine->GoldPrice = 1000;
  Cached()->AccountInfo->Gold = 700;
  {
    Recording confirm(Message(SetOf(router.SocketO), "ShowPopupConfirm"));
    // False pays in gold. The purse holds 700 against a price of 1000, so the popup refuses by
    // itself and nothing is sent.
    popup->HandlePurchaseWeapon(mine->Id, false);
    d.Settle();
    ASSERT_EQ(confirm.Calls().size(), 1u);
    EXPECT_EQ(confirm.Calls()[0][0], GearKind(PopupConfirmEnum::MoreGold));
    EXPECT_EQ(Sent("/api/weapon/BuyWeapon/"), 0u);
  }
  {
    // A 30 % discount event on the weapon: 700 gold covers it.
    auto event = New<CM::EventData>();
    event->EventType = EventType::NotBuyWeapons;
    // Starts now and lasts a day, so the event is running while the test buys.
    event->TimeStart = RequestResponeHandler::UtcNow();
    event->LifeTimeHour = 24;
    event->Parameters = NewList<int32_t>({0, mine->Id});
    event->ItemEffects = NewList<Ref<CM::RewardItem>>();
    auto effect = New<CM::RewardItem>();
    // Read as a percentage: 1000 gold less 30 percent is 700, exactly what the purse holds.
    effect->QuantityMin = 30;
    event->ItemEffects->push_back(effect);
    popup->events = NewList<Ref<CM::EventData>>({event});
    popup->HandlePurchaseWeapon(mine->Id, false);
    d.Settle();
    EXPECT_EQ(Sent("/api/weapon/BuyWeapon/"), 1u);
    // On an offer price the discount does not count.
    mine->OldGoldPrice = 2000;
    // The full 1000 is compared with 700 again, so the dialog appears and the number of requests
    // stays at one.
    Recording confirm(Message(SetOf(router.SocketO), "ShowPopupConfirm"));
    popup->HandlePurchaseWeapon(mine->Id, false);
    d.Settle();
    EXPECT_EQ(confirm.Calls().size(), 1u);
    EXPECT_EQ(Sent("/api/weapon/BuyWeapon/"), 1u);
    mine->OldGoldPrice = 0;
    popup->events = nullptr;
  }
  {
    // A real-money weapon goes to the shop under its sale product.
    mine->GoldPrice = mine->CashPrice = 0;
    // With both prices at zero and a product id set, the weapon is sold for real money, and the
    // request goes to the shop instead of the weapon route.
    mine->ProductID = Str("com.example.gun");
    mine->SaleProductID = 77;
    Recording shop(Message(SetOf(router.SocketO), "RequestBuyItem"));
    popup->HandlePurchaseWeapon(mine->Id, true);
    d.Settle();
    ASSERT_EQ(shop.Calls().size(), 1u);
    EXPECT_EQ(Sent("/api/weapon/BuyWeapon/"), 1u);
  }
  *mine = saved;
  {
    // Offline, a weapon whose menu model is not here: the network error, nothing sent.
    Network::SetInternetReachability(NetworkReachability::NotReachable);
    Recording ok(Message(SetOf(router.SocketO), "ShowPopupOk"));
    popup->HandlePurchaseWeapon(mine->Id, false);
    popup->HandlePurchaseTurret(turret->Id, false);
    d.Settle();
    // One error for the weapon and one for the turret. The counts below are totals for the whole
    // test, so the single weapon request is the one from the discount step.
    EXPECT_EQ(ok.Calls().size(), 2u);
    EXPECT_EQ(Sent("/api/weapon/BuyWeapon/"), 1u);
    EXPECT_EQ(Sent("/api/armor/BuyTurret/"), 0u);
  }
}

// ---- the popup's own layer -----------------------------------------------------------------

TEST_F(RecommendedGearTest, OwnLayerShowsItsListTitleAndButtons) {
  d.Command("ShowPopupRecommended", Ref<CM::CampaignConfig>(), false);
  d.Settle();
  Ref<E_LPopupRecommended> layer = d.Layer<E_LPopupRecommended>();
  ASSERT_TRUE(layer && layer->C_LPopupRecommended) << testing::PrintToString(d.StackNames());
  recommended::C_LPopupRecommended& popup = *layer->C_LPopupRecommended;
  ASSERT_TRUE(popup.ItemScrollViewBG && popup.ItemScrollView && popup.txt_Title);
  // The list stays hidden until a gear refresh finds something to show.
  EXPECT_FALSE(popup.ItemScrollViewBG->ActiveSelf()) << "opened with a campaign, it stays as made";

  Equip({}, -1);
  // Nothing is equipped, so the gun and the turret are both missing and give two cells.
  popup.OnUpdateShoreHoldInfo(Stage({{0}, {}, {0}}, false), 0, false);
  EXPECT_TRUE(popup.ItemScrollViewBG->ActiveSelf());
  EXPECT_EQ(popup.ItemScrollView->Items().size(), popup.ItemCellDtos->size());
  EXPECT_EQ(popup.ItemScrollView->Items().size(), 2u);
  EXPECT_EQ(popup.txt_Title->GetText().ValueOr(""), "RECOMMENDED MINIMUM");
  // Nothing missing: the list goes, and with forcePlay the match search starts.
  Equip({{0}, {}, {0}}, -1);
  Recording match(Message(SetOf(d.Router().SocketO), "ShowMatchMaking"));
  // False as the last argument only hides the list. The same call with true also starts the match
  // search, which the next refresh checks.
  popup.OnUpdateShoreHoldInfo(Stage({{0}, {}, {0}}, false), 0, false);
  EXPECT_FALSE(popup.ItemScrollViewBG->ActiveSelf());
  EXPECT_TRUE(match.Calls().empty());
  popup.OnUpdateShoreHoldInfo(Stage({{0}, {}, {0}}, false), 0, true);
  EXPECT_EQ(match.Calls().size(), 1u);
  // OK starts the match search; Close closes the layer.
  ASSERT_TRUE(d.Press("layer:E_LPopupRecommended/btn_Ok"));
  d.Settle();
  // One search came from the refresh and one from the OK button.
  EXPECT_EQ(match.Calls().size(), 2u);
  ASSERT_TRUE(d.Press("layer:E_LPopupRecommended/btn_Close"));
  d.Settle();
  EXPECT_FALSE(d.Layer<E_LPopupRecommended>());
}

// The view handlers open the arsenal on the item's tab (the packaged first launcher is in neither
// normal group, so it opens the sniper tab); a locked cell and a level gate show their
// confirm dialogs; a position outside the list does nothing.
TEST_F(RecommendedGearTest, CellHandlersOpenTheArsenalOnTheItemsTab) {
  auto popup = Popup();
  ASSERT_TRUE(popup);
  Equip({}, -1);
  // With nothing equipped all three requirements become cells: the gun at position 0, the launcher
  // at 1 and the turret at 2.
  popup->OnUpdateShoreHoldInfo(Stage({{0}, {0}, {0}}, false), 0, false);
  ASSERT_EQ(popup->ItemCellDtos->size(), 3u);
  C_UIManager& router = d.Router();
  Recording arsenal(Message(SetOf(router.SocketO), "ShowArsenalWithTab"));
  Recording confirm(Message(SetOf(router.SocketO), "ShowPopupConfirm"));
  // The view handlers take a position in the cell list, whereas OnLock takes an item id. Position
  // 7 lies beyond the three cells and must send nothing.
  popup->contextItem->OnViewWeapon(0);
  popup->contextItem->OnViewWeapon(1);
  popup->contextItem->OnViewTurret(2);
  popup->contextItem->OnViewWeapon(7);
  popup->contextItem->OnLock(machine[0]);
  popup->contextItem->OnOpenLevelShop(5);
  d.Settle();
  auto tab = [](ArsenalTab t) { return std::to_string(static_cast<int>(t)); };
  const std::vector<std::vector<std::string>> expected = {{std::to_string(machine[0]), tab(ArsenalTab::Machine)},
                                                          {std::to_string(bazooka[0]), tab(ArsenalTab::Sniper)},
                                                          {std::to_string(turrets[0]), tab(ArsenalTab::Turret)}};
  // Comparing the whole list also proves that the position outside it added no fourth message.
  EXPECT_EQ(arsenal.Calls(), expected);
  ASSERT_EQ(confirm.Calls().size(), 2u);
  EXPECT_EQ(confirm.Calls()[0][0], GearKind(PopupConfirmEnum::ItemLocked));
  EXPECT_EQ(confirm.Calls()[1][0], GearKind(PopupConfirmEnum::MoreLevel));
}

}  // namespace
}  // namespace meta_test
