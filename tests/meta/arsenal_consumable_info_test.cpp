// The booster, ticket and material buy panels on the packaged configuration: the price entry for
// the player's (or the ticket's supporter's) level, the texts of each kind, the buttons bound, and
// a record handed in again left as it was.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/server/ExtendedPlayerData.h"
#include "engine/ui/RectTransform.h"
#include "framework/Delegate.h"
#include "meta/items/ArsenalConsumableInfo.h"
#include "tests/meta/ArsenalBoot.h"
#include "tests/ui/MenuFixture.h"
#include "ui/texts/UITextContent.h"

namespace meta_test {
namespace {

namespace CM = Korvane::ConfigData::Models;
using ui_test::Packaged;
using VelmorFW::EventDriven::Bind;
using Slot = ArsenalConsumableInfo::Slot;
using TextSlot = ArsenalConsumableInfo::TextSlot;

// Stands in for the purchase handler and logs each tap as currency and item id, such as "gold 7".
// A test builds a panel wired to it, calls Show with a held record and an item, then fires the
// buttons and compares the log.
struct TapSpy {
  std::vector<std::string> taps;
  void Purchase(int32_t id, bool cash) { taps.push_back((cash ? "cash " : "gold ") + std::to_string(id)); }
};

// Prices by level: from level 1 and from level 5.
Ref<OrderedMap<int32_t, Ref<CM::BuyInfo>>> Prices() {
  auto m = New<OrderedMap<int32_t, Ref<CM::BuyInfo>>>();
  // The arguments after the level are gold, cash, old gold, old cash and amount. Here 80 gold
  // against an old 100 makes 20% off, and a cash price of 0 means no cash offer.
  m->Add(1, New<CM::BuyInfo>(1, 80, 0, 100, 0, 3));
  // The opposite offer, cash only: 30 against an old 40 makes 25% off, for an amount of 10.
  m->Add(5, New<CM::BuyInfo>(5, 0, 30, 0, 40, 10));
  return m;
}

class ConsumableInfo : public ::testing::Test {
 protected:
  void SetUp() override {
    BootArsenalHidden(d);
    config_ = ConfigDataHelper::GetGameConfig();
    // The tests copy the first entry of each of these lists, so an empty one has to stop the test
    // here.
    ASSERT_TRUE(config_ && config_->Boosters && !config_->Boosters->empty());
    ASSERT_TRUE(config_->Tickets && !config_->Tickets->empty() && config_->Materials && !config_->Materials->empty());
    // The level sits in player data shared beyond this fixture, and the tests overwrite it, so
    // TearDown puts it back.
    savedLevel_ = Config::PlayerData->AccountLevel;
  }
  void TearDown() override { Config::PlayerData->AccountLevel = savedLevel_; }

  // A panel with every slot wired; taps go to the spy.
  template <class View>
  std::shared_ptr<View> Panel() {
    auto v = std::make_shared<View>();
    Ref<GameObject> root = RectTransform::Create("panel");
    v->nameTxt = RectTransform::Create("name", root->GetTransform())->AddComponent<Text>();
    for (int i = 0; i < 7; ++i) v->buttonGroup.push_back(RectTransform::Create("group", root->GetTransform()));
    for (int i = 0; i < 3; ++i)
      v->buttons.push_back(RectTransform::Create("button", root->GetTransform())->AddComponent<Button>());
    // Runs up to and including kCastTimeText, because the slot numbers are used directly as
    // indices and TextAt does not check them.
    for (int i = 0; i <= ArsenalConsumableInfo::kCastTimeText; ++i)
      v->buttonText.push_back(RectTransform::Create("text", root->GetTransform())->AddComponent<Text>());
    v->OnPurchase = Bind<&TapSpy::Purchase>(spy_);
    return v;
  }
  static std::string TextAt(const ArsenalConsumableInfo& v, int32_t slot) {
    return v.buttonText[static_cast<size_t>(slot)]->GetText().ValueOr("");
  }
  static bool Shown(const ArsenalConsumableInfo& v, int32_t slot) {
    return v.buttonGroup[static_cast<size_t>(slot)]->ActiveSelf();
  }
  // Fires the buttons in list order and empties the log afterwards, so a second call reports only
  // its own taps. A button without a handler adds nothing: three buttons can yield two entries.
  std::string TapAll(ArsenalConsumableInfo& v) {
    for (const Ref<Button>& b : v.buttons) b->onClick.Invoke();
    std::string all;
    for (const std::string& t : spy_->taps) all += (all.empty() ? "" : ", ") + t;
    spy_->taps.clear();
    return all;
  }
  // Makes a new record on each call. Tests rely on this, since Show ignores a record object it has
  // already been given.
  static Ref<BoosterCellDto> Held(int32_t id, int32_t amount) {
    auto r = New<BoosterCellDto>();
    r->ID = id;
    r->Amount = amount;
    return r;
  }

