// The level upgrades a new player can buy: on the packaged account and configuration, offline,
// the gold press of the weapon, turret and supporter upgrade screens (and the cash step of the
// turret and supporter screens) goes through the real data manager and the on-device database, takes
// the shown price and raises the item one level.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/helper/ConfigDataHelper.h"
#include "engine/io/Network.h"
#include "meta/items/ArsenalSupporter.h"
#include "meta/items/ArsenalSupporterUpgrade.h"
#include "meta/items/ArsenalTurret.h"
#include "meta/items/ArsenalTurretUpgrade.h"
#include "meta/items/ArsenalWeapon.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "tests/meta/ArsenalBoot.h"
#include "tests/meta/ArsenalFixture.h"
#include "tests/ui/MenuFixture.h"

namespace meta_test {
namespace {

namespace CM = Korvane::ConfigData::Models;
using ui_test::Packaged;

class PackagedUpgrade : public ::testing::Test {
 public:
  void SetUp() override {
    Network::SetInternetReachability(NetworkReachability::NotReachable);
    BootArsenalHidden(d);
    // The balances of the report: enough of both that no price can be the refusal.
    for (auto* a : BothAccounts(d)) {
      a->AccountInfo->Gold = 100000;
      a->AccountInfo->Cash = 100000;
    }
  }
  void TearDown() override { Network::SetInternetReachability(reachability_); }

  // Presses `button` by its path under the top layer, as a player's tap reaches it.
  void PressOnTop(const Ref<Button>& button) {
    ASSERT_TRUE(button && button->GetGameObject()->ActiveInHierarchy()) << "the press is offered";
    for (const std::string& path : d.PressablePaths())
      if (d.Find(path) == button->GetGameObject()) {
        d.Advance(1.1f);  // past the screen's opening tap guard
        ASSERT_TRUE(d.Press(path)) << path;
        d.Settle();
        return;
      }
    FAIL() << "no pressable path reaches the button";
  }
  int32_t Gold() { return CachedAccount(d)->AccountInfo->Gold; }
  int32_t StoredGold() { return C_LocalDatabaseManager::NeedAccount()->AccountInfo->Gold; }
  int64_t Cash() { return CachedAccount(d)->AccountInfo->Cash; }
  int64_t StoredCash() { return C_LocalDatabaseManager::NeedAccount()->AccountInfo->Cash; }
  static int32_t Shown(const Ref<Text>& price) { return std::stoi(price->GetText().ValueOr("-1")); }

