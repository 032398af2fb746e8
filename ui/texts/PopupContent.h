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

  // The unreadable-data message; its English text names the support address.
  static Str can_not_read_data();
  // "ui_weapons_required", upper-cased; on an error its English text, upper-cased as well.
  static Str RankShoreHoldLocked2();
  // The subscription pack's reward title, "{0}" filled with the looked-up pack name.
  static Str noti_popup_reward_vip(const Str& pack);
#define SHOREHOLD_TEXT_ROWS "ui/texts/PopupContentRows.inl"
#include "ui/texts/TextClassBody.inl"
};

class PopupLabel {
 public:
#define SHOREHOLD_TEXT_ROWS "ui/texts/PopupLabelRows.inl"
#include "ui/texts/TextClassBody.inl"
};
