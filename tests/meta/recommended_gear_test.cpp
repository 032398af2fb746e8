// The recommended-gear popup the menus put on the lobby maps: its answers to the map panels' gear
// queries, from the equipped gear of the cached account against a stage's requirements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/BuildPaths.h"
#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "config/gen/economy.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "meta/RecommendedGear.h"
#include "ui/router/C_UIManager.h"
#include "ui/screens/Campaign.h"
#include "ui/screens/CampaignRank.h"
#include "ui/testing/MenuDriver.h"

namespace meta_test {
namespace {

namespace CM = Korvane::ConfigData::Models;
namespace RS = Korvane::API::SharedData::Models::ResponseData;
using Korvane::ConfigData::Enums::AmmoType;
using Korvane::ConfigData::Enums::TurretState;
using Korvane::ConfigData::Enums::WeaponState;
using recommended::Ids;

// Positions in the configuration's groups: machine guns (primary), rocket launchers (secondary)
// and turrets; the requirement is written with them, the fixture maps them to ids.
struct Gear {
  std::vector<int> machine, bazooka, turret;
};

struct Case {
  const char* name;
  Gear equipped;
  Gear required;
  bool low = false;
  int rockets = -1;  // the equipped launcher's rockets; -1: its table has no rockets entry
  bool blocked;
  const char* missing;
  Ids (*display)(const Ids& m, const Ids& b) = nullptr;  // the weapon ids shown when all are shown
};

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
        g->push_back(90001 + static_cast<int32_t>(padded.size()));
        padded.push_back(g);
      }
    }
    machine = Group(ConfigDataHelper::GetMachineGuns());
    bazooka = Group(ConfigDataHelper::GetRocketLaunchers());
    for (const Ref<CM::Turret>& t : *ConfigDataHelper::GetAllTurret()) turrets.push_back(t->Id);
    ASSERT_GE(machine.size(), 3u);
    ASSERT_GE(bazooka.size(), 2u);
    ASSERT_GE(turrets.size(), 2u);
    feature = ConfigDataHelper::GetFeatureConfig();
    ASSERT_TRUE(feature);
    switchWas = feature->WeaponRequire;
    feature->WeaponRequire = true;
  }
  void TearDown() override {
    if (feature) feature->WeaponRequire = switchWas;
    for (const List<int32_t>& g : padded) g->pop_back();
  }

  static Ids Group(const List<int32_t>& ids) { return ids ? Ids(ids->begin(), ids->end()) : Ids(); }

  Ref<RS::GetAccountResponseData> Cached() { return d.Router().SocketI->GetAccount->Call()->Data; }

  // Equips exactly the gear at these positions in the cached account.
  void Equip(const Gear& g, int rockets) {
    Ref<RS::GetAccountResponseData> a = Cached();
    a->WeaponInfos = NewList<Ref<CM::WeaponInfo>>();
    a->TurretInfos = NewList<Ref<CM::TurretInfo>>();
    for (int p : g.machine) a->WeaponInfos->push_back(Weapon(machine.at(p), -1));
    for (int p : g.bazooka) a->WeaponInfos->push_back(Weapon(bazooka.at(p), rockets));
    for (int p : g.turret) {
      Ref<CM::TurretInfo> t = New<CM::TurretInfo>();
      t->TurretID = turrets.at(p);
      t->TurretState = TurretState::Equipped;
      a->TurretInfos->push_back(t);
    }
  }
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
    s->WeaponRequires = NewList<int32_t>();
    s->TurretRequires = NewList<int32_t>();
    for (int p : g.machine) s->WeaponRequires->push_back(machine.at(p));
    for (int p : g.bazooka) s->WeaponRequires->push_back(bazooka.at(p));
    for (int p : g.turret) s->TurretRequires->push_back(turrets.at(p));
    return s;
  }

  // The campaign layer's popup.
  Ref<recommended::C_LPopupRecommended> Popup() {
    d.Command("ShowCampaign");
    d.Advance(0.3f);
    Ref<E_LCampaign> layer = d.Layer<E_LCampaign>();
    return layer ? layer->C_LPopupRecommended.As<recommended::C_LPopupRecommended>() : nullptr;
  }

  MenuDriver d{{SHOREHOLD_PACKAGED_DATA_DIR, "", ""}};
  Ids machine, bazooka, turrets;
  Ref<CM::FeatureConfig> feature;
  bool switchWas = false;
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
  Ref<E_LCampaign> layer = d.Layer<E_LCampaign>();
  ASSERT_TRUE(layer && layer->C_LCampaign_RightPanel);
  auto popup = layer->C_LPopupRecommended.As<recommended::C_LPopupRecommended>();
  ASSERT_TRUE(popup);
  C_LCampaign_RightPanel& panel = *layer->C_LCampaign_RightPanel;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Equip(c.equipped, c.rockets);
    panel.SocketO->UpdateShoreHoldInfo2->Publish(Stage(c.required, c.low), 0, false);
    EXPECT_EQ(panel.SocketI->GetRecommendedEnable->Call(), c.blocked);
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
  Equip({{0}, {}, {}}, -1);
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
  Equip({{1}, {0}, {}}, 0);
  auto stage = Stage({{0}, {0}, {}}, false);
  stage->TurretRequires->push_back(99999);  // a turret the configuration lacks
  struct Cell {
    int32_t id;
    bool ammo, weapon, turret, purchase, lock;
    bool operator==(const Cell&) const = default;
  };
  auto cells = [&] {
    std::vector<Cell> out;
    for (const Ref<ItemCellDto>& c : *popup->ItemCellDtos)
      out.push_back({c->ID, c->IsAmmo, c->IsWeapon, c->IsTurret, c->IsPurchase, c->IsLock});
    return out;
  };
  popup->OnUpdateShoreHoldInfo2(stage, 0, false);
  const std::vector<Cell> all = {{bazooka[0], true, false, false, false, false},
                                 {machine[1], false, true, false, true, false},
                                 {bazooka[0], false, true, false, true, false},
                                 {99999, false, false, true, false, true}};
  EXPECT_EQ(cells(), all);
  popup->OnUpdateShoreHoldInfo(stage, 0, false);
  const std::vector<Cell> missing = {{bazooka[0], true, false, false, false, false},
                                     {99999, false, false, true, false, true}};
  EXPECT_EQ(cells(), missing);
}

