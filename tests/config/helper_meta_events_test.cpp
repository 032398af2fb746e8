// Timed events on the server clock and the holiday weapon sale on the device clock.
#include <gtest/gtest.h>

#include <fstream>

#include "config/gen/economy.h"
#include "framework/MainLoopClock.h"
#include "tests/config/helper_meta_fixture.h"

using namespace config_test;

namespace {

using EventQueries = MetaQueryTest;

// Builds a content entry with a single event that carries the given parameters. The pack queries
// read the pack id from the second parameter, so {9, 5, 1} names pack 5 and {5} names none.
Ref<M::EventContent> Content(int32_t id, std::vector<int32_t> parameters) {
  auto event = New<M::EventData>();
  event->Parameters = New<ListVec<int32_t>>(parameters.begin(), parameters.end());
  auto content = New<M::EventContent>();
  content->Id = id;
  content->Events = NewList({event});
  return content;
}

TEST_F(EventQueries, ExpiryOnTheServerClock) {
  const DateTime now(2026, 6, 1, 12, 0, 0, 0, DateTimeKind::Utc);
  // The boundary cases are exact to the second, so they need a clock that stands still; no frame
  // runs in this test.
  MainLoopClock::SetServerTime(now);
  struct Case {
    const char* name;
    DateTime start;
    float hours;
    bool expired;
  };
  // An event is current from 10 s before its start until just before its end, and 0 hours means it
  // has no end. The last case adds more hours than a date can hold, which must count as not
  // expired rather than overflow.
  const Case cases[] = {
      {"never expires", now.AddDays(-365), 0.0f, false},
      {"starts 11 s ahead", now.AddSeconds(11), 1.0f, true},
      {"starts 10 s ahead: within the grace", now.AddSeconds(10), 1.0f, false},
      {"starts 5 s ahead", now.AddSeconds(5), 1.0f, false},
      {"ends now: the end is inclusive", now.AddHours(-3), 3.0f, true},
      {"ends in a second", now.AddHours(-3).AddSeconds(1), 3.0f, false},
      {"an end past the calendar", now, 1e12f, false},
  };
  for (const Case& c : cases) EXPECT_EQ(ConfigDataHelper::IsExpired(c.start, c.hours), c.expired) << c.name;
}

TEST_F(EventQueries, EventListsAndPackIds) {
  // With no event configuration the queries return null, so a caller can ask before one is loaded.
  EXPECT_FALSE(ConfigDataHelper::GetDailyEvent()) << "no event configuration";
  EXPECT_FALSE(ConfigDataHelper::GetStarterPackEventByPackId(5));
  config->EventConfig = New<M::EventConfig>();
  auto& events = config->EventConfig;
  auto onlyOne = Content(1, {5});
  // Both this entry and the next name pack 5, which lets the checks show that the first in list
  // order wins.
  auto first = Content(2, {9, 5, 1});
  auto second = Content(3, {0, 5});
  events->SpecialEvent = NewList({onlyOne, first, second});
  events->SpecialEvent2 = NewList({second});
  auto piggy = New<M::PiggyBankEventData>();
  piggy->Id = 4;
  events->PiggyBankEvent = NewList({piggy});

  EXPECT_EQ(ConfigDataHelper::GetStarterPackEventByPackId(5), first) << "one parameter names no pack";
  EXPECT_FALSE(ConfigDataHelper::GetStarterPackEventByPackId(9));
  // This query searches the second list, so the same pack id gives a different entry than the
  // starter pack query.
  EXPECT_EQ(ConfigDataHelper::GetSpecialPackEventByPackId(5), second);
  // Looking up by id ignores the parameters, so the entry that names no pack is found here.
  EXPECT_EQ(ConfigDataHelper::GetStarterPackEventById(1), onlyOne);
  EXPECT_EQ(ConfigDataHelper::GetPiggyBankEventById(4), piggy);
  EXPECT_FALSE(ConfigDataHelper::GetGoldEventById(1)) << "no gold events";
  EXPECT_EQ(ConfigDataHelper::GetStarterPackEvent(), events->SpecialEvent);
}

// A sale for weapons 7 and 8 with three periods, each stored under its day: one past and two still
// to come. Each test adds the package or changes the switches to see which answers depend on them.
class HolidaySale : public MetaQueryTest {
 protected:
  Ref<M::HolidayEvent> holiday = New<M::HolidayEvent>();
  // Taken from the device clock because the sale is measured on it. Whole days of distance keep
  // the time a test takes from moving a period across the present.
  DateTime yesterday = DateTime::UtcNow().AddDays(-1), tomorrow = DateTime::UtcNow().AddDays(1),
           later = DateTime::UtcNow().AddDays(2);

