// The turret detail screen booted in the menus on the packaged configuration, offline, through the
// real data manager and the on-device database: each way of buying and upgrading a turret, and
// what the player sees and pays after it; covering layers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/helper/ConfigDataHelper.h"
#include "engine/io/Network.h"
#include "meta/ArsenalScreens.h"
#include "meta/ArsenalTurret.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "tests/ui/MenuFixture.h"

namespace meta_test {
namespace {

namespace CM = Korvane::ConfigData::Models;
namespace CE = Korvane::ConfigData::Enums;
using ui_test::Message;
using ui_test::Packaged;
using ui_test::Spy;
using Account = Ref<Korvane::API::SharedData::Models::ResponseData::GetAccountResponseData>;

class TurretScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ArsenalScreens::Register();
    d.Boot();
    d.Settle();
    d.Command("HideAllLayer");
    d.Settle();
    List<int32_t> ids = ConfigDataHelper::GetAllTurretId();
    ASSERT_TRUE(ids && !ids->empty());
    turretId_ = ids->front();
    turret_ = ConfigDataHelper::GetTurretById(turretId_);
    ASSERT_TRUE(turret_);
    saved_ = *turret_;
    // Five hour-long steps over the bought row, each 200 gold or 100 cash.
    turret_->Lock = false;
    turret_->LevelUnlock = 0;
    turret_->GoldPrice = 300;
    turret_->CashPrice = 0;
    turret_->UpgradeGoldPrice = 1000;
    turret_->UpgradeCashPrice = 500;
    turret_->UpgradeInfos = NewList<Ref<CM::TurretUpgradeInfo>>();
    for (int i = 0; i < 6; ++i) {
      auto step = New<CM::UpgradeInfo>();
      step->Time = 3600;
      step->Time1Video = 300;
      turret_->UpgradeInfos->push_back(New<CM::TurretUpgradeInfo>(nullptr, step));
    }
    Ref<CM::GunPriceSystem> prices = ConfigDataHelper::GetGunPriceSystem();
    ASSERT_TRUE(prices && prices->LevelUpradeTree);
    savedPrices_ = *prices;
    ASSERT_TRUE(prices->CashUpradeBase);
    savedPrices_.LevelUpradeTree = New<OrderedMap<int32_t, List<float>>>(*prices->LevelUpradeTree);
    savedPrices_.CashUpradeBase = New<OrderedMap<int32_t, List<int32_t>>>(*prices->CashUpradeBase);
    prices->DownTimePercent = 0.5f;
    prices->LevelUpradeTree->Remove(6);
    prices->LevelUpradeTree->Add(6, NewList<float>({0.0f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f}));
    ASSERT_TRUE(prices->CashUpradeBase);
    prices->CashUpradeBase->Remove(6);
    prices->CashUpradeBase->Add(6, NewList<int32_t>({100, 100, 100, 100, 100, 100}));
  }

  // The packaged configuration is shared by the whole test program: what the fixture changed is
  // put back.
  void TearDown() override {
    Network::SetInternetReachability(reachability_);
    if (turret_) *turret_ = saved_;
    if (Ref<CM::GunPriceSystem> prices = ConfigDataHelper::GetGunPriceSystem(); prices && savedPrices_.LevelUpradeTree)
      *prices = savedPrices_;
  }

  // The turret owned at level 0 (a cash step always succeeds) or not owned, with this purse.
  void Own(bool owned, int32_t gold) {
    for (auto* a : {Cached().Get(), C_LocalDatabaseManager::NeedAccount().Get()}) {
      a->AccountInfo->Gold = gold;
      a->AccountInfo->Cash = 100000;
      if (!a->TurretInfos) a->TurretInfos = NewList<Ref<CM::TurretInfo>>();
      std::erase_if(*a->TurretInfos, [&](const Ref<CM::TurretInfo>& t) { return t && t->TurretID == turretId_; });
      if (owned)
        a->TurretInfos->push_back(
            New<CM::TurretInfo>(turretId_, 0, CE::TurretState::None, DateTime::UtcNow().AddDays(-1), 0, 100.0f));
    }
  }
  Account Cached() { return d.Router().SocketI->GetAccount->Call()->Data; }
  Ref<CM::TurretInfo> Record() {
    for (const Ref<CM::TurretInfo>& t : *Cached()->TurretInfos)
      if (t->TurretID == turretId_) return t;
    return nullptr;
  }
  Ref<C_LArsenalTurret> Open() {
    d.Command("ShowArsenalTurret", turret_);
    d.Settle();
    Ref<E_LArsenalTurret> layer = d.Layer<E_LArsenalTurret>();
    EXPECT_TRUE(layer && layer->C_LArsenalTurret) << ::testing::PrintToString(d.StackNames());
    return layer ? layer->C_LArsenalTurret : nullptr;
  }
  static std::string TextOf(const Ref<Text>& t) { return t->GetText().ValueOr(""); }
  static bool Shown(const Ref<Button>& b) { return b->GetGameObject()->ActiveSelf(); }

  // The offline boot takes the device off the network; the programme's other tests expect it back.
  NetworkReachability reachability_ = Network::InternetReachability();
  MenuDriver d{Packaged()};
  int32_t turretId_ = 0;
  Ref<CM::Turret> turret_;
  CM::Turret saved_;
  CM::GunPriceSystem savedPrices_;
};

