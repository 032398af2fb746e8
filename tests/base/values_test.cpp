/*
 * Pins down the edge behaviour of the date, time span, number conversion and random helpers from
 * base/Base.h. Dates and spans are compared through their ticks, with errors expected where a
 * result leaves the range. Conversions are checked at ties, at NaN and just past the int limits.
 * Random draws are checked by their bounds, and by equal sequences from equal seeds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Base.h"

namespace {

TEST(DateTimeTest, EpochMinMaxAndTicks) {
  EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
  EXPECT_EQ(DateTime().Ticks(), 0);
  // The last tick of the year 9999, at 100 nanoseconds a tick; one more must throw instead of
  // wrapping.
  EXPECT_EQ(DateTime::MaxValue().Ticks(), 3155378975999999999LL);
  DateTime max = DateTime::MaxValue();
  EXPECT_EQ(max.Year(), 9999);
  EXPECT_EQ(max.Month(), 12);
  EXPECT_EQ(max.Day(), 31);
  EXPECT_EQ(max.Hour(), 23);
  EXPECT_THROW(max.AddTicks(1), ArgumentOutOfRangeError);
  EXPECT_THROW(DateTime().AddTicks(-1), ArgumentOutOfRangeError);
  EXPECT_THROW(DateTime(2021, 2, 29), ArgumentOutOfRangeError);

  DateTime d(2020, 2, 29, 13, 45, 30, 250, DateTimeKind::Utc);
  EXPECT_EQ(d.Year(), 2020);
  EXPECT_EQ(d.Month(), 2);
  EXPECT_EQ(d.Day(), 29);
  EXPECT_EQ(d.Minute(), 45);
  EXPECT_EQ(d.Millisecond(), 250);
  // 31 days of January plus 29 of February.
  EXPECT_EQ(d.DayOfYear(), 60);
  EXPECT_EQ(d.DayOfWeek(), 6);  // a Saturday
  // 2021 has no 29 February, so adding a year falls back to the 28th instead of throwing or moving
  // into March.
  EXPECT_EQ(d.AddYears(1).Day(), 28);
  EXPECT_EQ((d.AddDays(1.5) - d).Ticks(), 36 * TimeSpan::TicksPerHour);
  EXPECT_EQ(d, d.WithKind(DateTimeKind::Local)) << "readings compare by ticks only";
  EXPECT_EQ(DateTime::ParseIso(d.ToIsoString()).Ticks(), d.Ticks());
  EXPECT_EQ(DateTime::ParseIso(d.ToIsoString()).Kind(), DateTimeKind::Utc);
  EXPECT_THROW(DateTime::ParseIso("2020-13-01T00:00:00"), FormatError);
}

TEST(TimeSpanTest, Components) {
  TimeSpan s(1, 2, 3, 4, 5);
  EXPECT_EQ(s.Days(), 1);
  EXPECT_EQ(s.Hours(), 2);
  EXPECT_EQ(s.Minutes(), 3);
  EXPECT_EQ(s.Seconds(), 4);
  EXPECT_EQ(s.Milliseconds(), 5);
  // 90 seconds at 10,000,000 ticks each.
  EXPECT_EQ(TimeSpan::FromSeconds(90).Ticks(), 900000000);
  EXPECT_DOUBLE_EQ(TimeSpan::FromMinutes(1.5).TotalSeconds(), 90.0);
  EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), OverflowError);
}

TEST(NumericTest, TruncToInt32) {
  struct Case {
    double in;
    int32_t out;
  };
  // The fraction is dropped toward zero, values beyond the int range stop at its nearest end, and
  // NaN becomes 0. A plain cast would be undefined for NaN and for the out-of-range rows.
  const Case cases[] = {
      {std::nan(""), 0},
      {std::numeric_limits<double>::infinity(), INT32_MAX},
      {-std::numeric_limits<double>::infinity(), INT32_MIN},
      {-0.5, 0},
      {-1.9, -1},
      {2.9, 2},
      {2147483648.0, INT32_MAX},
      {-2147483649.0, INT32_MIN},
      {2147483647.0, INT32_MAX},
  };
  for (const auto& c : cases) EXPECT_EQ(TruncToInt32(c.in), c.out) << c.in;
  EXPECT_EQ(TruncToInt32(std::nanf("")), 0);
  EXPECT_EQ(TruncToInt32(1e10f), INT32_MAX);
}

TEST(NumericTest, BankersRounding) {
  struct Case {
    double in, out;
  };
  // Ties go to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2. Other values go to
  // the nearest integer.
  const Case cases[] = {{0.5, 0},   {1.5, 2}, {2.5, 2}, {-0.5, -0.0}, {-1.5, -2},
                        {-2.5, -2}, {2.4, 2}, {2.6, 3}, {3.0, 3}};
  for (const auto& c : cases) EXPECT_EQ(RoundToEven(c.in), c.out) << c.in;
  EXPECT_EQ(RoundToInt(2.5f), 2);
  EXPECT_EQ(RoundToInt(3.5f), 4);
}

TEST(RandomTest, RangesAndSeeding) {
  Random a(42), b(42);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.NextUInt32(), b.NextUInt32());

  Random r(7);
  for (int i = 0; i < 200000; ++i) {
    int v = r.Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    float f = r.Range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f);
  }
  EXPECT_EQ(r.Range(5, 5), 5);
  for (int i = 0; i < 1000; ++i) {
    // With the bounds reversed, the first is still included and the second still excluded, so the
    // draws are 3, 4 or 5.
    int v = r.Range(5, 2);
    ASSERT_GT(v, 2);
    ASSERT_LE(v, 5);
  }
  // A degenerate float range gives its one value; an int range never gives its upper end.
  EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(r.Range(0, 1), 0);

  for (int i = 0; i < 1000; ++i) {
    auto p = r.InsideUnitSphere();
    ASSERT_LE(p.x * p.x + p.y * p.y + p.z * p.z, 1.0f);
    auto c = r.InsideUnitCircle();
    ASSERT_LE(c.x * c.x + c.y * c.y, 1.0f);
  }
  std::vector<int> items{1, 2, 3, 4, 5, 6, 7, 8};
  r.Shuffle(items);
  // The shuffled order is not fixed here; sorting a copy shows that no item was lost or repeated.
  std::vector<int> sorted = items;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

}  // namespace
