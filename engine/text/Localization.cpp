/*
 * Answers term lookups from a table that is parsed once per engine, and holds the language those
 * lookups use. A lookup goes from key to row index to the slot of the current language, and
 * right-to-left terms then pass through RtlShaper after the lock is released. The public calls
 * that touch TextState take its mutex first and then run EnsureCatalogue or EnsureLanguage, which
 * do their work on the first call only. Problems in the catalogue are collected and logged instead
 * of thrown, so a damaged line costs only its own term.
 */
#include "engine/text/Localization.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <mutex>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/core/detail/EngineState.h"
#include "engine/io/Storage.h"
#include "engine/text/RtlShaper.h"
#include "engine/text/detail/TextState.h"

namespace {

// Positions in Languages(), counted from 0. Inserting or moving a name before them there means
// changing these too, or the wrong languages get shaped.
constexpr size_t kArabic = 14, kPersian = 16;

TextState& Text() { return engine_detail::Texts(CurrentState()); }

// Pure ASCII is both valid UTF-8 and already NFC, so the two functions below use this to skip the
// ICU round trip.
bool IsAscii(std::string_view s) {
  for (char c : s) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// The text as well-formed UTF-8: every ill-formed sequence becomes U+FFFD. True when it changed.
bool MakeWellFormed(std::string& s) {
  if (IsAscii(s)) return false;
  std::string clean;
  // The conversion to UTF-16 puts U+FFFD in place of ill-formed bytes, so any difference after
  // converting back means that something was replaced.
  icu::UnicodeString::fromUTF8(s).toUTF8String(clean);
  if (clean == s) return false;
  s = std::move(clean);
  return true;
}

// Lets a header name typed with separate combining marks match the composed names in Languages().
// If ICU reports a failure the input comes back unchanged and is compared as it stands.
std::string Nfc(const std::string& s) {
  if (IsAscii(s)) return s;
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) return s;
  icu::UnicodeString normal = nfc->normalize(icu::UnicodeString::fromUTF8(s), status);
  if (U_FAILURE(status)) return s;
  std::string out;
  normal.toUTF8String(out);
  return out;
}

// Reads each escape as a pair from left to right, so two backslashes followed by n give one
// backslash and an n, not a line break. A backslash before any other character, or at the very
// end, is kept as text.
std::string Unescape(std::string_view cell) {
  std::string out;
  out.reserve(cell.size());
  for (size_t i = 0; i < cell.size(); ++i) {
    if (cell[i] == '\\' && i + 1 < cell.size()) {
      const char next = cell[i + 1];
      if (next == 'n' || next == 't' || next == '\\') {
        out += next == 'n' ? '\n' : next == 't' ? '\t' : '\\';
        ++i;
        continue;
      }
    }
    out += cell[i];
  }
  return out;
}

// A line with n tabs gives n + 1 fields, empty ones included: "a", tab, tab, "b" gives "a", "" and
// "b". The result therefore has at least one field, which the parser relies on when it reads
// fields[0]. The views point into the caller's text.
std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  while (true) {
    size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

void Report(TextState& st, size_t line, const std::string& problem) {
  std::string message = line > 0 ? "line " + std::to_string(line) + ": " + problem : problem;
  Debug::LogError(std::string(Localization::kCatalogueFile) + " " + message);
  st.errors.push_back(std::move(message));
}

void ParseCatalogue(TextState& st, std::string_view text) {
  // A byte order mark would otherwise become part of the first cell, and the comparison with "Key"
  // would fail.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  const std::vector<Str>& languages = Localization::Languages();
  std::vector<int> languageOfColumn;  // -1: ignored column
  bool header = false;
  size_t lineNumber = 0, start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    // Files with CRLF line ends would otherwise carry the '\r' into the last cell.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    std::vector<std::string_view> fields = SplitTabs(line);
    if (!header) {
      // The first line that is not empty has to be the header. Without it no column can be tied to
      // a language, so parsing stops here.
      if (fields[0] != "Key") {
        Report(st, lineNumber, "the first column must be headed \"Key\"; no terms were read");
        return;
      }
      header = true;
      // Every column starts as ignored. An unknown or repeated one stays at -1: its cells still
      // count towards the line's width, but their terms are dropped.
      languageOfColumn.assign(fields.size(), -1);
      std::vector<bool> seen(languages.size(), false);
      for (size_t c = 1; c < fields.size(); ++c) {
        const std::string name = Nfc(std::string(fields[c]));
        size_t index = 0;
        while (index < languages.size() && languages[index] != std::string_view(name)) ++index;
        if (index == languages.size()) {
          Report(st, lineNumber, "column " + std::to_string(c + 1) + " names no known language: '" + name + "'");
        } else if (seen[index]) {
          Report(st, lineNumber, "column " + std::to_string(c + 1) + " repeats the language '" + name + "'");
        } else {
          seen[index] = true;
          languageOfColumn[c] = static_cast<int>(index);
        }
      }
      continue;
    }
    // This check also keeps the indexing below in range, because fields and languageOfColumn are
    // walked with the same c. A header of "Key" and 3 languages demands exactly 4 cells.
    if (fields.size() != languageOfColumn.size()) {
      Report(st, lineNumber,
             "expected " + std::to_string(languageOfColumn.size()) + " cells, found " + std::to_string(fields.size()));
      continue;
    }
    // Keys are stored unescaped but not normalized, so a lookup has to use the same bytes as the
    // file.
    std::string key = Unescape(fields[0]);
    if (MakeWellFormed(key)) Report(st, lineNumber, "invalid UTF-8 in the key was replaced");
    if (key.empty()) {
      Report(st, lineNumber, "the key is empty");
      continue;
    }
    if (st.rowOfKey.count(key)) {
      Report(st, lineNumber, "the key '" + key + "' is repeated; its first line is used");
      continue;
    }
    // Slots start as null and only mapped columns fill them. That keeps "no column for this
    // language" (null) apart from "the cell is empty" ("").
    std::vector<Str> row(languages.size());
    for (size_t c = 1; c < fields.size(); ++c) {
      if (languageOfColumn[c] < 0) continue;
      std::string term = Unescape(fields[c]);
      if (MakeWellFormed(term))
        Report(st, lineNumber, "invalid UTF-8 in column " + std::to_string(c + 1) + " was replaced");
      row[static_cast<size_t>(languageOfColumn[c])] = Str(std::move(term));
    }
    // The index is taken before the row is appended, so it names the row pushed next. Storing an
    // index instead of a pointer keeps it valid when rows grows.
    st.rowOfKey.emplace(std::move(key), st.rows.size());
    st.rows.push_back(std::move(row));
  }
  if (!header) Report(st, lineNumber, "the file has no header line; no terms were read");
}

// Callers hold the state's lock.
void EnsureCatalogue(TextState& st) {
  if (st.catalogueRead) return;
  // Set before the read, so a missing file is reported once and not tried again; later lookups
  // simply find no key.
  st.catalogueRead = true;
  std::string text;
  try {
    text = PackagedFiles::ReadAllText(Localization::kCatalogueFile);
  } catch (const std::exception& e) {
    Report(st, 0, std::string("the catalogue could not be read: ") + e.what());
    return;
  }
  ParseCatalogue(st, text);
}

// Gives the size of the list for an unknown name, so callers must compare before using the result
// as an index.
size_t IndexOf(const Str& name) {
  const std::vector<Str>& languages = Localization::Languages();
  for (size_t i = 0; i < languages.size(); ++i) {
    if (languages[i] == name) return i;
  }
  return languages.size();
}

// Needs the state's lock. When nothing is stored, or the stored name is unknown, st.current keeps
// its initial 0, which is English.
void EnsureLanguage(TextState& st) {
  if (st.languageRead) return;
  st.languageRead = true;
  if (!PlayerPrefs::HasKey(Localization::kLanguagePref)) return;
  const Str stored = PlayerPrefs::GetString(Localization::kLanguagePref);
  const size_t index = IndexOf(stored);
  if (index < Localization::Languages().size()) {
    st.current = index;
  } else {
    Debug::LogWarning("The stored language '" + stored.ValueOr("") + "' is not known; English is used.");
  }
}

}  // namespace

