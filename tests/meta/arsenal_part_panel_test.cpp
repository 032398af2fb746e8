// The weapon parts screen's upgrade panel: the five things it can offer for a part, decided from a
// small configuration and the player's weapon record at a fixed server time.
#include <gtest/gtest.h>

#include "config/gen/economy.h"
#include "config/gen/root.h"
#include "config/helper/ConfigDataHelper.h"
#include "meta/items/PartUpgradePanel.h"

namespace meta_test {
namespace {

namespace CM = Korvane::ConfigData::Models;
namespace CE = Korvane::ConfigData::Enums;
using part_panel::Outcome;

const DateTime kPartPanelNow(2026, 6, 1, 12, 0, 0, 0, DateTimeKind::Utc);
constexpr int32_t kMuzzle = 1, kGrip = 4;

class PartPanel : public ::testing::Test {
 protected:
  PartPanel() {
    auto config = New<Korvane::ConfigData::GameConfig>();
    auto prices = New<CM::GunPriceSystem>();
    prices->Time1Video = 60;  // a wait of one video's length is an hour
    prices->DownTimePercent = 0.5f;
    prices->LevelUpradeTree = NewMap<int32_t, List<float>>();
    prices->LevelUpradeTree->Add(3, NewList<float>({0.2f, 0.3f, 0.5f}));
    prices->CashUpradeBase = NewMap<int32_t, List<int32_t>>();
    prices->CashUpradeBase->Add(3, NewList<int32_t>({60, 100, 60}));
    config->GunPriceSystem = prices;
    config->FeatureConfig = New<CM::FeatureConfig>();
    config->FeatureConfig->ReduceTimePercent = 0.5f;
    config->FeatureConfig->TimeR = 10;
    config->FeatureConfig->VideoExchageGold = 5;
    ConfigDataHelper::data = config;

    // A muzzle whose first level is followed by an hour's wait, and a grip whose second level
    // needs the muzzle at level 2; two parts share the price.
    weapon_ = New<CM::Weapon>();
    weapon_->UpgradeGoldPrice = 1000;
    weapon_->UpgradeCashPrice = 500;
    weapon_->UnlockFullUpgradeScale = 0.8f;
    auto muzzle = Levels();
    (*muzzle)[0]->UpgradeInfo->UnlockInfo = New<CM::UnlockInfo>();
    (*muzzle)[0]->UpgradeInfo->UnlockInfo->VideoNumber = 1;
    (*muzzle)[0]->UpgradeInfo->UnlockInfo->VideoMin = 1;
    auto grip = Levels();
    (*grip)[1]->UpgradeInfo->LevelRequires = NewMap<CE::AccessoryType, int32_t>();
    (*grip)[1]->UpgradeInfo->LevelRequires->Add(CE::AccessoryType::Muzzle, 2);
    weapon_->AccessoryInfos = NewList<Ref<CM::Accessory>>(
        {New<CM::Accessory>(CE::AccessoryType::Muzzle, muzzle), New<CM::Accessory>(CE::AccessoryType::Grip, grip)});
  }
  ~PartPanel() override { ConfigDataHelper::data = nullptr; }