  void SetUp() override {
    MetaQueryTest::SetUp();
    config->EventConfig = New<M::EventConfig>();
    config->EventConfig->HolidayEvents = NewList({holiday});
    holiday->GunEvents = NewList({7, 8});
    holiday->EndEventDay = later;
    holiday->SalePackWithDay = NewMap<DateTime, List<Str>>();
    holiday->SalePackWithDay->Add(yesterday, NewList<Str>({"noel.gun7.sale.10", "noel.gun8.sale.10"}));
    // Weapon 8 has a pack here with no sale marker and no product, so its queries have to go on to
    // the next period.
    holiday->SalePackWithDay->Add(tomorrow, NewList<Str>({"noel.gun7.sale.30", "noel.gun8.plain"}));
    // Weapon 7 has an empty entry in this period; its sale is found in the one before.
    holiday->SalePackWithDay->Add(later, NewList<Str>({"", "noel.gun8.sale.10"}));
    // Just two packs have a product: the 30 sale of weapon 7 and the 10 sale of weapon 8. The
    // queries turn a pack name into the ID of its product through this list.
    auto p1 = New<M::StoreProduct>(), p2 = New<M::StoreProduct>();
    p1->ID = 107;
    p1->IndipendentID = "noel.gun7.sale.30";
    p2->ID = 208;
    p2->IndipendentID = "noel.gun8.sale.10";
    config->StoreProductConfig = New<M::StoreProductConfig>();
    config->StoreProductConfig->ProductIDByPlatform = NewList({p1, p2});
    ConfigDataHelper::SetHolidayEvents(NewArray({true}));
  }
  // Puts the package file into the persistent folder. That folder is new for each test, so without
  // this call the package is absent.
  void AddPackage() { std::ofstream(persistent.path / "background3") << "package"; }
};

TEST_F(HolidaySale, SwitchedOnWithoutThePackage) {
  // With false the switch alone decides; with true the package must be present as well.
  EXPECT_TRUE(ConfigDataHelper::GetNoelHolidayEvent(false));
  EXPECT_FALSE(ConfigDataHelper::GetNoelHolidayEvent(true));
  EXPECT_TRUE(ConfigDataHelper::CheckNoelEventAndSetOffButton(7)) << "a holiday weapon cannot be bought";
  EXPECT_FALSE(ConfigDataHelper::CheckNoelEventAndSetOffButton(9));
  // Without a sale the weapon's own id comes back, so a caller must compare the result with what
  // it passed in. The discount falls back to 0 and the date to the smallest date.
  EXPECT_EQ(ConfigDataHelper::GetNoelDiscountWeaponEvent2(7), 7);
  EXPECT_EQ(ConfigDataHelper::GetDiscountWeaponNoelEvent(7), 0.0f);
  EXPECT_EQ(ConfigDataHelper::GetDateDiscountWeaponNoelEvent(7), DateTime::MinValue());
  EXPECT_FALSE(ConfigDataHelper::IsLastDayNoelEven(true));
  EXPECT_TRUE(ConfigDataHelper::GetNoelHolidayEventEnd(false));
  EXPECT_FALSE(ConfigDataHelper::GetNoelHolidayEventEnd(true));
}

TEST_F(HolidaySale, CurrentPeriodsInStoredOrder) {
  AddPackage();
  EXPECT_FALSE(ConfigDataHelper::CheckNoelEventAndSetOffButton(7));
  // Yesterday's pack is skipped, tomorrow's "noel.gun7.sale.30" belongs to product 107, and the
  // number after the marker gives 30 / 100 = 0.3.
  EXPECT_EQ(ConfigDataHelper::GetNoelDiscountWeaponEvent2(7), 107) << "the past period is passed over";
  EXPECT_FLOAT_EQ(ConfigDataHelper::GetDiscountWeaponNoelEvent(7), 0.3f);
  EXPECT_EQ(ConfigDataHelper::GetDateDiscountWeaponNoelEvent(7), tomorrow);

  EXPECT_EQ(ConfigDataHelper::GetNoelDiscountWeaponEvent2(8), 208) << "a pack that no product sells is passed over";
  EXPECT_FLOAT_EQ(ConfigDataHelper::GetDiscountWeaponNoelEvent(8), 0.1f) << "a pack without a marker is passed over";
  // The date comes from the first period not yet past, while the product and discount of weapon 8
  // come from the later one, so the three answers can belong to different periods.
  EXPECT_EQ(ConfigDataHelper::GetDateDiscountWeaponNoelEvent(8), tomorrow) << "whatever the period's list holds";
  EXPECT_EQ(ConfigDataHelper::GetNoelDiscountWeaponEvent2(9), 9) << "not on sale";
  EXPECT_TRUE(ConfigDataHelper::GetNoelHolidayEventEnd(true));
}

TEST_F(HolidaySale, LastDayAndSwitchedOff) {
  AddPackage();
  EXPECT_FALSE(ConfigDataHelper::IsLastDayNoelEven(false));
  // The end was two days away, which is not yet the last day; 12 hours away is.
  holiday->EndEventDay = DateTime::Now().AddHours(12);
  EXPECT_TRUE(ConfigDataHelper::IsLastDayNoelEven(false));

  ConfigDataHelper::SetHolidayEvents(NewArray({false, true}));
  EXPECT_FALSE(ConfigDataHelper::GetNoelHolidayEvent(false)) << "only the first switch counts";
  EXPECT_FALSE(ConfigDataHelper::IsLastDayNoelEven(false));
  // An empty array means switched off, and the first entry must not be read.
  ConfigDataHelper::SetHolidayEvents(NewArray<bool>());
  EXPECT_FALSE(ConfigDataHelper::GetNoelHolidayEvent(false));

  // With no holiday in the list the weapon query gives an empty list, not null, so callers can
  // loop over it directly.
  config->EventConfig->HolidayEvents = NewList<Ref<M::HolidayEvent>>();
  EXPECT_TRUE(ConfigDataHelper::GetNoelGun()->empty());
  EXPECT_FALSE(ConfigDataHelper::GetNoelHolidayEventEnd(false));
}

}  // namespace
