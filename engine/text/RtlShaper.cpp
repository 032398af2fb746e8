/*
 * Converts UTF-8 to UTF-16, splits it at line breaks, cuts long lines, joins the Arabic letters
 * and reorders each piece for display, then converts the result back. Cutting comes before
 * reordering because it must follow reading order: the first piece has to hold the start of the
 * sentence. Each thread has its own Workspace, whose buffers carry the text from step to step and
 * are overwritten by the next fix. ICU failures surface as InvalidOperationError.
 */
#include "engine/text/RtlShaper.h"

#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/ushape.h>
#include <unicode/ustring.h>

#include <vector>

#include "base/Errors.h"

namespace {

// Digits and their separators take the right-to-left direction, so they are reversed with the
// text around them.
UCharDirection DigitsRightToLeft(const void*, UChar32 c) {
  switch (u_charDirection(c)) {
    case U_EUROPEAN_NUMBER:
    case U_ARABIC_NUMBER:
    case U_EUROPEAN_NUMBER_SEPARATOR:
    case U_EUROPEAN_NUMBER_TERMINATOR:
    case U_COMMON_NUMBER_SEPARATOR:
      return U_RIGHT_TO_LEFT;
    default:
      // Tells ICU to use the character's own class, so only digits and their separators behave
      // differently.
      return static_cast<UCharDirection>(U_BIDI_CLASS_DEFAULT);
  }
}

// Passes ICU warnings through. One such warning is normal here: a result that fills its buffer
// exactly has no room for a terminator, and the explicit lengths make that harmless.
void Check(UErrorCode status, const char* what) {
  if (U_FAILURE(status))
    throw InvalidOperationError(std::string("Right-to-left fix failed in ") + what + ": " + u_errorName(status));
}

// Buffers and bidi objects reused by every fix on one thread, so a fix allocates only its result.
class Workspace {
 public:
  Workspace() {
    UErrorCode status = U_ZERO_ERROR;
    plain_ = ubidi_open();
    digitsRtl_ = ubidi_open();
    if (!plain_ || !digitsRtl_) throw InvalidOperationError("Could not open the bidirectional algorithm.");
    UBiDiClassCallback* oldFn = nullptr;
    const void* oldContext = nullptr;
    // The callback stays with the object across later ubidi_setPara calls, so it is installed once
    // and the two objects differ for good.
    ubidi_setClassCallback(digitsRtl_, DigitsRightToLeft, nullptr, &oldFn, &oldContext, &status);
    Check(status, "ubidi_setClassCallback");
  }
  ~Workspace() {
    ubidi_close(plain_);
    ubidi_close(digitsRtl_);
  }
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

  std::string Fix(std::string_view text, const RtlFixOptions& options) {
    ToUtf16(text);
    out_.clear();
    UBiDi* bidi = options.keepNumbersInReadingOrder ? plain_ : digitsRtl_;
    const int n = static_cast<int>(in_.size());
    int start = 0;
    while (true) {
      int end = start;
      while (end < n && in_[end] != u'\n') ++end;
      FixWrapped(bidi, start, end, options.maxLineLength);
      // Tested after the piece is written, so a text ending in '\n' still gets its last, empty
      // line and keeps that break.
      if (end >= n) break;
      out_.push_back(u'\n');
      start = end + 1;
    }
    return ToUtf8();
  }

 private:
  void ToUtf16(std::string_view text) {
    // UTF-16 never needs more units than UTF-8 has bytes, so one pass is enough; the extra unit
    // leaves room for a terminator.
    in_.resize(text.size() + 1);
    int32_t length = 0, substitutions = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(in_.data(), static_cast<int32_t>(in_.size()), &length, text.data(),
                         static_cast<int32_t>(text.size()), 0xFFFD, &substitutions, &status);
    Check(status, "u_strFromUTF8WithSub");
    in_.resize(static_cast<size_t>(length));
  }

  std::string ToUtf8() {
    // One UTF-16 unit takes at most 3 bytes in UTF-8, and a surrogate pair takes 4 for its two
    // units, so three times the length is enough.
    std::string result(out_.size() * 3, '\0');
    int32_t length = 0, substitutions = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8WithSub(result.data(), static_cast<int32_t>(result.size()), &length, out_.data(),
                       static_cast<int32_t>(out_.size()), 0xFFFD, &substitutions, &status);
    Check(status, "u_strToUTF8WithSub");
    result.resize(static_cast<size_t>(length));
    return result;
  }

