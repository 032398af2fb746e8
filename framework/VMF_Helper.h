#pragma once
// The general helpers that the rest of the game calls directly: time and duration texts, Unix
// time, a click guard, list and map clones, random picks and positions, null-safe setters for UI
// elements, child operations on scene nodes, the culture of a store currency and the quest kind
// of an enemy.
//
// VMF_Helper is a namespace so that the configuration layer can add the operations over its own
// records (reward lists, JSON copies and comparisons, enumerations by name) under the same name:
// include "config/helper/VMF_HelperRecords.h" for those.
#include <algorithm>
#include <cstdint>
#include <mutex>
#include <optional>
#include <sstream>
#include <vector>

#include "base/Collections.h"
#include "base/DateTime.h"
#include "base/Random.h"
#include "base/Ref.h"
#include "base/Str.h"
#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/text/Culture.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/RandomStream.h"

// Localised time-ago texts; "{0}" is the one placeholder. Each reads the text catalogue and falls
// back to the built-in English text when the catalogue gives an empty text or fails.
struct TimeFormat {
  static Str ago();
  static Str s_ago();
  static Str m_ago();
  static Str h_ago();
  static Str d_ago();
  static Str months_ago();
  static Str years_ago();
};

namespace VMF_Helper {

// ---- time and text ----

// Total hours, "H ", the minutes part, "M": 93,780 s gives "26H 3M".
Str GetTimeFormat(float amount);
Str GetTimeFormat(TimeSpan span);
// The time from `date` to the server clock in the largest fitting unit ("45s ago", "1h ago").
Str TimeAgo(DateTime date);
// TimeFormat::ago with the duration to the server clock ("26H 3M ago").
Str TimeAgo2(DateTime date);
// "00:MM:SS" below an hour, else "HH:MM:SS"; whole days are not shown.
Str ToTime(int32_t totalSeconds);
// Whole minutes (not capped), ":", the seconds: 3,725 gives "62:05"; negative input "00:00".
Str UpdateLevelTimer(int32_t totalSeconds);
// Whole seconds from 1970-01-01 (cut toward zero), ignoring the time-zone kind.
int64_t UnixTimestampFromDateTime(DateTime date);
DateTime TimeFromUnixTimestamp(int64_t unixTimestamp);
// Click guard on the game clock: true when less than minTime has passed since `time`; `time`
// takes the clock's reading in every case.
bool CheckTimeClicked(float& time, float minTime);
// The first maxLength UTF-16 units of a longer source (a surrogate pair is never cut in half),
// else the source itself. A null source is a NullReferenceError; a negative length an
// ArgumentOutOfRangeError.
Str LimitLength(const Str& source, int32_t maxLength);
Str ToSafeString(const Str& obj);
template <class T>
Str ToSafeString(const Ref<T>& obj) {
  if (obj.IsNull()) return Str("");
  std::ostringstream out;
  out << *obj;
  return Str(out.str());
}
// The catalogue text of a key, or the key itself when that text is empty or the lookup fails.
Str GetI2(const Str& content);
inline bool InBounds(int32_t index, int32_t length) { return index >= 0 && index < length; }

// ---- copies and searches ----

// Each present element's own Clone, in order; absent elements are dropped.
template <class T>
requires requires(const T& t) { t.Clone(); }
List<Ref<T>> Clone(const List<Ref<T>>& listToClone) {
  List<Ref<T>> out = NewList<Ref<T>>();
  out->reserve(listToClone->size());
  for (const Ref<T>& item : *listToClone) {
    if (!item.IsNull()) out->push_back(item->Clone());
  }
  return out;
}

// The same keys, in order, each value replaced by its own Clone.
template <class K, class V>
Map<K, Ref<V>> CloneDictionaryCloningValues(const Map<K, Ref<V>>& original) {
  Map<K, Ref<V>> out = NewMap<K, Ref<V>>();
  for (auto entry : *original) out->Add(entry.Key, entry.Value->Clone());
  return out;
}

// Every component of type T on every root object of every loaded scene and below, inactive ones
// included: scene by scene, root by root.
template <class T>
List<Ref<T>> FindObjectsOfTypeAll() {
  List<Ref<T>> out = NewList<Ref<T>>();
  for (int s = 0; s < SceneManager::SceneCount(); ++s) {
    for (const Ref<GameObject>& root : SceneManager::GetSceneAt(s).GetRootGameObjects()) {
      if (!root) continue;
      for (Ref<T>& c : root->GetComponentsInChildren<T>(true)) out->push_back(std::move(c));
    }
  }
  return out;
}

// ---- random picks and positions ----

// The stream of the PickRandom operations: the program's one stream (thread-safe).
RandomStream& Rand();

// A uniformly chosen element; an empty list is an ArgumentOutOfRangeError.
template <class T>
T PickRandom(const List<T>& values) {
  int count = static_cast<int>(values->size());
  if (count == 0) throw ArgumentOutOfRangeError("values", "The list is empty.");
  return (*values)[Rand().Range(0, count)];
}

// num_values distinct elements in random order by a partial shuffle. Asked for at least as many
// as there are, it gives count - 1 of them, never the whole list: one element is always left
// out, so a pick of all of them is not a shuffle of the list.
template <class Seq>
auto PickRandom(const Seq& values, int32_t num_values) {
  using T = typename std::decay_t<decltype(*values)>::value_type;
  List<T> result = NewList<T>();
  int count = static_cast<int>(values->size());
  int take = std::max(num_values < count ? num_values : count - 1, 0);
  std::vector<int> idx(count);
  for (int i = 0; i < count; ++i) idx[i] = i;
  for (int i = 0; i < take; ++i) {
    int j = Rand().Range(i, count);
    std::swap(idx[i], idx[j]);
    result->push_back((*values)[idx[i]]);
  }
  return result;
}

// From minReward to maxReward - 1 (minReward when equal), from a generator made for this call.
int32_t Random(int32_t minReward, int32_t maxReward);
// A random direction in the plane times radius.
Vector2 RandomOnUnitCircle2(float radius);
// A random point of the horizontal disc of radius around position.
Vector3 GetPositionAroundObject(Vector3 position, float radius);
// lenght points drawn apart; radius 0 means radius 2, or exactly `position` for one point.
List<Vector3> GetPositionAroundObjects(int32_t lenght, Vector3 position, float radius);
// The nearest navigation-mesh point within a growing radius (1 to 29 units); on a miss false and
// (0, -1, 0). `range` is not used.
bool RandomPoint(Vector3 center, float range, Vector3& result);
// In place, by squared distance from myPosition to each collider's position (nearest first).
void SortTargetsByDistance(const Array<Ref<Collider>>& overlapResults, Vector3 myPosition);

// ---- scene nodes and UI elements ----

// Each direct child active exactly when its name equals childName.
void ActiveChil(const Ref<Transform>& node, const Str& childName);
Ref<Transform> Disable(const Ref<Transform>& node);
// Destroys every direct child with its subtree.
Ref<Transform> Clear(const Ref<Transform>& node);
void ResetChild(const Ref<Transform>& node);
int32_t ChildCountActive(const Ref<Transform>& node);
// The graphic's colour alpha; red, green and blue kept.
void SetTransparency(const Ref<Graphic>& graphic, float p_transparency);
void SetActive(const Ref<Component>& element, bool active);
void AddListener(const Ref<Button>& button, UiCall<> call);
void RemoveAllListeners(const Ref<Button>& button);
void SetText(const Ref<Text>& text, const Str& content);
void SetSprite(const Ref<Image>& image, const Ref<UiSprite>& content);
// The layout rectangle's width; the height kept.
void SetSizeDelta(const Ref<Text>& text, float width);
bool ContainsParam(const Ref<Animator>& animator, const Str& _ParamName);
// Insets of a layout rectangle.
RectTransform* Left(RectTransform* rt, float x);
RectTransform* Right(RectTransform* rt, float x);
RectTransform* Bottom(RectTransform* rt, float y);
RectTransform* Top(RectTransform* rt, float y);

// ---- game data ----

// The first specific culture (language and region) whose region uses the ISO 4217 `code`; the
// first one found is kept for the rest of the run and returned whatever is asked later. None
// (nothing kept) for an unknown code. Safe from any thread.
std::optional<CultureInfo> GetCultureInfoFromISOCurrencyCode(const Str& code);
// `amount` in the culture's currency format: its symbol, separators and decimals ("$5.00").
std::string FormatCurrency(double amount, const CultureInfo& culture);
// The quest kill kind of an enemy statistics id (80 to 84, or 0).
int32_t GetBotTypeForQuest(int32_t Id);

}  // namespace VMF_Helper