// The offer test: mode 1 asks for play time, level and days together, any other mode for one of
// them; an owned weapon never keeps its offer price.
TEST_F(RecommendedGearTest, OfferAppliesOnlyWhenItsConditionsHold) {
  struct Offer {
    std::vector<int32_t> require;
    int32_t played, level, days;
    bool owned;
    bool denied;
  };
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
    if (o.owned) popup->AccountInfo->WeaponInfos->push_back(Weapon(7, -1));
    EXPECT_EQ(popup->HandleWeaponError(weapon), o.denied);
  }
  popup->AccountInfo->WeaponInfos->clear();
  popup->ProfileInfo = nullptr;  // without the profile no offer test can deny
  EXPECT_FALSE(popup->HandleWeaponError(weapon));
}

TEST_F(RecommendedGearTest, LockRulesOfWeaponsAndTurrets) {
  const Ref<ExtendedPlayerData>& player = Config::PlayerData;
  const int32_t levelWas = player->AccountLevel, scoreWas = player->ShoreHoldScore;
  player->AccountLevel = 10;
  player->ShoreHoldScore = 5;
  auto popup = Popup();
  ASSERT_TRUE(popup);
  popup->AccountInfo = nullptr;
  Ref<CM::Weapon> w = New<CM::Weapon>();
  w->Id = 7;
  w->UnlockByOtherWeapons = New<ArrayOf<int32_t>>(std::vector<int32_t>{3});
  // Without account data only the score and level rules lock.
  EXPECT_FALSE(popup->IsRemove(w));
  w->UnlockByShoreHoldScore = 6;
  EXPECT_TRUE(popup->IsRemove(w));
  w->UnlockByShoreHoldScore = 0;
  w->LevelUnlock = 11;
  EXPECT_TRUE(popup->IsRemove(w));
  w->LevelUnlock = 0;
  popup->AccountInfo = New<RS::GetAccountResponseData>();
  popup->AccountInfo->WeaponInfos = NewList<Ref<CM::WeaponInfo>>();
  popup->AccountInfo->TurretInfos = NewList<Ref<CM::TurretInfo>>();
  EXPECT_TRUE(popup->IsRemove(w));  // weapon 3 is not owned
  w->OldGoldPrice = 500;
  EXPECT_FALSE(popup->IsRemove(w));  // on offer: unlocking weapons are not asked for
  w->OldGoldPrice = 0;
  popup->AccountInfo->WeaponInfos->push_back(Weapon(3, -1));
  EXPECT_FALSE(popup->IsRemove(w));

  Ref<CM::Turret> t = New<CM::Turret>();
  t->Id = 40;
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
  const Buy buys[] = {{CurrencyId::Gold, 1000, 0.3f, true},  {CurrencyId::Gold, 1000, 0.29f, false},
                      {CurrencyId::Gold, 1000, 1.0f, false}, {CurrencyId::Gold, 700, 0.0f, true},
                      {CurrencyId::Cash, 100, 0.3f, false},  {CurrencyId::Cash, 70, 0.0f, true},
                      {CurrencyId::Money, 999, 0.0f, true}};
  for (const Buy& b : buys) {
    SCOPED_TRACE(std::to_string(b.quantity) + " at discount " + std::to_string(b.discount));
    EXPECT_EQ(popup->CheckPurchaseWeapon(CM::Currency(b.currency, b.quantity), b.discount), b.affordable);
  }
  EXPECT_FALSE(popup->CheckPurchase(CM::Currency(CurrencyId::Gold, 701)));
  EXPECT_TRUE(popup->CheckPurchase(CM::Currency(CurrencyId::Cash, 70)));
  Ref<CM::Turret> t = New<CM::Turret>();
  t->GoldPrice = 800;
  t->CashPrice = 50;
  EXPECT_TRUE(popup->CheckPurchase(t, true));
  EXPECT_FALSE(popup->CheckPurchase(t, false));
}

}  // namespace
}  // namespace meta_test
