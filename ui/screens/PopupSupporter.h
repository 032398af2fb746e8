#pragma once
// The buy-more-supporter popup of the battle screen: it sits inside the battle screen (not on a
// layer stack), the battle hub shows it by activating it, and what it grants goes out on its
// SocketO_MoreSuppoter event (the amount and the kind) to the main-mode panel and the player's
// inventory.
#include <cstdint>

#include "config/gen/Forward.h"
#include "framework/TED_VoidMessage.h"
#include "framework/VMF_Component.h"
#include "ui/shell/Layer.h"

class C_LPopupSupporter : public VMF_UIComponent {
 public:
  using BoosterType = Korvane::ConfigData::Enums::BoosterType;

  // A batch of `amount` supporters of that kind was granted.
  VelmorFW::EventDriven::TED_VoidMessage<int32_t, BoosterType> SocketO_MoreSuppoter;

  void OnComponentAwake() override {}
  void SocketLink() override {}
  void OnComponentCreate() override {}
  void OnComponentUpdate() override {}
  void SocketUnlink() override {}
  void OnComponentDestroy() override {}
};

class E_LPopupSupporter : public E_VMF_UI_Layer {
 public:
  Ref<::C_LPopupSupporter> C_LPopupSupporter;
  void SocketLink() override;
  static void RegisterTemplate();
};
