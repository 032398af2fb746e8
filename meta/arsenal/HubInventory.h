#pragma once
// The accessory inventory under the hub's inventory tab. The accessories room builds and serves
// it and drives the hub back; the hub only has it built, opens and closes it and hands it the
// ticket count, through this seam, so the hub never reaches into that room. Without a server
// installed the hub has no inventory tab content.
#include "base/Base.h"
#include "base/Seam.h"
#include "config/gen/arsenal.h"

class C_LArsenal_New;

class HubInventory : public Seam<HubInventory> {
 public:
  virtual ~HubInventory() = default;
  // Builds the inventory under the hub's content, before the hub's own panels so that it draws
  // below them.
  virtual void Build(const Ref<C_LArsenal_New>& hub) = 0;
  // Gives the built inventory its hub and the parent of its item renders.
  virtual void Attach(const Ref<C_LArsenal_New>& hub) = 0;
  virtual void Open(C_LArsenal_New& hub) = 0;
  virtual void Close(C_LArsenal_New& hub) = 0;
  virtual void UpdateTicketInfo(C_LArsenal_New& hub, const Ref<::Korvane::ConfigData::Models::TicketInfo>& ticket) = 0;
};
