#pragma once
// How a catalogue property turns its key into a text: the lookup, a case rule, and a guard that
// falls back to the property's built-in English text.
//
// Plain: the looked-up text with the case rule; an error reaches the caller.
// Guarded: the same, but an error in the lookup or the case step gives the English text as it
// stands (no case rule). GuardedEmpty: as Guarded, and an empty lookup also gives the English.
// The catalogue's lookup never throws and answers the key for a missing term, so the English
// texts show only when the lookup machinery itself fails.
#include "base/Str.h"

enum class TextCase { Stored, Upper, FirstCap };
enum class TextPattern { Plain, Guarded, GuardedEmpty };

struct TextRule {
  const char* key;
  TextCase textCase;
  TextPattern pattern;
  const char* english;
};

using TextLookup = Str (*)(const Str& key);

// The text of one property by its rule, through `lookup`.
Str ResolveText(const TextRule& rule, TextLookup lookup);
// The case rule applied to a text (the current culture's casing).
Str ApplyTextCase(const Str& text, TextCase textCase);
// The catalogue's lookup (UITextContent::GetI2) as the text classes reach it: the key itself on
// any error.
Str ForwardToCatalogue(const Str& key);
// A blank between sentences the catalogue wrote joined ("...to playConnect Internet...",
// "...Map.After the..."): before a capital that starts a word right after a sentence's end mark or
// after a small letter. The words stay the catalogue's. Only for texts known to be joined so: a
// capital may follow a small letter inside a name.
Str SentencesApart(const Str& text);
