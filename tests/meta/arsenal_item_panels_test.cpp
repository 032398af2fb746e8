// The new hub's turret, supporter and ticket panels on their own: stars, values and buttons by
// ownership and level, the supporter rows of each kind, and the ticket's quantity chooser, prices
// and owned count after a purchase.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "config/helper/ConfigDataHelper.h"
#include "engine/loop/Engine.h"
#include "engine/ui/RectTransform.h"
#include "meta/arsenal/ArsenalRightPanel.h"

namespace meta_test {
namespace {

namespace CM = Korvane::ConfigData::Models;
namespace CE = Korvane::ConfigData::Enums;

class ItemPanels : public ::testing::Test {
 protected:
  ItemPanels() : switcher_(ArsenalRigthPanelnfo::Create(RectTransform::Create("Hub"))) {}
  void Settle() { engine_.RunFor(0.6f); }
  // The first `yellow` stars and the grey covers from `greyFrom` on, as read from the panel.
  static std::pair<int, int> Stars(const ArsenalItemPanelBase& p) {
    int yellow = 0, greyFrom = 5;
    for (int i = 4; i >= 0; --i) {
      if (p.starYellow[static_cast<size_t>(i)]->ActiveSelf()) ++yellow;
      if (p.starGray[static_cast<size_t>(i)]->Enabled()) greyFrom = i;
    }
    return {yellow, greyFrom};
  }
  static std::string TextOf(const Ref<Text>& t) { return t->GetText().ValueOr(""); }

