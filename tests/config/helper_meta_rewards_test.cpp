// Reward names and amount texts; quest, level-up, daily-gift and leaderboard rewards.
#include <gtest/gtest.h>

#include "config/gen/economy.h"
#include "tests/config/helper_meta_fixture.h"

using namespace config_test;

namespace {

using RT = E::RewardType;

// Holds one catalogue entry for each kind of item the text helpers look up. The ids differ across
// the lists (weapon 7, turret 3, booster 2, tickets 4 and 5, material 6, avatars 11 and 12), so a
// search in the wrong list can't give the right name by chance.
class RewardTexts : public MetaQueryTest {
 protected:
  void SetUp() override {
    // The base step comes first because everything below writes into config, which this class
    // doesn't create itself.
    MetaQueryTest::SetUp();
    auto weapon = New<M::Weapon>();
    weapon->Id = 7;
    weapon->Name = "M4 Carbine";
    weapon->CashPrice = 1500;
    config->Weapons = NewList({weapon});
    auto turret = New<M::Turret>();
    turret->Id = 3;
    turret->Name = "Sentry";
    turret->CashPrice = 900;
    config->Turrets = NewList({turret});
    auto booster = New<M::Booster>();
    booster->Id = 2;
    // Booster, avatar and material names are stored as keys, not as display text: booster_medkit
    // has to come out as "Med Kit", while the weapon name above comes back as stored.
    booster->Name = "booster_medkit";
    config->Boosters = NewList({booster});
    auto missile = New<M::Ticket>();
    missile->Id = 4;
    missile->Name = "ticket_missile";
    missile->TicketAttribute = New<M::TicketAttribute>();
    // A fraction that the ticket text shows as a percentage, 0.25 becoming "25%". A quarter is
    // exact in binary, so no rounding enters the expected text.
    missile->TicketAttribute->MissileSpawnRate = 0.25f;
    // Has no TicketAttribute, which leads to the general name "Lucky Ticket" instead of an effect
    // text.
    auto plain = New<M::Ticket>();
    plain->Id = 5;
    plain->Name = "ticket_plain";
    config->Tickets = NewList({missile, plain});
    auto material = New<M::Material>();
    material->Id = 6;
    material->Name = "material_steel";
    config->Materials = NewList({material});
    auto fox = New<M::AvatarItem>();
    fox->Id = 11;
    fox->Name = "avatar_fox";
    fox->Model = "fox_model";
    auto frame = New<M::AvatarItem>();
    frame->Id = 12;
    // The entry with Type 1 passes IsBoder; the fox keeps the default type and doesn't.
    frame->Type = 1;
    config->ConnectionConfig = New<M::ConnectionConfig>();
    config->ConnectionConfig->AvatarItems = NewList({fox, frame});
  }
};

// Sends each row through both name helpers. They agree except for tickets and materials, where the
// second gives the general word: material 6 is "Steel" in one and "Material" in the other.
TEST_F(RewardTexts, NamesByRewardType) {
  struct Case {
    Ref<M::RewardItem> reward;
    const char* full;
    const char* generic;
  };
  // Reward takes type, item id, least and greatest quantity. What the id means depends on the
  // type: for ammo a positive id is a weapon id (7 gives "M4 Carbine") and a negative one picks a
  // fixed name, with -5 giving nothing. For energy the quantity decides, -1 meaning unlimited.
  // Unknown ids and types without a name expect an empty text.
  const Case cases[] = {
      {Reward(RT::Weapon, 7, 1, 1), "M4 Carbine", "M4 Carbine"},
      {Reward(RT::Weapon, 8, 1, 1), "", ""},
      {Reward(RT::Booster, 2, 1, 1), "Med Kit", "Med Kit"},
      {Reward(RT::Currency, 2, 10, 10), "Cash!", "Cash!"},
      {Reward(RT::Currency, 1, 10, 10), "GOLD", "GOLD"},
      {Reward(RT::Currency, 3, 10, 10), "", ""},
      {Reward(RT::Scale, 5, 20, 20), "Cash bonus kill", "Cash bonus kill"},
      {Reward(RT::Scale, 6, 20, 20), "Exp", "Exp"},
      {Reward(RT::Scale, 7, 20, 20), "Max Energy", "Max Energy"},
      {Reward(RT::Scale, 1, 20, 20), "", ""},
      {Reward(RT::Ammo, 7, 30, 30), "M4 Carbine", "M4 Carbine"},
      {Reward(RT::Ammo, -3, 3, 3), "Bullet Bazooka", "Bullet Bazooka"},
      {Reward(RT::Ammo, -1, 3, 3), "Bullet Grenade Launcher", "Bullet Grenade Launcher"},
      {Reward(RT::Ammo, -5, 3, 3), "", ""},
      {Reward(RT::Energy, 0, -1, -1), "Unlimited Energy", "Unlimited Energy"},
      {Reward(RT::Energy, 0, 5, 5), "Energy", "Energy"},
      {Reward(RT::Ticket, 4, 1, 1), "Missiles +25% (25%)", "Ticket"},
      {Reward(RT::Ticket, 5, 1, 1), "Lucky Ticket", "Ticket"},
      {Reward(RT::Turret, 3, 1, 1), "Sentry", "Sentry"},
      {Reward(RT::RemoveAds, 0, 1, 1), "No adverts", "No adverts"},
      {Reward(RT::Avatar, 11, 1, 1), "Fox", "Fox"},
      {Reward(RT::Material, 6, 1, 1), "Steel", "Material"},
      {Reward(RT::Exp, 0, 1, 1), "", ""},
      {Reward(RT::Chest, 1, 1, 1), "", ""},
  };
  for (const Case& c : cases) {
    // The loop shares its two checks among all rows, so the trace adds the reward type to a
    // failure message.
    SCOPED_TRACE(static_cast<int>(c.reward->RewardType));
    EXPECT_EQ(ConfigDataHelper::GetNameItemByRewardItem(c.reward), c.full);
    EXPECT_EQ(ConfigDataHelper::GetNameItemByRewardItem2(c.reward), c.generic);
  }
}

// Headlines show the quantity for currency and scale rewards but the name for a turret. The
// currency amount is plain here, "12000" without a separator, unlike in the amount texts.
TEST_F(RewardTexts, OfferHeadlinesAndBonusLabels) {
  EXPECT_EQ(ConfigDataHelper::GetNameItemOfferByRewardItem(Reward(RT::Turret, 3, 1, 1)), "Sentry");
  EXPECT_EQ(ConfigDataHelper::GetNameItemOfferByRewardItem(Reward(RT::Currency, 1, 12000, 0)), "12000");
  EXPECT_EQ(ConfigDataHelper::GetNameItemOfferByRewardItem(Reward(RT::Currency, 3, 12000, 0)), "");
  // The scale's item id decides the sign: 1 gives "15%" and 2 gives "+15%" for the same quantity.
  EXPECT_EQ(ConfigDataHelper::GetNameItemOfferByRewardItem(Reward(RT::Scale, 1, 15, 0)), "15%");
  EXPECT_EQ(ConfigDataHelper::GetNameItemOfferByRewardItem(Reward(RT::Scale, 2, 15, 0)), "+15%");
  // Booster 2 is in the catalogue and has a name, yet offers have no headline for boosters.
  EXPECT_EQ(ConfigDataHelper::GetNameItemOfferByRewardItem(Reward(RT::Booster, 2, 1, 1)), "");
  // The same reward reads "15%" as a headline, but the label puts a plus sign in front.
  EXPECT_EQ(ConfigDataHelper::GetTypeByRewardItem(Reward(RT::Scale, 1, 15, 0)), "+15%");
  EXPECT_EQ(ConfigDataHelper::GetTypeByRewardItem(Reward(RT::Currency, 1, 500, 0)), "+500 Gold");
  EXPECT_EQ(ConfigDataHelper::GetTypeByRewardItem(Reward(RT::Currency, 2, 500, 0)), "+500 Cash");
  EXPECT_EQ(ConfigDataHelper::GetTypeByRewardItem(Reward(RT::Currency, 3, 500, 0)), "");
}

// A range appears when the greatest quantity exceeds the least: 3 and 5 give "3 - 5", while 5 and
// 3 give "5". A fifth argument is a fixed amount that replaces the range, so 3, 5 and 2 give "2".
// Level rewards ignore both and show the least quantity, 4 for 4, 9 and 2.
TEST_F(RewardTexts, AmountTexts) {
  struct Case {
    Ref<M::RewardItem> reward;
    const char* amount;
  };
  // The number format follows the type. Currency and experience get separators, and currency pads
  // to two digits ("05"); weapons and tickets stay plain ("3", "1200"). Scale 5 takes a percent
  // sign, scale 7 doesn't, and energy of -1 has no amount text.
  const Case cases[] = {
      {Reward(RT::Currency, 1, 1000, 0), "1,000"},
      {Reward(RT::Currency, 1, 1000, 2000), "1,000 - 2,000"},
      {Reward(RT::Currency, 1, 1000, 1000), "1,000"},
      {Reward(RT::Exp, 0, 0, 0, 1234567), "1,234,567"},
      {Reward(RT::Exp, 0, 0, 0), ""},
      {Reward(RT::Currency, 1, 5, 0), "05"},
      {Reward(RT::Weapon, 7, 3, 3), "3"},
      {Reward(RT::Weapon, 7, 3, 5), "3 - 5"},
      {Reward(RT::Booster, 2, 3, 5, 2), "2"},
      {Reward(RT::Booster, 2, 5, 3), "5"},
      {Reward(RT::Scale, 7, 20, 0), "20"},
      {Reward(RT::Scale, 5, 20, 0), "20%"},
      {Reward(RT::Level, 0, 4, 9, 2), "4"},
      {Reward(RT::Energy, 0, -1, 0), ""},
      {Reward(RT::Energy, 0, 5, 10), "5 - 10"},
      {Reward(RT::Ticket, 5, 1200, 1200), "1200"},
  };
  for (const Case& c : cases) EXPECT_EQ(ConfigDataHelper::GetQuanlityItemByRewardItem(c.reward), c.amount) << c.amount;
  EXPECT_EQ(ConfigDataHelper::GetQuanlityItemByRewardItem(nullptr), "");

  EXPECT_EQ(ConfigDataHelper::GetQuanlityCurrencyByRewardItem(nullptr), "");
  // This helper uses the currency format even for a booster, and it joins the two quantities
  // whenever they differ, not just when the second is greater. Its zero is written "00", whereas
  // GetCurrencyFormat turns 0 into "0".
  EXPECT_EQ(ConfigDataHelper::GetQuanlityCurrencyByRewardItem(Reward(RT::Booster, 2, 1000, 0)), "1,000 - 00")
      << "a range to 0 is still a range";
  EXPECT_EQ(ConfigDataHelper::GetQuanlityCurrencyByRewardItem(Reward(RT::Booster, 2, 1000, 1000)), "1,000");
  // The fixed amount 4500 wins over the range from 1 to 2.
  EXPECT_EQ(ConfigDataHelper::GetQuanlityCurrencyByRewardItem(Reward(RT::Booster, 2, 1, 2, 4500)), "4,500");
}

// Digits are grouped in threes and padded to at least two, with 0 as the exception. The minus sign
// doesn't count as a digit, so -5 becomes "-05".
TEST_F(RewardTexts, CurrencyFormatAndStrikeThrough) {
  // The amounts are 64-bit because the last one doesn't fit in 32 bits.
  const std::pair<int64_t, const char*> amounts[] = {
      {0, "0"},
      {7, "07"},
      {42, "42"},
      {1234, "1,234"},
      {1234567, "1,234,567"},
      {-5, "-05"},
      {5000000000LL, "5,000,000,000"},
  };
  for (auto [amount, text] : amounts) EXPECT_EQ(ConfigDataHelper::GetCurrencyFormat(amount), text);
  // Names the type so that a 32-bit argument is covered besides the 64-bit ones above.
  EXPECT_EQ(ConfigDataHelper::GetCurrencyFormat(int32_t{1000}), "1,000");

  EXPECT_EQ(ConfigDataHelper::StrikeThrough(""), "");
  // The mark follows each character. The literals are split because a hex escape swallows every
  // hex digit after it, and b would be read as part of the escape.
  EXPECT_EQ(ConfigDataHelper::StrikeThrough("ab"),
            "a\xCC\xB6"
            "b\xCC\xB6");
  // The first letter takes two bytes in UTF-8. The mark has to come after both, since a mark
  // between them would break the encoding.
  EXPECT_EQ(ConfigDataHelper::StrikeThrough("\xC3\xA9"
                                            "1"),
            "\xC3\xA9\xCC\xB6"
            "1\xCC\xB6")
      << "a letter stays whole";
}

// An owned item turns into a currency reward worth its cash price, with equal least and greatest
// quantities so that it shows as one amount.
TEST_F(RewardTexts, OwnedItemsAsCashAndAvatars) {
  Ref<M::RewardItem> cash = ConfigDataHelper::ConvertRewardItem(config->Weapons->at(0));
  EXPECT_EQ(cash->RewardType, RT::Currency);
  // Currency id 2 is the one that the name helper calls "Cash!".
  EXPECT_EQ(cash->ItemId, 2);
  EXPECT_EQ(cash->QuantityMin, 1500);
  EXPECT_EQ(cash->QuantityMax, 1500);
  EXPECT_EQ(ConfigDataHelper::ConvertRewardItem(config->Turrets->at(0))->QuantityMax, 900);
  // The null has a type so that the call picks the weapon overload; the result is a null reward.
  EXPECT_FALSE(ConfigDataHelper::ConvertRewardItem(Ref<M::Weapon>()));

  EXPECT_EQ(ConfigDataHelper::GetAvatartModelById(11), "fox_model");
  // An unknown avatar gives a null text, not an empty one.
  EXPECT_TRUE(ConfigDataHelper::GetAvatartModelById(13).IsNull());
  EXPECT_TRUE(ConfigDataHelper::IsBoder(12));
  EXPECT_FALSE(ConfigDataHelper::IsBoder(11));
  EXPECT_FALSE(ConfigDataHelper::IsBoder(13));
}

// ---------------------------------------------------------------- quest and gift rewards

using QuestRewards = MetaQueryTest;

// Sets nothing but the level; the tests compare which record came back, not what it holds.
Ref<M::QuestReward> Band(int32_t level) {
  auto r = New<M::QuestReward>();
  r->Level = level;
  return r;
}

// With levels 1, 10 and 20 the highest level reached wins: player level 15 gives the record for
// 10, whatever the index. Level 0 reaches none, so the index decides. An index outside the list
// gives null.
TEST_F(QuestRewards, BigQuestRewardsByLevelBandOrPosition) {
  auto l1 = Band(1), l10 = Band(10), l20 = Band(20);
  config->BigQuestRewards = NewList({l1, l10, l20});
  EXPECT_EQ(ConfigDataHelper::GetBigQuestRewardByIndex(0, 15), l10);
  EXPECT_EQ(ConfigDataHelper::GetBigQuestRewardByIndex(2, 0), l20) << "no band reached: by position";
  EXPECT_FALSE(ConfigDataHelper::GetBigQuestRewardByIndex(3, 0));

  // A first record with level 0 switches the level search off, so even level 99 with index 1 gives
  // the second record.
  auto l0 = Band(0);
  config->BigQuestRewards = NewList({l0, l10, l20});
  EXPECT_EQ(ConfigDataHelper::GetBigQuestRewardByIndex(0, 15), l0) << "not banded: always by position";
  EXPECT_EQ(ConfigDataHelper::GetBigQuestRewardByIndex(1, 99), l10);
  EXPECT_FALSE(ConfigDataHelper::GetBigQuestRewardByIndex(-1, 99));
}

// The gold is found by score key, then by position, then in that position's list. Each gap on the
// way gives 0 instead of an error.
TEST_F(QuestRewards, LeaderboardGoldByScoreAndRank) {
  EXPECT_EQ(ConfigDataHelper::GetGoldWorldRewardByIndex(1, 0, 500), 0);
  auto board = New<M::TopRewardConfig>();
  board->Min = 100;
  board->RewardSteps = NewMap<int32_t, Map<int32_t, List<Ref<M::RewardItem>>>>();
  auto positions = NewMap<int32_t, List<Ref<M::RewardItem>>>();
  // The second entry is cash; the result of 700 shows that its quantity isn't added to the gold.
  positions->Add(0, NewList({Reward(RT::Currency, 1, 700, 0), Reward(RT::Currency, 2, 1, 0)}));
  positions->Add(1, NewList<Ref<M::RewardItem>>());
  board->RewardSteps->Add(3, positions);
  config->TopRewardConfig = board;

  // The points equal the minimum of 100, so the bound is inclusive.
  EXPECT_EQ(ConfigDataHelper::GetGoldWorldRewardByIndex(3, 0, 100), 700);
  EXPECT_EQ(ConfigDataHelper::GetGoldWorldRewardByIndex(3, 0, 99), 0) << "below the least rank points";
  EXPECT_EQ(ConfigDataHelper::GetGoldWorldRewardByIndex(3, 1, 500), 0) << "an empty list";
  EXPECT_EQ(ConfigDataHelper::GetGoldWorldRewardByIndex(3, 2, 500), 0) << "no such position";
  EXPECT_EQ(ConfigDataHelper::GetGoldWorldRewardByIndex(4, 0, 500), 0) << "no such score";
  EXPECT_EQ(ConfigDataHelper::GetGoldCountryRewardByIndex(3, 0, 500), 0) << "the country board is its own";
  config->TopCountryRewardConfig = board;
  EXPECT_EQ(ConfigDataHelper::GetGoldCountryRewardByIndex(3, 0, 500), 700);
}

// Five days, 0 to 4, with a weapon on day 3 and gold on the others, and the same backup for each
// day. The lists are members so that a test can tell which one came back.
class DailyGiftRewards : public MetaQueryTest {
 protected:
  using Day = List<Ref<M::RewardItem>>;
  Day weapon = NewList({Reward(RT::Weapon, 7, 1, 1)});
  Day gold = NewList({Reward(RT::Currency, 1, 100, 100)});
  Day backup = NewList({Reward(RT::Currency, 2, 5, 5)});
  Day offline = NewList({Reward(RT::Turret, 3, 1, 1)});
  // The hook reads this at the time of the call, so a test can change ownership halfway without
  // binding again.
  bool ownsWeapon7 = true;

