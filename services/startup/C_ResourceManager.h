#pragma once
// The resource component of the menu scene's root: when the menu scene starts it puts the play
// settings a battle may have changed back to the menus' own (the rocket camera follows, 30 frames
// a second, time at normal speed).
#include "framework/VMF_Component.h"

class C_ResourceManager : public VMF_UIComponent {
 public:
  void OnComponentAwake() override {}
  void SocketLink() override {}
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override {}
  void OnComponentDestroy() override {}
};