  Engine engine_;
  Ref<ArsenalRigthPanelnfo> switcher_;
};

Ref<CM::Turret> TurretWith(int32_t entries, int32_t gold, int32_t cash) {
  auto t = New<CM::Turret>();
  t->Id = 4;
  t->Name = Str("bastion");
  t->GoldPrice = gold;
  t->CashPrice = cash;
  t->UpgradeInfos = NewList<Ref<CM::TurretUpgradeInfo>>();
  for (int32_t i = 0; i < entries; ++i) {
    auto entry = New<CM::TurretUpgradeInfo>();
    entry->TurretParam = New<CM::TurretParam>();
    entry->TurretParam->Reduce = 10 + i;
    entry->TurretParam->Health = 100 * (i + 1);
    t->UpgradeInfos->push_back(entry);
  }
  return t;
}

// One upgrade entry per level from level 0: the reached entry's values, yellow stars for the levels
// above 0 of an owned turret, the upgrade button below the highest level.
TEST_F(ItemPanels, TurretShowsItsLevelsEntryStarsAndButtons) {
  struct Row {
    const char* what;
    bool owned, equipped;
    int32_t level, entries, gold, cash;
    const char *armour, *durability;
    int yellow, greyFrom;
    bool upgrade, equip, goldShown, cashShown;
  };
  const Row rows[] = {
      {"unowned", false, false, 0, 4, 500, 0, "10", "100", 0, 0, false, false, true, false},
      {"owned at 1 of 4", true, false, 1, 4, 500, 20, "11", "200", 3, 1, true, true, true, true},
      {"equipped at the top", true, true, 3, 4, 0, 20, "13", "400", 3, 3, false, false, false, true},
  };
  Ref<ArsenalTurretRigthPanelInfo> p = switcher_->arsenalTurretRigthPanelInfo;
  for (const Row& r : rows) {
    auto record = New<TurretCellDto>();
    record->ID = 4;
    record->IsPurchase = r.owned;
    record->TurretState = r.equipped ? CE::TurretState::Equipped : CE::TurretState::None;
    record->TurretLevel = r.level;
    switcher_->ShowTurretRigthPanelInfo(record, TurretWith(r.entries, r.gold, r.cash));
    Settle();
    EXPECT_TRUE(p->GetGameObject()->ActiveSelf()) << r.what;
    EXPECT_FALSE(switcher_->arsenalWeaponRigthPanelInfo->GetGameObject()->ActiveSelf()) << r.what;
    EXPECT_EQ(TextOf(p->nameTxt), "BASTION") << r.what;
    EXPECT_EQ(TextOf(p->armorValueTxt), r.armour) << r.what;
    EXPECT_EQ(TextOf(p->durabilityValueTxt), r.durability) << r.what;
    EXPECT_EQ(Stars(*p), std::make_pair(r.yellow, r.greyFrom)) << r.what;
    EXPECT_EQ(p->buyGroup->ActiveSelf(), !r.owned) << r.what;
    EXPECT_EQ(p->upgradeButton->GetGameObject()->ActiveSelf(), r.upgrade) << r.what;
    EXPECT_EQ(p->equipButton->GetGameObject()->ActiveSelf(), r.equip) << r.what;
    EXPECT_EQ(p->equipedButton->ActiveSelf(), r.equipped) << r.what;
    EXPECT_EQ(p->goldButton->GetGameObject()->ActiveSelf(), r.goldShown) << r.what;
    EXPECT_EQ(p->cashButton->GetGameObject()->ActiveSelf(), r.cashShown) << r.what;
  }
}

class Handlers : public Component {
 public:
  std::vector<std::string> calls;
  void Equip(int32_t id) { calls.push_back("equip " + std::to_string(id)); }
  void Buy(int32_t id, bool cash) { calls.push_back((cash ? "cash " : "gold ") + std::to_string(id)); }
  void Upgrade(Ref<TurretCellDto> record, Ref<CM::Turret>) {
    calls.push_back("upgrade " + std::to_string(record ? record->ID : 0));
  }
  void BuyTickets(int32_t id, bool cash, int32_t amount, bool onCell) {
    calls.push_back("ticket " + std::to_string(id) + (cash ? " cash " : " gold ") + std::to_string(amount) +
                    (onCell ? " cell" : " panel"));
  }
};

// The turret tab's wiring replaces what was wired before (one call per click), and the buttons hand
// the shown turret's id (0 before any show).
TEST_F(ItemPanels, TurretButtonsHandTheShownIdToTheTabsHandlers) {
  Ref<Handlers> h = GameObject::Create("Handlers")->AddComponent<Handlers>();
  for (int i = 0; i < 2; ++i)
    switcher_->SetButtonEvent(UiCall<int32_t>::Bind<&Handlers::Equip>(h),
                              UiCall<int32_t, bool>::Bind<&Handlers::Buy>(h), ArsenalRigthPanelnfo::ShowWeapon(),
                              ArsenalRigthPanelnfo::ShowTurret::Bind<&Handlers::Upgrade>(h),
                              ArsenalRigthPanelnfo::ShowSupporter(), ArsenalTabType::Turret, false);
  Ref<ArsenalTurretRigthPanelInfo> p = switcher_->arsenalTurretRigthPanelInfo;
  p->goldButton->onClick.Invoke();
  auto record = New<TurretCellDto>();
  record->ID = 4;
  switcher_->ShowTurretRigthPanelInfo(record, TurretWith(2, 1, 1));
  p->cashButton->onClick.Invoke();
  p->equipButton->onClick.Invoke();
  p->upgradeButton->onClick.Invoke();
  EXPECT_EQ(h->calls, (std::vector<std::string>{"gold 0", "cash 4", "equip 4", "upgrade 4"}));
  switcher_->RemoveAllEventButton();
  p->cashButton->onClick.Invoke();
  EXPECT_EQ(h->calls.size(), 4u);
}

Ref<CM::Supporter> SupporterOf(CE::BoosterType type, int32_t entries) {
  auto s = New<CM::Supporter>();
  s->Id = 2;
  s->Name = Str("medic");
  s->BoosterType = type;
  s->UpgradeInfos = NewList<Ref<CM::SupporterUpgradeInfo>>();
  for (int32_t i = 0; i < entries; ++i) {
    auto a = New<CM::SupporterAttribute>();
    a->HealthRegen = 1.5f + static_cast<float>(i);
    a->Amount = 2 + i;
    a->Cooldown = 30 - i;
    a->Damage = 100 + i;
    a->Quantity = 3 + i;
    a->Range = 8 + i;
    auto entry = New<CM::SupporterUpgradeInfo>();
    entry->SupporterAttribute = a;
    s->UpgradeInfos->push_back(entry);
  }
  return s;
}

// Each kind shows its own rows on a background of its height, with its quantity icon; a kind
// outside the table keeps the rows of the supporter shown before. Stars show every level above 0
// whether owned or not.
TEST_F(ItemPanels, SupporterRowsFollowItsKind) {
  using P = ArsenalSupporterRigthPanelInfo;
  Ref<P> p = switcher_->arsenalSupporterRigthPanelInfo;
  for (size_t i = 0; i < p->quantitySprite.size(); ++i) p->quantitySprite[i] = New<UiSprite>();
  struct Row {
    CE::BoosterType type;
    int32_t level;
    std::vector<int> rows;
    float height;
    int icon;  // -1: the icon of the kind before
    int yellow, greyFrom;
    bool upgrade;
  };
  const Row rows[] = {
      {CE::BoosterType::NapalmStrike,
       0,
       {P::kDamage, P::kAmount, P::kCooldown, P::kQuantity, P::kExplosion},
       217.0751f,
       0,
       4,
       0,
       true},
      {CE::BoosterType::RepairKit, 1, {P::kHealthRegen, P::kAmount, P::kCooldown}, 141.6278f, -1, 4, 1, true},
      {CE::BoosterType::ArmySupport,
       4,
       {P::kDamage, P::kAmount, P::kCooldown, P::kQuantity},
       141.6278f,
       1,
       4,
       4,
       false},
      {CE::BoosterType::HelicopterSupport,
       2,
       {P::kDamage, P::kAmount, P::kCooldown, P::kQuantity},
       141.6278f,
       2,
       4,
       2,
       true},
      {CE::BoosterType::Airdrop,
       2,
       {P::kHealthRegen, P::kAmount, P::kCooldown, P::kRocketQuantity},
       141.6278f,
       0,
       4,
       2,
       true},
      {CE::BoosterType::Finder,
       2,
       {P::kHealthRegen, P::kAmount, P::kCooldown, P::kRocketQuantity},
       141.6278f,
       -1,
       4,
       2,
       true},
  };
  Ref<UiSprite> before;
  for (const Row& r : rows) {
    auto record = New<SupporterCellDto>();
    record->ID = 2;
    record->Level = r.level;
    switcher_->ShowSupporterRigthPanelInfo(record, SupporterOf(r.type, 5));
    Settle();
    const int kind = static_cast<int>(r.type);
    for (int i = 0; i < P::kRowCount; ++i) {
      const bool listed = std::find(r.rows.begin(), r.rows.end(), i) != r.rows.end();
      EXPECT_EQ(p->listAttributes[static_cast<size_t>(i)]->ActiveSelf(), listed) << kind << " row " << i;
    }
    EXPECT_FLOAT_EQ(RectTransform::Of(p->backGround->GetTransform().Get())->SizeDelta().y, r.height) << kind;
    EXPECT_EQ(p->quantityIcon->sprite.Get(),
              r.icon < 0 ? before.Get() : p->quantitySprite[static_cast<size_t>(r.icon)].Get())
        << kind;
    EXPECT_EQ(Stars(*p), std::make_pair(r.yellow, r.greyFrom)) << kind;
    EXPECT_EQ(p->upgradeButton->GetGameObject()->ActiveSelf(), r.upgrade) << kind;
    EXPECT_FALSE(p->buyGroup->ActiveSelf()) << kind;
    EXPECT_FALSE(p->equipButton->GetGameObject()->ActiveSelf()) << kind;
    EXPECT_EQ(TextOf(p->nameTxt), "MEDIC") << kind;
    before = p->quantityIcon->sprite;
  }
  // The values of the reached level's entry (the airdrop at level 2, as shown last by its kind).
  EXPECT_EQ(TextOf(p->healthRegenValueTxt), "3.5");
  EXPECT_EQ(TextOf(p->rocketQuantityValueTxt), "5");
  EXPECT_EQ(TextOf(p->damgeValueTxt), "102");
}

Ref<CM::Ticket> TicketStepping(int32_t step, int32_t gold, int32_t cash, float rate) {
  auto t = New<CM::Ticket>();
  t->Id = 31;
  t->Name = Str("missile {0}");
  t->Description = Str("spawns {0} more");
  t->TicketAttribute = New<CM::TicketAttribute>();
  t->TicketAttribute->MissileSpawnRate = rate;
  auto info = New<CM::BuyInfo>();
  info->Amount = step;
  info->GoldPrice = gold;
  info->CashPrice = cash;
  t->BuyInfoWithLevel = NewMap<int32_t, Ref<CM::BuyInfo>>();
  t->BuyInfoWithLevel->Add(0, info);
  return t;
}

// The chooser moves in steps of the price entry between the minimum and 999999; a typed number is
// rounded up to a whole step, anything else is one step; the prices follow the quantity.
TEST_F(ItemPanels, TicketQuantityMovesInStepsWithinItsRange) {
  Ref<ArsenalTicketRigthPanelInfo> p = switcher_->arsenalTicketRigthPanelInfo;
  auto record = New<BoosterCellDto>();
  record->ID = 31;
  record->Amount = 7;
  switcher_->ShowTicketRigthPanelInfo(record, TicketStepping(10, 3, 1, 0.15f));
  Settle();
  EXPECT_EQ(TextOf(p->itemName), "MISSILE 15%");
  EXPECT_EQ(TextOf(p->descripttion), "spawns 15% more");
  EXPECT_EQ(TextOf(p->ownTxt), "7");
  EXPECT_EQ(TextOf(p->quantityTxt), "x5");
  EXPECT_EQ(p->goldPriceTxt->GetText(), ConfigDataHelper::GetCurrencyFormat(15));
  struct Row {
    const char* input;  // typed, or "+" / "-" pressed from `from`
    int32_t from, amount;
  };
  const Row rows[] = {{"23", 5, 30},      {"3", 5, 10},          {"-7", 5, 10}, {"2000000", 5, 999999},
                      {"letters", 5, 10}, {"+", 999995, 999999}, {"-", 5, 5},   {"+", 5, 15}};
  for (const Row& r : rows) {
    p->amount = r.from;
    const std::string in = r.input;
    if (in == "+")
      p->addButton->onClick.Invoke();
    else if (in == "-")
      p->subButton->onClick.Invoke();
    else
      p->inputField->onEndEdit.Invoke(Str(in));
    EXPECT_EQ(p->amount, r.amount) << in << " from " << r.from;
    EXPECT_EQ(TextOf(p->quantityTxt), "x" + std::to_string(r.amount)) << in;
    EXPECT_EQ(p->goldPriceTxt->GetText(), ConfigDataHelper::GetCurrencyFormat(int64_t{3} * r.amount)) << in;
    EXPECT_EQ(p->cashPriceTxt->GetText(), ConfigDataHelper::GetCurrencyFormat(int64_t{r.amount})) << in;
  }
}

// A buy from the panel asks for the chosen quantity and resets the chooser; its answer counts the
// owned number up by that quantity even after the reset, and a buy from a list cell by five.
TEST_F(ItemPanels, TicketPurchaseCountsTheBoughtQuantity) {
  Ref<Handlers> h = GameObject::Create("Handlers")->AddComponent<Handlers>();
  switcher_->SetBuyTicketButtonEvent(UiCall<int32_t, bool, int32_t, bool>::Bind<&Handlers::BuyTickets>(h));
  Ref<ArsenalTicketRigthPanelInfo> p = switcher_->arsenalTicketRigthPanelInfo;
  auto record = New<BoosterCellDto>();
  record->ID = 31;
  record->Amount = 7;
  switcher_->ShowTicketRigthPanelInfo(record, TicketStepping(5, 3, 1, 0));
  Settle();
  EXPECT_EQ(TextOf(p->descripttion), "spawns {0} more") << "no rate: the description as it is";
  p->inputField->onEndEdit.Invoke(Str("50"));
  p->cashButton->onClick.Invoke();
  Settle();
  EXPECT_EQ(h->calls, (std::vector<std::string>{"ticket 31 cash 50 panel"}));
  EXPECT_EQ(p->amount, 5) << "the chooser resets after a buy";
  auto shown = New<BoosterCellDto>(*record);
  switcher_->ShowBuyTicketEffect(true, false, shown);
  EXPECT_TRUE(p->buyTicketEffect->ActiveSelf());
  Settle();
  EXPECT_EQ(shown->Amount, 57);
  EXPECT_EQ(p->currentItemData->Amount, 57);
  EXPECT_EQ(TextOf(p->ownTxt), "57");
  switcher_->ShowBuyTicketEffect(true, true, shown);
  Settle();
  EXPECT_EQ(shown->Amount, 62);
  EXPECT_EQ(TextOf(p->ownTxt), "62");
}

}  // namespace
}  // namespace meta_test
