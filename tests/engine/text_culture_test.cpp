/*
 * Checks casing, separators and number formatting under the invariant, German, Turkish and
 * Azerbaijani cultures. Formatting takes a culture as an argument or falls back on the
 * process-wide current one, so tests that change the current one hold a CultureGuard. Expected
 * strings are UTF-8 bytes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/text/Culture.h"

namespace {
// Restores the process-wide culture after a test changes it.
struct CultureGuard {
  // Captured on construction, so the guard must be declared before the first SetCurrent. The
  // destructor runs however the test body ends.
  CultureInfo saved = CultureInfo::Current();
  ~CultureGuard() { CultureInfo::SetCurrent(saved); }
};
}  // namespace

// Turkish is made current to show that InvariantCase ignores it. In the sharp s literal below, the
// string is split after \x9F because the following e would otherwise be read as another hex digit.
TEST(Culture, InvariantCasingIgnoresTheTurkishDottedI) {
  CultureGuard guard;
  const CultureInfo turkish = CultureInfo::FromName("tr-TR");
  CultureInfo::SetCurrent(turkish);
  EXPECT_EQ(InvariantCase::ToUpper(Str("i")), "I");
  EXPECT_EQ(InvariantCase::ToLower(Str("I")), "i");
  EXPECT_EQ(turkish.ToUpper(Str("i")), "\xC4\xB0");  // U+0130
  EXPECT_EQ(turkish.ToLower(Str("I")), "\xC4\xB1");  // U+0131
  // Full mappings that change the length, and null kept.
  EXPECT_EQ(InvariantCase::ToUpper(Str("stra\xC3\x9F"
                                       "e")),
            "STRASSE");
  EXPECT_TRUE(InvariantCase::ToUpper(Str()).IsNull());
  // Plain ASCII: letters only, in any locale, Turkish and Azerbaijani keeping their own i.
  const CultureInfo german = CultureInfo::FromName("de-DE"), azeri = CultureInfo::FromName("az");
  EXPECT_EQ(german.ToUpper(Str("Stage 3-b, zone!")), "STAGE 3-B, ZONE!");
  EXPECT_EQ(german.ToLower(Str("Stage 3-B, ZONE!")), "stage 3-b, zone!");
  EXPECT_EQ(turkish.ToUpper(Str("bi")), "B\xC4\xB0");
  EXPECT_EQ(azeri.ToLower(Str("BI")), "b\xC4\xB1");
}

TEST(Culture, SeparatorsComeFromTheLocaleAndUnknownNamesAreRefused) {
  // Holds only while other tests put the culture back; this one never changes it and needs no
  // guard.
  EXPECT_EQ(CultureInfo::Current(), CultureInfo::Invariant());
  EXPECT_EQ(CultureInfo::Invariant().DecimalSeparator(), ".");
  EXPECT_EQ(CultureInfo::Invariant().GroupSeparator(), ",");
  const CultureInfo german = CultureInfo::FromName("de-DE");
  EXPECT_EQ(german.Name(), "de-DE");
  EXPECT_EQ(german.DecimalSeparator(), ",");
  EXPECT_EQ(german.GroupSeparator(), ".");
  // An unknown or empty name throws rather than quietly yielding the invariant culture.
  EXPECT_THROW(CultureInfo::FromName("qq-ZZ"), ArgumentError);
  EXPECT_THROW(CultureInfo::FromName(""), ArgumentError);
}

TEST(Culture, NumericFormats) {
  const CultureInfo& inv = CultureInfo::Invariant();
  const CultureInfo german = CultureInfo::FromName("de-DE");
  struct IntCase {
    int64_t value;
    const char* format;
    const CultureInfo* culture;
    const char* out;
  };
  // In "0,0" the comma turns grouping on and the two zeros demand at least two digits, so 5
  // becomes "05"; "#,##0" demands only one. The smallest int64_t is included because its
  // magnitude, 9223372036854775808, does not fit the type, so simply negating it would overflow.
  const IntCase ints[] = {
      {5, "0,0", &inv, "05"},
      {0, "0,0", &inv, "00"},
      {1234567, "0,0", &inv, "1,234,567"},
      {-1234, "0,0", &inv, "-1,234"},
      {1234, "0,0", &german, "1.234"},
      {999, "0,0", &inv, "999"},
      {1234, "#,##0", &inv, "1,234"},
      {3, "F1", &inv, "3.0"},
      {3, "F1", &german, "3,0"},
      {1234567, "N0", &inv, "1,234,567"},
      {std::numeric_limits<int64_t>::min(), "N0", &inv, "-9,223,372,036,854,775,808"},
  };
  for (const IntCase& c : ints) {
    EXPECT_EQ(NumberFormat::Format(c.value, c.format, *c.culture), c.out) << c.value << " " << c.format;
  }
  struct DoubleCase {
    double value;
    const char* format;
    const CultureInfo* culture;
    const char* out;
  };
  // Rounding works on the exact binary value and comes before grouping: 999.96 becomes 1000 and
  // only then gains its separator. 1e21 is beyond any 64-bit integer, so whole digits can't go
  // through one.
  const DoubleCase doubles[] = {
      {2.25, "F1", &inv, "2.3"},  // an exact half rounds away from zero
      {-2.25, "F1", &inv, "-2.3"},
      {1.005, "F2", &inv, "1.00"},  // stored just below the half
      {0.05, "F1", &inv, "0.1"},    // stored just above
      {0.125, "F2", &inv, "0.13"},
      {std::numeric_limits<double>::denorm_min(), "F1", &inv, "0.0"},
      {0.5, "F0", &inv, "1"},
      {-0.04, "F1", &inv, "0.0"},  // no sign on a rounded zero
      {2.5, "F1", &german, "2,5"},
      {1234.5, "N0", &inv, "1,235"},
      {1234.5678, "N2", &inv, "1,234.57"},
      {1234.5678, "N2", &german, "1.234,57"},
      {1234.5, "N", &inv, "1,234.50"},
      {999.96, "0,0", &inv, "1,000"},
      {12.34, "0.0", &inv, "12.3"},
      {1.5, "0.00", &inv, "1.50"},
      {1.5, "0.##", &inv, "1.5"},
      {1e21, "N0", &inv, "1,000,000,000,000,000,000,000"},
      {std::numeric_limits<double>::infinity(), "F1", &inv, "Infinity"},
      {std::numeric_limits<double>::quiet_NaN(), "F1", &inv, "NaN"},
  };
  for (const DoubleCase& c : doubles) {
    EXPECT_EQ(NumberFormat::Format(c.value, c.format, *c.culture), c.out) << c.value << " " << c.format;
  }
}

TEST(Culture, CurrentCultureIsUsedAndUnsupportedFormatsFail) {
  CultureGuard guard;
  // Without a culture argument the current one is looked up at each call, so the same call changes
  // its output after SetCurrent.
  EXPECT_EQ(NumberFormat::Format(1234, "0,0"), "1,234");
  CultureInfo::SetCurrent(CultureInfo::FromName("de-DE"));
  EXPECT_EQ(NumberFormat::Format(1234, "0,0"), "1.234");
  EXPECT_EQ(NumberFormat::Format(0.25, "F1"), "0,3");
  // A comma needs a digit placeholder on both sides, a second decimal point is refused, and so is
  // a precision of 100.
  for (const char* bad : {"", "X", "0,", ",0", "0.0.0", "0%", "F100", "Fx"}) {
    EXPECT_THROW(NumberFormat::Format(1.0, bad), FormatError) << bad;
  }
}