  bool OwnsWeapon(int32_t id) { return ownsWeapon7 && id == 7; }

  void SetUp() override {
    MetaQueryTest::SetUp();
    auto gifts = New<M::DailyGiftConfig>();
    gifts->Rewards = NewMap<int32_t, Day>();
    gifts->BackupRewards = NewMap<int32_t, Day>();
    gifts->OfflineRewards = NewMap<int32_t, Day>();
    for (int day = 0; day < 5; ++day) {
      gifts->Rewards->Add(day, day == 3 ? weapon : gold);
      gifts->BackupRewards->Add(day, backup);
    }
    gifts->OfflineRewards->Add(0, offline);
    config->DailyGiftConfig = gifts;
    // The hook points at this fixture object, and gtest builds a new one for each test, so it must
    // be bound again in each set-up.
    ConfigDataHelper::CheckExistWeapon = VelmorFW::EventDriven::Bind<&DailyGiftRewards::OwnsWeapon>(this);
  }
};

// The first argument is the day, the second the limit called max. Pass reports the outcome: false
// with the backup, true with the normal gift.
TEST_F(DailyGiftRewards, OwnedNormalGiftGivesTheBackup) {
  bool pass = true;
  EXPECT_EQ(ConfigDataHelper::GetDailyGiftRewardByIndex(3, 0, pass), backup);
  EXPECT_FALSE(pass);
  ownsWeapon7 = false;
  EXPECT_EQ(ConfigDataHelper::GetDailyGiftRewardByIndex(3, 0, pass), weapon);
  EXPECT_TRUE(pass);
  ConfigDataHelper::CheckExistWeapon = nullptr;
  EXPECT_EQ(ConfigDataHelper::GetDailyGiftRewardByIndex(3, 2, pass), weapon) << "no ownership hook: nothing owned";
}

TEST_F(DailyGiftRewards, DaysBeforeMaxAndPastTheEnd) {
  bool pass = true;
  // Day 3 lies before the limit 5, so the backup comes back; the call on day 2 shows the same for
  // a weapon that isn't owned.
  EXPECT_EQ(ConfigDataHelper::GetDailyGiftRewardByIndex(3, 5, pass), backup) << "before max, without an inspection";
  EXPECT_FALSE(pass);
  ownsWeapon7 = false;
  EXPECT_EQ(ConfigDataHelper::GetDailyGiftRewardByIndex(2, 5, pass), backup);
  EXPECT_FALSE(pass);

  // Pass starts as false so that the true below must have been written by the call.
  pass = false;
  Day none = ConfigDataHelper::GetDailyGiftRewardByIndex(5, 0, pass);
  // Stops the test on a null list, which the next check would dereference.
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty()) << "a day index equal to the number of days";
  EXPECT_TRUE(pass);
}

