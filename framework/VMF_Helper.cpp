/*
 * A set of free functions for time texts, random positions, scene and interface objects, currency
 * and a quest table. Time texts fetch a translated pattern through TimeFormat and fill in the
 * number with Replace0. The random functions draw from one shared stream, so each draw affects the
 * next ones. Most object helpers accept an empty reference: those for transforms do nothing, those
 * for buttons, texts and images log an error. The one value kept here between calls is the culture
 * cache, guarded by its lock.
 */
#include "framework/VMF_Helper.h"

#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/ucurr.h>
#include <unicode/unistr.h>

#include <cmath>
#include <memory>
#include <string>

#include "base/Numeric.h"
#include "engine/core/Debug.h"
#include "engine/nav/NavMesh.h"
#include "engine/text/Localization.h"
#include "framework/MainLoopClock.h"
#include "framework/RandomStream.h"

namespace {

// The catalogue's text of a key: the key itself when it has no translation.
Str Catalogue(const Str& key) {
  // Only a null translation is replaced by the key; an empty one is passed on, and Localised and
  // GetI2 test for it themselves.
  Str text = Localization::GetTranslation(key);
  return text.IsNull() ? key : text;
}

// An empty translation or a lookup that throws gives the fallback, so time texts keep a usable
// pattern in both cases.
Str Localised(const char* key, const char* fallback) {
  try {
    Str text = Catalogue(Str(key));
    if (text.IsNullOrEmpty()) return Str(fallback);
    return text;
  } catch (const std::exception&) {
    return Str(fallback);
  }
}

std::string Replace0(const Str& format, const std::string& value) {
  std::string out = format.ValueOr("");
  // The search resumes after the inserted value, so a value that itself contains "{0}" is not
  // expanded again and the loop ends. "{0}m ago" with "5" gives "5m ago".
  for (size_t pos = 0; (pos = out.find("{0}", pos)) != std::string::npos; pos += value.size()) {
    out.replace(pos, 3, value);
  }
  return out;
}

// Decimal with at least `digits` digits, zero-padded after the sign.
std::string Padded(int64_t v, int digits) {
  // The sign is taken off before padding and does not count as a digit: -5 with two digits gives
  // "-05", and 123 stays "123".
  std::string s = std::to_string(v < 0 ? -v : v);
  if (static_cast<int>(s.size()) < digits) s.insert(0, digits - s.size(), '0');
  return v < 0 ? "-" + s : s;
}

// Folds whole days into hours, as Hours() holds only the part below a day: 1 day and 3 hours give
// 27.
int64_t TotalHours(TimeSpan span) { return static_cast<int64_t>(span.Days()) * 24 + span.Hours(); }

}  // namespace

Str TimeFormat::ago() { return Localised("ui_ago", "{0} ago"); }
Str TimeFormat::s_ago() { return Localised("{0}s ago", "{0}s ago"); }
Str TimeFormat::m_ago() { return Localised("{0}m ago", "{0}m ago"); }
Str TimeFormat::h_ago() { return Localised("{0}h ago", "{0}h ago"); }
Str TimeFormat::d_ago() { return Localised("{0}d ago", "{0}d ago"); }
Str TimeFormat::months_ago() { return Localised("{0}months ago", "{0}months ago"); }
Str TimeFormat::years_ago() { return Localised("{0}years ago", "{0}years ago"); }

