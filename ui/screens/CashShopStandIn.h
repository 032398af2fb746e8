#pragma once
// The cash shop that the energy popup's layer embeds, opened on its subscription tab. The shop's
// own screen comes with a later part of the menus; until then this component stands in with the
// sets the router wires and the tab command the popup's layer links, and records what it is
// handed (C_StandIn).
#include <cstdint>

#include "ui/shell/RouterSets.h"
#include "ui/shell/ScreenTypes.h"
#include "ui/shell/StandIn.h"

class SocketO_CashShopStandIn : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_CashShopStandIn
#define SHOREHOLD_UI_ROWS "ui/screens/standins/CashShopO.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketI_CashShopStandIn : public SocketI_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketI_CashShopStandIn
#define SHOREHOLD_UI_ROWS "ui/screens/standins/CashShopI.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

class C_CashShopStandIn : public C_StandIn {
 public:
  Ref<SocketO_CashShopStandIn> SocketO = New<SocketO_CashShopStandIn>();
  Ref<SocketI_CashShopStandIn> SocketI = New<SocketI_CashShopStandIn>();
  SetHandle Outgoing() override { return SetOf(SocketO); }
  SetHandle Incoming() override { return SetOf(SocketI); }
  void OnComponentDestroy() override {
    SocketO->Dispose();
    SocketI->Dispose();
  }
};