  static List<Ref<CM::AccessoryUpgradeInfo>> Levels() {
    auto list = NewList<Ref<CM::AccessoryUpgradeInfo>>();
    for (int i = 0; i < 3; ++i) list->push_back(New<CM::AccessoryUpgradeInfo>(nullptr, New<CM::UpgradeInfo>()));
    return list;
  }
  // The record with the muzzle and grip at these levels, the muzzle's last upgrade started that
  // many minutes ago.
  static Ref<CM::WeaponInfo> Record(int32_t muzzle, int32_t grip, double startedMinutesAgo, int32_t ads) {
    auto r = New<CM::WeaponInfo>();
    r->AccessoryLevel = NewList<int32_t>({muzzle, 0, 0, grip, 0, 0, 0, 0, 0, 0, 0, 0});
    r->UpgradeTime = NewList<DateTime>();
    r->UpgradeTime->assign(12, kPartPanelNow.AddDays(-1));
    (*r->UpgradeTime)[0] = kPartPanelNow.AddMinutes(-startedMinutesAgo);
    r->Ads = NewList<int32_t>({ads, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    r->UpgradeRate = NewList<float>();
    r->UpgradeRate->assign(12, 0.0f);
    return r;
  }

  Ref<CM::Weapon> weapon_;
};

TEST_F(PartPanel, EachOfTheFiveOutcomes) {
  struct Case {
    const char* name;
    int32_t part, muzzle, grip;
    double startedMinutesAgo;
    int32_t ads;
    Outcome outcome;
    int32_t gold, cash;
    bool viaPopup;
    int32_t videos;
  };
  const Case cases[] = {
      {"the grip needs the muzzle first", kGrip, 0, 1, 600, 0, Outcome::RequirementLocked, 0, 0, false, 0},
      {"30 s of the wait left: two videos' gold", kMuzzle, 1, 0, 59.5, 0, Outcome::UnlockWait, 10, 0, false, 2},
      {"the wait ran out, an ad still holds it", kMuzzle, 1, 0, 600, 1, Outcome::UnlockWait, 5, 0, false, 1},
      {"a 60 % level goes through the popup", kMuzzle, 0, 0, 600, 0, Outcome::UpgradeOffer, 100, 50, true, 0},
      {"a sure level upgrades at once", kMuzzle, 1, 0, 600, 0, Outcome::UpgradeOffer, 150, 75, false, 0},
      {"the top of the muzzle", kMuzzle, 3, 0, 600, 0, Outcome::NoFurtherUpgrade, 0, 0, false, 0},
      {"a part the weapon lacks", 6, 0, 0, 600, 0, Outcome::NoFurtherUpgrade, 0, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const part_panel::View v = part_panel::ViewUpdate(weapon_, Record(c.muzzle, c.grip, c.startedMinutesAgo, c.ads),
                                                      c.part, nullptr, kPartPanelNow);
    EXPECT_EQ(v.outcome, c.outcome);
    EXPECT_EQ(v.goldPrice, c.gold);
    EXPECT_EQ(v.cashPrice, c.cash);
    EXPECT_EQ(v.cashShown, c.cash != 0);
    EXPECT_EQ(v.cashViaPopup, c.viaPopup);
    EXPECT_EQ(v.videos, c.videos);
    if (c.outcome == Outcome::RequirementLocked) {
      EXPECT_EQ(v.requiredPart, CE::AccessoryType::Muzzle);
      EXPECT_EQ(v.requiredLevel, 2);
    }
  }

  // A gold-only level hides the cash button though it has a cash price.
  (*(*weapon_->AccessoryInfos)[0]->AccessoryUpgradeInfos)[0]->UpgradeInfo->GoldOnly = true;
  const part_panel::View gold = part_panel::ViewUpdate(weapon_, Record(0, 0, 600, 0), kMuzzle, nullptr, kPartPanelNow);
  EXPECT_EQ(gold.cashPrice, 50);
  EXPECT_FALSE(gold.cashShown);

  // Undefined looks nothing up: the last selection's entry still decides the requirement.
  const Ref<CM::UpgradeInfo> gripTwo = (*(*weapon_->AccessoryInfos)[1]->AccessoryUpgradeInfos)[1]->UpgradeInfo;
  EXPECT_EQ(part_panel::ViewUpdate(weapon_, Record(0, 1, 600, 0), 0, gripTwo, kPartPanelNow).outcome,
            Outcome::RequirementLocked);
}

TEST_F(PartPanel, TheFullUpgradeSellsWhatIsLeftAndClosesWhenNothingIs) {
  // The muzzle's first level (100 gold) is bought: 0.8 x (1000 - 100).
  std::optional<part_panel::View> full = part_panel::ViewUpdateFull(weapon_, Record(1, 0, 600, 0));
  ASSERT_TRUE(full);
  EXPECT_EQ(full->outcome, Outcome::FullUpgrade);
  EXPECT_EQ(full->goldPrice, 720);
  // Every level of both parts bought: 2 x (100 + 150 + 250) = 1000, nothing is left.
  full = part_panel::ViewUpdateFull(weapon_, Record(3, 3, 600, 0));
  ASSERT_TRUE(full);
  EXPECT_EQ(full->outcome, Outcome::NoFurtherUpgrade);
  weapon_->Lock = true;
  EXPECT_FALSE(part_panel::ViewUpdateFull(weapon_, Record(1, 0, 600, 0)));
}

TEST_F(PartPanel, FinishNowVideos) {
  EXPECT_EQ(part_panel::UnlockVideos(1, 30, 0.5f, 10), 2) << "log base 0.5 of 1/3 is 1.58";
  EXPECT_EQ(part_panel::UnlockVideos(1, 5, 0.5f, 10), 1) << "under TimeR the least number counts";
  EXPECT_EQ(part_panel::UnlockVideos(3, 30, 0.5f, 10), 3);
  EXPECT_EQ(part_panel::UnlockVideos(1, 0, 0.5f, 10), 1) << "no time left";
}

}  // namespace
}  // namespace meta_test