TEST_F(TurretScreen, EachPurchaseAndUpgradeShowsAndChargesWhatItOffered) {
  using Tap = Ref<Button> C_LArsenalTurret::*;
  struct Case {
    const char* name;
    bool owned;
    int32_t gold;
    std::vector<Tap> taps;  // each tap twice before the answer: one call goes out
    int32_t level;          // the stored level after the taps
    const char* shown;      // the level the screen shows
    int32_t goldSpent, cashSpent;
    bool counting;  // a step is counting down
    int refusals;   // confirm dialogs (not enough gold)
  };
  const Case cases[] = {
      {"a gold step completes at once", true, 100000, {&C_LArsenalTurret::goldButton}, 1, "Level 1", 200, 0, false, 0},
      {"a cash step runs, the old level shows",
       true,
       100000,
       {&C_LArsenalTurret::cashButton},
       1,
       "Level 0",
       0,
       100,
       true,
       0},
      {"a running step finished now for half its gold",
       true,
       100000,
       {&C_LArsenalTurret::cashButton, &C_LArsenalTurret::finishNowButton},
       1,
       "Level 1",
       100,
       100,
       false,
       0},
      {"upgrade all buys every step",
       true,
       100000,
       {&C_LArsenalTurret::upgradeAllButton},
       5,
       "Level 5",
       1000,
       0,
       false,
       0},
      {"a gold step without the gold", true, 150, {&C_LArsenalTurret::goldButton}, 0, "Level 0", 0, 0, false, 1},
      {"bought with gold", false, 100000, {&C_LArsenalTurret::buyGoldButton}, 0, "Level 0", 300, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Own(c.owned, c.gold);
    Ref<C_LArsenalTurret> screen = Open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(Shown(screen->buyGoldButton), !c.owned);
    Spy refused(Message(SetOf(screen->SocketO), "ShowPopupConfirm"));
    Spy bought(Message(SetOf(screen->SocketO), "ShowPopBuyTurret"));
    for (Tap tap : c.taps) {
      ASSERT_TRUE(Shown(screen.Get()->*tap));
      (screen.Get()->*tap)->onClick.Invoke();
      (screen.Get()->*tap)->onClick.Invoke();
      d.Settle();
      d.Advance(0.1f);
    }
    ASSERT_TRUE(Record() || !c.owned);
    if (Record()) {
      EXPECT_EQ(Record()->Level, c.level);
    }
    EXPECT_EQ(Cached()->AccountInfo->Gold, c.gold - c.goldSpent);
    EXPECT_EQ(Cached()->AccountInfo->Cash, 100000 - c.cashSpent);
    EXPECT_EQ(refused.Count(), c.refusals);
    if (!c.owned) {
      EXPECT_EQ(bought.Count(), 1);
      EXPECT_TRUE(Record()) << "owned after the purchase";
      EXPECT_FALSE(Shown(screen->buyGoldButton));
      EXPECT_TRUE(screen->upgradeGroup->ActiveSelf());
    }
    EXPECT_EQ(TextOf(screen->currentLevelTxt), c.shown);
    EXPECT_EQ(screen->upgradeStep->ActiveSelf(), c.counting);
    EXPECT_EQ(Shown(screen->adButton), c.counting);
    if (c.counting) {
      EXPECT_EQ(TextOf(screen->finishNowText), "100") << "half the running step's gold, nothing run yet";
      EXPECT_EQ(TextOf(screen->speedUpTimeTxt), "5 min");
      const std::string left = TextOf(screen->timeCountDownTxt);
      EXPECT_TRUE(left == "01:00:00" || left == "00:59:59") << left;
    }
    if (c.level == 5) {
      EXPECT_TRUE(screen->maxButton->ActiveSelf());
    }
    screen->OnBack();  // the top bar's back closes the screen
    d.Settle();
    EXPECT_FALSE(d.Layer<E_LArsenalTurret>());
    d.Command("HideAllLayer");
    d.Settle();
  }
}

TEST_F(TurretScreen, CoveringLayersHideTheContentUntilTheLastCloses) {
  Own(true, 100000);
  Ref<C_LArsenalTurret> screen = Open();
  ASSERT_TRUE(screen);
  auto layer = [](const char* name) { return GameObject::Create(name)->AddComponent<E_VMF_UI_Layer>(); };
  Ref<E_VMF_UI_Layer> quest = layer("E_LQuest"), lobby = layer("E_LLobby"), popup = layer("E_LPopupConfirm");
  screen->OnLayerCreate(quest);
  screen->OnLayerCreate(lobby);
  screen->OnLayerCreate(popup);  // a popup covers nothing
  EXPECT_FALSE(screen->ContentObj->ActiveSelf());
  screen->OnLayerDestroy(quest);
  screen->OnLayerDestroy(popup);
  EXPECT_FALSE(screen->ContentObj->ActiveSelf()) << "one of two still open";
  screen->OnLayerDestroy(lobby);
  EXPECT_TRUE(screen->ContentObj->ActiveSelf());
  screen->OnLayerDestroy(quest);  // a close without an open keeps it shown
  EXPECT_EQ(screen->layerStack, 0);
  EXPECT_TRUE(screen->ContentObj->ActiveSelf());
}

}  // namespace
}  // namespace meta_test
