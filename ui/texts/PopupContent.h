#pragma once
// The dialogs' texts: PopupContent holds the messages, PopupLabel the titles. Properties follow the
// rules of UITextContent (rows in PopupContentRows.inl and PopupLabelRows.inl).
#include <vector>

#include "base/Str.h"
#include "ui/texts/TextRules.h"

class PopupContent {
 public:
  // The support address named by the unreadable-data message (a setting; empty by default).
  static Str SupportMail();
  static void SetSupportMail(const Str& address);

#define SHOREHOLD_TEXT(property, ...) static Str property();
#include "ui/texts/PopupContentRows.inl"
#undef SHOREHOLD_TEXT
  // The unreadable-data message; its English text names the support address.
  static Str can_not_read_data();
  // "ui_weapons_required", upper-cased; on an error its English text, upper-cased as well.
  static Str RankShoreHoldLocked2();
  // The subscription pack's reward title, "{0}" filled with the looked-up pack name.
  static Str noti_popup_reward_vip(const Str& pack);

  static const std::vector<TextRule>& Rules();

 private:
  static Str GetI2(const Str& content);
};

class PopupLabel {
 public:
#define SHOREHOLD_TEXT(property, ...) static Str property();
#include "ui/texts/PopupLabelRows.inl"
#undef SHOREHOLD_TEXT

  static const std::vector<TextRule>& Rules();

 private:
  static Str GetI2(const Str& content);
};
