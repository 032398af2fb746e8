#pragma once
// Operations added to engine types: playback helpers for clip-list animation components, the
// length of a navigation path, the children of a scene node, three casing rules for texts, the
// tier lookup of a seed value, and fades of UI graphics.
//
// VelmorExtensions is a namespace so that the configuration layer can add its conversions between
// configuration point records and engine vectors under the same name
// ("config/helper/VelmorExtensionsRecords.h").
#include <algorithm>
#include <utility>
#include <vector>

#include "base/Collections.h"
#include "base/Errors.h"
#include "base/Str.h"
#include "engine/anim/Animation.h"
#include "engine/nav/NavMesh.h"
#include "engine/ui/Graphic.h"

namespace VelmorExtensions {

// Speed 0 on every clip state.
void Pause(const Ref<Animation>& anim);
// The first state whose clip is named clipName: with playTime != 0 its speed becomes the clip's
// length / playTime, so that it lasts playTime seconds. Not restarted.
void ContinuePlay(const Ref<Animation>& anim, const Str& clipName, float playTime);
// As ContinuePlay, then plays that clip from its beginning; nothing when no state matches.
void Play(const Ref<Animation>& anim, const Str& clipName, float playTime);
// Plays the clip and shows its last frame (normalised time 1).
void PlayLastFrame(const Ref<Animation>& anim, const Str& clipName);

// -1 for an invalid path or one with fewer than two corners; else the corners' polyline length.
float GetLength(const NavMeshPath& path);
// The direct children in child order.
List<Ref<Transform>> GetChildren(const Ref<Transform>& father);

// Casing by the current culture's rules; a null or empty text gives "".
// Every word: first letter upper, the rest lower; a word written all in capitals stays.
Str ToTitle(const Str& s);
// All lower case, then the first character upper.
Str ToUpperFirst(const Str& s);
// All lower case, then the first word character at the start and after each white space or
// punctuation character upper.
Str ToUpperAllFirst(const Str& s);

// The greatest element that does not compare above seed (the last among equals), or the first
// element when every one does. The list is read, never reordered: the sort runs on a copy, since
// the list handed in is often shared configuration that other code reads at the same time. An
// empty list is an InvalidOperationError.
template <class T, class Compare>
T FindTierOf(const List<T>& config, const T& seed, Compare comparison) {
  if (config->empty()) throw InvalidOperationError("Sequence contains no elements");
  std::vector<T> sorted(config->begin(), config->end());
  std::sort(sorted.begin(), sorted.end(), [&](const T& a, const T& b) { return comparison(a, b) < 0; });
  auto sign = [](int v) { return (v > 0) - (v < 0); };
  T acc = sorted.front();
  for (size_t i = 1; i < sorted.size(); ++i) {
    const T& y = sorted[i];
    int a = sign(comparison(acc, seed));
    int b = sign(comparison(y, seed));
    bool keep = (a > 0 || b > 0) && ((a >= 0 && b >= 0) || (a <= 0 && b > 0));
    if (!keep) acc = y;
  }
  return acc;
}

}  // namespace VelmorExtensions

struct GraphicExtensions {
  // Render alpha 0 at once, then to 1 over `duration` seconds of scaled time.
  static void FadeIn(const Ref<Graphic>& g, float duration);
  // Render alpha 1 at once, then to 0.
  static void FadeOut(const Ref<Graphic>& g, float duration);
};
