/*
 * Adds playback, path, scene-node, casing and fade helpers to engine types. The clip helpers find
 * their state through StateOf and then change its speed or time. The casing functions decode the
 * text to code points, map them one by one with ICU under a Turkic flag read once per call, and
 * encode the result again. Both fades share one tween routine.
 */
#include "framework/VelmorExtensions.h"

#include <unicode/regex.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <memory>
#include <string>

#include "engine/text/Culture.h"
#include "engine/tween/Tween.h"

namespace {

// ---- casing by the current culture, one code point at a time (lengths never change) ----

// Turkish and Azeri have a dotted and a dotless i of their own.
bool TurkicCulture() {
  std::string name = CultureInfo::Current().Name();
  // "tr-TR" is cut to "tr"; a name without a separator is kept whole, since substr then runs to
  // the end.
  std::string lang = name.substr(0, name.find_first_of("-_"));
  return lang == "tr" || lang == "az";
}

UChar32 Lower(UChar32 c, bool turkic) {
  if (turkic) {
    if (c == 0x49) return 0x131;  // I -> dotless i
    if (c == 0x130) return 0x69;  // dotted I -> i
  }
  return u_tolower(c);
}

UChar32 Upper(UChar32 c, bool turkic) {
  if (turkic) {
    if (c == 0x69) return 0x130;  // i -> dotted I
    if (c == 0x131) return 0x49;  // dotless i -> I
  }
  return u_toupper(c);
}

UChar32 Title(UChar32 c, bool turkic) {
  if (turkic && (c == 0x69 || c == 0x131)) return Upper(c, turkic);
  return u_totitle(c);
}

std::u32string Decode(const std::string& s) {
  std::u32string out;
  // DecodeOne moves i past the code point it reads, so the loop has no step of its own.
  for (size_t i = 0; i < s.size();) out += utf16::DecodeOne(s, i);
  return out;
}

std::string Encode(const std::u32string& s) {
  std::string out;
  for (char32_t c : s) utf16::AppendUtf8(out, c);
  return out;
}

std::u32string LowerAll(const std::u32string& s, bool turkic) {
  std::u32string out = s;
  for (char32_t& c : out) c = static_cast<char32_t>(Lower(static_cast<UChar32>(c), turkic));
  return out;
}

bool IsLetter(UChar32 c) {
  switch (u_charType(c)) {
    case U_UPPERCASE_LETTER:
    case U_LOWERCASE_LETTER:
    case U_TITLECASE_LETTER:
    case U_MODIFIER_LETTER:
    case U_OTHER_LETTER:
      return true;
    default:
      return false;
  }
}

// What ends a word for title casing: white space, controls, punctuation (the apostrophe aside)
// and symbols. Letters, marks, digits and letter numbers belong to the word.
bool EndsWord(UChar32 c) {
  // Keeps "don't" one word, so that ToTitle gives "Don't" and not "Don'T".
  if (c == 0x27) return false;
  switch (u_charType(c)) {
    case U_UPPERCASE_LETTER:
    case U_LOWERCASE_LETTER:
    case U_TITLECASE_LETTER:
    case U_MODIFIER_LETTER:
    case U_OTHER_LETTER:
    case U_NON_SPACING_MARK:
    case U_COMBINING_SPACING_MARK:
    case U_ENCLOSING_MARK:
    case U_DECIMAL_DIGIT_NUMBER:
    case U_LETTER_NUMBER:
    case U_SURROGATE:
    case U_PRIVATE_USE_CHAR:
    case U_UNASSIGNED:
      return false;
    default:
      return true;
  }
}

// The state of the animation component whose clip is named clipName (the first one).
AnimationState* StateOf(const Ref<Animation>& anim, const Str& clipName) {
  if (!anim || clipName.IsNull()) return nullptr;
  for (int i = 0; i < anim->GetClipCount(); ++i) {
    AnimationState* s = anim->StateAt(i);
    if (s && s->Clip() && s->Clip()->Name() == clipName.Value()) return s;
  }
  return nullptr;
}

void Fade(const Ref<Graphic>& g, float from, float to, float duration) {
  if (!g) return;
  // Set before the tween starts, so that the old alpha does not show until its first step.
  g->SetRenderAlpha(from);
  // The callback outlives this call, so it holds its own Ref and tests it at each step: the
  // graphic may be destroyed during the fade.
  Ref<Graphic> target = g;
  Tween::Value(g->GetGameObject(), from, to, duration, [target](float alpha) {
    if (target) target->SetRenderAlpha(alpha);
  }).SetEase(Ease::Linear);
}

}  // namespace