namespace VMF_Helper {

Str GetTimeFormat(float amount) { return GetTimeFormat(TimeSpan::FromSeconds(amount)); }

// Seconds are dropped and hours may pass 24: 90061 seconds, which is 1 day, 1 hour, 1 minute and 1
// second, gives "25H 1M".
Str GetTimeFormat(TimeSpan span) {
  return Str(std::to_string(TotalHours(span)) + "H " + std::to_string(span.Minutes()) + "M");
}

// The first bound that holds picks the unit, so the order of the tests matters. A span of 90
// minutes passes the 60-minute test and takes its hour part, 1.
Str TimeAgo(DateTime date) {
  TimeSpan span = MainLoopClock::ServerUtcNow() - date;
  Str text;
  int64_t number = 0;
  // A date ahead of the server clock reads as 0 seconds. With a negative seconds part, number
  // keeps its 0; a lead of exactly two minutes has a seconds part of 0 and gets the same number
  // from the next branch.
  if (span.Seconds() < 0) {
    text = TimeFormat::s_ago();
  } else if (span <= TimeSpan::FromSeconds(60)) {
    text = TimeFormat::s_ago();
    number = span.Seconds();
  } else if (span <= TimeSpan::FromMinutes(60)) {
    text = TimeFormat::m_ago();
    number = span.Minutes();
  } else if (span <= TimeSpan::FromHours(24)) {
    text = TimeFormat::h_ago();
    number = span.Hours();
  } else if (span <= TimeSpan::FromDays(30)) {
    text = TimeFormat::d_ago();
    number = span.Days();
  } else if (span <= TimeSpan::FromDays(365)) {
    text = TimeFormat::months_ago();
    // Months are counted as 30 days and years as 365, rounded down: 75 days give 2 months, 800
    // days give 2 years.
    number = span.Days() / 30;
  } else {
    text = TimeFormat::years_ago();
    number = span.Days() / 365;
  }
  return Str(Replace0(text, std::to_string(number)));
}

Str TimeAgo2(DateTime date) {
  return Str(Replace0(TimeFormat::ago(), GetTimeFormat(MainLoopClock::ServerUtcNow() - date).Value()));
}

// For example, 125 seconds give "00:02:05" and 3725 seconds give "01:02:05".
Str ToTime(int32_t totalSeconds) {
  TimeSpan span = TimeSpan::FromSeconds(totalSeconds);
  if (span.Hours() < 1) return Str("00:" + Padded(span.Minutes(), 2) + ":" + Padded(span.Seconds(), 2));
  return Str(Padded(span.Hours(), 2) + ":" + Padded(span.Minutes(), 2) + ":" + Padded(span.Seconds(), 2));
}

// Minutes are not folded into hours: 125 gives "02:05" and 3725 gives "62:05".
Str UpdateLevelTimer(int32_t totalSeconds) {
  float total = static_cast<float>(totalSeconds);
  int32_t minutes = TruncToInt32(std::floor(total / 60.0f));
  int32_t seconds = RoundToInt(std::fmod(total, 60.0f));
  if (seconds == 60) {
    seconds = 0;
    minutes += 1;
    if (minutes < 0) minutes = 0;
  } else {
    // A negative total shows as "00:00". For -5, floor gives minute -1 and fmod, which keeps the
    // sign of its first argument, gives -5; both are raised to 0.
    if (seconds < 0) seconds = 0;
    if (minutes < 0) minutes = 0;
  }
  return Str(Padded(minutes, 2) + ":" + Padded(seconds, 2));
}

// The date is taken as UTC, whatever its kind says. The division cuts towards zero, so a fraction
// of a second is lost: 90.7 seconds after the epoch gives 90.
int64_t UnixTimestampFromDateTime(DateTime date) {
  return (date.Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
}

DateTime TimeFromUnixTimestamp(int64_t unixTimestamp) {
  int64_t ticks;
  // Ticks are much finer than seconds, so a large timestamp can overflow in the multiplication or
  // in the addition. Signed overflow is undefined in C++, hence the checked built-ins and the
  // exception.
  if (__builtin_mul_overflow(unixTimestamp, TimeSpan::TicksPerSecond, &ticks) ||
      __builtin_add_overflow(ticks, DateTime::UnixEpochTicks, &ticks)) {
    throw ArgumentOutOfRangeError("unixTimestamp");
  }
  return DateTime(ticks, DateTimeKind::Unspecified);
}

// Returns true when the click comes too soon and must be ignored.
bool CheckTimeClicked(float& time, float minTime) {
  float now = MainLoopClock::CurrentTime.load();
  bool refused = (now - time) < minTime;
  // The time is stored for a refused click too, so the wait starts again. With minTime 0.5 and
  // clicks at 10.0, 10.3 and 10.6, the last is also refused, being 0.3 after the one before.
  time = now;
  return refused;
}

Str LimitLength(const Str& source, int32_t maxLength) {
  const std::string& text = source.Value();
  if (maxLength < 0) throw ArgumentOutOfRangeError("length", "Length cannot be less than zero.");
  // The limit counts UTF-16 units, not the bytes of the stored text: an accented letter of two
  // bytes counts as one, an emoji outside the basic plane as two.
  if (utf16::Length(text) <= maxLength) return source;
  return Str(utf16::Prefix(text, maxLength));
}

Str ToSafeString(const Str& obj) { return obj.IsNull() ? Str("") : obj; }

// Shows the content itself when the translation is null or empty or the lookup throws, so a label
// never goes blank for lack of a translation.
Str GetI2(const Str& content) {
  try {
    Str text = Catalogue(content);
    return text.IsNullOrEmpty() ? content : text;
  } catch (const std::exception&) {
    return content;
  }
}

RandomStream& Rand() { return RandomStream::Shared(); }

int32_t Random(int32_t minReward, int32_t maxReward) {
  // Only reversed bounds are refused; equal bounds go on to the stream.
  if (maxReward < minReward) throw ArgumentOutOfRangeError("minValue", "'minValue' cannot be greater than maxValue.");
  return RandomStream::Shared().Range(minReward, maxReward);
}

Vector2 RandomOnUnitCircle2(float radius) {
  ::Random::Vec2 p = RandomStream::Shared().InsideUnitCircle();
  // Normalising moves the point from inside the disc to its edge: (0.3, 0.4) with radius 3 becomes
  // (0.6, 0.8) and then (1.8, 2.4).
  return Vector2(p.x, p.y).Normalized() * radius;
}

Vector3 GetPositionAroundObject(Vector3 position, float radius) {
  ::Random::Vec2 p = RandomStream::Shared().InsideUnitCircle();
  // The disc lies flat: its y goes to z and the height is kept. Position (10, 2, 5) with radius 4
  // and the draw (0.5, -0.25) gives (12, 2, 4).
  return {position.x + p.x * radius, position.y, position.z + p.y * radius};
}

// Returns lenght points, or an empty list when it is zero or negative.
List<Vector3> GetPositionAroundObjects(int32_t lenght, Vector3 position, float radius) {
  List<Vector3> out = NewList<Vector3>();
  for (int32_t i = 0; i < lenght; ++i) {
    if (radius != 0) {
      out->push_back(GetPositionAroundObject(position, radius));
    } else if (lenght != 1) {
      // With no radius given, several points are spread within 2 units instead of all landing on
      // one spot; a single point stays exactly at the position.
      out->push_back(GetPositionAroundObject(position, 2.0f));
    } else {
      out->push_back(position);
    }
  }
  return out;
}

bool RandomPoint(Vector3 center, float /*range*/, Vector3& result) {
  // The search distance grows from 1 to 29, so a walkable spot close to the center is found before
  // farther ones are considered. No random number is drawn, and the range argument plays no part.
  for (int r = 1; r <= 29; ++r) {
    NavMeshHit hit;
    if (NavMesh::SamplePosition(center, hit, static_cast<float>(r), NavMesh::AllAreas)) {
      result = hit.position;
      return true;
    }
  }
  // The result is overwritten on failure too, so callers must go by the return value.
  result = Vector3(0, -1, 0);
  return false;
}

void SortTargetsByDistance(const Array<Ref<Collider>>& overlapResults, Vector3 myPosition) {
  // Squared distance gives the same order as distance and saves the square root. Each entry is
  // dereferenced, so the array must hold no empty ones.
  auto key = [&](const Ref<Collider>& c) { return (c->GetTransform()->Position() - myPosition).SqrMagnitude(); };
  std::sort(overlapResults->begin(), overlapResults->end(),
            [&](const Ref<Collider>& a, const Ref<Collider>& b) { return key(a) < key(b); });
}

void ActiveChil(const Ref<Transform>& node, const Str& childName) {
  if (!node) return;
  // The loop walks a copy of the child list, so code triggered by SetActive may add or remove
  // children without invalidating the walk. A null childName matches nothing and switches every
  // child off.
  for (const Ref<Transform>& child : std::vector<Ref<Transform>>(node->Children())) {
    child->GetGameObject()->SetActive(childName.HasValue() && child->Name() == childName.Value());
  }
}

Ref<Transform> Disable(const Ref<Transform>& node) {
  if (!node) return node;
  for (const Ref<Transform>& child : std::vector<Ref<Transform>>(node->Children())) {
    child->GetGameObject()->SetActive(false);
  }
  return node;
}

// Destroys the children's objects but not the node's own, and returns the node for chaining. The
// copied list keeps the walk valid if a destroyed child leaves its parent.
Ref<Transform> Clear(const Ref<Transform>& node) {
  if (!node) return node;
  for (const Ref<Transform>& child : std::vector<Ref<Transform>>(node->Children())) {
    EngineObject::Destroy(child->GetGameObject());
  }
  return node;
}

void ResetChild(const Ref<Transform>& node) {
  if (!node) return;
  for (const Ref<Transform>& child : node->Children()) child->SetLocalPosition(Vector3::Zero());
}

int32_t ChildCountActive(const Ref<Transform>& node) {
  if (!node) return 0;
  int32_t n = 0;
  for (const Ref<Transform>& child : node->Children()) n += child->GetGameObject()->ActiveSelf() ? 1 : 0;
  return n;
}

// Changes only the alpha; the value is stored as given, without clamping.
void SetTransparency(const Ref<Graphic>& graphic, float p_transparency) {
  if (!graphic) return;
  graphic->color.a = p_transparency;
}

void SetActive(const Ref<Component>& element, bool active) {
  if (!element) return;
  // Switches the whole object that holds the component, and so its other components as well.
  const Ref<GameObject>& obj = element->GetGameObject();
  if (obj) obj->SetActive(active);
}

void AddListener(const Ref<Button>& button, UiCall<> call) {
  if (!button) {
    Debug::LogError("AddListener extension error !");
    return;
  }
  button->onClick.AddListener(std::move(call));
}

void RemoveAllListeners(const Ref<Button>& button) {
  if (!button) {
    Debug::LogError("RemoveAllListeners extension error !");
    return;
  }
  button->onClick.RemoveAllListeners();
}

void SetText(const Ref<Text>& text, const Str& content) {
  if (!text) {
    Debug::LogError("SetText extension error !");
    return;
  }
  text->SetText(content);
}

void SetSprite(const Ref<Image>& image, const Ref<UiSprite>& content) {
  if (!image) {
    Debug::LogError("SetSprite extension error !");
    return;
  }
  image->sprite = content;
}

void SetSizeDelta(const Ref<Text>& text, float width) {
  // An empty text and a text without a rectangle take the same error path. Only the width changes
  // below; the current height is written back.
  RectTransform* rt = text ? text->Rect() : nullptr;
  if (!rt) {
    Debug::LogError("SetSizeDelta extension error !");
    return;
  }
  rt->SetSizeDelta(Vector2(width, rt->SizeDelta().y));
}

bool ContainsParam(const Ref<Animator>& animator, const Str& _ParamName) {
  if (!animator || _ParamName.IsNull()) return false;
  return animator->HasParameter(_ParamName.Value());
}

// Left and Bottom write the lower-left offset, Right and Top the upper-right one, each keeping the
// other axis. Null is passed through, so calls can be chained.
RectTransform* Left(RectTransform* rt, float x) {
  if (rt) rt->SetOffsetMin(Vector2(x, rt->OffsetMin().y));
  return rt;
}
RectTransform* Right(RectTransform* rt, float x) {
  // The sign is turned so that a positive argument is an inset: 20 puts the right edge 20 units
  // inside its anchor.
  if (rt) rt->SetOffsetMax(Vector2(-x, rt->OffsetMax().y));
  return rt;
}
RectTransform* Bottom(RectTransform* rt, float y) {
  if (rt) rt->SetOffsetMin(Vector2(rt->OffsetMin().x, y));
  return rt;
}
RectTransform* Top(RectTransform* rt, float y) {
  if (rt) rt->SetOffsetMax(Vector2(rt->OffsetMax().x, -y));
  return rt;
}

namespace {
// The kept culture: written once under the lock, read by any thread.
std::mutex cultureLock;
// Filled by the first successful search; from then on it answers every call without another
// search.
std::optional<CultureInfo> cultureInfoCache;
}  // namespace

std::optional<CultureInfo> GetCultureInfoFromISOCurrencyCode(const Str& code) {
  // Held for the whole search, so two threads cannot both fill the cache. The result is returned
  // by value, so callers use their own copy after the lock is released.
  std::lock_guard<std::mutex> lock(cultureLock);
  if (cultureInfoCache) return cultureInfoCache;
  std::u16string wanted = utf16::ToUtf16(code.ValueOr(""));
  int32_t count = 0;
  const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
  for (int32_t i = 0; i < count; ++i) {
    const icu::Locale& locale = locales[i];
    // A locale without a country has no currency of its own to compare, and variants would only
    // repeat a country.
    if (locale.getCountry()[0] == '\0' || locale.getVariant()[0] != '\0') continue;
    UErrorCode status = U_ZERO_ERROR;
    UChar buffer[8] = {};
    int32_t length = ucurr_forLocale(locale.getName(), buffer, 8, &status);
    // The length is compared first, so the string built below reads only characters that were
    // written to the buffer. Where several locales share a currency, the first in ICU's order that
    // gives a usable culture wins.
    if (U_FAILURE(status) || length != static_cast<int32_t>(wanted.size())) continue;
    if (std::u16string(reinterpret_cast<const char16_t*>(buffer), length) != wanted) continue;
    UErrorCode tagStatus = U_ZERO_ERROR;
    std::string tag = locale.toLanguageTag<std::string>(tagStatus);
    if (U_FAILURE(tagStatus)) continue;
    try {
      cultureInfoCache = CultureInfo::FromName(tag);
    } catch (const ArgumentError&) {
      continue;
    }
    return cultureInfoCache;
  }
  return std::nullopt;
}

std::string FormatCurrency(double amount, const CultureInfo& culture) {
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale locale = icu::Locale::forLanguageTag(culture.Name(), status);
  if (U_FAILURE(status)) locale = icu::Locale::getRoot();
  // ICU functions return at once when the status already holds a failure, so without this reset
  // the root locale chosen above could never produce a formatter.
  status = U_ZERO_ERROR;
  std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createCurrencyInstance(locale, status));
  // Without a formatter the amount is written with two decimals and no currency sign.
  if (U_FAILURE(status) || !format) return NumberFormat::Format(amount, "0.00", culture);
  icu::UnicodeString text;
  format->format(amount, text);
  std::string out;
  text.toUTF8String(out);
  return out;
}

int32_t GetBotTypeForQuest(int32_t Id) {
  // Case ranges are a GCC and Clang extension and include both ends: 10 gives 80, 24 gives 82. An
  // id not listed, such as 12, gives 0. An id may stand in one group only, since a duplicate case
  // does not compile.
  switch (Id) {
    case 1 ... 10:
      return 80;
    case 11:
    case 16:
    case 18:
    case 19:
    case 21:
    case 33:
    case 34:
    case 42:
    case 43:
    case 50:
    case 51:
    case 54:
    case 77:
    case 80:
      return 81;
    case 23 ... 26:
    case 81:
    case 83 ... 85:
    case 88:
      return 82;
    case 29:
    case 30:
    case 32:
    case 35 ... 41:
    case 44:
    case 79:
    case 86:
      return 83;
    case 14:
    case 82:
    case 89:
    case 97:
    case 99:
    case 112:
    case 113:
    case 116:
    case 128:
    case 129:
    case 131:
    case 134:
    case 136:
    case 137:
    case 139:
    case 143 ... 146:
    case 148:
    case 149:
    case 151:
    case 155:
    case 161:
    case 162:
    case 175:
      return 84;
    default:
      return 0;
  }
}

}  // namespace VMF_Helper