TEST_F(DailyGiftRewards, OfflineGiftsAndClaimedDays) {
  bool pass = false;
  EXPECT_EQ(ConfigDataHelper::GetDailyGiftOfflineRewardByIndex(0, 0, pass), offline);
  EXPECT_TRUE(pass);
  EXPECT_TRUE(ConfigDataHelper::GetDailyGiftOfflineRewardByIndex(1, 0, pass)->empty()) << "the offline map has one day";

  // The flag picks the map: false reads the normal gifts, true the backups. Neither call looks at
  // ownership of the day's item.
  EXPECT_EQ(ConfigDataHelper::GetDailyGiftAlreadyClaimRewardByIndex(1, false), gold);
  EXPECT_EQ(ConfigDataHelper::GetDailyGiftAlreadyClaimRewardByIndex(1, true), backup);
  EXPECT_TRUE(ConfigDataHelper::GetDailyGiftAlreadyClaimRewardByIndex(5, false)->empty());
}

TEST_F(QuestRewards, LookupsAndGuardedGetters) {
  EXPECT_FALSE(ConfigDataHelper::UseQuest());
  EXPECT_EQ(ConfigDataHelper::GetChangeQuestCount(), 0);
  config->FeatureConfig = New<M::FeatureConfig>();
  // This switch turns on UseQuest alone; daily quests stay off.
  config->FeatureConfig->E_LQuest = true;
  EXPECT_TRUE(ConfigDataHelper::UseQuest());
  EXPECT_FALSE(ConfigDataHelper::UseDailyQuest());

  auto a = New<M::QuestAttribute>(), b = New<M::QuestAttribute>(), c = New<M::QuestAttribute>();
  a->Id = 1;
  b->Id = 2;
  c->Id = 3;
  config->MainQuestAttributes = NewList({a, b, c});
  // The ids select but don't sort: 3, 1 and 9 give the records 1 and 3, and the unknown 9 is
  // dropped.
  EXPECT_EQ(*ConfigDataHelper::GetMainQuestAttributeByIds(NewList({3, 1, 9})), (std::vector{a, c}))
      << "in the attributes' order";
  EXPECT_TRUE(ConfigDataHelper::GetMainQuestAttributeByIds(NewList<int32_t>())->empty());
  EXPECT_EQ(ConfigDataHelper::GetMainQuestAttributeById(2), b);
  // Id 2 exists among the main quests, yet the daily lookup doesn't find it there.
  EXPECT_FALSE(ConfigDataHelper::GetDailyQuestAttributeById(2));

  auto levelUp = New<M::LevelUpReward>();
  levelUp->Level = 4;
  levelUp->Rewards = NewList({Reward(RT::Currency, 1, 10, 10)});
  config->LevelUpRewards = NewList({levelUp});
  EXPECT_EQ(ConfigDataHelper::GetListRewardLevelUp(4), levelUp->Rewards);
  EXPECT_FALSE(ConfigDataHelper::GetListRewardLevelUp(5));

  // Comes last because the lookups above need the configuration; these getters answer null without
  // one.
  ConfigDataHelper::data = nullptr;
  EXPECT_FALSE(ConfigDataHelper::GetMainQuestById(1));
  EXPECT_FALSE(ConfigDataHelper::GetLevelUpRewardByLevel(4));
  EXPECT_FALSE(ConfigDataHelper::GetTopRewardConfig());
}

}  // namespace