  NetworkReachability reachability_ = Network::InternetReachability();
  MenuDriver d{Packaged()};
};

// The turret and supporter upgrade screens, each opened on its packaged item, with the level the
// account stores for it.
struct ItemScreenCase {
  const char* item;
  std::function<Ref<MaterialStepScreen>(PackagedUpgrade&)> open;
  std::function<int32_t(PackagedUpgrade&)> level;
};

std::vector<ItemScreenCase> ItemScreenCases() {
  auto turretLevel = [](PackagedUpgrade& t) {
    for (const Ref<CM::TurretInfo>& r : *CachedAccount(t.d)->TurretInfos)
      if (r->TurretID == 1) return r->Level;
    return -1;
  };
  auto supporterLevel = [](PackagedUpgrade& t) {
    for (const Ref<CM::SupporterInfo>& r : *CachedAccount(t.d)->SupporterInfos)
      if (r->Id == 1) return r->Level;
    return -1;
  };
  return {
      {"turret",
       [](PackagedUpgrade& t) -> Ref<MaterialStepScreen> {
         t.d.Command("ShowArsenalTurretUpgradeWithID", int32_t{1});
         t.d.Settle();
         Ref<E_LArsenalTurretUpgrade> layer = t.d.Layer<E_LArsenalTurretUpgrade>();
         return layer ? layer->C_LArsenalTurretUpgrade : nullptr;
       },
       turretLevel},
      {"supporter",
       [](PackagedUpgrade& t) -> Ref<MaterialStepScreen> {
         t.d.Command("ShowArsenalSupporterUpgradeWithID", int32_t{1});
         t.d.Settle();
         Ref<E_LArsenalSupporterUpgrade> layer = t.d.Layer<E_LArsenalSupporterUpgrade>();
         return layer ? layer->C_LArsenalSupporterUpgrade : nullptr;
       },
       supporterLevel},
  };
}

TEST_F(PackagedUpgrade, EachOwnedItemRisesOneLevelForItsShownGold) {
  auto weaponLevel = [](PackagedUpgrade& t) {
    for (const Ref<CM::WeaponInfo>& w : *CachedAccount(t.d)->WeaponInfos)
      if (w->WeaponID == 4) return w->Level;
    return -1;
  };
  const std::vector<ItemScreenCase> cases = ItemScreenCases();
  for (const ItemScreenCase& c : cases) {
    SCOPED_TRACE(c.item);
    const int32_t level = c.level(*this);
    ASSERT_EQ(level, 1) << "owned at the packaged level";
    Ref<MaterialStepScreen> screen = c.open(*this);
    ASSERT_TRUE(screen) << ::testing::PrintToString(d.StackNames());
    const int32_t price = Shown(screen->goldText);
    EXPECT_GT(price, 0) << "a level costs gold";
    const int32_t gold = Gold();
    PressOnTop(screen->goldButton);
    EXPECT_EQ(c.level(*this), level + 1);
    EXPECT_EQ(Gold(), gold - price) << "the shown price is the price taken";
    EXPECT_EQ(StoredGold(), Gold()) << "the data manager and the database agree";
    d.Command("HideAllLayer");
    d.Settle();
  }

  // The weapon screen is opened by its configuration record.
  ASSERT_EQ(weaponLevel(*this), 1);
  d.Command("ShowArsenalWeapon", ConfigDataHelper::GetWeaponById(4));
  d.Settle();
  Ref<E_LArsenalWeapon> layer = d.Layer<E_LArsenalWeapon>();
  ASSERT_TRUE(layer && layer->C_LArsenalWeapon);
  Ref<C_LArsenalWeapon> weapon = layer->C_LArsenalWeapon;
  const int32_t price = Shown(weapon->goldText);
  EXPECT_GT(price, 0);
  const int32_t gold = Gold();
  PressOnTop(weapon->goldButton);
  EXPECT_EQ(weaponLevel(*this), 2);
  EXPECT_EQ(Gold(), gold - price);
  EXPECT_EQ(StoredGold(), Gold());
}

// The cash step of the turret and supporter screens succeeds by the packaged success rates (sure
// for these first levels): the item rises one level (its wait stored with it) for the shown cash.
TEST_F(PackagedUpgrade, ACashStepRaisesTheItemForItsShownCash) {
  // Their cash steps open from levels 3 and 4.
  for (auto* a : BothAccounts(d)) a->AccountInfo->Level = 4;
  struct Case {
    const char* item;
    std::function<std::pair<Ref<Button>, Ref<Text>>(PackagedUpgrade&)> open;
    std::function<int32_t(PackagedUpgrade&)> level;
  };
  // The cash step's button and price in the screens' button tables.
  constexpr size_t kCashStep = 5, kCashStepPrice = 3;
  const std::vector<ItemScreenCase> levels = ItemScreenCases();
  const std::vector<Case> cases = {
      {"turret",
       [](PackagedUpgrade& t) -> std::pair<Ref<Button>, Ref<Text>> {
         t.d.Command("ShowArsenalTurretWithID", int32_t{1});
         t.d.Settle();
         Ref<E_LArsenalTurret> layer = t.d.Layer<E_LArsenalTurret>();
         if (!layer || !layer->C_LArsenalTurret) return {};
         const auto& info = *layer->C_LArsenalTurret->arsenalTurretInfo;
         return {info.buttons.at(kCashStep), info.buttonText.at(kCashStepPrice)};
       },
       levels[0].level},
      {"supporter",
       [](PackagedUpgrade& t) -> std::pair<Ref<Button>, Ref<Text>> {
         t.d.Command("ShowArsenalSupporterWithID", int32_t{1});
         t.d.Settle();
         Ref<E_LArsenalSupporter> layer = t.d.Layer<E_LArsenalSupporter>();
         if (!layer || !layer->C_LArsenalSupporter) return {};
         const auto& info = *layer->C_LArsenalSupporter->arsenalSupporterInfo;
         return {info.buttons.at(kCashStep), info.buttonText.at(kCashStepPrice)};
       },
       levels[1].level},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    const int32_t level = c.level(*this);
    const auto [button, priceText] = c.open(*this);
    ASSERT_TRUE(button && priceText) << ::testing::PrintToString(d.StackNames());
    const int32_t price = Shown(priceText);
    EXPECT_GT(price, 0) << "a level costs cash";
    const int64_t cash = Cash();
    PressOnTop(button);
    EXPECT_EQ(c.level(*this), level + 1);
    EXPECT_EQ(Cash(), cash - price) << "the shown price is the price taken";
    EXPECT_EQ(StoredCash(), Cash()) << "the data manager and the database agree";
    d.Command("HideAllLayer");
    d.Settle();
  }
}

// A step above the player's level is refused with the dialog that says so, nothing taken.
TEST_F(PackagedUpgrade, ALockedWeaponStepSaysItIsLocked) {
  d.Command("ShowArsenalWeapon", ConfigDataHelper::GetWeaponById(1));
  d.Settle();
  Ref<E_LArsenalWeapon> layer = d.Layer<E_LArsenalWeapon>();
  ASSERT_TRUE(layer && layer->C_LArsenalWeapon);
  const int32_t gold = Gold();
  ui_test::Recording confirm(ui_test::Message(SetOf(layer->C_LArsenalWeapon->SocketO), "ShowPopupConfirm"));
  PressOnTop(layer->C_LArsenalWeapon->goldButton);
  ASSERT_EQ(confirm.Calls().size(), 1u);
  EXPECT_EQ(confirm.Calls()[0][0], std::to_string(static_cast<int>(PopupConfirmEnum::ItemLocked)));
  EXPECT_EQ(Gold(), gold);
  EXPECT_EQ(OwnedWeapon(d, 1)->Level, 1);
}

}  // namespace
}  // namespace meta_test