// The order matters beyond display: row slots, st.current, kArabic, kPersian and the English slot
// 0 all index this list. The names themselves are what the preference stores, so renaming one
// makes an earlier choice of it unknown.
const std::vector<Str>& Localization::Languages() {
  static const std::vector<Str> languages = {
      "English {United States}",
      "French {France}",
      "German",
      "Korean",
      "India (Hindi)",
      "Indonesian",
      "Japanese",
      "Portuguese {Brazil}",
      "Russian",
      "Spanish",
      "Thai",
      "Turkish",
      "Vietnamese",
      "Chinese",
      "\xE1\xBA\xA2 R\xE1\xBA\xADp (Arabic)",  // NFC: U+1EA2, U+1EAD
      "Malaysia",
      "Persian",
      "Uzbek",
      "Ukrainian",
      "Kazakh",
  };
  return languages;
}

Str Localization::CurrentLanguage() {
  TextState& st = Text();
  std::lock_guard lock(st.mutex);
  EnsureLanguage(st);
  return Languages()[st.current];
}

bool Localization::SetCurrentLanguage(const Str& name) {
  const size_t index = IndexOf(name);
  if (index >= Languages().size()) return false;
  TextState& st = Text();
  {
    std::lock_guard lock(st.mutex);
    // Marks the preference as read, so a later EnsureLanguage cannot replace this choice with the
    // older stored one.
    st.languageRead = true;
    st.current = index;
  }
  PlayerPrefs::SetString(kLanguagePref, name);
  try {
    PlayerPrefs::Save();
  } catch (const std::exception& e) {
    // The language is in use and its preference is pending; the engine saves again when it stops.
    Debug::LogError(std::string("The chosen language could not be stored yet: ") + e.what());
  }
  return true;
}

