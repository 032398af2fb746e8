#pragma once
// The top bar as the router sees it: its entity E_Topbar with the bar component C_Topbar and the
// currency display C_Currency, and the bar's message sets. The bar keeps the back stack
// (HideLayerName, keyed by layer name): its close runs and drops the newest entry.
//
// The bar's own screen (titles, level, energy, fades) comes with the main menu; until then
// C_Topbar serves its close and records every other command it is given.
#include "ui/shell/RouterSets.h"
#include "ui/shell/StandIn.h"

class C_Currency;

class SocketI_Topbar : public SocketI_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketI_Topbar
#define SHOREHOLD_UI_ROWS "ui/shell/SocketI_TopbarRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketO_Topbar : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_Topbar
#define SHOREHOLD_UI_ROWS "ui/shell/SocketO_TopbarRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class C_Topbar : public C_StandIn {
 public:
  Ref<SocketI_Topbar> SocketI = New<SocketI_Topbar>();
  Ref<SocketO_Topbar> SocketO = New<SocketO_Topbar>();

  SetHandle Outgoing() override { return SetOf(SocketO); }
  SetHandle Incoming() override { return SetOf(SocketI); }
  void SocketLink() override;
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  // The bar's close: runs and drops the newest back entry, then asks to remove the loading layer.
  void HideLayerT();

 protected:
  bool ServesItself(const char* message) const override;
};

class E_Topbar : public E_VMF_UI_TopBar {
 public:
  Ref<::C_Topbar> C_Topbar;
  Ref<::C_Currency> C_Currency;
  // Fills both fields from the bar's object and children.
  void SocketLink() override;
  void SocketUnlink() override {}
  void Get() {}
};
