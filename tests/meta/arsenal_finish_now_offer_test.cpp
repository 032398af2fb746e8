// The finish-now offer of a running step on the turret and supporter screens, booted in the menus
// on the packaged configuration, offline: the gold step's place, captioned in title case, shows the
// finish-now price without the offer's old price and discount, and when finishing costs nothing
// only that place goes, the last step's too; the count-down and the ad button stay.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "config/helper/ConfigDataHelper.h"
#include "engine/io/Network.h"
#include "meta/items/ArsenalSupporter.h"
#include "meta/items/ArsenalTurret.h"
#include "meta/screens/ArsenalScreens.h"
#include "tests/meta/ArsenalFixture.h"
#include "tests/ui/MenuFixture.h"

namespace meta_test {
namespace {

namespace CM = Korvane::ConfigData::Models;
namespace CE = Korvane::ConfigData::Enums;
using ui_test::Packaged;

// What a screen shows of its step block, read through its own panel's slots.
struct Block {
  Ref<Button> cashStep;
  Ref<GameObject> goldGroup;
  Ref<Text> price, oldPrice, discount;
  Ref<Text> finishNowCaption, instantCaption;
  Ref<GameObject> countdown, adButton, upgradeGroup;
  std::function<void()> close;
};

template <class Panel>
void ReadSlots(Panel& p, Block& b) {
  b.cashStep = Panel::GetButton(p.buttons, Panel::kCashStep);
  b.goldGroup = Panel::GetButton(p.buttonGroup, Panel::kGoldStep);
  b.price = Panel::GetButton(p.buttonText, Panel::kGoldStepText);
  b.oldPrice = Panel::GetButton(p.buttonText, Panel::kOldGoldStepText);
  b.discount = Panel::GetButton(p.buttonText, Panel::kGoldStepDiscountText);
}

enum class Screen { kTurret, kSupporter };

class FinishNowOffer : public ::testing::Test {
 protected:
  void SetUp() override {
    BootArsenalHidden(d);
    List<int32_t> turrets = ConfigDataHelper::GetAllTurretId(), supporters = ConfigDataHelper::GetAllSupporterId();
    ASSERT_TRUE(turrets && !turrets->empty() && supporters && !supporters->empty());
    turret_ = keep_.Keep(ConfigDataHelper::GetTurretById(turrets->front()));
    supporter_ = keep_.Keep(ConfigDataHelper::GetSupporterById(supporters->front()));
    ASSERT_TRUE(turret_ && supporter_);
    // Five hour-long steps over the bought row, each 200 gold or 100 cash, each offered with an
    // old gold price.
    turret_->Lock = false;
    turret_->LevelUnlock = 0;
    turret_->UpgradeGoldPrice = supporter_->UpgradeGoldPrice = 1000;
    turret_->UpgradeCashPrice = supporter_->UpgradeCashPrice = 500;
    turret_->UpgradeInfos = NewList<Ref<CM::TurretUpgradeInfo>>();
    supporter_->UpgradeInfos = NewList<Ref<CM::SupporterUpgradeInfo>>();
    for (int i = 0; i < 6; ++i) {
      auto step = New<CM::UpgradeInfo>();
      step->Time = 3600;
      step->Time1Video = 300;
      step->OldGoldPrice = 900;
      turret_->UpgradeInfos->push_back(New<CM::TurretUpgradeInfo>(nullptr, step));
      auto row = New<CM::SupporterUpgradeInfo>();
      row->UpgradeInfo = step;
      supporter_->UpgradeInfos->push_back(row);
    }
    Ref<CM::GunPriceSystem> prices = keep_.KeepPrices();
    ASSERT_TRUE(prices);
    SetRow(prices->LevelUpradeTree, 6, {0.0f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f});
    SetRow(prices->CashUpradeBase, 6, {100, 100, 100, 100, 100, 100});
  }
  void TearDown() override { Network::SetInternetReachability(reachability_); }

