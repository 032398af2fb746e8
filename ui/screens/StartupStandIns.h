#pragma once
// The start-up's account screens that later parts build (the account, server and character
// pickers and the nickname and region screen), as stand-ins generated from the message sets the
// router wires: each records what the router hands it (C_StandIn). The auto-login screen, whose
// component is built, is a real layer.
#include "services/startup/C_AutoLogin.h"
#include "ui/shell/Layer.h"
#include "ui/shell/RouterSets.h"
#include "ui/shell/StandIn.h"

#ifndef SHOREHOLD_SI_CAT
#define SHOREHOLD_SI_CAT(a, b) SHOREHOLD_SI_CAT2(a, b)
#define SHOREHOLD_SI_CAT2(a, b) a##b
#endif

#define SHOREHOLD_STANDIN_NAME LSelectAccount
#define SHOREHOLD_STANDIN_ENTITY E_LSelectAccount
#define SHOREHOLD_STANDIN_FIELD C_LSelectAccount
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/None.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/LSelectAccountI.inl"
#include "ui/screens/StartupStandInScreen.inl"

#define SHOREHOLD_STANDIN_NAME SelectServer
#define SHOREHOLD_STANDIN_ENTITY E_LSelectServer
#define SHOREHOLD_STANDIN_FIELD SelectServer
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/SelectServerO.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/SelectServerI.inl"
#include "ui/screens/StartupStandInScreen.inl"

// Its classes are named apart from the real picker's (meta/), which a program links beside them.
#define SHOREHOLD_STANDIN_NAME SelectCharacterStandIn
#define SHOREHOLD_STANDIN_ENTITY E_LSelectCharacterStandIn
#define SHOREHOLD_STANDIN_FIELD SelectCharacter
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/SelectCharacterO.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/SelectCharacterI.inl"
#include "ui/screens/StartupStandInScreen.inl"

#define SHOREHOLD_STANDIN_NAME CreateNameRegion
#define SHOREHOLD_STANDIN_ENTITY E_LCreateNameRegion
#define SHOREHOLD_STANDIN_FIELD C_CreateNameRegion
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/CreateNameRegionO.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/CreateNameRegionI.inl"
#include "ui/screens/StartupStandInScreen.inl"

// The auto-login screen: the step from a chosen server to the first playable screen.
class E_LAutoLogin : public E_VMF_UI_Layer {
 public:
  Ref<C_AutoLogin> AutoLogin;
  void SocketLink() override { AutoLogin = GetComponent<C_AutoLogin>(); }
};

struct StartupScreens {
  // Registers the layer templates of these screens under "Layers/<name>" (once per engine).
  static void RegisterTemplates();
};
