#pragma once
// The auto-login screen: the step from a chosen server to the first playable screen. Its
// component is the start-up's (C_AutoLogin); the router wires it when it shows the layer.
#include "services/startup/C_AutoLogin.h"
#include "ui/shell/Layer.h"

class E_LAutoLogin : public E_VMF_UI_Layer {
 public:
  Ref<C_AutoLogin> AutoLogin;
  void SocketLink() override { AutoLogin = GetComponent<C_AutoLogin>(); }
  // Registers the layer's template under "Layers/E_LAutoLogin" (once per engine).
  static void RegisterTemplate();
};
