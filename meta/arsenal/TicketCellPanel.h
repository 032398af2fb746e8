#pragma once
// The buy panel inside each ticket cell of the older hub: the ticket's name, its prices, the
// amount the player owns and its buy buttons. The items room owns the consumables' buy panels, so
// it lays this one out in the cell's template and serves it through this seam; the hub's list
// never reaches into that room. Without a server installed a ticket cell shows only its frame.
#include <cstdint>

#include "base/Base.h"
#include "base/Seam.h"
#include "engine/ui/RectTransform.h"
#include "meta/preview/CellRecords.h"

class TicketCellPanel : public UiBehaviour {
 public:
  // Shows the ticket with the player's record of it; a buy press calls `onPurchase` with the
  // ticket's id and whether it pays cash.
  virtual void Show(const Ref<BoosterCellDto>& record, const Ref<meta_detail::CM::Ticket>& ticket,
                    meta_detail::Callback<void(int32_t, bool)> onPurchase) = 0;
};

class TicketCellPanels : public Seam<TicketCellPanels> {
 public:
  virtual ~TicketCellPanels() = default;
  // Lays the panel out under a cell template `cell` (300 x 110) and returns it.
  virtual Ref<TicketCellPanel> Build(const Ref<GameObject>& cell) = 0;
};