  // Breaks the line [start, end) into pieces of at most maxLength units, each fixed on its own.
  void FixWrapped(UBiDi* bidi, int start, int end, int maxLength) {
    while (maxLength > 0 && end - start > maxLength) {
      int cut = -1;
      // The search starts one past the last unit that fits, because a space there is dropped and
      // not printed: "abcd efgh" with a limit of 4 is cut at index 4 into "abcd" and "efgh".
      // Stopping before start avoids an empty piece when the line begins with a space.
      for (int i = start + maxLength; i > start; --i) {
        if (in_[i] == u' ') {
          cut = i;
          break;
        }
      }
      int next = cut + 1;
      if (cut < 0) {
        cut = start + maxLength;
        // Never split a surrogate pair.
        if (U16_IS_TRAIL(in_[cut]) && U16_IS_LEAD(in_[cut - 1])) cut += cut - 1 > start ? -1 : 1;
        // A hard cut drops nothing, so the next piece begins at the cut itself. When a pair sits
        // at the very start, the cut moves forward past it, exceeding a limit of 1 so that the
        // loop still advances.
        next = cut;
      }
      FixLine(bidi, start, cut);
      start = next;
      // Reached when the cut consumed the rest of the line, for example at a trailing space.
      // Returning here avoids adding an empty line.
      if (start >= end) return;
      out_.push_back(u'\n');
    }
    FixLine(bidi, start, end);
  }

  void FixLine(UBiDi* bidi, int start, int end) {
    const int length = end - start;
    if (length == 0) return;
    shaped_.resize(static_cast<size_t>(length));
    UErrorCode status = U_ZERO_ERROR;
    // Joining depends on a letter's neighbours in reading order, so it has to run before the
    // reordering. The length may change, since lam and alef can merge into one ligature.
    int32_t shapedLength =
        u_shapeArabic(in_.data() + start, length, shaped_.data(), length,
                      U_SHAPE_LETTERS_SHAPE | U_SHAPE_TEXT_DIRECTION_LOGICAL | U_SHAPE_LENGTH_GROW_SHRINK, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      shaped_.resize(static_cast<size_t>(shapedLength));
      // ICU calls do nothing when handed a failed status, so it must be cleared before the retry
      // with the length just reported.
      status = U_ZERO_ERROR;
      shapedLength =
          u_shapeArabic(in_.data() + start, length, shaped_.data(), shapedLength,
                        U_SHAPE_LETTERS_SHAPE | U_SHAPE_TEXT_DIRECTION_LOGICAL | U_SHAPE_LENGTH_GROW_SHRINK, &status);
    }
    Check(status, "u_shapeArabic");
    // The base direction comes from the first strong character of this piece, or left to right if
    // it has none. ICU keeps a pointer to shaped_, which must stay untouched until the reordered
    // text is written.
    ubidi_setPara(bidi, shaped_.data(), shapedLength, UBIDI_DEFAULT_LTR, nullptr, &status);
    Check(status, "ubidi_setPara");
    const size_t at = out_.size();
    out_.resize(at + static_cast<size_t>(shapedLength));
    int32_t written = ubidi_writeReordered(bidi, out_.data() + at, shapedLength,
                                           UBIDI_DO_MIRRORING | UBIDI_REMOVE_BIDI_CONTROLS, &status);
    Check(status, "ubidi_writeReordered");
    // Removed controls make the output shorter than the space reserved: 10 units with one ZWNJ
    // leave 9.
    out_.resize(at + static_cast<size_t>(written));
  }

  UBiDi* plain_ = nullptr;
  UBiDi* digitsRtl_ = nullptr;
  std::vector<UChar> in_, shaped_, out_;
};

// Built on a thread's first fix that needs it and kept until the thread ends. A UBiDi object holds
// the paragraph being worked on, so threads cannot share one.
Workspace& ThreadWorkspace() {
  thread_local Workspace workspace;
  return workspace;
}

bool IsAscii(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

}  // namespace

// The ASCII shortcut needs both default options. A length limit still breaks ASCII lines, and with
// reading order off a lone "12" comes out as "21".
std::string RtlShaper::Fix(std::string_view text, const RtlFixOptions& options) {
  // Plain ASCII has nothing to join and nothing right-to-left to reorder.
  if (options.maxLineLength <= 0 && options.keepNumbersInReadingOrder && IsAscii(text)) return std::string(text);
  return ThreadWorkspace().Fix(text, options);
}

Str RtlShaper::Fix(const Str& text, const RtlFixOptions& options) {
  if (text.IsNull()) return Str();
  return Str(Fix(std::string_view(text.Value()), options));
}

bool RtlShaper::IsFixed(std::string_view text) {
  // The presentation forms (U+FB50..U+FDFF, U+FE70..U+FEFF) are all three-byte sequences led by 0xEF.
  for (size_t i = 0; i + 2 < text.size(); ++i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead != 0xEF) continue;
    const auto b1 = static_cast<unsigned char>(text[i + 1]), b2 = static_cast<unsigned char>(text[i + 2]);
    if ((b1 & 0xC0) != 0x80 || (b2 & 0xC0) != 0x80) continue;
    // The lead byte 0xEF supplies the top four bits and each following byte six more: EF AD 90
    // gives 0xF000 | 0xB40 | 0x10 = U+FB50, the first presentation form. The replacement character
    // EF BF BD gives U+FFFD, outside both ranges.
    const unsigned cp = 0xF000u | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
    if ((cp >= 0xFB50 && cp <= 0xFDFF) || (cp >= 0xFE70 && cp <= 0xFEFF)) return true;
  }
  return false;
}
