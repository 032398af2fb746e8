#pragma once
// Terms by key in the game's 20 languages, and the current language.
//
// The catalogue is the packaged tab-separated file "localization.tsv": a header line "Key" followed
// by one column per language name, then one line per term. Cells may write a line break, a tab
// and a backslash as \n, \t and \\. A language without a column has no terms; a line with the
// wrong number of cells, an empty key or a repeated key is skipped and reported with its line
// number (Debug::LogError and CatalogueErrors()), and the rest is used; invalid UTF-8 in a cell is
// replaced by U+FFFD. The file is read on first use by each engine.
//
// The current language is set by name, compared exactly (names are NFC UTF-8), and kept in its
// own stored preference, so it survives restarts; it is English until a language is chosen.
#include <string>
#include <vector>

#include "base/Str.h"

struct TranslationOptions {
  // Right-to-left languages get their terms shaped and put into display order (RtlShaper). A
  // caller that joins a term into a longer text asks without the fix and fixes the whole once.
  bool fixRtl = true;
  // Right-to-left lines longer than this many characters are broken first; 0: no limit.
  int maxLineLengthRtl = 0;
  // Digit runs inside right-to-left text keep their reading order.
  bool ignoreRtlNumbers = true;
};

struct Localization {
  static constexpr const char* kCatalogueFile = "localization.tsv";
  static constexpr const char* kLanguagePref = "localization_language";

  // The language names in the order the settings screen lists them; the first is English.
  static const std::vector<Str>& Languages();

  static Str CurrentLanguage();
  // False (and the current language kept) for a name that is not one of Languages().
  static bool SetCurrentLanguage(const Str& name);

  // The current language (or the given one) is written right to left: Arabic and Persian.
  static bool IsRightToLeft();
  static bool IsRightToLeft(const Str& language);

  // The term of `key` in the current language: null when the catalogue has no such key or the
  // language has no column, "" when the cell is empty. A null key answers null.
  static Str GetTranslation(const Str& key, const TranslationOptions& options = {});
  // The term of `key`, or `fallback` when there is none or it is empty (texts with a built-in
  // English form).
  static Str TermOr(const Str& key, const Str& fallback);

  // The term of `key` in the first language (English), unshaped, whatever the current language:
  // what a term not yet translated falls back to. Null when the catalogue has no such key.
  static Str DefaultTerm(const Str& key);

  // Problems found while reading the catalogue, each naming its line ("line 7: ...").
  static const std::vector<std::string>& CatalogueErrors();
};
