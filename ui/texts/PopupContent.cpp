/*
 * Supplies the dialogs' messages and titles. Most properties are generated by TextDefinitions.inl
 * from the row files, and the three that need more than a row are written out below. The support
 * address is the one piece of mutable state here; it is read and written under a mutex, so it can
 * be set while another thread builds a message.
 */
#include "ui/texts/PopupContent.h"

#include <mutex>

#include "ui/texts/UITextContent.h"

namespace {

std::mutex& MailLock() {
  static std::mutex m;
  return m;
}
// Hands out a reference to the shared string, so the caller must hold MailLock for as long as it
// uses it.
Str& Mail() {
  static Str mail("");
  return mail;
}

}  // namespace

Str PopupContent::SupportMail() {
  std::lock_guard lock(MailLock());
  return Mail();
}

void PopupContent::SetSupportMail(const Str& address) {
  std::lock_guard lock(MailLock());
  // Null is stored as the empty string, so SupportMail does not return null.
  Mail() = address.IsNull() ? Str("") : address;
}

Str PopupContent::GetI2(const Str& content) {
  try {
    return UITextContent::GetI2(content);
  } catch (...) {
    return content;
  }
}

Str PopupLabel::GetI2(const Str& content) {
  try {
    return UITextContent::GetI2(content);
  } catch (...) {
    return content;
  }
}

#define SHOREHOLD_TEXT_CLASS PopupContent
#define SHOREHOLD_TEXT_ROWS "ui/texts/PopupContentRows.inl"
#define SHOREHOLD_TEXT_LOOKUP &PopupContent::GetI2
// Rules for two of the hand-written properties, which have no row. The English text of the first
// is left empty because can_not_read_data builds it at run time with the support address.
#define SHOREHOLD_TEXT_EXTRA_RULES                                             \
  TextRule{"can_not_read_data", TextCase::FirstCap, TextPattern::Guarded, ""}, \
      TextRule{"ui_weapons_required", TextCase::Upper, TextPattern::Guarded, "YOU ARE NOT EQUIPPED {0} AS REQUIRED"},
#include "ui/texts/TextDefinitions.inl"

#define SHOREHOLD_TEXT_CLASS PopupLabel
#define SHOREHOLD_TEXT_ROWS "ui/texts/PopupLabelRows.inl"
#define SHOREHOLD_TEXT_LOOKUP &PopupLabel::GetI2
#include "ui/texts/TextDefinitions.inl"

Str PopupContent::can_not_read_data() {
  try {
    return ApplyTextCase(GetI2(Str("can_not_read_data")), TextCase::FirstCap);
  } catch (...) {
    return Str(
        "Game can not read data file. Please update or reinstall the app. If you still can play after reinstalling "
        "the game, please contact us at " +
        SupportMail().ValueOr("") + ". Thank you!");
  }
}

Str PopupContent::RankShoreHoldLocked2() {
  try {
    // The text is returned with its {0} still in place for the caller to fill.
    return ApplyTextCase(GetI2(Str("ui_weapons_required")), TextCase::Upper);
  } catch (...) {
    return ApplyTextCase(Str("YOU ARE NOT EQUIPPED {0} AS REQUIRED"), TextCase::Upper);
  }
}

// The pack name has its own guard, so a failure there leaves the name empty and the title is still
// built.
Str PopupContent::noti_popup_reward_vip(const Str& pack) {
  Str name;
  try {
    name = GetI2(pack);
  } catch (...) {
    name = Str("");
  }
  try {
    return CompositeFormat::Format(GetI2(Str("noti_popup_reward_vip")), {name});
  } catch (...) {
    // StringFormat catches its own format errors. A pack name of "Gold" gives "VIP Package Rewards
    // Gold".
    return UITextContent::StringFormat(Str("VIP Package Rewards {0}"), {name});
  }
}