bool Localization::IsRightToLeft() { return IsRightToLeft(CurrentLanguage()); }

bool Localization::IsRightToLeft(const Str& language) {
  // An unknown name gives an index past the end, which equals neither constant, so the answer is
  // false.
  const size_t index = IndexOf(language);
  return index == kArabic || index == kPersian;
}

// The term comes back already shaped for a right-to-left language, since the default options
// apply, while the fallback is returned exactly as passed.
Str Localization::TermOr(const Str& key, const Str& fallback) {
  Str term = GetTranslation(key);
  return term.IsNullOrEmpty() ? fallback : term;
}

Str Localization::GetTranslation(const Str& key, const TranslationOptions& options) {
  if (key.IsNull()) return Str();
  TextState& st = Text();
  Str term;
  size_t language = 0;
  {
    std::lock_guard lock(st.mutex);
    EnsureCatalogue(st);
    EnsureLanguage(st);
    // Copied under the lock, so the slot read and the shaping decision below agree even if another
    // thread changes the language in between.
    language = st.current;
    auto it = st.rowOfKey.find(key.Value());
    if (it == st.rowOfKey.end()) return Str();
    term = st.rows[it->second][language];
  }
  if (options.fixRtl && !term.IsNull() && (language == kArabic || language == kPersian)) {
    return RtlShaper::Fix(term, RtlFixOptions{options.maxLineLengthRtl, options.ignoreRtlNumbers});
  }
  return term;
}

// Reads slot 0 directly, so the stored language is not needed and is not loaded here.
Str Localization::DefaultTerm(const Str& key) {
  if (key.IsNull()) return Str();
  TextState& st = Text();
  std::lock_guard lock(st.mutex);
  EnsureCatalogue(st);
  auto it = st.rowOfKey.find(key.Value());
  return it == st.rowOfKey.end() ? Str() : st.rows[it->second][0];
}

const std::vector<std::string>& Localization::CatalogueErrors() {
  TextState& st = Text();
  std::lock_guard lock(st.mutex);
  EnsureCatalogue(st);
  // The reference outlives the lock. The list is filled only during the single catalogue read,
  // which has finished by this point.
  return st.errors;
}