namespace VelmorExtensions {

// The time of each state is left alone, so ContinuePlay with a nonzero playTime goes on from the
// same spot.
void Pause(const Ref<Animation>& anim) {
  if (!anim) return;
  for (int i = 0; i < anim->GetClipCount(); ++i) {
    if (AnimationState* s = anim->StateAt(i)) s->SetSpeed(0);
  }
}

void ContinuePlay(const Ref<Animation>& anim, const Str& clipName, float playTime) {
  AnimationState* s = StateOf(anim, clipName);
  // A 2 s clip with playTime 4 gets speed 0.5. Zero is skipped to avoid the division and leaves
  // the speed as it is, so a paused clip stays paused.
  if (s && playTime != 0) s->SetSpeed(s->Clip()->Length() / playTime);
}

void Play(const Ref<Animation>& anim, const Str& clipName, float playTime) {
  AnimationState* s = StateOf(anim, clipName);
  if (!s) return;
  if (playTime != 0) s->SetSpeed(s->Clip()->Length() / playTime);
  // The state was found by its clip's name but is played by its own name, as the two can differ.
  anim->Play(s->Name());
  s->SetTime(0);
}

void PlayLastFrame(const Ref<Animation>& anim, const Str& clipName) {
  AnimationState* s = StateOf(anim, clipName);
  if (!s) return;
  anim->Play(s->Name());
  s->SetNormalizedTime(1);
}

float GetLength(const NavMeshPath& path) {
  const std::vector<Vector3>& corners = path.Corners();
  // Only PathInvalid is turned away by status; a path with any other status is measured along the
  // corners it has.
  if (path.Status() == NavMeshPathStatus::PathInvalid || corners.size() < 2) return -1;
  float length = 0;
  for (size_t i = 1; i < corners.size(); ++i) length += Vector3::Distance(corners[i - 1], corners[i]);
  return length;
}

// The list is a new one, so a caller can move or destroy children while walking it. The father
// must be present.
List<Ref<Transform>> GetChildren(const Ref<Transform>& father) {
  List<Ref<Transform>> out = NewList<Ref<Transform>>();
  for (const Ref<Transform>& child : father->Children()) out->push_back(child);
  return out;
}

Str ToTitle(const Str& s) {
  if (s.IsNullOrEmpty()) return Str("");
  bool turkic = TurkicCulture();
  std::u32string text = Decode(s.Value());
  std::u32string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    UChar32 c = static_cast<UChar32>(text[i]);
    // A word starts at a letter, so leading digits are copied and the letter after them is raised:
    // "3rd" gives "3Rd".
    if (!IsLetter(c)) {
      out += text[i++];
      continue;
    }
    size_t end = i + 1;
    while (end < text.size() && !EndsWord(static_cast<UChar32>(text[end]))) ++end;
    // The first letter counts too: "NASA" has no lower-case letter and stays, while "nASA" has one
    // and becomes "Nasa".
    bool hasLower = false;
    for (size_t k = i; k < end; ++k) hasLower |= u_charType(static_cast<UChar32>(text[k])) == U_LOWERCASE_LETTER;
    out += static_cast<char32_t>(Title(c, turkic));
    for (size_t k = i + 1; k < end; ++k) {
      out += hasLower ? static_cast<char32_t>(Lower(static_cast<UChar32>(text[k]), turkic)) : text[k];
    }
    i = end;
  }
  return Str(Encode(out));
}

Str ToUpperFirst(const Str& s) {
  if (s.IsNullOrEmpty()) return Str("");
  bool turkic = TurkicCulture();
  std::u32string text = LowerAll(Decode(s.Value()), turkic);
  // The text is not empty here, so index 0 exists. A first character without an upper-case form
  // stays, and no later letter is raised in its place.
  text[0] = static_cast<char32_t>(Upper(static_cast<UChar32>(text[0]), turkic));
  return Str(Encode(text));
}

Str ToUpperAllFirst(const Str& s) {
  if (s.IsNullOrEmpty()) return Str("");
  bool turkic = TurkicCulture();
  std::u32string text = LowerAll(Decode(s.Value()), turkic);
  icu::UnicodeString input = icu::UnicodeString::fromUTF8(Encode(text));
  UErrorCode status = U_ZERO_ERROR;
  // Compiled once, on the first call, and shared by later calls; each call makes its own matcher,
  // which holds the search position.
  static const std::unique_ptr<icu::RegexPattern> pattern = [] {
    UErrorCode st = U_ZERO_ERROR;
    UParseError pe;
    // A match is a word character at the start, or a separator together with the word character
    // after it. The apostrophe is punctuation here, so "don't" gives "Don'T", unlike in ToTitle.
    return std::unique_ptr<icu::RegexPattern>(
        icu::RegexPattern::compile(icu::UnicodeString(u"((^\\w)|(\\s|\\p{P})\\w)"), 0, pe, st));
  }();
  std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(input, status));
  if (U_FAILURE(status)) return Str(Encode(text));
  icu::UnicodeString out;
  int32_t last = 0;
  while (matcher->find(status) && U_SUCCESS(status)) {
    int32_t start = matcher->start(status), end = matcher->end(status);
    // Copies the gap since the previous match unchanged. In "ab cd" the matches are "a" and " c",
    // the gap is "b" and the tail "d", giving "Ab Cd".
    out.append(input, last, start - last);
    for (int32_t k = start; k < end;) {
      UChar32 c = input.char32At(k);
      out.append(Upper(c, turkic));
      // Match positions count UTF-16 units, so a code point beyond U+FFFF takes a step of two.
      k += U16_LENGTH(c);
    }
    last = end;
  }
  // The tail after the last match, or the whole text when nothing matched.
  out.append(input, last, input.length() - last);
  std::string result;
  out.toUTF8String(result);
  return Str(result);
}

}  // namespace VelmorExtensions

void GraphicExtensions::FadeIn(const Ref<Graphic>& g, float duration) { Fade(g, 0, 1, duration); }
void GraphicExtensions::FadeOut(const Ref<Graphic>& g, float duration) { Fade(g, 1, 0, duration); }
