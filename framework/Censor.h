#pragma once
// Masks unwanted words in a text with asterisks. A word may hold wildcards: "*" for any run of
// characters (as short as possible) and "?" for exactly one; every other character stands for
// itself. Words match whole words only, whatever their letter case, and each match becomes as
// many asterisks as it has characters (UTF-16 units).
#include <memory>
#include <vector>

#include "base/Collections.h"
#include "base/Str.h"

class Censor {
 public:
  // A null sequence is an ArgumentNullError naming "censoredWords".
  explicit Censor(const List<Str>& censoredWords);
  explicit Censor(std::vector<Str> censoredWords);
  ~Censor();
  Censor(const Censor&) = delete;
  Censor& operator=(const Censor&) = delete;

  // The words in the order given.
  const std::vector<Str>& CensoredWords() const { return censoredWords_; }

  // The text with every match of every word masked, word after word; a null text is an
  // ArgumentNullError naming "text".
  Str CensorText(const Str& text) const;

  // The regular expression a word stands for (exposed for the filter's own tests).
  static Str ToRegexPattern(const Str& wildcardSearch);

 private:
  struct Compiled;
  std::vector<Str> censoredWords_;
  std::vector<std::unique_ptr<Compiled>> patterns_;
};
