#pragma once
// Chooses, once when it is made, between the two generations of the PvE and PvP entry objects:
// the new ones lead to the campaign map, the old ones to the older pickers. The configuration's
// world-map switch decides; a later change of it counts only for the next screen made.
#include "framework/VMF_Component.h"

class C_CampaignHelper : public VMF_UIComponent {
 public:
  Ref<GameObject> oldPvEObj, oldPvPObj, newPvEObj, newPvPObj;
  // Set in the template; not read.
  bool uiNew = false;

  void OnComponentAwake() override {}
  void SocketLink() override {}
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override {}
  void OnComponentDestroy() override {}
};
