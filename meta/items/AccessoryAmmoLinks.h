#pragma once
// The links the weapon parts screen's entity makes between its ammunition panel and the parts
// screen. The router links only the parts screen's sets, so the panel reaches the loading overlay,
// the dialogs and the data manager through the screen's messages of the same names, hands the
// weapon changes it causes to the screen, and hears of a weapon purchase from the screen:
//   panel out ShowLoading, HideLoading, ShowPopupConfirm, ShowPopupOk -> screen out, re-published
//   panel in BuyAmmo, GetAccount -> screen in, answered by the screen's queries
//   panel out OnWeaponChange -> screen out OnWeaponChange (the screen's handler)
//   screen out OnPurchaseWeaponSuccess -> panel out OnPurchaseWeaponSuccess (the panel's handler)
// The entity makes them in its SocketLink, after the components linked their own messages, and
// removes exactly them in its SocketUnlink.
#include <vector>

#include "ui/shell/MessageSet.h"

class AccessoryAmmoLinks {
 public:
  AccessoryAmmoLinks() = default;
  AccessoryAmmoLinks(const AccessoryAmmoLinks&) = delete;
  AccessoryAmmoLinks& operator=(const AccessoryAmmoLinks&) = delete;
  ~AccessoryAmmoLinks() { Unlink(); }

  // Makes the links by message name (any links made before are removed first). ArgumentError
  // naming the message when a set lacks one or the two differ in kind; nothing stays linked then.
  void Link(const SetHandle& panelOut, const SetHandle& panelIn, const SetHandle& screenOut, const SetHandle& screenIn);
  // Removes the links made; doing it again does nothing.
  void Unlink();
  bool Linked() const { return !links_.empty(); }

 private:
  std::vector<LinkToken> links_;
};