  // Holds the item at `level`, no step running, with a full purse, and opens its screen.
  Block Open(Screen screen, int32_t level) {
    const DateTime ended = DateTime::UtcNow().AddDays(-1);
    for (auto* a : BothAccounts(d)) {
      a->AccountInfo->Gold = 100000;
      a->AccountInfo->Cash = 100000;
      if (!a->TurretInfos) a->TurretInfos = NewList<Ref<CM::TurretInfo>>();
      if (!a->SupporterInfos) a->SupporterInfos = NewList<Ref<CM::SupporterInfo>>();
      std::erase_if(*a->TurretInfos, [&](const Ref<CM::TurretInfo>& t) { return t && t->TurretID == turret_->Id; });
      std::erase_if(*a->SupporterInfos, [&](const Ref<CM::SupporterInfo>& s) { return s && s->Id == supporter_->Id; });
      a->TurretInfos->push_back(New<CM::TurretInfo>(turret_->Id, level, CE::TurretState::None, ended, 0, 100.0f));
      auto held = New<CM::SupporterInfo>();
      held->Id = supporter_->Id;
      held->Level = level;
      held->Rate = 100.0f;
      held->UpgradeTime = ended;
      a->SupporterInfos->push_back(held);
    }
    if (screen == Screen::kTurret)
      return ReadScreen<E_LArsenalTurret>("ShowArsenalTurret", turret_, &E_LArsenalTurret::C_LArsenalTurret,
                                          &C_LArsenalTurret::arsenalTurretInfo);
    return ReadScreen<E_LArsenalSupporter>("ShowArsenalSupporter", supporter_,
                                           &E_LArsenalSupporter::C_LArsenalSupporter,
                                           &C_LArsenalSupporter::arsenalSupporterInfo);
  }

  // Opens the screen through its command and reads its step block.
  template <class Layer, class Item, class ScreenRef, class InfoRef>
  Block ReadScreen(const char* command, const Item& item, ScreenRef Layer::*screenOf, InfoRef infoOf) {
    Block b;
    d.Command(command, item);
    d.Settle();
    Ref<Layer> layer = d.Layer<Layer>();
    EXPECT_TRUE(layer && (*layer).*screenOf);
    if (!layer || !((*layer).*screenOf)) return b;
    auto s = (*layer).*screenOf;
    ReadSlots(*((*s).*infoOf), b);
    b.finishNowCaption = s->finishNowLabel;
    b.instantCaption = s->instantUpgradeLabel;
    b.countdown = s->upgradeStep;
    b.adButton = s->adButton->GetGameObject();
    b.upgradeGroup = s->upgradeGroup;
    b.close = [s] { s->OnBack(); };
    return b;
  }
  static std::string TextOf(const Ref<Text>& t) { return t ? t->GetText().ValueOr("") : "<none>"; }
  static bool Shown(const Ref<GameObject>& o) { return o && o->ActiveSelf(); }

  NetworkReachability reachability_ = Network::InternetReachability();
  MenuDriver d{Packaged()};
  ConfigKeeper keep_;
  Ref<CM::Turret> turret_;
  Ref<CM::Supporter> supporter_;
};

TEST_F(FinishNowOffer, TheRunningStepsGoldPlaceShowsItsOwnPriceOrGoesWhenItCostsNothing) {
  struct Case {
    const char* name;
    Screen screen;
    int32_t level;      // held before the cash step that starts the running one
    float downTime;     // the finish-now share of the running step's gold
    const char* price;  // nullptr: no finish-now offer
  };
  const Case cases[] = {
      {"turret, a step with a price", Screen::kTurret, 0, 0.5f, "100"},
      {"turret, a step finished for nothing", Screen::kTurret, 0, 0.0f, nullptr},
      {"turret, the last step finished for nothing", Screen::kTurret, 4, 0.0f, nullptr},
      {"supporter, a step with a price", Screen::kSupporter, 0, 0.5f, "100"},
      {"supporter, a step finished for nothing", Screen::kSupporter, 0, 0.0f, nullptr},
      {"supporter, the last step finished for nothing", Screen::kSupporter, 4, 0.0f, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConfigDataHelper::GetGunPriceSystem()->DownTimePercent = c.downTime;
    Block b = Open(c.screen, c.level);
    ASSERT_TRUE(b.close);
    ASSERT_EQ(TextOf(b.oldPrice), "900") << "the offer's old price";
    ASSERT_NE(TextOf(b.discount), "");
    b.cashStep->onClick.Invoke();
    d.Settle();
    d.Advance(3.2f);  // past the finish-now price's next working out
    ASSERT_TRUE(Shown(b.countdown)) << "the step runs";
    EXPECT_TRUE(Shown(b.adButton));
    EXPECT_TRUE(Shown(b.upgradeGroup)) << "the block stays, on the last step too";
    EXPECT_EQ(Shown(b.goldGroup), c.price != nullptr);
    EXPECT_EQ(TextOf(b.finishNowCaption), "Finish Now") << "the captions in title case";
    EXPECT_EQ(TextOf(b.instantCaption), "Instant Upgrade");
    if (c.price) {
      EXPECT_EQ(TextOf(b.price), c.price);
      EXPECT_EQ(TextOf(b.oldPrice), "");
      EXPECT_EQ(TextOf(b.discount), "");
    }
    b.close();
    d.Settle();
    d.Command("HideAllLayer");
    d.Settle();
  }
}

}  // namespace
}  // namespace meta_test