  MenuDriver d{Packaged()};
  Ref<Korvane::ConfigData::GameConfig> config_;
  int32_t savedLevel_ = 0;
  Ref<TapSpy> spy_ = New<TapSpy>();
};

TEST_F(ConsumableInfo, ABoosterShowsThePricesOfThePlayersLevelAndItsOwnTexts) {
  // A copy, so the new id, name and prices stay out of the packaged configuration. Attributes and
  // prices are replaced by new objects instead of being edited through the copied references.
  auto booster = New<CM::Booster>(*config_->Boosters->front());
  booster->Id = 7;
  booster->Name = Str("Medkit");
  booster->BoosterAttribute = New<CM::BoosterAttribute>();
  booster->BoosterAttribute->HealthRegen = 12.5f;
  booster->BoosterAttribute->CastTime = 2;
  booster->BuyInfoWithLevel = Prices();
  std::shared_ptr<ArsenalBoosterInfo> v = Panel<ArsenalBoosterInfo>();

  // Level 3 lies between the two entries, so the one from level 1 applies.
  Config::PlayerData->AccountLevel = 3;
  Ref<BoosterCellDto> held = Held(7, 4);
  v->Show(held, booster);
  EXPECT_EQ(v->nameTxt->GetText().ValueOr(""), "Medkit");
  // The expected text goes through the same formatter, so the test checks which price is shown and
  // not how a currency is written.
  EXPECT_EQ(TextAt(*v, TextSlot::kGoldText), ConfigDataHelper::GetCurrencyFormat(80).Value());
  EXPECT_EQ(TextAt(*v, TextSlot::kOldGoldText), ConfigDataHelper::GetCurrencyFormat(100).Value());
  EXPECT_EQ(TextAt(*v, TextSlot::kGoldDiscountText), "20%");
  EXPECT_EQ(TextAt(*v, TextSlot::kThirdText), "3");
  EXPECT_EQ(TextAt(*v, TextSlot::kHeldText), "4");
  EXPECT_EQ(TextAt(*v, TextSlot::kRegenerationText), "12.5") << "no time: the regeneration alone";
  EXPECT_EQ(TextAt(*v, TextSlot::kCastTimeText), "2s");
  EXPECT_FALSE(Shown(*v, Slot::kCash)) << "a cash price of 0";
  EXPECT_TRUE(Shown(*v, Slot::kGold));
  EXPECT_TRUE(Shown(*v, Slot::kOldGold));
  EXPECT_TRUE(Shown(*v, Slot::kThird));
  EXPECT_FALSE(Shown(*v, Slot::kBoosterCooldown)) << "a cooldown of 0";
  EXPECT_TRUE(Shown(*v, Slot::kBoosterCastTime));
  EXPECT_EQ(TapAll(*v), "gold 7, gold 7") << "no handler on the cash button; the third buys for gold";

  // The same record object again, even changed, is not shown again; a new one is.
  held->Amount = 9;
  v->Show(held, booster);
  EXPECT_EQ(TextAt(*v, TextSlot::kHeldText), "4");
  // The cooldown time and level 5 reach the panel only because the next call passes a new record.
  // Level 5 matches the second entry exactly, so the offer switches from gold to cash.
  booster->BoosterAttribute->Time = 4;
  Config::PlayerData->AccountLevel = 5;
  v->Show(Held(7, 9), booster);
  EXPECT_EQ(TextAt(*v, TextSlot::kHeldText), "9");
  EXPECT_EQ(TextAt(*v, TextSlot::kRegenerationText), "12.5/4s");
  EXPECT_EQ(TextAt(*v, TextSlot::kCashText), ConfigDataHelper::GetCurrencyFormat(30).Value());
  EXPECT_EQ(TextAt(*v, TextSlot::kCashDiscountText), "25%");
  EXPECT_TRUE(Shown(*v, Slot::kCash));
  EXPECT_FALSE(Shown(*v, Slot::kGold));

  // No price below level 1: the last layout stays.
  Config::PlayerData->AccountLevel = 0;
  // The record is new and holds 1, yet the panel keeps 9: without a price entry nothing is
  // written, not even the amount held.
  v->Show(Held(7, 1), booster);
  EXPECT_EQ(TextAt(*v, TextSlot::kHeldText), "9");
  EXPECT_TRUE(Shown(*v, Slot::kCash));
}

TEST_F(ConsumableInfo, AMissileTicketFillsItsRateIntoItsTextsAndASupportersTicketUsesItsLevel) {
  auto ticket = New<CM::Ticket>(*config_->Tickets->front());
  ticket->Id = 3;
  // Only the name has a placeholder, so the description shows that a text without one passes
  // through unchanged.
  ticket->Name = Str("Missiles {0}");
  ticket->Description = Str("Plain");
  ticket->TicketAttribute = New<CM::TicketAttribute>();
  ticket->BuyInfoWithLevel = Prices();
  std::shared_ptr<ArsenalTicketInfo> v = Panel<ArsenalTicketInfo>();

  // Above the last entry the price from level 5 still applies, hence x10.
  Config::PlayerData->AccountLevel = 6;
  v->Show(Held(3, 0), ticket);
  EXPECT_EQ(v->nameTxt->GetText().ValueOr(""), "Missiles {0}") << "rate 0: the text unchanged";
  EXPECT_EQ(TextAt(*v, TextSlot::kThirdText), "x10");
  // With only a cash price the third button buys for cash, where the booster's bought for gold at
  // a gold price.
  EXPECT_EQ(TapAll(*v), "cash 3, cash 3");

  ticket->TicketAttribute->MissileSpawnRate = 0.5f;
  // The share 0.5 is written as a percentage in place of {0}.
  v->Show(Held(3, 0), ticket);
  EXPECT_EQ(v->nameTxt->GetText().ValueOr(""), "Missiles 50%");
  EXPECT_EQ(TextAt(*v, TextSlot::kDescriptionText), "Plain");

  // A helicopter call is priced at the player's helicopter level, not the account level.
  ticket->TicketAttribute->HelicopterCall = 1;
  // Level 2 would pick the first entry and show x3, so x10 proves that the supporter's level 5 was
  // used.
  Config::PlayerData->AccountLevel = 2;
  // TearDown restores only the account level, so this test must put the supporter list back
  // itself. It swaps in a new list and leaves the saved one unedited.
  const auto savedSupporters = Config::PlayerData->SupporterDatas;
  Config::PlayerData->SupporterDatas = NewList<Ref<CM::SupporterData>>({New<CM::SupporterData>(3, 5)});
  v->Show(Held(3, 0), ticket);
  EXPECT_EQ(TextAt(*v, TextSlot::kThirdText), "x10");
  Config::PlayerData->SupporterDatas = savedSupporters;
}

TEST_F(ConsumableInfo, AMaterialShowsItsRarityAndBuysForCashFromItsThirdButton) {
  auto material = New<CM::Material>(*config_->Materials->front());
  material->Id = 11;
  material->Name = Str("Steel");
  material->Description = Str("Rare");
  material->BuyInfoWithLevel = Prices();
  std::shared_ptr<ArsenalMaterialInfo> v = Panel<ArsenalMaterialInfo>();
  // Level 2 takes the first entry, which has a gold price and no cash price.
  Config::PlayerData->AccountLevel = 2;
  v->Show(Held(11, 5), material);
  // The label is read from the text table, so the expectations follow whatever language is active.
  const std::string rarity = UITextContent::GetI2(Str("ui_Rarity")).ValueOr("");
  // The material's description ends up here, coloured, behind the rarity label, while the
  // description slot gets the label alone.
  EXPECT_EQ(TextAt(*v, TextSlot::kThirdText), rarity + " : <color=white>Rare</color>");
  EXPECT_EQ(TextAt(*v, TextSlot::kDescriptionText), rarity + " :");
  EXPECT_EQ(TextAt(*v, TextSlot::kHeldText), "5");
  // The cash price is 0 here, so the cash tap comes from the third button, which on a material
  // does not follow the currency on offer.
  EXPECT_EQ(TapAll(*v), "gold 11, cash 11");
  EXPECT_FALSE(v->GetIcon(v->currentItemId)) << "the icon of the item asked for last is not handed out again";
}

}  // namespace
}  // namespace meta_test
