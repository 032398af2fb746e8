/*
 * Reads an HTTP date by walking a cursor once from left to right, then hands the collected numbers
 * to Make for the range check. A failed read only clears the cursor's ok flag and parsing runs on,
 * so the numbers mean something only once AtEnd has confirmed both the flag and that no text is
 * left over. The character after the day name picks the form: a comma leads to the two GMT forms,
 * anything else to asctime.
 */
#include "engine/net/HttpDate.h"

#include <array>
#include <cctype>
#include <string>

#include "base/Errors.h"

namespace {

constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A small cursor over the text; every read fails softly so a bad header is just "no date".
struct Cursor {
  std::string_view s;
  size_t i = 0;
  bool ok = true;

  void Spaces() {
    while (i < s.size() && s[i] == ' ') ++i;
  }
  void Expect(char c) {
    if (i < s.size() && s[i] == c)
      ++i;
    else
      ok = false;
  }
  // Takes at most maxDigits digits and leaves the rest unread, so a surplus digit fails at the
  // next Expect or at AtEnd. The small limits also keep value from overflowing.
  int Number(int minDigits, int maxDigits) {
    int value = 0, digits = 0;
    while (i < s.size() && digits < maxDigits && std::isdigit(static_cast<unsigned char>(s[i]))) {
      value = value * 10 + (s[i++] - '0');
      ++digits;
    }
    if (digits < minDigits) ok = false;
    return value;
  }
  std::string_view Word() {
    size_t start = i;
    while (i < s.size() && std::isalpha(static_cast<unsigned char>(s[i]))) ++i;
    if (i == start) ok = false;
    return s.substr(start, i - start);
  }
  int Month() {
    std::string_view w = Word();
    for (size_t m = 0; m < kMonths.size(); ++m)
      if (w == kMonths[m]) return static_cast<int>(m) + 1;
    ok = false;
    return 0;
  }
  void Time(int& h, int& mi, int& se) {
    h = Number(2, 2);
    Expect(':');
    mi = Number(2, 2);
    Expect(':');
    se = Number(2, 2);
  }
  bool AtEnd() {
    Spaces();
    return ok && i == s.size();
  }
};

std::optional<DateTime> Make(int y, int mo, int d, int h, int mi, int se) {
  // Number never yields a negative, so only the upper bounds need a test here.
  if (h > 23 || mi > 59 || se > 60) return std::nullopt;
  if (se == 60) se = 59;  // a leap second reads as the second before it
  try {
    return DateTime(y, mo, d, h, mi, se, 0, DateTimeKind::Utc);
  } catch (const ShoreholdError&) {
    // A date that DateTime refuses becomes no date instead of an exception to the caller.
    return std::nullopt;
  }
}

}  // namespace

std::optional<DateTime> HttpDate::Parse(std::string_view text) {
  Cursor c{text};
  c.Spaces();
  c.Word();  // day name (not checked against the date, as receivers are told to be lenient)
  if (!c.ok) return std::nullopt;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
  if (c.i < text.size() && text[c.i] == ',') {
    ++c.i;
    c.Spaces();
    d = c.Number(1, 2);
    if (c.i < text.size() && text[c.i] == '-') {  // RFC 850: 06-Nov-94
      ++c.i;
      mo = c.Month();
      c.Expect('-');
      y = c.Number(2, 4);
      // Two-digit years pivot at 70: 94 becomes 1994, 70 becomes 1970 and 69 becomes 2069. A year
      // of 100 or more is kept as written.
      if (y < 100) y += y < 70 ? 2000 : 1900;
    } else {  // IMF-fixdate: 06 Nov 1994
      c.Expect(' ');
      mo = c.Month();
      c.Expect(' ');
      y = c.Number(4, 4);
    }
    c.Expect(' ');
    c.Time(h, mi, se);
    c.Expect(' ');
    if (c.Word() != "GMT") c.ok = false;
  } else {  // asctime: Nov  6 08:49:37 1994
    c.Expect(' ');
    mo = c.Month();
    // Takes one space or several, since asctime pads a one-digit day with a second space.
    c.Spaces();
    d = c.Number(1, 2);
    c.Expect(' ');
    c.Time(h, mi, se);
    c.Expect(' ');
    y = c.Number(4, 4);
  }
  if (!c.AtEnd()) return std::nullopt;
  return Make(y, mo, d, h, mi, se);
}
