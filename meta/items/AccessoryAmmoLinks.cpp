/*
 * Joins two pairs of message sets according to a fixed table of direction and name. Link clears
 * the earlier links, looks up both ends of a row by name and keeps the resulting token; Unlink
 * undoes the kept tokens. A failure midway undoes the rows already linked before the error goes on
 * to the caller.
 */
#include "meta/items/AccessoryAmmoLinks.h"

#include <string>

#include "base/Errors.h"

namespace {

// The enumerators' values index the array of sets in Link, so the two orders must change together.
enum class Side { PanelOut, PanelIn, ScreenOut, ScreenIn };

struct Row {
  Side from;
  const char* message;
  Side to;
};

// Both ends of every row carry the same name.
constexpr Row kRows[] = {
    {Side::PanelOut, "HideLoading", Side::ScreenOut},
    {Side::PanelOut, "ShowLoading", Side::ScreenOut},
    {Side::PanelOut, "ShowPopupConfirm", Side::ScreenOut},
    {Side::PanelOut, "ShowPopupOk", Side::ScreenOut},
    {Side::PanelIn, "BuyAmmo", Side::ScreenIn},
    {Side::PanelIn, "GetAccount", Side::ScreenIn},
    {Side::PanelOut, "OnWeaponChange", Side::ScreenOut},
    {Side::ScreenOut, "OnPurchaseWeaponSuccess", Side::PanelOut},
};

const char* NameOf(Side s) {
  switch (s) {
    case Side::PanelOut:
      return "the ammunition panel's outgoing set";
    case Side::PanelIn:
      return "the ammunition panel's incoming set";
    case Side::ScreenOut:
      return "the parts screen's outgoing set";
    default:
      return "the parts screen's incoming set";
  }
}

}  // namespace

void AccessoryAmmoLinks::Link(const SetHandle& panelOut, const SetHandle& panelIn, const SetHandle& screenOut,
                              const SetHandle& screenIn) {
  Unlink();
  const SetHandle* sets[] = {&panelOut, &panelIn, &screenOut, &screenIn};
  auto find = [&](Side side, const char* name) {
    // An empty set handle yields an empty message, so an absent set raises the same error as an
    // absent name.
    MessageHandle m = *sets[static_cast<int>(side)] ? sets[static_cast<int>(side)]->Find(name) : MessageHandle{};
    if (!m) throw ArgumentError(std::string(NameOf(side)) + " has no " + name);
    return m;
  };
  try {
    for (const Row& r : kRows)
      links_.push_back(LinkMessages(LinkMode::Reach, find(r.from, r.message), find(r.to, r.message)));
  } catch (...) {
    // Tokens from the rows before the failing one are already stored, so this takes them back.
    Unlink();
    throw;
  }
}

void AccessoryAmmoLinks::Unlink() {
  for (LinkToken& t : links_) t.Undo();
  links_.clear();
}
