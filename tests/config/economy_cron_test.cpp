#include <gtest/gtest.h>

#include "config/economy/CronExpression.h"

namespace {

struct NextCase {
  const char* expression;
  const char* after;
  const char* expected;  // null: no next occurrence
};

TEST(CronExpression, NextOccurrenceAfterAnInstant) {
  const NextCase cases[] = {
      // Weekly reset on Monday midnight, from a Wednesday.
      {"0 0 0 ? * MON", "2026-12-23T10:00:00Z", "2026-12-28T00:00:00.0000000Z"},
      // An instant exactly on an occurrence gives the following one.
      {"0 0 0 ? * MON", "2026-12-28T00:00:00Z", "2027-01-04T00:00:00.0000000Z"},
      // Sunday is 1; names and numbers agree.
      {"0 0 0 ? * 1", "2026-12-27T15:00:00Z", "2027-01-03T00:00:00.0000000Z"},
      // Stepped seconds; a fraction of a second is not an occurrence of its own.
      {"*/15 * * * * ?", "2026-12-23T10:00:07.5Z", "2026-12-23T10:00:15.0000000Z"},
      {"*/15 * * * * ?", "2026-12-23T10:59:45Z", "2026-12-23T11:00:00.0000000Z"},
      // Lists, ranges and a range that wraps past midnight.
      {"0 30 22-2/2 * * ?", "2026-02-03T23:00:00Z", "2026-02-04T00:30:00.0000000Z"},
      {"0 5,10 8 ? * MON-FRI", "2026-12-25T08:06:00Z", "2026-12-25T08:10:00.0000000Z"},
      {"0 5,10 8 ? * MON-FRI", "2026-12-25T08:11:00Z", "2026-12-28T08:05:00.0000000Z"},
      // Month names; February 29 waits for the next leap year.
      {"0 0 0 29 FEB ?", "2026-03-01T00:00:00Z", "2028-02-29T00:00:00.0000000Z"},
      // Last day, last weekday, nearest weekday, last Friday, third Friday.
      {"0 0 12 L * ?", "2026-02-03T00:00:00Z", "2026-02-28T12:00:00.0000000Z"},
      {"0 0 12 L-2 * ?", "2026-02-03T00:00:00Z", "2026-02-26T12:00:00.0000000Z"},
      {"0 0 12 LW * ?", "2026-01-03T00:00:00Z", "2026-01-30T12:00:00.0000000Z"},
      {"0 0 12 15W * ?", "2026-02-03T00:00:00Z", "2026-02-16T12:00:00.0000000Z"},
      {"0 0 12 1W * ?", "2026-07-31T00:00:00Z", "2026-08-03T12:00:00.0000000Z"},
      {"0 0 12 ? * 6L", "2026-02-03T00:00:00Z", "2026-02-27T12:00:00.0000000Z"},
      {"0 0 12 ? * FRI#3", "2026-02-03T00:00:00Z", "2026-02-20T12:00:00.0000000Z"},
      // Year field: a later year is found, an exhausted one gives nothing.
      {"0 0 0 1 1 ? 2030", "2026-05-01T00:00:00Z", "2030-01-01T00:00:00.0000000Z"},
      {"0 0 0 1 1 ? 2020", "2026-01-01T00:00:00Z", nullptr},
      {"0 0 0 1 1 ? 2020-2099", "2099-06-01T00:00:00Z", nullptr},
      // A day that never comes.
      {"0 0 0 31 2 ?", "2026-03-01T00:00:00Z", nullptr},
      // Lower case is accepted; extra blanks between fields too.
      {"0  0 0 ? * sun", "2026-12-27T15:00:00Z", "2027-01-03T00:00:00.0000000Z"},
  };
  for (const NextCase& c : cases) {
    SCOPED_TRACE(std::string(c.expression) + " after " + c.after);
    const CronExpression cron = CronExpression::Parse(c.expression);
    const std::optional<DateTime> next = cron.GetNextValidTimeAfter(DateTime::ParseIso(c.after));
    if (c.expected == nullptr) {
      EXPECT_FALSE(next.has_value());
    } else {
      ASSERT_TRUE(next.has_value());
      EXPECT_EQ(next->ToIsoString(), c.expected);
      EXPECT_EQ(next->Kind(), DateTimeKind::Utc);
    }
  }
}

TEST(CronExpression, KindOfTheInstantIsIgnored) {
  const CronExpression cron = CronExpression::Parse("0 0 * * * ?");
  const DateTime unspecified(2026, 5, 1, 10, 30, 0);
  const DateTime utc(2026, 5, 1, 10, 30, 0, 0, DateTimeKind::Utc);
  EXPECT_EQ(cron.GetNextValidTimeAfter(unspecified), cron.GetNextValidTimeAfter(utc));
  EXPECT_EQ(cron.GetNextValidTimeAfter(utc)->ToIsoString(), "2026-05-01T11:00:00.0000000Z");
}

TEST(CronExpression, RejectsExpressionsOutsideTheDialect) {
  const char* invalid[] = {
      "",                      // empty
      "   ",                   // blanks only
      "0 0 0 * *",             // five fields
      "0 0 0 ? * MON 2026 1",  // eight fields
      "61 * * * * ?",          // second out of range
      "0 60 * * * ?",          // minute out of range
      "0 0 24 * * ?",          // hour out of range
      "0 0 0 0 * ?",           // day 0
      "0 0 0 ? 13 *",          // month 13
      "0 0 0 ? * 8",           // day of week 8
      "0 0 0 1 1 ? 1969",      // year before the range
      "0 0 0 * * *",           // neither day field is '?'
      "0 0 0 ? * ?",           // both are
      "0 0 0 ? * FOO",         // unknown name
      "0 0 0 ? JAN-FOO *",     // unknown name in a range
      "*/0 * * * * ?",         // zero increment
      "a * * * * ?",           // not a number
      "0 0 0 1,,2 * ?",        // empty list element
      "0 0 0 ? * MON#6",       // sixth Monday
      "0 0 0 L,5 * ?",         // L inside a list
      "0 0 0 ? * 2#1,3",       // # inside a list
      "0 0 0 32W * ?",         // nearest weekday to day 32
  };
  for (const char* text : invalid) {
    SCOPED_TRACE(text);
    EXPECT_THROW(CronExpression::Parse(text), FormatError);
    EXPECT_FALSE(CronExpression::TryParse(text).has_value());
    EXPECT_FALSE(CronExpression::TryGetNextOccurrence(text, DateTime(2026, 1, 1)).has_value());
  }
  EXPECT_THROW(CronExpression::Parse(Str()), FormatError);
  EXPECT_FALSE(CronExpression::TryGetNextOccurrence(Str(), DateTime(2026, 1, 1)).has_value());
}

}  // namespace
