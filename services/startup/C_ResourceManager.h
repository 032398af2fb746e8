#pragma once
// The resource component of the menu scene's root: it takes part in the root's life cycle and
// does nothing in it.
#include "framework/VMF_Component.h"

class C_ResourceManager : public VMF_UIComponent {
 public:
  void OnComponentAwake() override {}
  void SocketLink() override {}
  void OnComponentCreate() override {}
  void OnComponentUpdate() override {}
  void SocketUnlink() override {}
  void OnComponentDestroy() override {}
};
